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
class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class PhysicsShape;
class PhysicsWorld;
class Ref;
class Scene;
class Sprite;
class ProgressTimer;
namespace ui {
class Button;
class LoadingBar;
class Text;
class TextAtlas;
}  // namespace ui
}  // namespace engine

class Enemy;
class EnemyManager;
class HitCombo;
class Prop;
class SingleBullet;
struct logicParam;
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
    // Whether touches steer the fighter.
    virtual void setPlaneMoveState(bool canMove) { canMovePlane = canMove; }
    bool getPlaneMoveState() const { return canMovePlane; }
    // The background stops scrolling while set.
    void setBgStopped(bool stopped) { isBgStopped = stopped; }
    bool getBgStopped() const { return isBgStopped; }
    EnemyManager* getEnemyManager() const;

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
    // The two handlers on the two shapes as the world reports them and the first contact point.
    bool contactBegin(engine::PhysicsShape* a, engine::PhysicsShape* b, const engine::Vec2& point);
    void contactSeparate(engine::PhysicsShape* a, engine::PhysicsShape* b, const engine::Vec2& point);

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
    static constexpr const char* kChallengeTimerKey = "MainGameLayer::ChallengeTimer";
    int getChallengeSeconds() const { return challengeSeconds; }
    void setChallengeSeconds(int seconds) { challengeSeconds = seconds; }
    // Every frame: the boss bar follows the wave director's boss, or hides.
    void bossHpShow();
    // The bar shows the upper half of the boss's hit points in gold over a red back bar, then
    // the lower half in red.
    void bossDiffHp(float fraction);
    // One icon per life.
    void updateLifeCount();
    const std::vector<engine::Sprite*>& getLifeSprites() const { return lifeSprites; }
    void showPlaneDieShakeScreen();

    // --- death, revive, win and lose --------------------------------------------------------
    // Pickups counted per prop type - 1 in the running battle.
    static std::array<int, 11> propCountArray;
    // What the dead plane drops: two upgrades while two lives are left, the full drop otherwise.
    virtual void planeDieDropOut();
    // After the death animation: the assist's first death, a free revive, a life, or the end.
    virtual void planeDieCallback();
    // A failed quick-time event kills the plane whatever protects it.
    void planeDieForQTE();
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
    // The skill buttons act only while the battle runs (state 3).
    static constexpr int kStateFighting = 3;
    int getCurState() const { return curState; }
    void setCurState(int state) { curState = state; }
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
    // The effects of the two skills (the pickup effects bring them; so far none is shown).
    virtual void showSeckill() {}
    virtual void showStorm() {}
    // Swaps in the borrowed fighter for 15 s.
    void zhuzhanBtnCallBack(engine::Ref* sender);
    void zhuzhanCDTimer(float dt);
    static constexpr const char* kZhuzhanTimerKey = "MainGameLayer::zhuzhanCDTimer";
    // The borrowed pair (plane type 1, wing type 1, level 50) or the player's own, brought in
    // with a 3 s shield and 3 s of rage.
    void resetUserPlane(bool assist);
    // The skill buttons' groups, the charge counters, the assist's group, button and countdown.
    void setSkillWidgets(engine::Node* bisha, engine::Node* cibao, engine::ui::Text* bishaNum,
                         engine::ui::Text* cibaoNum);
    void setZhuzhanWidgets(engine::Node* node, engine::ui::Button* button, engine::ui::TextAtlas* countdown);
    engine::Node* getZhuzhanNode() const { return zhuzhanNode; }
    engine::ui::TextAtlas* getZhuzhanCDText() const { return zhuzhanCDText; }

    // --- overlay requests and the dream-land hooks ------------------------------------------
    // Each request opens its overlay on the next frame, unless the director is paused then.
    void pauseGame(engine::Ref* sender);
    void showReviveUI();
    void showPauseUI();
    void showBishaPushUI();
    void showCibaoPushUI();
    // All four, in this order (the per-frame update calls it).
    void showRequestedOverlays();
    bool getNeedShowRevive() const { return needShowRevive; }
    bool getNeedShowPause() const { return needShowPause; }
    bool getNeedShowBishaPush() const { return needShowBishaPush; }
    bool getNeedShowCibaoPush() const { return needShowCibaoPush; }
    bool getNeedShowPauseMask() const { return needShowPauseMask; }
    void setNeedShowPauseMask(bool on) { needShowPauseMask = on; }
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
    void braidDuobaoGateOpenCallback();
    // Saves the battle's position and switches to the treasure stage; once per battle.
    void enterBraid(int type);
    bool getIsBraidEntered() const { return isBraidEntered; }
    // After the treasure stage: its score blinks beside the score display, then is added.
    void showScoreFromBraid();

    // HUD widgets these rules write (the HUD build sets them).
    void setScoreText(engine::ui::Text* text) { scoreText = text; }
    engine::ui::Text* getScoreText() const { return scoreText; }
    void setChallengeTimeText(engine::ui::Text* text) { challengeTimeText = text; }
    void setBossHpWidgets(engine::ui::LoadingBar* bar, engine::ui::LoadingBar* back, engine::Sprite* bg,
                          engine::Sprite* light);
    // ======== end of battle rules ============================================================

    engine::PhysicsWorld* getphysicsWorld() const { return physicsWorld; }
    void setphysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }

private:
    // What follows the end of a story part; also runs for a stage without a story.
    void continueAfterStory(int phase);

    // ======== battle rules' state ============================================================
    void startSkillCooldown(engine::ProgressTimer*& timer, engine::Node* group, bool& flag);
    void planeDie();
    void bulletHit(Enemy* enemy, SingleBullet* bullet, const engine::Vec2& point);
    void enterGate(engine::PhysicsShape* gateShape);
    void pickUp(Prop* prop);
    void reviveInPlace();
    void switchToResult(int sceneType, int argument);
    bool planeOnShield() const;
    int curState = 0;
    int comboCount = 0;
    HitCombo* hitCombo = nullptr;  // the combo display, a child of this layer
    int challengeSeconds = 0;
    engine::ui::Text* scoreText = nullptr;
    engine::ui::Text* challengeTimeText = nullptr;
    engine::ui::LoadingBar* bossHpBar = nullptr;
    engine::ui::LoadingBar* bossHpBarBack = nullptr;
    engine::Sprite* bossHpBg = nullptr;
    engine::Sprite* bossHpLight = nullptr;
    std::vector<engine::Sprite*> lifeSprites;
    bool isBraidEntered = false;
    bool isEndJuqingShown = false;
    bool needShowRevive = false;
    bool needShowPause = false;
    bool needShowBishaPush = false;
    bool needShowCibaoPush = false;
    bool needShowPauseMask = false;
    bool isBishaCD = false;
    bool isCibaoCD = false;
    engine::ProgressTimer* bishaCDTimer = nullptr;
    engine::ProgressTimer* cibaoCDTimer = nullptr;
    engine::Node* bishaNode = nullptr;
    engine::Node* cibaoNode = nullptr;
    engine::ui::Text* bishaNumText = nullptr;
    engine::ui::Text* cibaoNumText = nullptr;
    engine::Node* zhuzhanNode = nullptr;
    engine::ui::Button* zhuzhanBtn = nullptr;
    engine::ui::TextAtlas* zhuzhanCDText = nullptr;
    // ======== end of battle rules' state =====================================================
    engine::PhysicsWorld* physicsWorld = nullptr;
    PlaneBullet* planeBullet = nullptr;
    // A child of this layer once shown; it goes with the layer.
    LayerJuqing* juqingLayer = nullptr;
    bool canMovePlane = true;
    bool isBgStopped = false;
    std::array<int, 14> dropRow{};
    bool enemyBombSoundPlayed = false;
    int64_t enemyBombSoundTime = 0;
};
