// The full-screen effect played over the hangar after an upgrade step: a dimmed backdrop that
// swallows every touch and the upgrade armature, which plays the level-up or the evolution
// movement, then the closing movement; when that ends the finish callback runs and the layer
// removes itself.
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Layer.h"

namespace engine {
class Armature;
enum class MovementEventType : int;
}  // namespace engine

class IntensifyEffectLayer : public engine::Layer {
public:
    static constexpr const char* kArmature = "qianghua_junengchenggong";
    static constexpr const char* kLevelUpMovement = "UIyong_qianghuajuneng";
    static constexpr const char* kEvolveMovement = "UIyong_jinjie";
    static constexpr const char* kClosingMovement = "UIyong_qianghuawancheng";

    ENGINE_CREATE_FUNC(IntensifyEffectLayer)
    bool init() override;

    void setFinishCallback(const std::function<void()>& callback) { finishCallback = callback; }
    void doQianghuaAct();
    void doJinjieAct();
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    engine::Armature* getArmature() const { return armature; }

private:
    engine::Armature* armature = nullptr;
    std::function<void()> finishCallback;
};
