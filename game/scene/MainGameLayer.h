// The battle layer, which runs one stage in every game mode inside a physics scene: it builds the
// HUD and the actors (fighter, wing planes, fire controller, wave director, enemy-bullet
// manager, background), drives the stage through its states every frame, steers the fighter by
// touch and opens the overlays that the battle asks for.
//
// A battle, in order:
//   1. scene() builds the physics scene and create() the layer; init() runs loadFinishCallBack,
//      which builds everything once and either starts the launch animation (state 7, first
//      battle of the process) or enters the state machine through gameContentInit.
//   2. layerUpdate runs every frame: background scroll, the state switch (0 fly-in, 1 banner,
//      2 one-second wait, 3 fighting, 5 back from the treasure stage), then the overlay
//      requests raised since the last frame.
//   3. The waves start when state 2 has lasted 1 s; the fight lasts until the scene goes.
//   4. The destructor ends the friend assist, erases the counter triggers that call this layer
//      and releases the stage's skeletal animations.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "common/ContactPoint.h"
#include "common/LayerBase.h"
#include "common/PhysicsCategory.h"
#include "common/quantitative/QuantTables.h"
#include "prop/GemLooks.h"

namespace engine {
class Armature;
class Event;
class LayerColor;
class Node;
class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class PhysicsShape;
class PhysicsWorld;
class Ref;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
enum class MovementEventType : int;
namespace ui {
class Button;
class LoadingBar;
class Text;
class TextAtlas;
}  // namespace ui
}  // namespace engine

class BarrageManager;
class Enemy;
class EnemyManager;
class HitCombo;
class LayerJuqing;
class LayerMaps;
class MissonTitle;
class Plane;
class PlaneBullet;
class Prop;
class SingleBullet;
struct logicParam;

// The icon shown when a pickup is used; any other value shows nothing.
enum Prop_Use_Effect : int {
    PROP_USE_EFFECT_RAGE = 0,    // "NewUI/kuangbao.png"
    PROP_USE_EFFECT_WEAPON = 1,  // "NewUI/wuqishengji.png"
    PROP_USE_EFFECT_SHIELD = 2,  // "NewUI/kongjianpingzhang.png"
};

// Battle states; 4 is not used.
enum MainGameState : int {
    STATE_FLY_IN = 0,           // the plane glides to its start height
    STATE_TITLE = 1,            // the level banner shows; no waves yet
    STATE_READY = 2,            // the waves start once stateTime reaches 1 s
    STATE_FIGHTING = 3,         // the battle runs; the skill buttons act only here
    STATE_BACK_FROM_BRAID = 5,  // just rebuilt after the treasure stage; 3 on the next frame
    STATE_LAUNCH_OUT = 6,       // the launch animation ended; the plane flies in
    STATE_LAUNCHING = 7,        // the launch animation plays
};

class MainGameLayer : public LayerBase {
public:
    // --- scene and lifecycle -----------------------------------------------------------------
    // The battle layer's tag in its scene.
    static constexpr int kLayerTag = 1;
    // The plane hears enemies, enemy bullets, balls and the portal gate.
    static constexpr int kPlaneContactMask = CATEGORY_ENEMY | CATEGORY_ENEMY_BULLET | CATEGORY_BALL | CATEGORY_GATE;
    // Z-orders of the battle's children.
    static constexpr int kBackgroundZOrder = 0;
    static constexpr int kStormMaskZOrder = 2;
    static constexpr int kEnemyZOrder = 3;
    static constexpr int kPlaneBulletZOrder = 7;
    static constexpr int kPlaneZOrder = 9;
    static constexpr int kBarrageZOrder = 16;
    static constexpr int kBannerZOrder = 19;
    static constexpr int kHudZOrder = 21;
    // The stage HUD's layout and the launch animation's file.
    static constexpr const char* kHudLayout = "youxinei_1.csb";
    static constexpr const char* kLaunchAnimationFile = "planeFlyIn/plane_flyIn.ExportJson";

    // A new physics scene (no gravity, an edge box around the visible area) holding a new
    // battle layer (tag 1, z-order 0).
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(MainGameLayer)
    ~MainGameLayer() override;

    // The base set-up, then the battle build (loadFinishCallBack).
    bool init() override;

    engine::PhysicsWorld* getphysicsWorld() const { return physicsWorld; }
    void setphysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }
    MainGameState getCurState() const { return curState; }
    void setCurState(MainGameState state) { curState = state; }
    // Pickups dropped in the running battle by prop type - 1; never read back by the battle.
    static inline std::array<int, 11> propCountArray{};

    // --- HUD and battle build ------------------------------------------------------------------
    // Builds listeners, background, HUD, actors, carried-over state, lives and the boss bar,
    // then starts the launch animation or the state machine.
    void loadFinishCallBack() override;
    // Writes the stage number into the HUD's stage text, anchored on its right.
    void setGuanQiaText(int number);
    // Refreshes the two skill charge counts.
    void onEnterTransitionDidFinish() override;
    // Whether the battle clock shows in this battle (campaign time-limit stages, challenge).
    static bool showsBattleClock();
    // The running campaign stage has an opening story and was not entered before.
    static bool openingStoryPending();

    // --- state machine -------------------------------------------------------------------------
    static constexpr const char* kLayerUpdateKey = "MainGameLayer_layerUpdate";
    static constexpr const char* kPlaneMoveKey = "MainGameLayer_planeMoveTimer";
    // Movement events of the launch animation: its "plane%d" end starts the fly-in.
    void launchAnimationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    // Places the plane and enters state 0 (or 5 after the treasure stage).
    void gameContentInit();
    // The entry glide to a third of the screen height; unschedules itself there.
    void planeMoveTimer(float dt);
    // Every frame: background, the state switch, the overlay requests.
    void layerUpdate(float dt);
    // A banner (or the opening story) has ended: state 2, its clock at 0, the player's fire on.
    void titleFinished();
    float getStateTime() const { return stateTime; }
    void setStateTime(float seconds) { stateTime = seconds; }
    float getPlaneMoveSpeed() const { return planeMoveSpeed; }

    // --- touch steering and keys ---------------------------------------------------------------
    // Steering: the plane moves by the first touch's displacement, not to the finger.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // The back key (6) and key 7 request the pause overlay unless a pop-up took the key first.
    void onBackKeyReleased(int keyCode);
    bool getIsTouching() const { return isTouching; }
    bool hasBackKeyListener() const { return backKeyListened; }

    // --- player fire ---------------------------------------------------------------------------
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

    // --- overlay requests ----------------------------------------------------------------------
    // Requests raised by the battle; the next layerUpdate clears each and opens its overlay
    // unless the director is paused.
    void pauseGame() { needShowPause = true; }
    void requestRevive() { needShowRevive = true; }
    void requestBishaPush() { needShowBishaPush = true; }
    void requestCibaoPush() { needShowCibaoPush = true; }
    bool getNeedShowPause() const { return needShowPause; }
    bool getNeedShowRevive() const { return needShowRevive; }
    void showReviveUI();
    void showPauseUI();
    void showBishaPushUI();
    void showCibaoPushUI();
    // Counter-trigger ids whose hooks call this layer.
    static constexpr int kTriggerDoor = 1;
    static constexpr int kTriggerPercent = 2;
    static constexpr int kTriggerGift = 3;
    static constexpr int kTriggerAware = 4;

    // --- HUD access ----------------------------------------------------------------------------
    LayerMaps* getLayerMaps() const { return layerMaps; }
    engine::Node* getHud() const { return hudNode; }
    engine::LayerColor* getStormMask() const { return stormMask; }
    engine::Node* getBishaNode() const { return bishaNode; }
    engine::Node* getCibaoNode() const { return cibaoNode; }
    engine::Node* getZhuzhanNode() const { return zhuzhanNode; }
    engine::ui::Text* getBishaNumText() const { return bishaNumText; }
    engine::ui::Text* getCibaoNumText() const { return cibaoNumText; }
    engine::ui::Text* getChallengeTimeText() const { return challengeTimeText; }
    engine::ui::TextAtlas* getGuanqiaText() const { return guanqiaText; }
    engine::ui::TextAtlas* getScoreText() const { return scoreText; }
    const std::vector<engine::Sprite*>& getLifeSprites() const { return lifeSprites; }
    engine::Armature* getLaunchArmature() const { return launchArmature; }
    Plane* getPlane() const { return plane; }
    BarrageManager* getBarrageManager() const { return barrageManager; }
    const _EnemyFallPropQuant& getDropQuant() const { return dropQuant; }
    int getChallengeSeconds() const { return challengeSeconds; }
    void setChallengeSeconds(int seconds) { challengeSeconds = seconds; }

    // ======== battle rules: contacts, score and combo, death and win, skills, overlay requests,
    // treasure portal (MainGameLayerContacts/Score/Death/Skills/Requests/Portal.cpp) ==========

    // --- contacts ---------------------------------------------------------------------------
    // Registers the four contact handlers with the scene's event dispatcher.
    void addContactListeners();
    // Every physics contact of the battle, decided by the two bodies' categories: damage,
    // pickups, shields, gates, fire areas and the graze mark. True lets the pair collide.
    bool onContactBegin(engine::PhysicsContact& contact);
    bool onContactPreSolve(engine::PhysicsContact& contact, engine::PhysicsContactPreSolve& solve);
    void onContactPostSolve(engine::PhysicsContact& contact, const engine::PhysicsContactPostSolve& solve);
    // Pays the graze score of an enemy bullet leaving the graze ring.
    void onContactSeperate(engine::PhysicsContact& contact);
    // The two handlers on the two shapes as the world reports them and where they touch.
    bool contactBegin(engine::PhysicsShape* a, engine::PhysicsShape* b, const ContactPoint& point);
    void contactSeparate(engine::PhysicsShape* a, engine::PhysicsShape* b, const ContactPoint& point);

    // --- score, combo, clock, boss bar, lives ----------------------------------------------
    // Combo milestones: every 10 hits pay 1000 x (hits / 10), at most 5000.
    static int comboBonus(int combo);
    virtual void addHitCombo();
    // The combo display timed out: the combo pays 100 a hit.
    void comboHitTimeoutCallback();
    int getHitCombo() const { return comboCount; }
    // A floating "+points" at the position.
    virtual void showScoreEffect(int points, const engine::Vec2& position);
    // The run's total score into the score display.
    virtual void updateCurScore();
    // One more second on the battle clock ("mm:ss").
    void ChallengeTimer(float dt);
    // The clock's schedule key (the HUD build schedules it every second).
    static constexpr const char* kChallengeTimerKey = "MainGameLayer_ChallengeTimer";
    // Every frame: the boss bar follows the wave director's boss, or hides.
    void bossHpShow();
    // The bar shows the upper half of the boss's hit points in gold over a red back bar, then
    // the lower half in red.
    void bossDiffHp(float fraction);
    // One icon per life.
    void updateLifeCount();
    void showPlaneDieShakeScreen();

    // --- death, revive, win and lose --------------------------------------------------------
    // What the dead plane drops: two upgrades while two lives are left, the full drop otherwise.
    virtual void planeDieDropOut();
    // After the death animation: the assist's first death, a free revive, a life, or the end.
    virtual void planeDieCallback();
    // A failed quick-time event kills the plane whatever protects it.
    virtual void planeDieForQTE();
    // The revive overlay's answers: revive with two lives and a charge of each skill, or lose.
    void choiceFuhuo();
    void choiceGiveup();
    // The charges offer's answers: reload the charges and press the skill, or nothing.
    void choiceDaojuBuyToBisha();
    void choiceDaojuBuyToCibao();
    void choiceDaojuGiveup() {}
    // Stops the fire and the clock; the stage-end story when due, else after `delay` seconds the
    // victory banner, the fly-out and the result.
    void showWinAfterDelay(float delay);
    // Pays the open combo and switches to the result screen of the mode; once per battle.
    void showWinView();

    // --- skills and the friend assist -------------------------------------------------------
    void bishaBtnCallBack(engine::Ref* sender);
    void cibaoBtnCallBack(engine::Ref* sender);
    // Fires the magnetic storm when it is not cooling down and a charge is left, else asks for
    // the offer.
    virtual void userCiBao();
    bool getIsBishaCD() const { return isBishaCD; }
    bool getIsCibaoCD() const { return isCibaoCD; }
    // The enemy-bullet hit test's name for the storm's cooldown.
    bool getIsCiBaoRunning() const { return isCibaoCD; }
    void setIsCiBaoRunning(bool running) { isCibaoCD = running; }
    // Swaps in the borrowed fighter for 15 s.
    void zhuzhanBtnCallBack(engine::Ref* sender);
    void zhuzhanCDTimer(float dt);
    static constexpr const char* kZhuzhanTimerKey = "MainGameLayer_zhuzhanCDTimer";
    // The borrowed pair (plane type 1, wing type 1, level 50) or the player's own, brought in
    // with a 3 s shield and 3 s of rage.
    void resetUserPlane(bool assist);
    // The skill buttons' groups, the charge counters, the assist's group, button and countdown.
    void setSkillWidgets(engine::Node* bisha, engine::Node* cibao, engine::ui::Text* bishaNum,
                         engine::ui::Text* cibaoNum);
    void setZhuzhanWidgets(engine::Node* node, engine::ui::Button* button, engine::ui::TextAtlas* countdown);
    engine::ui::TextAtlas* getZhuzhanCDText() const { return zhuzhanCDText; }

    // --- overlay request flags and the dream-land hooks -------------------------------------
    bool getNeedShowBishaPush() const { return needShowBishaPush; }
    bool getNeedShowCibaoPush() const { return needShowCibaoPush; }
    // The challenge's counter triggers 1 (door), 2 (progress bar) and 3 (gift chest). Their
    // hooks hold no battle layer: they act on the running scene and the player's data only.
    void registerDreamLandTriggers();
    // Erases the triggers 1 and 2, which act on this battle.
    static void eraseBattleTriggers();
    static void createDoor(const logicParam& param);
    static void updatePercent(const logicParam& param);
    static void createGift(const logicParam& param);
    static void createAware(const logicParam& param);
    // The progress bar of the dream land.
    void createPercent();
    // The battle layer of the running scene, else null.
    static MainGameLayer* getRunningLayer();

    // --- treasure portal --------------------------------------------------------------------
    // A portal at the point; it scrolls down and goes below the screen.
    virtual void showDuobaoGate(const engine::Vec2& point);
    virtual void braidDuobaoGateOpenCallback();
    // Saves the battle's position and switches to the treasure stage; once per battle.
    void enterBraid(int type);
    bool getIsBraidEntered() const { return isBraidEntered; }
    // After the treasure stage: its score blinks beside the score display, then is added.
    void showScoreFromBraid();

    // HUD widgets these rules write (the HUD build sets them).
    void setScoreText(engine::ui::TextAtlas* text) { scoreText = text; }
    void setChallengeTimeText(engine::ui::Text* text) { challengeTimeText = text; }
    void setBossHpWidgets(engine::ui::LoadingBar* bar, engine::ui::LoadingBar* back, engine::Sprite* bg,
                          engine::Sprite* light);
    // ======== end of battle rules ============================================================

    // Challenge banner and stage number.
    virtual void showMissonChlg(int stage);
    // The level banner of the other modes, not yet added; null when it cannot be built, and the
    // battle then goes on without it.
    virtual MissonTitle* createLevelBanner(int number);

    // --- story and tutorial hooks --------------------------------------------------------------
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
    // The skill button groups, as the HUD build sets them (tests set their own).
    void setBishaNode(engine::Node* node) { bishaNode = node; }
    void setCibaoNode(engine::Node* node) { cibaoNode = node; }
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
    // Scrolls the background by the frame time.
    void moveBackground(float dt);

    // --- what dying enemies hand the battle ----------------------------------------------------
    // The hit combo, the treasure gate, pickups and score gems, the running stage's drop row of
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
    std::array<int, _EnemyFallPropQuant::kValues>& getDropRow() { return dropRow; }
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
    const std::list<Prop*>& getPropList() const { return propList; }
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
    virtual void showStorm();
    // The ultimate strike: its flash, and 1 s later every bullet cleared and every enemy hit.
    virtual void showSeckill();
    void showSeckillCallBack();
    // The wave director's call: the background's first face, shown.
    virtual void showMapFace1();
    // The HUD pieces these effects touch, as the HUD build sets them (tests set their own).
    void setStormMask(engine::LayerColor* mask) { stormMask = mask; }
    void setCibaoNumText(engine::ui::Text* text) { cibaoNumText = text; }
    void setBishaNumText(engine::ui::Text* text) { bishaNumText = text; }
    // --- end of pickups and their effects ---------------------------------------------------

protected:
    // What follows the end of a story part; also runs for a stage without a story.
    void continueAfterStory(int phase, bool afterStory);

    // Battle rules' helpers.
    void startSkillCooldown(engine::ProgressTimer*& timer, engine::Node* group, bool& flag);
    // The wing planes die, revive and fade with the fighter from this tutorial step on.
    static constexpr int kWingTutorialStep = -45;
    static bool wingsTakePart();
    void reloadCharges();
    void bulletHit(Enemy* enemy, SingleBullet* bullet, const ContactPoint& point);
    void enterGate(engine::PhysicsShape* gateShape);
    void pickUp(Prop* prop);
    void reviveInPlace();
    void switchToResult(int sceneType, int argument);
    bool planeOnShield() const;

    // Build steps (MainGameLayerHud.cpp).
    void addListeners();
    void buildHud();
    void buildActors();
    void restoreCarriedState();
    void startLaunchOrContent();
    void buildLives();
    void buildBossBar();

    engine::PhysicsWorld* physicsWorld = nullptr;
    MainGameState curState = STATE_FLY_IN;
    _EnemyFallPropQuant dropQuant{};
    LayerJuqing* juqingLayer = nullptr;
    bool isEndJuqingShown = false;
    bool isBossJuqingShown = false;
    float planeMoveSpeed = 0.f;
    float stateTime = 0.f;
    engine::LayerColor* stormMask = nullptr;
    Plane* plane = nullptr;
    PlaneBullet* planeBullet = nullptr;
    EnemyManager* enemyManager = nullptr;
    BarrageManager* barrageManager = nullptr;
    std::list<Prop*> propList;
    // The gem kinds' frames and frame loop, looked up for the first gem of each kind.
    GemLooks gemLooks;
    engine::Vec2 lastTouchPos{};
    engine::ui::Text* cibaoNumText = nullptr;
    engine::ui::Text* bishaNumText = nullptr;
    engine::ui::TextAtlas* guanqiaText = nullptr;
    engine::Node* slowEffectNode = nullptr;
    bool canMovePlane = false;
    bool isBgStopped = false;
    bool isTouching = false;
    bool needShowRevive = false;
    bool needShowPause = false;
    bool needShowBishaPush = false;
    bool needShowCibaoPush = false;
    bool isBishaCD = false;
    bool needShowPauseMask = false;
    bool isCibaoCD = false;
    engine::ProgressTimer* bishaCDTimer = nullptr;
    engine::ProgressTimer* cibaoCDTimer = nullptr;
    int comboCount = 0;
    HitCombo* hitCombo = nullptr;
    engine::ui::TextAtlas* scoreText = nullptr;
    int challengeSeconds = 0;
    engine::ui::Text* challengeTimeText = nullptr;
    LayerMaps* layerMaps = nullptr;
    engine::Armature* launchArmature = nullptr;
    std::vector<engine::Sprite*> lifeSprites;
    engine::ui::LoadingBar* bossHpBar = nullptr;
    engine::ui::LoadingBar* bossHpBarBack = nullptr;
    engine::Sprite* bossHpBg = nullptr;
    engine::Sprite* bossHpLight = nullptr;
    bool isBraidEntered = false;
    engine::Node* bishaNode = nullptr;
    engine::Node* cibaoNode = nullptr;
    engine::ui::Button* bishaBtn = nullptr;
    engine::ui::Button* cibaoBtn = nullptr;
    engine::Node* zhuzhanNode = nullptr;
    engine::ui::Button* zhuzhanBtn = nullptr;
    engine::ui::TextAtlas* zhuzhanCDText = nullptr;
    bool isSlowing = false;

    // Not in the battle's own record: the HUD root, whether the back key is listened to, the
    // automatic storm flag and the drop row as the enemies read it.
    engine::Node* hudNode = nullptr;
    bool backKeyListened = false;
    std::array<int, _EnemyFallPropQuant::kValues> dropRow{};
    bool enemyBombSoundPlayed = false;
    int64_t enemyBombSoundTime = 0;
};
