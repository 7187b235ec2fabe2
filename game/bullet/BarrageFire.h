// The step player of one barrage step: a child node of its Barrage that plays one numbered
// pattern, one call of fireBarrage per barrage tick, and reports the end of its step through
// its finished flag.
//
// One tick:
//   1. The mode multiplier (challenge mode, stage index 0-7: 1.1 + 0.1 x index; else 1).
//   2. Without an owner the tick ends here.
//   3. The fire points from the owner's bones (or the owner's position), every tick.
//   4. A log line, then the body of the pattern id (BarragePatterns.h); an id without a body
//      does nothing, and its step never ends.
#pragma once

#include <functional>
#include <vector>

#include "bullet/BarrageStep.h"
#include "engine/2d/Node.h"
#include "engine/armature/Bone.h"

class BarrageFire : public engine::Node {
public:
    using NodeCallback = std::function<void(engine::Node*)>;

    // Null when the node cannot be initialised.
    static BarrageFire* create(engine::Node* barrage, engine::Node* enemy, barrragePositionAndType step,
                               std::vector<engine::Bone*> bones, int enemyType);
    ~BarrageFire() override;
    using engine::Node::init;
    virtual bool init(engine::Node* barrage, engine::Node* enemy, barrragePositionAndType step,
                      std::vector<engine::Bone*> bones, int enemyType);

    void setFinishCallback(const NodeCallback& callback) { finishCallback = callback; }
    // One barrage tick of the step.
    void fireBarrage();

    // Used by the pattern bodies: hands one bullet to the parent barrage with the velocity
    // multiplied by the bullet speed factor (nothing when the parent is not a Barrage), and ends
    // the step.
    void addSingleBulletWithType(int bulletType, const engine::Vec2& position, const engine::Vec2& velocity);
    void checkBarrageVector();

    bool getIsFinished() const { return isFinished; }
    int getBarrageType() const { return barrageType; }
    const barrragePositionAndType& getPositionAndType() const { return positionAndType; }
    engine::Node* getFireEnemy() const { return fireEnemy; }
    int getEnemyType() const { return enemyType; }
    float getBulletSpeedFactor() const { return bulletSpeedFactor; }
    float getModeMultiplier() const { return modeMultiplier; }
    const engine::Vec2& getFirePointA() const { return firePointA; }
    const engine::Vec2& getFirePointB() const { return firePointB; }

    // State the pattern bodies keep from tick to tick.
    int fireCountdown = 0;
    int shotCount = 0;
    engine::Vec2 savedVec1;
    engine::Vec2 savedVec2;
    float savedAngle1 = 0.f;
    float savedAngle2 = 0.f;
    float speedScale = 1.f;

protected:
    BarrageFire() = default;

private:
    // The fire point of a bone index; the owner's position for an index outside the bones.
    engine::Vec2 bonePoint(const engine::Vec2& ownerPos, int index) const;

    bool isFinished = false;
    bool boneReported = false;
    engine::Node* fireEnemy = nullptr;
    engine::Node* parentBarrage = nullptr;
    int barrageType = 0;
    barrragePositionAndType positionAndType;
    engine::RefVector<engine::Bone> fireBones;
    NodeCallback finishCallback;
    int enemyType = 0;
    float bulletSpeedFactor = 1.f;
    float modeMultiplier = 1.f;
    engine::Vec2 firePointA;
    engine::Vec2 firePointB;
};
