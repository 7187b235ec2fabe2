// The battle layer, which runs one stage in every game mode inside a physics scene. So far it
// holds only what the scene flow and the player's side need of it: its physics scene with the
// screen-edge box, the screen shake and switching the player's fire on and off, plus the story
// and tutorial hooks: the story overlay it keeps, steering and background holds, the win.
#pragma once

#include <array>
#include <cstdint>

#include "common/LayerBase.h"

namespace engine {
class PhysicsWorld;
class Scene;
}  // namespace engine

class EnemyManager;
class LayerJuqing;
class PlaneBullet;

class MainGameLayer : public LayerBase {
public:
    // The battle layer's tag in its scene.
    static constexpr int kLayerTag = 1;

    // A new physics scene (no gravity, an edge box around the visible area) holding a new
    // battle layer.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(MainGameLayer)

    bool init() override;

    // Moves the layer by (12, 10) x strength and back, 0.03 s each way, `count` times; nothing
    // while a shake runs.
    void showShakeScreen(int count, float strength);
    // Fire on (unless the fighter is dead or the laser bonus stage runs) and the fighter's buff
    // timers running; fire off and the timers paused.
    void startPlaneFire();
    void stopPlaneFire();
    // The fire controller the battle built (null before).
    PlaneBullet* getPlaneBullet() const { return planeBullet; }
    void setPlaneBullet(PlaneBullet* controller) { planeBullet = controller; }

    // What the enemy-bullet hit test asks of the battle (least stand-ins until the battle layer
    // is built): the automatic magnetic storm, the plane's death and the graze score.
    virtual void userCiBao() { ciBaoRunning = true; }
    bool getIsCiBaoRunning() const { return ciBaoRunning; }
    void setIsCiBaoRunning(bool running) { ciBaoRunning = running; }
    virtual void planeDieCallback() {}
    // The plane's death when a quick-time event failed (least stand-in).
    virtual void planeDieForQTE() {}
    virtual void planeDieDropOut() {}
    virtual void showPlaneDieShakeScreen() {}
    virtual void updateCurScore() {}
    virtual void showScoreEffect(int, const engine::Vec2&) {}
    // --- story and tutorial hooks ----------------------------------------------------------
    // The story overlay's z-order, and the tutorial overlay's tag during the opening lesson.
    static constexpr int kJuqingZOrder = 21;
    static constexpr int kJiaoxueTag = 300;
    // Every frame: when the story overlay's current part has ended, continues the battle.
    void update(float dt) override;
    // Starts the stage's story (a new overlay at z-order 21) or resumes its next part; a stage
    // without a story table goes on as if the part had ended.
    void showJuqing();
    // Continues the battle after a story part: 0 starts the stage (or, at tutorial step -48,
    // the steering lesson), 1 lets the boss resume, 2 ends the tutorial battle and the stage.
    void juqingOverCallBack(int phase);
    LayerJuqing* getJuqingLayer() const { return juqingLayer; }
    // The boss story is shown once per battle: the entering boss raises this.
    bool getIsBossJuqingShown() const { return isBossJuqingShown; }
    void setIsBossJuqingShown(bool shown) { isBossJuqingShown = shown; }
    // Whether touches steer the fighter.
    virtual void setPlaneMoveState(bool canMove) { canMovePlane = canMove; }
    bool getPlaneMoveState() const { return canMovePlane; }
    // The background stops scrolling while set.
    void setBgStopped(bool stopped) { isBgStopped = stopped; }
    bool getBgStopped() const { return isBgStopped; }
    // The wave director; made and added (z-order 3) when there is none yet.
    EnemyManager* getEnemyManager();
    // Stops the player's fire and shows the stage result as won after `delay` seconds.
    void showWinAfterDelay(float delay);

    // What a dying enemy hands the battle (least stand-ins until the battle layer is built):
    // the hit combo, the treasure gate, pickups and score gems, the running stage's drop row of
    // seven (gem type, count) pairs, and the time of the last enemy explosion sound.
    static constexpr int kPropWeaponUpgrades = 1;
    static constexpr int kPropWeaponUpgradeMax = 2;
    static constexpr int kPropArmor = 3;
    static constexpr int kPropMolotov = 5;
    static constexpr int kPropSpaceBreak = 8;
    static constexpr int kPropBlastBoob = 9;
    static constexpr int kPropEngineFountain = 10;
    static constexpr int kPropRandom = 11;
    // The prop types that name a pickup (11 stands for the engine fountain once drawn).
    static bool propTypeHasPickup(int type) {
        return type == kPropWeaponUpgrades || type == kPropWeaponUpgradeMax || type == kPropArmor ||
               type == kPropMolotov || type == kPropSpaceBreak || type == kPropBlastBoob ||
               type == kPropEngineFountain || type == kPropRandom;
    }
    virtual void addHitCombo() { ++hitCombo; }
    int getHitCombo() const { return hitCombo; }
    virtual void showDuobaoGate(const engine::Vec2&) {}
    virtual void addProp(int, const engine::Vec2&) {}
    // Makes one gem of the type (0 small, 1 middle, 2 large); false when the type makes none.
    virtual bool addGem(int type, int, const engine::Vec2&) { return type >= 0 && type <= 2; }
    std::array<int, 14>& getDropRow() { return dropRow; }
    bool hasEnemyBombSound() const { return enemyBombSoundPlayed; }
    int64_t getEnemyBombSoundTime() const { return enemyBombSoundTime; }
    void setEnemyBombSoundTime(int64_t ms) {
        enemyBombSoundTime = ms;
        enemyBombSoundPlayed = true;
    }

    // The portal or dream-land door has closed behind the plane: the treasure stage is entered
    // (least stand-in until the portal is built).
    virtual void braidDuobaoGateOpenCallback() {}

    engine::PhysicsWorld* getphysicsWorld() const { return physicsWorld; }
    void setphysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }

    // What the wave director asks of the battle (least stand-ins until the battle layer is
    // built): the banner of a new challenge stage and the background's face decoration.
    virtual void showMissonChlg(int stage) { (void)stage; }
    virtual void showMapFace1() {}

private:
    // What follows the end of a story part; also runs for a stage without a story.
    void continueAfterStory(int phase);

    engine::PhysicsWorld* physicsWorld = nullptr;
    PlaneBullet* planeBullet = nullptr;
    bool ciBaoRunning = false;
    // A child of this layer once shown; it goes with the layer.
    LayerJuqing* juqingLayer = nullptr;
    bool isBossJuqingShown = false;
    bool canMovePlane = true;
    bool isBgStopped = false;
    int hitCombo = 0;
    std::array<int, 14> dropRow{};
    bool enemyBombSoundPlayed = false;
    int64_t enemyBombSoundTime = 0;
};
