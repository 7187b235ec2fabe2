// The battle layer, which runs one stage in every game mode inside a physics scene. So far it
// holds only what the scene flow and the player's side need of it: its physics scene with the
// screen-edge box, the screen shake and switching the player's fire on and off, plus the story
// and tutorial hooks: the story overlay it keeps, steering and background holds, the win.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/LayerBase.h"

namespace engine {
class LayerColor;
class PhysicsWorld;
class Scene;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class EnemyManager;
class LayerJuqing;
class PlaneBullet;
class Prop;

// The icon shown when a pickup is used; any other value shows nothing.
enum Prop_Use_Effect : int {
    PROP_USE_EFFECT_RAGE = 0,    // "NewUI/kuangbao.png"
    PROP_USE_EFFECT_WEAPON = 1,  // "NewUI/wuqishengji.png"
    PROP_USE_EFFECT_SHIELD = 2,  // "NewUI/kongjianpingzhang.png"
};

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
    // After the first boss's part (enemy type 28) the ultimate-strike introduction follows 1 s
    // later.
    void juqingOverCallBack(int phase);
    // The same for a stage without a story, without the introduction.
    void StartWithoutJuQing(int phase);
    // The ultimate-strike introduction: the battle paused under a guide that points at a copy
    // of the strike button; its click fires the strike and shows both skill buttons for good.
    void showBombJiaoXue(float dt);
    // Every frame: opens the first pickup's pause (with the item help box) when requested.
    void showPauseMask();
    // The pause's touch: closes the first pickup's introduction.
    void jiaoxueChuFaCallBack();
    // Raised by the contact dispatch at the first pickup ever.
    bool getNeedShowPauseMask() const { return needShowPauseMask; }
    void setNeedShowPauseMask(bool need) { needShowPauseMask = need; }
    // The skill button groups (set by the HUD build; null before).
    engine::Node* getBishaNode() const { return bishaNode; }
    void setBishaNode(engine::Node* node) { bishaNode = node; }
    engine::Node* getCibaoNode() const { return cibaoNode; }
    void setCibaoNode(engine::Node* node) { cibaoNode = node; }
    // The ultimate-strike button (least stand-in until the battle skills are built).
    virtual void bishaBtnCallBack(engine::Ref*) { showSeckill(); }
    LayerJuqing* getJuqingLayer() const { return juqingLayer; }
    // Whether touches steer the fighter.
    virtual void setPlaneMoveState(bool canMove) { canMovePlane = canMove; }
    bool getPlaneMoveState() const { return canMovePlane; }
    // The background stops scrolling while set.
    void setBgStopped(bool stopped) { isBgStopped = stopped; }
    bool getBgStopped() const { return isBgStopped; }
    EnemyManager* getEnemyManager() const;
    // Stops the player's fire and shows the stage result as won after `delay` seconds.
    void showWinAfterDelay(float delay);

    // What a dying enemy hands the battle (least stand-ins until the battle layer is built):
    // the hit combo, the treasure gate, the running stage's drop row of seven (gem type, count)
    // pairs, and the time of the last enemy explosion or gem sound. Its pickups and gems go to
    // addProp and addGem below.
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
    std::array<int, 14>& getDropRow() { return dropRow; }
    bool hasEnemyBombSound() const { return enemyBombSoundPlayed; }
    int64_t getEnemyBombSoundTime() const { return enemyBombSoundTime; }
    void setEnemyBombSoundTime(int64_t ms) {
        enemyBombSoundTime = ms;
        enemyBombSoundPlayed = true;
    }

    // --- pickups and their effects ----------------------------------------------------------
    // The pickups' z-order on the layer; the icon of a used pickup floats above them.
    static constexpr int kPropZOrder = 10;
    static constexpr int kPropUseEffectZOrder = 15;
    // Enemies' and enemy bullets' speed factor during slow motion.
    static constexpr float kSlowSpeedFactor = 0.3f;
    // Adds the pickup at z-order 10 and lists it.
    void addProp(Prop* prop);
    // The pickup of a prop type (Enemy drops), placed at `at` and added; nothing for a type
    // that names none.
    virtual void addProp(int propType, const engine::Vec2& at);
    // One gem of the type (0 small, 1 middle, 2 large) with the force for `count` gems dropped
    // together, placed at `at` and added; false when the type makes none.
    virtual bool addGem(int type, int count, const engine::Vec2& at);
    // Takes the pickup off the list, then off the layer with clean-up.
    void removeProp(Prop* prop);
    void removeAllProps();
    const std::vector<Prop*>& getPropList() const { return propList; }
    // The icon of a used pickup (rage, weapon up, shield) floating up from the fighter.
    void addPorpUseEffect(Prop_Use_Effect effect);
    // Slow motion for `seconds` (a second call only restarts the end timer), and its end.
    void showSlow(float seconds);
    void slowTimer(float dt);
    // During slow motion, every 0.1 s: a fading additive copy of the fighter.
    void showPlaneTraceTimer(float dt);
    bool getIsSlowing() const { return isSlowing; }
    engine::Node* getSlowEffectNode() const { return slowEffectNode; }
    // In the battle scene only: the speed factor of enemies and enemy bullets, and the scale of
    // enemies, fighter, wing planes and background.
    void setSpeed(float factor);
    void showScare(float factor);
    // The magnetic storm: three rings, and every enemy bullet becomes a small gem.
    void showStorm();
    // The ultimate strike: its flash, and 1 s later every bullet cleared and every enemy hit.
    void showSeckill();
    void showSeckillCallBack();
    // Battle HUD pieces these effects touch (set by the HUD build; null before).
    engine::LayerColor* getStormMask() const { return stormMask; }
    void setStormMask(engine::LayerColor* mask) { stormMask = mask; }
    engine::ui::Text* getCibaoNumText() const { return cibaoNumText; }
    void setCibaoNumText(engine::ui::Text* text) { cibaoNumText = text; }
    engine::ui::Text* getBishaNumText() const { return bishaNumText; }
    void setBishaNumText(engine::ui::Text* text) { bishaNumText = text; }
    // The background layer that showScare scales (null: none).
    engine::Node* getBackgroundLayer() const { return backgroundLayer; }
    void setBackgroundLayer(engine::Node* layer) { backgroundLayer = layer; }
    // --- end of pickups and their effects ---------------------------------------------------

    engine::PhysicsWorld* getphysicsWorld() const { return physicsWorld; }
    void setphysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }

private:
    // What follows the end of a story part; also runs for a stage without a story.
    void continueAfterStory(int phase, bool afterStory);

    engine::PhysicsWorld* physicsWorld = nullptr;
    PlaneBullet* planeBullet = nullptr;
    bool ciBaoRunning = false;
    // A child of this layer once shown; it goes with the layer.
    LayerJuqing* juqingLayer = nullptr;
    bool canMovePlane = true;
    bool isBgStopped = false;
    bool needShowPauseMask = false;
    engine::Node* bishaNode = nullptr;
    engine::Node* cibaoNode = nullptr;
    int hitCombo = 0;
    std::array<int, 14> dropRow{};
    bool enemyBombSoundPlayed = false;
    int64_t enemyBombSoundTime = 0;
    // Pickups and their effects.
    std::vector<Prop*> propList;  // children of this layer, not retained
    engine::Node* slowEffectNode = nullptr;  // a child while slow motion runs
    bool isSlowing = false;
    engine::LayerColor* stormMask = nullptr;
    engine::ui::Text* cibaoNumText = nullptr;
    engine::ui::Text* bishaNumText = nullptr;
    engine::Node* backgroundLayer = nullptr;
};
