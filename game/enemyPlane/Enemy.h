// The node class of everything the player shoots at in a battle, and the base of the bosses.
// Each enemy runs its actions (path, waits, death show) on an action manager of its own, ticked
// by a scheduler of its own, so that its time scale stretches all of them; it takes damage,
// flashes, dies with the show of its enemy class, drops pickups and gems and scores.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Node.h"

namespace engine {
namespace ui {
class LoadingBar;
}
class Action;
class ActionManager;
class Armature;
class Bone;
class FiniteTimeAction;
class Scheduler;
class Sprite;
}  // namespace engine

class Barrage;
class QTE;
class Shader;
struct EnemyTypeRow;

class Enemy : public engine::Node {
public:
    // Enemy classes (the class cell of the stats row).
    static constexpr int kClassSmall = 0;
    static constexpr int kClassMedium = 1;
    static constexpr int kClassLarge = 2;
    static constexpr int kClassLarger = 3;
    static constexpr int kClassMeteor = 6;
    static constexpr int kClassBoss = 7;
    static constexpr int kClassTreasure = 8;
    static constexpr int kClassObstacle = 9;
    // Kinds above this one are invulnerable obstacles.
    static constexpr int kLastStatsKind = 54;
    // The laser seal's quick-time event, on the battle layer.
    static constexpr int kSealQteTag = 500;
    // The type whose fire, once stopped, never restarts.
    static constexpr int kFireStopType = 35;
    // Game modes.
    static constexpr int kModeChallenge = 1;
    static constexpr int kModeLaserTrap = 2;

    ENGINE_CREATE_FUNC(Enemy)
    ~Enemy() override;
    bool init() override;
    void cleanup() override;

    // Stats, hit points and speed factor by game mode, the own clocks, then the type set-up
    // after `delay` seconds of the enemy's own time.
    void initEnemy(int kind, int pathType, float delay, bool aim);
    // The type set-up (EnemyTypeSetup.cpp): the look, body and barrage of the enemy type's
    // catalogue row (EnemyTypes.h), the look scaled by enemy class, then the path, the per-frame
    // step, the init flag and the HP bar. A type without a row builds nothing but still flies.
    virtual void initEnemyWithType();

    engine::Vec2 getEnemyPosition() const { return getPosition(); }
    bool getIsDead() const { return isDead; }
    bool getIsDeath() const { return isDead; }
    void setIsDead(bool dead) { isDead = dead; }
    int getEnemyType() const { return enemyType; }
    void setEnemyType(int type) { enemyType = type; }
    int getPathType() const { return pathType; }
    void setPathType(int type) { pathType = type; }
    int getHp() const { return quant.hp; }
    void setHp(int value) { quant.hp = value; }
    float getMaxHp() const { return maxHp; }
    float getMaxFul() const { return maxHp; }
    int getEnemyClass() const { return quant.enemyClass; }
    void setEnemyClass(int enemyClass) { quant.enemyClass = enemyClass; }
    int getScoreId() const { return quant.scoreId; }
    // The challenge bosses take the score row of their boss row.
    void setScoreId(int id) { quant.scoreId = id; }
    // The hue value given by the wave director at creation.
    float getYue() const { return yue; }
    void setYue(float hue) { yue = hue; }
    const EnemyQuant& getQuant() const { return quant; }
    float getSpeedFactor() const { return speedFactor; }
    // Paths and loops built from now on divide their durations by it.
    void setSpeedFactor(float factor) { speedFactor = factor; }
    bool getIsShow() const { return isShow; }
    void setIsShow(bool shown) { isShow = shown; }
    // Remaining HP fraction; the bosses refresh it every frame.
    float getEnemyPer() const { return enemyPer; }
    void setEnemyPer(float fraction) { enemyPer = fraction; }
    bool getInit() const { return initDone; }
    bool getTransformFinish() const { return transformFinish; }
    void setTransformFinish(bool finished) { transformFinish = finished; }
    bool getDoDeformationAction() const { return doDeformationAction; }
    void setDoDeformationAction(bool on) { doDeformationAction = on; }
    bool getIsCanMove() const { return isCanMove; }
    void setIsCanMove(bool on) { isCanMove = on; }
    bool getHitFlag() const { return hitFlag; }

    // The own clocks (null before initEnemy and after cleanup).
    engine::Scheduler* getOwnScheduler() const { return ownScheduler; }
    engine::ActionManager* getOwnActionManager() const { return ownActionManager; }
    // The own scheduler's time scale, and the skeletal look's animation speed.
    virtual void setSchedulerTimeScale(float scale);

    // The skeletal animation (it carries the fire bones) and the body sprite, children of the
    // enemy (null when absent).
    engine::Armature* getArmature() const { return armature; }
    void setArmature(engine::Armature* node, int zOrder = 0);
    engine::Sprite* getBodySprite() const { return bodySprite; }
    void setBodySprite(engine::Sprite* sprite, int zOrder = 0);
    // The armature bones the barrage fires from: "shoot_1", "shoot_2", ... in that order.
    const std::vector<engine::Bone*>& getFireBones() const { return fireBones; }

    // Where some formations put the look (type 57's beam).
    engine::Vec2 getBodyOffset() const { return bodyOffset; }
    void setBodyOffset(engine::Vec2 offset) { bodyOffset = offset; }

    // The rage-laser hit flash over the armature, and its shake (one at a time of each).
    void startHurtSprite();
    void endHurtSprite();
    engine::Sprite* getHurtFlash() const { return hurtFlash; }

    // The colour shaders of the look, turned white for a hit flash.
    void addShader(Shader* shader) { shaders.push_back(shader); }
    const std::vector<Shader*>& getShaders() const { return shaders; }

    // The enemy's barrage (null for enemies that do not fire); retained.
    Barrage* getBarrage() const { return barrage; }
    void setBarrage(Barrage* next);
    // Fire on (unless dead, or type 35 after a fire stop); clears the deformation flag.
    void doBarrageFire(Barrage* fire);
    void stopEnemyBulletFire();
    // The barrage stops, leaves the enemy (and a boss's leaves the enemy-bullet manager); the
    // shaders go back to their pool.
    void stopAndRemoveBarrage();

    // The per-frame step: hit flash, heading for small fighters.
    void update(float dt) override;
    // Small fighters turn toward their travel.
    void enemyupdate(float dt);

    // Takes the damage, truncated toward zero; true only for the hit that kills. Invulnerable
    // obstacles only flash.
    bool hurt(float damage);
    // The death show of the enemy class; only in the battle chain.
    void showPong();
    void dropPorps();
    void doPropDrop(int propType);
    void dropGem();
    void dropWhenBossShow();
    void computeScore();
    void showEnemyHp();
    void updateEnemyHpShow();
    // The HP bar's percentage (0 without a bar, or with a maximum of 0).
    float getHpPercent() const;
    // The burn shake of a fire-area hit, on the look; one at a time, none once dead.
    void showHurtWithMolotov();
    // Hit by a fire, ice or thunder bullet: no effect.
    void showAttributeDamage(int bulletForm) { (void)bulletForm; }
    // Parks the enemy: no type, no must-drop, looks hidden and stilled, out of the missiles' lists.
    void idleTheEnemy();
    void setDropMustInfo(bool must, int propType);
    void setDropRandomInfo(bool random, int propType, float chance);

    // The enemy's parent is the wave director's layer, whose parent is the battle layer.
    bool inBattleChain() const;
    // The battle layer at the end of that chain, or null outside it.
    MainGameLayer* battleInChain() const;

    // Escort summon of the bosses: the boss-kill counter restarts, then the wave director spawns
    // the group as a wave row with only group id, delay and aim set.
    void addAssistEnemyGrounp(int groupId, float delay, int aim);

    // --- flight path (EnemyMoves.cpp) ---
    // Starts the path of the enemy's path number; a number outside 1 to 379, or a path not yet
    // in the catalogue, places nothing and runs nothing.
    void initPathAndRun();
    void initEnemyPositionAndStartRun(const engine::Vec2& position, engine::FiniteTimeAction* action);
    // The F step: an armature enemy transforms first, a sprite enemy fires at once.
    void startEnemyBulletFire();
    void enemyTransform();
    // The end of "Deformation": hover loops start, the barrage fires, the look flies on.
    virtual void animationEvent(engine::Armature* armature, int movementType, const std::string& name);
    // The R step: only in the battle chain.
    void enemyReleaseOutScreen();
    // The grow-in: +0.025 scale a frame until 1 is passed.
    void enemyBodyScale();
    void enemyBodyScaleUpdate(float dt);
    void enemyRepeatForever();
    virtual void moveInLimitedRect();
    void moveOnlyOneTime(const engine::Vec2& from, const engine::Vec2& to);
    void moveAndRepeat(const engine::Vec2& from, const engine::Vec2& p, const engine::Vec2& q);
    void repeatPointToPoint(const engine::Vec2& p, const engine::Vec2& q);
    // The hover loop of a hover path (54 to 118, not 102); nothing for any other path. Called by
    // the wave director when the first transformation among its enemies ends.
    void enemyMoveAfterTransform();
    // Starts the sprite look's swing: from rest it speeds up along `vector` for half a period and
    // slows to rest in the second half, then the vector turns round; the enemy node keeps its path.
    void setSwing(const engine::Vec2& vector, float period);
    bool getSwing() const { return swinging; }

    // --- laser seal (EnemySeal.cpp) ---
    // Path 341: sinks, pulls the plane in, closes its beams and marks, runs the quick-time event.
    void initLaserSeal();
    // The seal's quick-time event: success, and the failure notices (the first one acts).
    void qteSuccess(engine::Node* qte);
    void qteFalled(engine::Node* qte);
    // The seal's widget on the battle layer (null before its event starts); held by the seal,
    // whose going stops the widget's callbacks.
    QTE* getSealQte() const { return sealQte; }

    // The hit-once list: true the first time a key is seen.
    bool setHurt(int64_t key);
    // True when the key is in the hit-once list.
    bool getHurt(int64_t key) const;

    // The track list holds no references: a missile leaving the scene takes itself out.
    void addTargetToTrackList(engine::Node* node);
    // Removes every occurrence of the node.
    void removeTargetFromTrackList(engine::Node* node);
    // Makes every homing missile in the list forget this enemy, then empties the list; runs when
    // the enemy leaves the battle and when it is destroyed.
    void clearTargetToBeTrack();
    const std::vector<engine::Node*>& getTrackList() const { return trackList; }

    // Aimed steps of a barrage list follow this flag.
    bool getAimPlane() const { return aimPlane; }
    void setAimPlane(bool aim) { aimPlane = aim; }
    // Cleared by the bosses when they summon their first and second escort group.
    bool getFirstAddEnemyGrounpTag() const { return firstAddEnemyGroupTag; }
    void setFirstAddEnemyGrounpTag(bool tag) { firstAddEnemyGroupTag = tag; }
    // A boss stopped at its story point moves and fights again; other enemies do nothing.
    virtual void resumeMove() {}
    bool getSecondeAddEnemyGrounpTag() const { return secondAddEnemyGroupTag; }
    void setSecondeAddEnemyGrounpTag(bool tag) { secondAddEnemyGroupTag = tag; }
    float getAddEnemyGrounpInterval() const { return addEnemyGroupInterval; }
    void setAddEnemyGrounpInterval(float seconds) { addEnemyGroupInterval = seconds; }

    // Drop settings of the wave row.
    bool getDropPropLimited() const { return dropPropLimited; }
    void setDropPropLimited(bool must) { dropPropLimited = must; }
    int getLimitedDropPropType() const { return limitedDropPropType; }
    void setLimitedDropPropType(int propType) { limitedDropPropType = propType; }
    bool getDropRandom() const { return dropRandom; }
    void setDropRandom(bool random) { dropRandom = random; }
    int getRandomPropType() const { return randomPropType; }
    void setRandomPropType(int propType) { randomPropType = propType; }
    float getRandomProb() const { return randomProb; }
    void setRandomProb(float chance) { randomProb = chance; }
    // The random-drop chance under the name the formations use.
    float getRandomPropChance() const { return randomProb; }

protected:
    // What the bosses build their own set-up on: the own clocks, the stats row and hit points,
    // and the hit flash of the colour shaders (white for `onSeconds`, re-armed 0.07 s after).
    void makeOwnClocks();
    void setQuant(const EnemyQuant& row) { quant = row; }
    void setMaxHp(float value) { maxHp = value; }
    void stepHitFlash(float onSeconds) {
        // Checked in line: most frames of most enemies have no hit to show.
        if (hitFlag && flashReady && !shaders.empty()) startHitFlash(onSeconds);
    }

private:
    void startHitFlash(float onSeconds);
    void chooseStatsAndHp(int kind);
    void buildTypeLook(const EnemyTypeRow& row);
    void buildArmatureBody(const engine::Vec2& origin, int contactMask);
    void takeFireBones(int count);
    void prepareBarrage(bool withBones);
    void stepSwing(float dt);
    void releaseOwnClocks();
    void showSealMarks();
    void setSealQte(QTE* qte);
    void setShadersWhite(int white);
    void finishDeath();
    void playExplosionSound();
    void shakeForever(const engine::Vec2& by);
    // The bodies of the sprite look and the skeletal look take part in no contact any more.
    void switchOffBodies();
    // The boss's blast armature at the point, its sound with it; the sound alone without it.
    void showBossBlast(EnemyManager* manager, const engine::Vec2& at);
    engine::Vec2 randomOffset() const;

    bool isDead = false;
    int enemyType = 0;
    int pathType = 0;
    bool isShow = false;
    bool dropPropLimited = false;
    int limitedDropPropType = 0;
    bool dropRandom = false;
    int randomPropType = 0;
    float randomProb = 0.f;
    engine::Vec2 bodyOffset;
    bool aimPlane = false;
    bool doDeformationAction = false;
    bool isCanMove = true;
    bool firstAddEnemyGroupTag = true;
    bool secondAddEnemyGroupTag = true;
    float addEnemyGroupInterval = 0.f;
    float enemyPer = 0.f;
    engine::Armature* armature = nullptr;
    engine::Sprite* bodySprite = nullptr;
    std::vector<Shader*> shaders;
    EnemyQuant quant;
    bool flashReady = true;
    float maxHp = 1.f;
    bool transformFinish = false;
    bool fireStopped = false;
    engine::Vec2 previousPosition;
    std::vector<engine::Node*> trackList;
    Barrage* barrage = nullptr;
    engine::Scheduler* ownScheduler = nullptr;          // held through the action manager
    engine::ActionManager* ownActionManager = nullptr;  // held as the node's action manager
    std::vector<int64_t> hitOnce;
    bool initDone = true;
    bool hitFlag = false;
    float speedFactor = 1.f;
    bool hasHpBar = false;
    bool molotovShakeReady = true;
    engine::ui::LoadingBar* hpBar = nullptr;  // a child
    std::vector<engine::Bone*> fireBones;     // owned by the armature
    float yue = 0.f;
    bool swinging = false;
    engine::Vec2 swingVector;
    float swingPeriod = 0.f;
    float swingTimer = 0.f;
    bool hurtFlashPlaying = false;
    engine::Sprite* hurtFlash = nullptr;      // a child, made on first use
    QTE* sealQte = nullptr;  // retained; a child of the battle layer
    bool sealFailed = false;
};
