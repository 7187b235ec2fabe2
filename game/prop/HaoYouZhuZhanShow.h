// The friend-assist arrival: one play of its animation at the window's centre, which removes
// itself when it has looped once; the node stays.
#pragma once

#include <string>

#include "engine/2d/Node.h"

namespace engine {
class Armature;
enum class MovementEventType : int;
}  // namespace engine

class HaoYouZhuZhanShow : public engine::Node {
public:
    static constexpr int kZOrder = 17;

    ENGINE_CREATE_FUNC(HaoYouZhuZhanShow)
    bool init() override;
    void aniEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
};
