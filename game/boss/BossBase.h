// The machinery every boss is built on, written once: the boss's own clocks, its set-up from
// its profile (stats row, hit points by game mode, armature, fire bones, main barrage, hue
// shaders), the fly-in entry, the story hand-over, the wander, the phases by remaining hit
// points, the animation chain that ends each phase, the half-life drops, and the death start.
// A boss class is a profile (the values below) plus a table of phases; it overrides the phase
// tests only to add what runs between them (escorts) or to test them in an order of its own.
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

#include "common/ContourShapes.h"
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
//   form: the main barrage takes the new program while the form animation plays;
//   attack: the boss moves home, plays the attack animation, and at its end the phase's own
//     barrage runs its program once, then the closing animation and the main barrage again;
//   recentre: the boss moves home, the phase's own barrage starts for good, and 3 s later the
//     main barrage fires again and `loop` plays. The player's fire is left alone.
struct BossPhase {
    enum Kind { kForm, kAttack, kRecentre };
    float threshold = 1.f;
    Kind kind = kForm;
    int mode = 0;                    // the attack mode it sets (1, 2, ... from the highest threshold)
    const char* start = nullptr;     // form: the form animation; attack: the attack animation
    const char* loop = nullptr;      // form: the flight loop after it; attack: the middle attack
                                     //   loop; recentre: played when the main barrage is back
    const char* closing = nullptr;   // attack: played when the attack program has run once (null:
                                     //   the end of the program brings the main barrage back itself)
    const char* after = nullptr;     // attack: the flight loop after the closing
    BossProgram program = nullptr;   // form: the main barrage's new program; others: the phase barrage's
    int programType = 0;             // the boss type the program is loaded for; 0: the boss's own
    bool testsMode = true;           // attack: its barrage comes only while the attack mode is its own
    bool rewander = true;            // attack: a new wander leg 0.8 s after the attack animation ends
    const char* loopNext = nullptr;  // attack: played when the middle loop ends (it may be itself)
    bool doublePrecision = false;    // the threshold test in double precision
};

// The values a boss takes from its family row.
struct BossProfile {
    // How the boss comes in:
    //   fly-in: from above to home, "Deformation", the story hook at its end, the fight;
    //   at home: placed at home; the story 0.5 s after set-up when due, else the opening form;
    //   at home, "Deformation": placed at home, "Deformation", then the story or the opening form;
    //   path: along two curves from the upper left, then the story or the opening form.
    // The opening form's end starts the fight and the wander 1 s later.
    enum Entry { kFlyIn, kAtHome, kAtHomeDeformation, kPath };
    const char* armature = nullptr;
    int enemyType = 0;            // also the stats row and the barrage type
    int fireBones = 0;            // "shoot_1" ... "shoot_N"
    float homeHeight = 0.f;       // the home point is (visible width / 2, homeHeight)
    int challengeColumn = 0;      // hit-point column of the challenge table
    float wanderSpan = 0.f;       // wander y = 555 + random x span
    float fixedLegSeconds = 0.f;  // a wander leg's time; 0: distance / 30 points a second
    std::span<const BossPhase> phases;
    Entry entry = kFlyIn;
    const char* openingForm = nullptr;  // the form that starts the fight (other than fly-in)
    const char* fightLoop = "fly";      // the flight loop when the fight starts
    bool wanderFromFight = false;       // fly-in: the fight's start, not the entry, starts the wander
    bool updateFromFight = false;       // the per-frame update starts with the fight
    bool wanderNeedsCanMove = false;    // no wander leg while the enemy may not move
    bool marksBossShown = false;        // tells the player data a boss is shown at set-up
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
    static constexpr float kStoryDelay = 0.5f;         // at home: from set-up to the story
    static constexpr float kOpeningWanderDelay = 1.f;  // from the opening form's end to the wander
    static constexpr float kRecentreHold = 3.f;        // recentre: from the phase barrage to the main one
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
    // The battle's story is over. Fly-in: the end of "Deformation" again, then the wander 2 s
    // later; at home "Deformation": its end again; others: the opening form.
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
    // The attack barrage made last, or null.
    Barrage* getAttackBarrage() const { return attackBarrage; }
    // The barrage of the phase of the row, or null until the phase makes it.
    Barrage* getPhaseBarrage(size_t index) const {
        return index < phaseBarrages.size() ? phaseBarrages[index] : nullptr;
    }
    const std::vector<engine::Bone*>& getBossFireBones() const { return fireBones; }

protected:
    // Step 4 of the frame: every phase of the table in order. A boss that runs more between
    // its phases overrides this and calls runPhase itself.
    virtual void runPhaseTests();
    // Runs the phase of the row when its threshold is crossed and it has not run; true if it ran.
    bool runPhase(size_t index);
    // Whether the hit points are at or below the threshold of the phase of the row.
    bool crossed(size_t index) const;
    // The escort summons: when the main barrage fires, its step counter shows `counter` and the
    // first escort tag is set, the tag is cleared and the formation comes (aimed); true if it came.
    bool summonAtCounter(int counter, int formation, float delay = 0.f);
    // The once-per-boss summons: when the main barrage fires, its counter shows `counter` and
    // the second escort tag is set, the tag is cleared; true then, and the caller summons.
    bool takeSecondTagAtCounter(int counter);
    // The main barrage off, and on again (its fire state only) after `seconds`.
    void holdMainBarrage(float seconds);
    // Every escort summons goes through here (Enemy::addAssistEnemyGrounp).
    virtual void summonEscort(int formation, float delay, int aim);
    // The battle layer above the wave director's layer, or null outside the battle chain.
    MainGameLayer* battleLayer() const;

private:
    // Kept for the body that updateBoneShap makes anew every frame.
    ContourScratch contourScratch;
    int bossHitPoints(const EnemyQuant& row) const;
    void bindFireBones();
    void bindHueShaders();
    void startEntry();
    void startFlyIn();
    void startPath();
    // At home: the story 0.5 s later when due (true), else nothing.
    bool startJuqing();
    // At home: the story, unless the battle has shown it.
    void storyCall();
    // Path: the story or the opening form at the end of the path.
    void moveAfterEnter();
    void endDeformation();
    void endOpeningForm();
    bool storyDue(MainGameLayer* battle) const;
    void openStory(MainGameLayer* battle);
    void startFormPhase(const BossPhase& phase);
    void startAttackPhase(const BossPhase& phase);
    void startRecentrePhase(size_t index);
    void endFormAnimation(const BossPhase& phase);
    void endAttackAnimation(const std::string& name);
    void endClosingAnimation(const std::string& name);
    // A new barrage of the phase of the row, running its program; with the one-loop end of an
    // attack phase.
    Barrage* makePhaseBarrage(size_t index);
    // The phase of the kind whose `field` is the name, preferring the one of the attack mode.
    const BossPhase* phaseNamed(const std::string& name, const char* BossPhase::*field, bool byMode) const;
    void startDeath();

    const BossProfile& profile;
    int halfLifeTag = 0;
    bool formChanging = false;  // from a form phase's start to the end of its animation
    engine::Vec2 homePos;
    std::vector<engine::Bone*> fireBones;         // the armature's, or stand-ins below
    engine::RefVector<engine::Bone> standInBones;  // at (0, 0), for bones the armature lacks
    int attackMode = 0;
    bool dieTag = false;
    std::vector<bool> phaseDone;
    std::vector<Barrage*> phaseBarrages;  // by phase row, retained
    Barrage* attackBarrage = nullptr;     // the last one of phaseBarrages
    float enemyPer = 1.f;
};
