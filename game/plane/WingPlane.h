// The fighter's two escort wing planes, one node holding a left and a right armature. The node
// trails the fighter one frame behind; each escort stands at its base point plus an orbit offset
// that its WingMoveLogic advances one step per frame. The rage movements switch both orbits to
// the rage formation and back.
//
// Ownership and timing:
//   1. Each screen that shows escorts builds one pair and publishes it with setCurInstance; only
//      that pair clears the pointer again (on destruction).
//   2. followPlaneUpdate, every frame once following: the node moves to the oldest trail sample,
//      the fighter's position is recorded, both orbits advance one step.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "common/quantitative/QuantTables.h"
#include "engine/2d/Node.h"
#include "plane/Plane.h"
#include "plane/WingMoveLogic.h"

namespace engine {
class Action;
class Armature;
class Bone;
class ParticleSystem;
class Sprite;
enum class MovementEventType : int;
}  // namespace engine

enum WingPlaneState : int {
    WING_STATE_FLYING_IN = 0,
    WING_STATE_FOLLOWING = 1,
};

class WingPlane : public engine::Node {
public:
    ENGINE_CREATE_FUNC(WingPlane)
    ~WingPlane() override;
    bool init() override;

    // The published pair; asserts and answers null when none is.
    static WingPlane* getCurInstance();
    // Whether a pair is published (asks without the report getCurInstance makes).
    static bool hasCurInstance() { return s_wingPlane != nullptr; }
    static void setCurInstance(WingPlane* wings);

    virtual WingPlaneState getCurState() const { return CurState; }
    virtual void setCurState(WingPlaneState state) { CurState = state; }
    virtual PlaneType getWingType() const { return WingType; }
    virtual void setWingType(PlaneType type) { WingType = type; }
    const _PlaneQuant& getQuant() const { return quant; }
    engine::Armature* getLeftWing() const { return leftWing; }
    engine::Armature* getRightWing() const { return rightWing; }
    WingMoveLogic* getLeftMoveLogic() const { return leftMoveLogic.get(); }
    WingMoveLogic* getRightMoveLogic() const { return rightMoveLogic.get(); }
    bool getIsDead() const { return isDead; }

    // True follows at once, false flies in from the sides.
    void initPosWithMode(bool followNow);
    void startFollowPlane();
    void stopFollowPlane() {}
    // Hub display: the orbit drawn 1.5 times larger, the node standing still.
    void refreshPos();
    int wingUpdate(float) const { return CurState; }

    void setWingPosition(const engine::Vec2& p) { setPosition(p); }
    engine::Vec2 getWingPosition(bool withAbsolute) const;
    void setAbsoluteVec2(const engine::Vec2& offset) { AbsoluteVec2 = offset; }
    // Both escorts glide from their start offsets to their end offsets over `seconds`.
    void moveFollowATrace(float seconds, const engine::Vec2& leftFrom, const engine::Vec2& leftTo,
                          const engine::Vec2& rightFrom, const engine::Vec2& rightTo);

    // Muzzle points: the node position, the shoot offset and the orbit offset (1.5 times on the
    // hub).
    engine::Vec2 getLeftShootPos(bool withAbsolute) const;
    engine::Vec2 getRightShootPos(bool withAbsolute) const;
    engine::Vec2 getLeftShootOffset() const;
    engine::Vec2 getRightShootOffset() const;
    void setLeftShootOffset(const engine::Vec2& offset);
    void setRightShootOffset(const engine::Vec2& offset);
    engine::Bone* getLeftShootBone(int index) const;
    engine::Bone* getRightShootBone(int index) const;

    void setDefaultWingScale(bool inBattle);
    void setWingScale(float scale);
    float getWingScale() const;
    float getDefaultScale() const { return DefaultScale; }

    // Both escorts play the movement, unless the pair is dead.
    void playWingAnimation(const std::string& name);
    virtual void animationEvent(engine::Armature* armature, engine::MovementEventType type,
                                const std::string& movement);
    void setFireEffectShowOrHit(bool show);
    void showFadeOutEffect(float seconds);
    void doInfyAction(bool show);
    void doAction(engine::Action* action);

    void WingDie();
    void WingRevive();

    // Resets both orbits (left side 1, right side 2), building them the first time.
    void setWingMoveLogic(int kind, int moveType, bool replay);

private:
    bool initWing(int index);
    void followPlaneUpdate(float dt);
    void refreshPosUpdate(float dt);
    // The oldest trail sample, removed; the node's own position when the trail is empty.
    engine::Vec2 getNextPos();
    void pushPosToBack(const engine::Vec2& p);
    float orbitFactor() const;

    _PlaneQuant quant;
    float DefaultScale = 1.f;
    WingPlaneState CurState = WING_STATE_FLYING_IN;
    PlaneType WingType = WING_TYPE_0;
    engine::Armature* leftWing = nullptr;
    engine::Armature* rightWing = nullptr;
    std::unique_ptr<WingMoveLogic> leftMoveLogic;
    std::unique_ptr<WingMoveLogic> rightMoveLogic;
    engine::Vec2 leftBasePos;
    engine::Vec2 rightBasePos;
    // Recorded fighter positions still to visit, oldest first (one between frames).
    static constexpr size_t kTrailCapacity = 4;
    std::array<engine::Vec2, kTrailCapacity> trail{};
    size_t trailHead = 0;
    size_t trailCount = 0;
    engine::Vec2 AbsoluteVec2;
    engine::Vec2 leftShootOffset;
    engine::Vec2 rightShootOffset;
    bool isDead = false;
    engine::Sprite* leftFireEffect = nullptr;
    engine::Sprite* rightFireEffect = nullptr;
    engine::ParticleSystem* leftGlow = nullptr;
    engine::ParticleSystem* rightGlow = nullptr;

    static inline WingPlane* s_wingPlane = nullptr;
};
