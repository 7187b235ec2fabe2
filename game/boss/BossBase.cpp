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
#include "common/UserInfo.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/Actions.h"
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
constexpr int kBodyCollision = 0;

// The wander rectangle (design points) and speed.
constexpr float kWanderLeft = 164.f;
constexpr float kWanderWidth = 145.f;
constexpr float kWanderBottom = 555.f;
constexpr float kWanderSpeed = 30.f;

constexpr const char* kFireBoneFormat = "shoot_%d";

bool isEnd(int type) {
    return type == static_cast<int>(engine::MovementEventType::COMPLETE) ||
           type == static_cast<int>(engine::MovementEventType::LOOP_COMPLETE);
}

bool same(const char* a, const std::string& b) { return a != nullptr && b == a; }

}  // namespace

BossBase::BossBase(const BossProfile& bossProfile) : profile(bossProfile) {}

BossBase::~BossBase() {
    if (attackBarrage != nullptr) attackBarrage->release();
}

bool BossBase::init() {
    if (!Enemy::init()) return false;
    makeOwnClocks();
    return true;
}

// --- set-up --------------------------------------------------------------------------------

int BossBase::bossHitPoints(const EnemyQuant& row) const {
    EnemyManager* manager = EnemyManager::getInstance();
    const UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    if (mode == kModeChallenge || mode == kModeLaserTrap) {
        const int r = user->challengeStage - 1;
        const int c = profile.challengeColumn;
        if (r >= 0 && static_cast<size_t>(r) < manager->challengeHp.size() && c >= 0 &&
            static_cast<size_t>(c) < manager->challengeHp[0].size())
            return manager->challengeHp[static_cast<size_t>(r)][static_cast<size_t>(c)];
        ENGINE_ASSERT(false, "Boss challenge HP row missing");
        return row.hp;
    }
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
    return static_cast<int>(static_cast<float>(hpRow.baseHp) * hpRow.factorCell(kBossFactorCell));
}

void BossBase::initBoss() {
    EnemyManager* manager = EnemyManager::getInstance();
    const int type = profile.enemyType;
    EnemyQuant row{type, kClassBoss, 1, 0, 0};
    if (type >= 0 && static_cast<size_t>(type) < manager->enemyQuant.size())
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
    look->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType event, const std::string& name) {
            animationEvent(a, static_cast<int>(event), name);
        });
    setArmature(look);
    updateBoneShap();
    bindFireBones();

    if (BarrageManager* bullets = BarrageManager::getCurInstance()) {
        if (Barrage* main = bullets->getNewBarrage()) {
            setBarrage(main);
            main->setFirePositionOffset(fireBones);
            main->barrageInit(this, type);
        }
    }

    halfLifeTag = 0;
    setIsDead(false);
    dieTag = false;
    phaseDone.assign(profile.phases.size(), false);
    attackMode = 0;
    if (attackBarrage != nullptr) attackBarrage->release();
    attackBarrage = nullptr;
    homePos = {visible.width / 2.f, profile.homeHeight};
    enemyPer = 1.f;

    startFlyIn();
    bindHueShaders();
    scheduleUpdate();
}

void BossBase::bindFireBones() {
    fireBones.clear();
    standInBones.clear();
    engine::Armature* look = getArmature();
    char name[32];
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

void BossBase::startFlyIn() {
    engine::Action* entry = engine::Sequence::create(
        engine::MoveTo::create(kHomeSeconds, homePos),
        engine::CallFunc::create([this] { playAnimationByName(kDeformation); }),
        engine::DelayTime::create(kWanderDelay), engine::CallFunc::create([this] { moveInLimitedRect(); }));
    entry->setTag(kEntryTag);
    runAction(entry);
}

// --- per frame -------------------------------------------------------------------------------

void BossBase::update(float) {
    stepHitFlash(kFlashSeconds);
    if (getIsDead() && !dieTag) startDeath();
    if (getIsDead()) return;
    runPhaseTests();
    enemyPer = static_cast<float>(static_cast<double>(getHp()) / static_cast<double>(getMaxHp()));
}

void BossBase::startDeath() {
    dieTag = true;
    BarrageManager* bullets = BarrageManager::getCurInstance();
    if (Barrage* main = getBarrage()) {
        if (bullets != nullptr) bullets->removeBarrage(main);
        setBarrage(nullptr);
    }
    if (attackBarrage != nullptr) {
        if (bullets != nullptr) bullets->removeBarrage(attackBarrage);
        attackBarrage->release();
        attackBarrage = nullptr;
    }
    if (engine::Armature* look = getArmature()) look->getAnimation()->play(kDie, kMovementSetting, kMovementSetting);
}

void BossBase::runPhaseTests() {
    for (size_t i = 0; i < profile.phases.size(); ++i) runPhase(i);
}

bool BossBase::runPhase(size_t index) {
    if (index >= profile.phases.size() || phaseDone[index]) return false;
    const BossPhase& phase = profile.phases[index];
    if (static_cast<float>(getHp()) > getMaxHp() * phase.threshold) return false;
    phaseDone[index] = true;
    if (phase.kind == BossPhase::kForm) {
        startFormPhase(phase);
    } else {
        startAttackPhase(phase);
    }
    return true;
}

void BossBase::startFormPhase(const BossPhase& phase) {
    halfLifeTag = 1;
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

void BossBase::summonAtCounter(int counter, int formation) {
    Barrage* main = getBarrage();
    if (main == nullptr || !main->getFireState() || main->getBarrayIndex() != counter) return;
    if (!getFirstAddEnemyGrounpTag()) return;
    setFirstAddEnemyGrounpTag(false);
    addAssistEnemyGrounp(formation, 0.f, 1);
}

// --- animation chain -------------------------------------------------------------------------

void BossBase::animationEvent(engine::Armature* look, int movementType, const std::string& name) {
    if (getArmature() == nullptr || look != getArmature() || !isEnd(movementType)) return;
    if (name == kDeformation) {
        endDeformation();
        return;
    }
    for (const BossPhase& phase : profile.phases) {
        if (same(phase.start, name)) {
            if (phase.kind == BossPhase::kForm) {
                endFormAnimation(phase);
            } else {
                endAttackAnimation(phase);
            }
            return;
        }
        if (phase.kind == BossPhase::kAttack && same(phase.closing, name)) {
            endClosingAnimation(phase);
            return;
        }
    }
}

bool BossBase::handsOverToStory(MainGameLayer* battle) const {
    const UserInfo* user = UserInfo::getInstance();
    if (user->getGameMode() != kModeCampaign || battle->getIsBossJuqingShown()) return false;
    const int stage = user->curLevel;
    const bool won = stage >= 0 && static_cast<size_t>(stage) < user->isJinruLevel.size() &&
                     user->isJinruLevel[static_cast<size_t>(stage)];
    return !won;
}

void BossBase::endDeformation() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    if (handsOverToStory(battle)) {
        if (LayerJuqing* story = battle->getJuqingLayer()) story->setJieduan(kBossStoryPart);
        battle->setIsBossJuqingShown(true);
        battle->showJuqing();  // without a dialogue file it calls resumeMove at once
        stopActionByTag(kEntryTag);
        return;
    }
    updateBoneShap();
    doBarrageFire(getBarrage());
    setUserPlaneFire(true);
    playAnimationByName(kFly);
}

void BossBase::resumeMove() {
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] {
            animationEvent(getArmature(), static_cast<int>(engine::MovementEventType::COMPLETE), kDeformation);
        }),
        engine::DelayTime::create(kWanderDelay), engine::CallFunc::create([this] { moveInLimitedRect(); })));
}

void BossBase::endFormAnimation(const BossPhase& phase) {
    updateBoneShap();
    doBarrageFire(getBarrage());
    playAnimationByName(phase.loop);
    setUserPlaneFire(true);
}

void BossBase::endAttackAnimation(const BossPhase& phase) {
    updateBoneShap();
    playAnimationByName(phase.loop);
    runAction(engine::Sequence::create(engine::DelayTime::create(kAttackWanderDelay),
                                       engine::CallFunc::create([this] { moveInLimitedRect(); })));
    if (attackMode == phase.mode) {
        BarrageManager* bullets = BarrageManager::getCurInstance();
        Barrage* fire = bullets != nullptr ? bullets->getNewBarrage() : nullptr;
        if (fire != nullptr) {
            fire->retain();
            if (attackBarrage != nullptr) attackBarrage->release();
            attackBarrage = fire;
            fire->setFirePositionOffset(fireBones);
            fire->barrageInit(this, -1);
            if (phase.program != nullptr) (fire->*phase.program)(profile.enemyType);
            doBarrageFire(fire);
            const char* closing = phase.closing;
            fire->setOneLoopBarrageFinishCallback([this, closing](engine::Node* node) {
                auto* finished = dynamic_cast<Barrage*>(node);
                if (finished == nullptr) return;
                finished->setFireState(false);
                playAnimationByName(closing);
            });
        }
    }
    setDoDeformationAction(false);
    setUserPlaneFire(true);
}

void BossBase::endClosingAnimation(const BossPhase& phase) {
    updateBoneShap();
    doBarrageFire(getBarrage());
    setDoDeformationAction(false);
    setUserPlaneFire(true);
    playAnimationByName(phase.after);
}

// --- moves, body, helpers --------------------------------------------------------------------

void BossBase::moveInLimitedRect() {
    const float x = std::trunc(engine::random01() * kWanderWidth + kWanderLeft);
    const float y = std::trunc(engine::random01() * profile.wanderSpan + kWanderBottom);
    const engine::Vec2 target{x, y};
    float seconds = profile.fixedLegSeconds;
    if (seconds <= 0.f) {
        const engine::Vec2 d = target - getPosition();
        seconds = std::sqrt(d.x * d.x + d.y * d.y) / kWanderSpeed;
    }
    engine::Action* leg = engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                                   engine::CallFunc::create([this] { moveInLimitedRect(); }));
    leg->setTag(kWanderTag);
    stopActionByTag(kWanderTag);
    runAction(leg);
}

void BossBase::updateBoneShap() {
    engine::Armature* look = getArmature();
    if (look == nullptr) return;
    std::vector<engine::Vec2> buffer;
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    addContourShapes(body, look, engine::Vec2::ZERO, nullptr, CATEGORY_ENEMY, kBodyCollision, kBodyContactMask, buffer);
    look->setPhysicsBody(body);
    body->setCategoryBitmask(CATEGORY_ENEMY);
    body->setCollisionBitmask(kBodyCollision);
    body->setContactTestBitmask(kBodyContactMask);
}

void BossBase::playAnimationByName(const char* name) {
    if (getIsDead() || name == nullptr) return;
    if (engine::Armature* look = getArmature()) look->getAnimation()->play(name, kMovementSetting, kMovementSetting);
}

MainGameLayer* BossBase::battleLayer() const {
    if (!inBattleChain()) return nullptr;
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
    if (kind != kHalfLifeDrops) return;
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    battle->addProp(MainGameLayer::kPropArmor, getEnemyPosition());
    battle->addProp(MainGameLayer::kPropWeaponUpgrades, getEnemyPosition());
}
