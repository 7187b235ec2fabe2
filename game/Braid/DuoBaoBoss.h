// The treasure stage's boss: it descends into place, plays the three tricks the stage script
// asks for, raises and loses its shield, fires one barrage with three programs in turn and dies
// only when a missile turned against it reaches its body. Player bullets never hurt it; while it
// has no shield they shake gems out of it. Its armature runs on its own clock.
#pragma once

#include <string>
#include <vector>

#include "common/ContourShapes.h"
#include "common/OwnClock.h"
#include "enemyPlane/Enemy.h"

namespace engine {
class Armature;
enum class MovementEventType : int;
}  // namespace engine

class DuoBaoBoss : public Enemy {
public:
    // What the boss is told of the fight; 3 and 5 make the shield's fall start a shooting.
    enum DuoBaoBossStage : int {
        kStageNone = 0,
        kStageCounterMissiles = 1,
        kStageSecondTrick = 2,
        kStageBallsGone = 3,
        kStageThirdTrick = 4,
        kStageBallBrokeShield = 5,
        kStageDead = 6,
    };

    static constexpr int kStatsRow = 34;
    static constexpr int kBarrageType = 34;
    static constexpr const char* kArmatureName = "boss_4";
    static constexpr const char* kShieldArmatureName = "huanjing_bossbaohuzhao";
    // Physics of the body (rebuilt every frame) and of the shield.
    static constexpr int kBodyCategory = 2;
    static constexpr int kBodyContactTest = 4357;
    static constexpr int kShieldCategory = 128;
    static constexpr int kShieldContactTest = 5381;
    static constexpr int kShieldCharges = 6;
    static constexpr float kHomeY = 700.f;
    static constexpr float kDescentStep = 15.f;
    static constexpr float kDescentInterval = 0.01f;

    ENGINE_CREATE_FUNC(DuoBaoBoss)
    ~DuoBaoBoss() override;
    bool init() override;

    void doBossIn();
    void bossInTimer(float dt);
    void bossUpdate(float dt);
    void doBossTrick1();
    void doBossTrick2();
    void doBossTrick3();
    void startShoot1();
    void startShoot2();
    void startShoot3();
    void stopShoot1() { shoot1(false); }
    void stopShoot2() { shoot2(false); }
    void stopShoot3() { shoot3(false); }
    void shoot1(bool on) { setMainFire(on); }
    void shoot2(bool on) { setMainFire(on); }
    void shoot3(bool on) { setMainFire(on); }

    void addFanghuzhao();
    void removeFanghuzhao();
    void removeFanghuzhaoRightNow();
    void fanghuzhaoHurt();
    bool haveFanghuzhao() const { return fanghuzhaoArmature != nullptr; }
    void fanghuEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    void animationEvent(engine::Armature* armature, int movementType, const std::string& name) override;
    void Die();
    void setSchedulerTimeScale(float scale) override;

    engine::Vec2 getBossPositon() const { return getPosition(); }
    void setBossPosition(const engine::Vec2& position) { setPosition(position); }
    virtual engine::Size getBossSize() const { return bossSize; }
    virtual void setBossSize(const engine::Size& size) { bossSize = size; }
    virtual DuoBaoBossStage getStage() const { return stage; }
    virtual void setStage(DuoBaoBossStage value) { stage = value; }
    virtual int getFanghuzhaoCount() const { return fanghuzhaoCount; }
    virtual void setFanghuzhaoCount(int count) { fanghuzhaoCount = count; }
    engine::Armature* getFanghuzhaoArmature() const { return fanghuzhaoArmature; }
    // Null while the clock is not made.
    const OwnClock& getClock() const { return clock; }

private:
    void setMainFire(bool on);
    void play(const char* movement);
    // The stage layer when it is the boss's parent, else null.
    class DuoBaoLayer* stageLayer() const;

    engine::Size bossSize;
    DuoBaoBossStage stage = kStageNone;
    int fanghuzhaoCount = 0;
    engine::Armature* fanghuzhaoArmature = nullptr;  // a child while a shield exists
    OwnClock clock;
    ContourScratch contourScratch;
};
