/*
 * Runs a boss fight from a profile: set-up, entry, phases at hit-point thresholds, and death. Two
 * drivers share the work. The per-frame update compares hit points with the thresholds and starts
 * phases, while the armature's movement events finish them, each ended animation choosing the next
 * one and switching barrages and the player's fire back on. They meet in attackMode, formChanging
 * and the phase barrages, to which the boss holds its own references. initBoss must run before the
 * first update, since it sizes the per-phase lists and sets the home point.
 */
#include "boss/BossBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "bullet/Shader.h"
#include "bullet/ShaderManager.h"
#include "common/ContourShapes.h"
#include "common/PhysicsCategory.h"
#include "common/SaturatingMath.h"
#include "common/UserInfo.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/Actions.h"
#include "engine/action/Bezier.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "scene/LayerJuqing.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr int kModeCampaign = 0;
constexpr int kModeMeteor = 3;
constexpr int kBossStoryPart = 1;
// Meteor difficulties 0 and 1 have a boss; their hit points come from these story rows.
constexpr int kMeteorBossRows[] = {4, 7};
constexpr int kBossFactorCell = 9;
constexpr int kMovementSetting = -1;  // the movement's own blend time and loop
constexpr int kBodyContactMask = CATEGORY_PLANE | CATEGORY_PLAYER_BULLET | CATEGORY_FIRE_AREA;
// An empty collision mask, so contacts are asked for through the contact mask alone.
constexpr int kBodyCollision = 0;

// The wander rectangle (design points) and speed.
constexpr float kWanderLeft = 164.f;
constexpr float kWanderWidth = 145.f;
constexpr float kWanderBottom = 555.f;
constexpr float kWanderSpeed = 30.f;

constexpr const char* kFireBoneFormat = "shoot_%d";

// The path entry, in design points.
constexpr engine::Vec2 kPathStart{-50.f, 900.f};
constexpr float kPathLegSeconds = 1.f;
constexpr engine::BezierConfig kPathFirst{{240.f, 750.f}, {-300.f, 900.f}, {600.f, 750.f}};
constexpr engine::BezierConfig kPathSecond{{240.f, 612.f}, {-50.f, 750.f}, {-50.f, 612.f}};

// A looping animation reports LOOP_COMPLETE at the end of a pass, so it counts as an end too; the
// attack loops with a loopNext depend on that.
bool isEnd(int type) {
    return type == static_cast<int>(engine::MovementEventType::COMPLETE) ||
           type == static_cast<int>(engine::MovementEventType::LOOP_COMPLETE);
}

// Profile names are optional, and a null one matches nothing.
bool same(const char* a, const std::string& b) { return a != nullptr && b == a; }

}  // namespace

BossBase::BossBase(const BossProfile& bossProfile) : profile(bossProfile) {}

// Releasing drops this boss's reference, but a barrage may live on elsewhere, so the callback that
// captured the boss is cleared first.
BossBase::~BossBase() {
    for (Barrage* fire : phaseBarrages) {
        if (fire == nullptr) continue;
        fire->setOneLoopBarrageFinishCallback(nullptr);  // it names this boss
        fire->release();
    }
}

bool BossBase::init() {
    if (!Enemy::init()) return false;
    makeOwnClocks();
    return true;
}

// --- set-up --------------------------------------------------------------------------------

int BossBase::bossHitPoints(const EnemyQuant& row) const {
    // The HP tables are the wave director's copy; without a director the stats row's HP stays.
    EnemyManager* manager = EnemyManager::peekInstance();
    if (manager == nullptr) return row.hp;
    const UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    if (mode == kModeChallenge || mode == kModeLaserTrap) {
        // Stages count from 1 and rows from 0: stage 3 with challenge column 47 reads
        // challengeHp[2][47].
        const int r = user->challengeStage - 1;
        const int c = profile.challengeColumn;
        if (r >= 0 && static_cast<size_t>(r) < manager->challengeHp.size() && c >= 0 &&
            static_cast<size_t>(c) < manager->challengeHp[0].size())
            return manager->challengeHp[static_cast<size_t>(r)][static_cast<size_t>(c)];
        ENGINE_ASSERT(false, "Boss challenge HP row missing");
        return row.hp;
    }
    // Stays -1 for modes without a story row and for meteor levels beyond the table, which leads
    // to the stats row's hit points below. Meteor level 1 gives row 7.
    int r = -1;
    if (mode == kModeCampaign) {
        r = user->curLevel;
    } else if (mode == kModeMeteor && user->meteorShowerLevel >= 0 &&
               static_cast<size_t>(user->meteorShowerLevel) < std::size(kMeteorBossRows)) {
        r = kMeteorBossRows[static_cast<size_t>(user->meteorShowerLevel)];
    }
    if (r < 0 || static_cast<size_t>(r) >= manager->storyHp.size()) {
        ENGINE_ASSERT(false, "Boss story HP row missing");
        return row.hp;
    }
    const EnemyStoryHpRow& hpRow = manager->storyHp[static_cast<size_t>(r)];
    // The product is taken in float, so a factor may have a fraction: a base of 2000 with a factor
    // of 1.5 gives 3000.
    return saturatingInt(static_cast<float>(hpRow.baseHp) * hpRow.factorCell(kBossFactorCell));
}

// The order matters: hit points come first, then the armature, from which the body and fire bones
// are read, then the main barrage that takes those bones, then the phase state and home point, and
// last the entry that moves to that point.
void BossBase::initBoss() {
    EnemyManager* manager = EnemyManager::peekInstance();
    const int type = profile.enemyType;
    // Stands in when the table has no row for this type; its 0 hit points are raised to 1 below.
    EnemyQuant row{type, kClassBoss, 1, 0, 0};
    if (manager != nullptr && type >= 0 && static_cast<size_t>(type) < manager->enemyQuant.size())
        row = manager->enemyQuant[static_cast<size_t>(type)];
    else
        ENGINE_ASSERT(false, "Boss stats row missing");
    // A maximum of 0 would let every phase fire on the first frame.
    row.hp = std::max(bossHitPoints(row), 1);
    setQuant(row);
    setEnemyType(type);
    setMaxHp(static_cast<float>(row.hp));

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Armature* look = engine::Armature::create(profile.armature);
    if (look->isDefaultArmature()) ENGINE_ASSERT(false, "Boss armature missing");
    setPosition(engine::Vec2{visible.width / 2.f, visible.height + kEntryAbove});
    // This callback drives the fight after the entry: the end of one animation is what starts the
    // next step.
    look->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType event, const std::string& name) {
            animationEvent(a, static_cast<int>(event), name);
        });
    setArmature(look);
    updateBoneShap();
    bindFireBones();

    // The bones are handed over before barrageInit. Without a current manager the boss has no main
    // barrage, which is why later steps test getBarrage() first.
    if (BarrageManager* bullets = BarrageManager::getCurInstance()) {
        if (Barrage* main = bullets->getNewBarrage()) {
            setBarrage(main);
            main->setFirePositionOffset(fireBones);
            main->barrageInit(this, type);
        }
    }

    halfLifeTag = 0;
    formChanging = false;
    setIsDead(false);
    dieTag = false;
    // One flag per row of the phase table, so that a phase starts at most once in a fight.
    phaseDone.assign(profile.phases.size(), false);
    attackMode = 0;
    // Balances the retain in makePhaseBarrage when a boss is set up again, before the slots are
    // overwritten with null.
    for (Barrage* fire : phaseBarrages)
        if (fire != nullptr) fire->release();
    phaseBarrages.assign(profile.phases.size(), nullptr);
    attackBarrage = nullptr;
    homePos = {visible.width / 2.f, profile.homeHeight};
    enemyPer = 1.f;

    if (profile.marksBossShown) UserInfo::getInstance()->setIsBossShowed(true);
    startEntry();
    bindHueShaders();
    // With updateFromFight the update waits for endDeformation, so no phase can start while the
    // boss is still flying in.
    if (!profile.updateFromFight) scheduleUpdate();
}

void BossBase::bindFireBones() {
    fireBones.clear();
    standInBones.clear();
    engine::Armature* look = getArmature();
    char name[32];
    // Bone numbers start at 1: a count of 8 looks for shoot_1 to shoot_8, and shoot_1 lands at
    // index 0.
    for (int i = 1; i <= profile.fireBones; ++i) {
        std::snprintf(name, sizeof name, kFireBoneFormat, i);
        engine::Bone* bone = look != nullptr ? look->findBone(name) : nullptr;
        if (bone == nullptr) {
            // Steps that name it fire from the boss's own position.
            ENGINE_ASSERT(false, "Boss fire bone missing");
            engine::RefPtr<engine::Bone> standIn(engine::Bone::create(nullptr, name, engine::Vec2::ZERO, nullptr, {}));
            bone = standIn.get();
            standInBones.push_back(standIn);
        }
        fireBones.push_back(bone);
    }
}

// Walks the displays of each bone and tints those that have a shader; displays without one are
// passed over. It reads the armature, so it has to follow setArmature.
void BossBase::bindHueShaders() {
    engine::Armature* look = getArmature();
    if (look == nullptr) return;
    for (const auto& entry : look->getBoneDic()) {
        engine::Bone* bone = entry.second;
        for (const engine::DecorativeDisplay* display : bone->getDisplayManager()->getDecorativeDisplayList()) {
            if (display->getDisplay() == nullptr) continue;
            if (Shader* shader = Singleton<ShaderManager>::Ptr()->getShader(display->getDisplay())) {
                shader->setHue(getYue());
                addShader(shader);
            }
        }
    }
}

void BossBase::startEntry() {
    switch (profile.entry) {
        case BossProfile::kFlyIn:
            startFlyIn();
            break;
        case BossProfile::kAtHome:
            setPosition(homePos);
            // When a story is due the opening form is not played here; resumeMove plays it later.
            if (!startJuqing()) playAnimationByName(profile.openingForm);
            break;
        case BossProfile::kAtHomeDeformation:
            setPosition(homePos);
            playAnimationByName(kDeformation);
            break;
        case BossProfile::kPath:
            startPath();
            break;
    }
}

void BossBase::startFlyIn() {
    // The deformation begins on arrival at the home point, and its end event starts the fight. The
    // wander step follows after a delay, unless the profile leaves the wander to endDeformation.
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::MoveTo::create(kHomeSeconds, homePos),
        engine::CallFunc::create([this] { playAnimationByName(kDeformation); }),
        engine::DelayTime::create(kWanderDelay)};
    if (!profile.wanderFromFight) steps.push_back(engine::CallFunc::create([this] { moveInLimitedRect(); }));
    engine::Action* entry = engine::Sequence::create(steps);
    // The tag lets endDeformation cancel the rest of this sequence, and with it the wander, when a
    // story opens.
    entry->setTag(kEntryTag);
    runAction(entry);
}

void BossBase::startPath() {
    setPosition(kPathStart);
    // Two curved legs of one second each, so moveAfterEnter runs two seconds after the start.
    engine::Action* entry = engine::Sequence::create(engine::BezierTo::create(kPathLegSeconds, kPathFirst),
                                                     engine::BezierTo::create(kPathLegSeconds, kPathSecond),
                                                     engine::CallFunc::create([this] { moveAfterEnter(); }));
    entry->setTag(kEntryTag);
    runAction(entry);
}

// Returns true when a story has been scheduled, in which case the caller must not start the
// opening form. A level index outside the list counts as not won, so the story still plays.
bool BossBase::startJuqing() {
    const UserInfo* user = UserInfo::getInstance();
    const int stage = user->curLevel;
    const bool won = stage >= 0 && static_cast<size_t>(stage) < user->isJinruLevel.size() &&
                     user->isJinruLevel[static_cast<size_t>(stage)];
    if (user->getGameMode() != kModeCampaign || won) return false;
    runAction(engine::Sequence::create(engine::DelayTime::create(kStoryDelay),
                                       engine::CallFunc::create([this] { storyCall(); })));
    return true;
}

void BossBase::storyCall() {
    MainGameLayer* battle = battleLayer();
    // Tested again after the delay, because the boss may have left the battle or the story may
    // have been shown in the meantime.
    if (battle == nullptr || battle->getIsBossJuqingShown()) return;
    openStory(battle);
}

void BossBase::moveAfterEnter() {
    MainGameLayer* battle = battleLayer();
    if (getArmature() == nullptr || battle == nullptr) return;
    if (storyDue(battle)) {
        openStory(battle);
        stopActionByTag(kEntryTag);
        return;
    }
    playAnimationByName(profile.openingForm);
}

// --- per frame -------------------------------------------------------------------------------

void BossBase::update(float) {
    stepHitFlash(kFlashSeconds);
    // Death is handled before the phase tests: at 0 hit points every threshold counts as crossed,
    // and a killing hit would otherwise start the phases still open.
    if (getIsDead() && !dieTag) startDeath();
    if (getIsDead()) return;
    runPhaseTests();
    // The share of hit points left, 0.25 for 250 of 1000. The maximum is at least 1 after
    // initBoss, so the division is defined.
    enemyPer = static_cast<float>(static_cast<double>(getHp()) / static_cast<double>(getMaxHp()));
}

void BossBase::startDeath() {
    // Set first so that later frames don't start the death again.
    dieTag = true;
    BarrageManager* bullets = BarrageManager::getCurInstance();
    if (Barrage* main = getBarrage()) {
        if (bullets != nullptr) bullets->removeBarrage(main);
        setBarrage(nullptr);
    }
    // Taken by reference so that the slot itself is cleared; the destructor then finds null and
    // doesn't release the same barrage twice.
    for (Barrage*& fire : phaseBarrages) {
        if (fire == nullptr) continue;
        if (bullets != nullptr) bullets->removeBarrage(fire);
        fire->release();
        fire = nullptr;
    }
    attackBarrage = nullptr;
    // Played directly, because playAnimationByName refuses a dead boss.
    if (engine::Armature* look = getArmature()) look->getAnimation()->play(kDie, kMovementSetting, kMovementSetting);
}

void BossBase::runPhaseTests() {
    // One hard hit can cross several thresholds in the same frame. The phases then start in table
    // order, and attackMode is left at the value of the last one.
    for (size_t i = 0; i < profile.phases.size(); ++i) runPhase(i);
}

bool BossBase::crossed(size_t index) const {
    if (index >= profile.phases.size()) return false;
    const BossPhase& phase = profile.phases[index];
    // The two precisions can disagree at the threshold itself. With a maximum of 10 and 0.7f, the
    // float product rounds to 7, so 7 hit points cross; in double it stays just below 7, and they
    // don't.
    if (phase.doublePrecision)
        return static_cast<double>(getHp()) <= static_cast<double>(getMaxHp()) * static_cast<double>(phase.threshold);
    return static_cast<float>(getHp()) <= getMaxHp() * phase.threshold;
}

// Returns true only on the call that starts the phase. The flag is set before the start and is not
// cleared if hit points rise again.
bool BossBase::runPhase(size_t index) {
    if (index >= profile.phases.size() || phaseDone[index] || !crossed(index)) return false;
    phaseDone[index] = true;
    const BossPhase& phase = profile.phases[index];
    switch (phase.kind) {
        case BossPhase::kForm:
            startFormPhase(phase);
            break;
        case BossPhase::kAttack:
            startAttackPhase(phase);
            break;
        case BossPhase::kRecentre:
            startRecentrePhase(index);
            break;
    }
    return true;
}

// Stops the main barrage and loads the phase's program into that same barrage. It stays silent,
// and the player's fire stays off, until endFormAnimation.
void BossBase::startFormPhase(const BossPhase& phase) {
    halfLifeTag = 1;
    formChanging = true;
    if (Barrage* main = getBarrage()) {
        main->setFireState(false);
        if (phase.program != nullptr) (main->*phase.program)(profile.enemyType);
    }
    attackMode = phase.mode;
    playAnimationByName(phase.start);
    setDoDeformationAction(true);
    setUserPlaneFire(false);
    dropPorps(kHalfLifeDrops);
}

// Silences both sides and brings the boss home before the start animation plays. The phase's own
// barrage is not made here but in endAttackAnimation, when that animation ends.
void BossBase::startAttackPhase(const BossPhase& phase) {
    if (Barrage* main = getBarrage()) main->setFireState(false);
    attackMode = phase.mode;
    setDoDeformationAction(true);
    setUserPlaneFire(false);
    // The running wander leg goes on beside the move home: both moves add up.
    const char* attack = phase.start;
    runAction(engine::Sequence::create(engine::MoveTo::create(kAttackHomeSeconds, homePos),
                                       engine::CallFunc::create([this, attack] { playAnimationByName(attack); })));
}

// Unlike an attack this has no start animation and leaves the player's fire on: the phase barrage
// begins on reaching home, and a fixed hold, not the end of its program, brings the main barrage
// back.
void BossBase::startRecentrePhase(size_t index) {
    if (Barrage* main = getBarrage()) main->setFireState(false);
    attackMode = profile.phases[index].mode;
    setDoDeformationAction(true);
    const char* back = profile.phases[index].loop;
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kAttackHomeSeconds, homePos),
        engine::CallFunc::create([this, index] { makePhaseBarrage(index); }), engine::DelayTime::create(kRecentreHold),
        engine::CallFunc::create([this, back] {
            // A form change begun since owns the animation: its end brings back the main barrage,
            // its loop and the player's fire, which cutting it short here would leave off.
            if (formChanging) return;
            doBarrageFire(getBarrage());
            playAnimationByName(back);
        })));
}

// Makes, loads and fires the barrage of one phase. Returns null, with nothing changed, when there
// is no manager or it has no barrage to give.
Barrage* BossBase::makePhaseBarrage(size_t index) {
    BarrageManager* bullets = BarrageManager::getCurInstance();
    Barrage* fire = bullets != nullptr ? bullets->getNewBarrage() : nullptr;
    if (fire == nullptr) return nullptr;
    const BossPhase& phase = profile.phases[index];
    // The boss keeps its own reference, given back when the slot is refilled, on death, at a new
    // set-up or in the destructor.
    fire->retain();
    if (phaseBarrages[index] != nullptr) phaseBarrages[index]->release();
    phaseBarrages[index] = fire;
    attackBarrage = fire;
    fire->setFirePositionOffset(fireBones);
    fire->barrageInit(this, -1);
    // A programType of 0 means the boss's own type; any other value picks the program's variant
    // instead.
    if (phase.program != nullptr) (fire->*phase.program)(phase.programType != 0 ? phase.programType : profile.enemyType);
    doBarrageFire(fire);
    // Other kinds need no finish callback; a recentre phase ends by its timed sequence.
    if (phase.kind != BossPhase::kAttack) return fire;
    const char* closing = phase.closing;
    const char* after = phase.after;
    fire->setOneLoopBarrageFinishCallback([this, closing, after](engine::Node* node) {
        auto* finished = dynamic_cast<Barrage*>(node);
        // With a closing animation the main barrage stays off for now: the end of that animation
        // reaches endClosingAnimation, which starts it again.
        if (closing != nullptr) {
            if (finished == nullptr) return;
            finished->setFireState(false);
            playAnimationByName(closing);
            return;
        }
        // No closing animation: the end of the program brings the main barrage back itself.
        if (finished != nullptr) {
            finished->setFireState(false);
            updateBoneShap();
            doBarrageFire(getBarrage());
        }
        playAnimationByName(after);
    });
    return fire;
}

// The main barrage may show the same index on several calls, so the tag is used up by the first
// match and later ones return false until it is set again.
bool BossBase::summonAtCounter(int counter, int formation, float delay) {
    Barrage* main = getBarrage();
    if (main == nullptr || !main->getFireState() || main->getBarrayIndex() != counter) return false;
    if (!getFirstAddEnemyGrounpTag()) return false;
    setFirstAddEnemyGrounpTag(false);
    summonEscort(formation, delay, 1);
    return true;
}

// The same test on the second tag, but what happens on true is left to the caller.
bool BossBase::takeSecondTagAtCounter(int counter) {
    Barrage* main = getBarrage();
    if (main == nullptr || !main->getFireState() || main->getBarrayIndex() != counter) return false;
    if (!getSecondeAddEnemyGrounpTag()) return false;
    setSecondeAddEnemyGrounpTag(false);
    return true;
}

void BossBase::holdMainBarrage(float seconds) {
    if (Barrage* main = getBarrage()) main->setFireState(false);
    // The boss's death stops this with its other actions, before the barrage goes.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
                                           // The barrage is looked up again after the delay rather
                                           // than captured, since the one stopped above may have
                                           // been replaced or dropped.
                                           if (Barrage* main = getBarrage()) main->setFireState(true);
                                       })));
}

void BossBase::summonEscort(int formation, float delay, int aim) { addAssistEnemyGrounp(formation, delay, aim); }

// --- animation chain -------------------------------------------------------------------------

const BossPhase* BossBase::phaseNamed(const std::string& name, const char* BossPhase::*field, bool byMode) const {
    const BossPhase* first = nullptr;
    for (const BossPhase& phase : profile.phases) {
        if (phase.kind != BossPhase::kAttack || !same(phase.*field, name)) continue;
        // Without byMode the first attack phase of that name wins. With it, a phase that tests its
        // mode fits only while attackMode equals its own, which separates phases sharing an
        // animation; null means none fits.
        if (!byMode || !phase.testsMode || phase.mode == attackMode) return &phase;
        if (first == nullptr) first = &phase;
    }
    return byMode ? nullptr : first;
}

// Sends the end of an animation to the step that follows it. The first match returns, so the order
// of the tests decides when a name could fit more than one.
void BossBase::animationEvent(engine::Armature* look, int movementType, const std::string& name) {
    // Events from an armature that is no longer the boss's own, and events other than an end, are
    // dropped.
    if (getArmature() == nullptr || look != getArmature() || !isEnd(movementType)) return;
    if (name == kDeformation) {
        if (profile.entry == BossProfile::kFlyIn) {
            endDeformation();
        } else if (profile.entry == BossProfile::kAtHomeDeformation) {
            MainGameLayer* battle = battleLayer();
            if (battle == nullptr) return;
            if (storyDue(battle)) {
                openStory(battle);
            } else {
                playAnimationByName(profile.openingForm);
            }
        }
        return;
    }
    // Tested before the form phases because names are shared between profiles: "Deformation_1"
    // opens the fight for one boss and is a form change for another.
    if (same(profile.openingForm, name)) {
        endOpeningForm();
        return;
    }
    for (const BossPhase& phase : profile.phases) {
        if (phase.kind == BossPhase::kForm && same(phase.start, name)) {
            endFormAnimation(phase);
            return;
        }
    }
    if (phaseNamed(name, &BossPhase::start, false) != nullptr) {
        endAttackAnimation(name);
        return;
    }
    if (phaseNamed(name, &BossPhase::closing, false) != nullptr) {
        endClosingAnimation(name);
        return;
    }
    for (const BossPhase& phase : profile.phases) {
        // Starts a middle loop again after a pass, with the body rebuilt each time. Phases without
        // a loopNext are left to the movement's own loop setting.
        if (phase.kind == BossPhase::kAttack && phase.loopNext != nullptr && same(phase.loop, name)) {
            updateBoneShap();
            playAnimationByName(phase.loopNext);
            return;
        }
    }
}

// True in the campaign while the level is not yet won and the story has not been shown in this
// battle.
bool BossBase::storyDue(MainGameLayer* battle) const {
    const UserInfo* user = UserInfo::getInstance();
    if (user->getGameMode() != kModeCampaign || battle->getIsBossJuqingShown()) return false;
    const int stage = user->curLevel;
    const bool won = stage >= 0 && static_cast<size_t>(stage) < user->isJinruLevel.size() &&
                     user->isJinruLevel[static_cast<size_t>(stage)];
    return !won;
}

void BossBase::openStory(MainGameLayer* battle) {
    if (LayerJuqing* story = battle->getJuqingLayer()) story->setJieduan(kBossStoryPart);
    // Must come before showJuqing: that call may run resumeMove at once, which can lead back to
    // storyDue, and an unset flag would open the story again.
    battle->setIsBossJuqingShown(true);
    battle->showJuqing();  // without a dialogue file it calls resumeMove at once
}

// Runs twice when a story is due: the first pass opens it, and the second, replayed by resumeMove,
// starts the fight.
void BossBase::endDeformation() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    if (storyDue(battle)) {
        openStory(battle);
        // Keeps the entry's delayed wander from starting during the story. The sequence made by
        // resumeMove carries no tag, so it survives this even when it was started inside
        // openStory.
        stopActionByTag(kEntryTag);
        return;
    }
    updateBoneShap();
    doBarrageFire(getBarrage());
    setUserPlaneFire(true);
    if (profile.wanderFromFight) moveInLimitedRect();
    if (profile.updateFromFight) scheduleUpdate();
    playAnimationByName(profile.fightLoop);
}

void BossBase::endOpeningForm() {
    updateBoneShap();
    doBarrageFire(getBarrage());
    setUserPlaneFire(true);
    playAnimationByName(profile.fightLoop);
    // The wander waits until after the fight loop has begun, so the boss stays at its place for
    // that delay.
    runAction(engine::Sequence::create(engine::DelayTime::create(kOpeningWanderDelay),
                                       engine::CallFunc::create([this] { moveInLimitedRect(); })));
}

// Continues after the story from the point where the entry kind left off.
void BossBase::resumeMove() {
    if (profile.entry == BossProfile::kAtHome || profile.entry == BossProfile::kPath) {
        playAnimationByName(profile.openingForm);
        return;
    }
    // Acts as if the deformation had just ended. The story now counts as shown, so the event takes
    // the branch that goes on with the fight.
    auto replay = [this] {
        animationEvent(getArmature(), static_cast<int>(engine::MovementEventType::COMPLETE), kDeformation);
    };
    // The replay leads to the opening form, whose end starts the wander, so none is started here.
    if (profile.entry == BossProfile::kAtHomeDeformation) {
        replay();
        return;
    }
    runAction(engine::Sequence::create(engine::CallFunc::create(replay), engine::DelayTime::create(kWanderDelay),
                                       engine::CallFunc::create([this] { moveInLimitedRect(); })));
}

void BossBase::endFormAnimation(const BossPhase& phase) {
    // Cleared first, so that a recentre sequence still waiting may bring back the main barrage and
    // its loop again.
    formChanging = false;
    updateBoneShap();
    doBarrageFire(getBarrage());
    playAnimationByName(phase.loop);
    setUserPlaneFire(true);
}

void BossBase::endAttackAnimation(const std::string& name) {
    // Not null, since animationEvent found this name by the same search. The loop and the rewander
    // choice come from the first phase of that name, while the barrage below comes from the one
    // whose mode fits.
    const BossPhase* shown = phaseNamed(name, &BossPhase::start, false);
    updateBoneShap();
    playAnimationByName(shown->loop);
    if (shown->rewander)
        runAction(engine::Sequence::create(engine::DelayTime::create(kAttackWanderDelay),
                                           engine::CallFunc::create([this] { moveInLimitedRect(); })));
    // Phases that share the animation are told apart by the attack mode of the last one started.
    if (const BossPhase* fired = phaseNamed(name, &BossPhase::start, true))
        makePhaseBarrage(static_cast<size_t>(fired - profile.phases.data()));
    setDoDeformationAction(false);
    setUserPlaneFire(true);
}

void BossBase::endClosingAnimation(const std::string& name) {
    // A later phase may have changed attackMode while the closing animation played, so no phase
    // may fit by mode. The search by name alone then supplies the animation to return to.
    const BossPhase* phase = phaseNamed(name, &BossPhase::closing, true);
    if (phase == nullptr) phase = phaseNamed(name, &BossPhase::closing, false);
    updateBoneShap();
    doBarrageFire(getBarrage());
    setDoDeformationAction(false);
    setUserPlaneFire(true);
    playAnimationByName(phase->after);
}

// --- moves, body, helpers --------------------------------------------------------------------

void BossBase::moveInLimitedRect() {
    // Returning here queues no further leg, so the wander stays stopped until something calls this
    // again.
    if (profile.wanderNeedsCanMove && !getIsCanMove()) return;
    // Gives whole-number targets: x from 164 up to 309, and with a span of 117, y from 555 up to
    // 672.
    const float x = std::trunc(engine::random01() * kWanderWidth + kWanderLeft);
    const float y = std::trunc(engine::random01() * profile.wanderSpan + kWanderBottom);
    const engine::Vec2 target{x, y};
    float seconds = profile.fixedLegSeconds;
    // Without a fixed time the leg keeps a constant speed: a target 36 across and 48 up is 60
    // points away and takes 2 seconds.
    if (seconds <= 0.f) {
        const engine::Vec2 d = target - getPosition();
        seconds = std::sqrt(d.x * d.x + d.y * d.y) / kWanderSpeed;
    }
    engine::Action* leg = engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                                   engine::CallFunc::create([this] { moveInLimitedRect(); }));
    leg->setTag(kWanderTag);
    // The old leg is stopped before the new one runs, so calls from several places still leave a
    // single wander going.
    stopActionByTag(kWanderTag);
    runAction(leg);
}

void BossBase::updateBoneShap() {
    engine::Armature* look = getArmature();
    // A dying boss's bodies are off for good.
    if (look == nullptr || getIsDead()) return;
    // A new body is built on each call and replaces the last one, so the contours follow what the
    // armature shows now.
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    addContourShapes(body, look, engine::Vec2::ZERO, nullptr, CATEGORY_ENEMY, kBodyCollision, kBodyContactMask,
                     contourScratch);
    look->setPhysicsBody(body);
    body->setCategoryBitmask(CATEGORY_ENEMY);
    body->setCollisionBitmask(kBodyCollision);
    body->setContactTestBitmask(kBodyContactMask);
}

void BossBase::playAnimationByName(const char* name) {
    // Delayed actions and late events can still arrive after death; refusing them keeps the death
    // animation running. A null name means the profile has no animation for that step.
    if (getIsDead() || name == nullptr) return;
    if (engine::Armature* look = getArmature()) look->getAnimation()->play(name, kMovementSetting, kMovementSetting);
}

MainGameLayer* BossBase::battleLayer() const {
    if (!inBattleChain()) return nullptr;
    // The battle layer is the boss's grandparent; a grandparent of another type gives null, which
    // callers take as not being in a battle.
    return dynamic_cast<MainGameLayer*>(getParent()->getParent());
}

void BossBase::setUserPlaneFire(bool on) {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    if (on) {
        battle->startPlaneFire();
    } else {
        battle->stopPlaneFire();
    }
}

void BossBase::dropPorps(int kind) {
    // Other kinds drop nothing; the half-life kind leaves two props at the boss's position.
    if (kind != kHalfLifeDrops) return;
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    battle->addProp(MainGameLayer::kPropArmor, getEnemyPosition());
    battle->addProp(MainGameLayer::kPropWeaponUpgrades, getEnemyPosition());
}
