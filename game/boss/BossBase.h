// The machinery every boss is built on, written once: the boss's own clocks, its set-up from
// its profile (stats row, hit points by game mode, armature, fire bones, main barrage, hue
// shaders), the fly-in entry, the story hand-over, the wander, the phases by remaining hit
// points, the animation chain that ends each phase, the half-life drops, and the death start.
// A boss class is a profile (the values below) plus a table of phases; it overrides the phase
// tests only to add what runs between them (escorts).
//
// Frame order of `update` (the main scheduler's; not gated by the wave director's switch):
//   1. hit flash, 0.1 s white;
//   2. the first frame after death: barrages removed, "die" played;
//   3. nothing more once dead;
//   4. the phase tests in table order (one hit across several thresholds runs them all, in
//      order, in this frame; each phase runs once);
//   5. the hit-point fraction the battle's boss bar reads.
//
// Action tags on the boss node: 200 the entry sequence, 198 the wander. Actions run on the
// boss's own action manager, ticked by its own scheduler, so its time scale stretches them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "enemyPlane/Enemy.h"
#include "engine/base/Ref.h"

class Barrage;
class MainGameLayer;

namespace engine {
class Bone;
}

// A barrage program of a phase: one of the Barrage::initBossBarrageWhen... steps.
using BossProgram = void (Barrage::*)(int bossType);

// One phase of a boss, tested as hit points <= maximum x threshold.
struct BossPhase {
    enum Kind { kForm, kAttack };
    float threshold;
    Kind kind;
    int mode;             // the attack mode the phase sets (1, 2, ... from the highest threshold)
    const char* start;    // form: the form animation; attack: the attack animation
    const char* loop;     // form: the flight loop after it; attack: the middle attack loop
    const char* closing;  // attack: played when the attack program has run once; form: null
    const char* after;    // attack: the flight loop after the closing; form: null
    BossProgram program;  // form: the main barrage's new program; attack: the attack barrage's
};

// The values a boss takes from its family row.
struct BossProfile {
    const char* armature;
    int enemyType;          // also the stats row and the barrage type
    int fireBones;          // "shoot_1" ... "shoot_N"
    float homeHeight;       // the home point is (visible width / 2, homeHeight)
    int challengeColumn;    // hit-point column of the challenge table
    float wanderSpan;       // wander y = 555 + random x span
    float fixedLegSeconds;  // a wander leg's time; 0: distance / 30 points a second
    std::span<const BossPhase> phases;
};

class BossBase : public Enemy {
public:
    static constexpr int kEntryTag = 200;
    static constexpr int kWanderTag = 198;
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kHomeSeconds = 1.f;         // the fly-in
    static constexpr float kWanderDelay = 2.f;         // from the transformation to the wander
    static constexpr float kAttackHomeSeconds = 0.5f;  // an attack phase's move home
    static constexpr float kAttackWanderDelay = 0.8f;  // from the attack animation's end
    static constexpr float kEntryAbove = 500.f;        // the fly-in starts this far above the top
    static constexpr int kHalfLifeDrops = 2;
    // Names of the movements every boss has.
    static constexpr const char* kDeformation = "Deformation";
    static constexpr const char* kFly = "fly";
    static constexpr const char* kDie = "die";

    explicit BossBase(const BossProfile& profile);
    ~BossBase() override;

    // Enemy::init, then the boss's own scheduler and action manager.
    bool init() override;
    // Sets the boss up from its profile and starts its entry; called once, right after create.
    virtual void initBoss();

    void update(float dt) override;
    void animationEvent(engine::Armature* armature, int movementType, const std::string& name) override;
    // One leg of the wander: a random point of the wander rectangle, then the next leg.
    void moveInLimitedRect() override;
    // The battle's story is over: the end of "Deformation" again, then the wander 2 s later.
    void resumeMove() override;

    // Rebuilds the body from the collider contours of the armature's bones.
    void updateBoneShap();
    // Plays the movement with its own blend and loop settings, unless the boss is dead.
    void playAnimationByName(const char* name);
    // The battle layer's fire on or off; nothing outside the battle chain.
    void setUserPlaneFire(bool on);
    using Enemy::dropPorps;
    // Kind 2 (the half-life phase): an armor and a weapon upgrade at the boss's position.
    void dropPorps(int kind);

    const BossProfile& getProfile() const { return profile; }
    const engine::Vec2& getHomePos() const { return homePos; }
    int getAttackMode() const { return attackMode; }
    bool getDieTag() const { return dieTag; }
    // Whether the phase of the row has run.
    bool getPhaseDone(size_t index) const { return index < phaseDone.size() && phaseDone[index]; }
    // The hit-point fraction, refreshed every frame while alive.
    float getEnemyPer() const { return enemyPer; }
    Barrage* getAttackBarrage() const { return attackBarrage; }
    const std::vector<engine::Bone*>& getBossFireBones() const { return fireBones; }

protected:
    // Step 4 of the frame: every phase of the table in order. A boss that runs more between
    // its phases overrides this and calls runPhase itself.
    virtual void runPhaseTests();
    // Runs the phase of the row when its threshold is crossed and it has not run; true if it ran.
    bool runPhase(size_t index);
    // The escort summons: when the main barrage fires, its step counter shows `counter` and the
    // first escort tag is set, the tag is cleared and the formation comes (no delay, aimed).
    void summonAtCounter(int counter, int formation);
    // The battle layer above the wave director's layer, or null outside the battle chain.
    MainGameLayer* battleLayer() const;

private:
    int bossHitPoints(const EnemyQuant& row) const;
    void bindFireBones();
    void bindHueShaders();
    void startFlyIn();
    void endDeformation();
    bool handsOverToStory(MainGameLayer* battle) const;
    void startFormPhase(const BossPhase& phase);
    void startAttackPhase(const BossPhase& phase);
    void endFormAnimation(const BossPhase& phase);
    void endAttackAnimation(const BossPhase& phase);
    void endClosingAnimation(const BossPhase& phase);
    void startDeath();

    const BossProfile& profile;
    int halfLifeTag = 0;
    engine::Vec2 homePos;
    std::vector<engine::Bone*> fireBones;         // the armature's, or stand-ins below
    engine::RefVector<engine::Bone> standInBones;  // at (0, 0), for bones the armature lacks
    int attackMode = 0;
    bool dieTag = false;
    std::vector<bool> phaseDone;
    Barrage* attackBarrage = nullptr;  // retained
    float enemyPer = 1.f;
};
