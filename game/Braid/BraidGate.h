// The swirling portal between a battle and the treasure stage: a skeletal animation that opens,
// idles and closes, a circle body, and two callbacks: one when its closing has finished (the
// player went through), one when it scrolled off the bottom of the screen untaken.
//
// It scrolls from its creation, `MoveSpeed` points a frame (whatever the frame's length), until
// `stopMove`. Its animation handler acts on ends of movements only, never on starts, except that
// the start of the closing raises it above everything (z-order 999).
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace engine {
class Armature;
enum class MovementEventType : int;
}  // namespace engine

class BraidGate : public engine::Node {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kArmatureName = "huanjing_rukou";
    static constexpr float kDefaultMoveSpeed = 3.f;
    static constexpr float kBodyRadius = 30.f;
    static constexpr int kClosingZOrder = 999;

    ENGINE_CREATE_FUNC(BraidGate)
    bool init() override;

    virtual engine::Size getGateSize() const { return gateSize; }
    virtual void setGateSize(const engine::Size& size) { gateSize = size; }
    virtual float getMoveSpeed() const { return moveSpeed; }
    virtual void setMoveSpeed(float speed) { moveSpeed = speed; }

    // Builds the portal animation and plays its opening; a second call does nothing.
    void showGate();
    // A new circle body (radius 30) with these masks, replacing any earlier one.
    void setGateBitmask(int category, int collision, int contactTest);
    // Plays the closing; `callback` runs when it ends (replacing an earlier one).
    void gateOpen(const Callback& callback);
    // Restarts the closing; the stored open callback stays.
    void endPlay(float dt);
    void stopMove();
    bool getIsMoving() const;
    void setGateCloseCallBack(Callback callback) { closeCallback = std::move(callback); }

    void moveTimer(float dt);
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    // Null until shown.
    engine::Armature* getArmature() const { return armature; }

private:
    engine::Size gateSize;
    float moveSpeed = kDefaultMoveSpeed;
    engine::Armature* armature = nullptr;  // a child
    Callback openCallback;
    Callback closeCallback;
};
