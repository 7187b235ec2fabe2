/*
 * Drives the boss's fight mostly by reacting to the ends of animations. A trick plays its opening
 * movement, and a table gives what follows each ended movement, including calls to the stage
 * layer. The shield has its own cycle: its last charge starts a closing movement, whose end
 * removes it, and the stage value then decides whether a shooting begins. The three shootings
 * share one barrage. The layer is found through the parent, so the boss must be its direct child
 * to reach it.
 */
#include "Braid/DuoBaoBoss.h"

#include "Braid/DuoBaoLayer.h"
#include "Braid/LogicManager.h"
#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "common/ContourShapes.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/Fade.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"

namespace {

constexpr engine::Size kBossSize{420.f, 360.f};
constexpr int kFireBoneCount = 5;
constexpr float kShieldBelowArmature = 50.f;
constexpr float kShieldScaleWidth = 350.f;
constexpr float kDeathFadeSeconds = 0.3f;
// The counter trigger fed when the boss's death animation ends.
constexpr int kChestTrigger = 3;
constexpr const char* kDescentKey = "bossInTimer";
constexpr const char* kBodyKey = "bossUpdate";

constexpr const char* kDeformation = "Deformation";
constexpr const char* kFly = "fly";
constexpr const char* kHit = "shouji";
constexpr const char* kDie = "die";
constexpr const char* kShieldStanding = "huanjing_bossbaohuzhao_zhong";
constexpr const char* kShieldClosing = "huanjing_bossbaohuzhao_hou";

// The movement to play when each movement of the boss's chain ends, and what else happens.
enum class ChainCall { None, EnterFight, FirstTrickShield, BallFired, Death };
// One row for each movement that has a follow-up. "fly" has no row, so its end changes nothing.
struct ChainStep {
    const char* ended;
    const char* next;  // null: nothing is played
    ChainCall call;
};
constexpr ChainStep kChain[] = {
    {"Deformation", "fly", ChainCall::EnterFight},
    {"attack_qian_1", "attack_hou_1", ChainCall::FirstTrickShield},
    {"attack_hou_1", "fly", ChainCall::None},
    {"attack_qian_2", "attack_hou_2", ChainCall::None},
    {"attack_hou_2", "fly", ChainCall::None},
    {"attack_qian_3", "attack_hou_3", ChainCall::BallFired},
    {"attack_hou_3", "fly", ChainCall::None},
    {"shouji", "fly", ChainCall::None},
    {"die", nullptr, ChainCall::Death},
};

// Both kinds count, so a movement that loops also moves the chain on at the end of a pass.
bool isEnd(engine::MovementEventType type) {
    return type == engine::MovementEventType::COMPLETE || type == engine::MovementEventType::LOOP_COMPLETE;
}

}  // namespace

DuoBaoBoss::~DuoBaoBoss() = default;

bool DuoBaoBoss::init() {
    if (!Enemy::init()) return false;
    setIsDead(false);
    EnemyManager* waves = EnemyManager::peekInstance();
    // The row number serves as an index, so the table needs at least 35 entries. With fewer, or
    // without a manager, the boss is still made from the values below.
    if (waves != nullptr && static_cast<size_t>(kStatsRow) < waves->enemyQuant.size()) {
        setQuant(waves->enemyQuant[kStatsRow]);
    } else {
        ENGINE_ASSERT(false, "DuoBaoBoss: no stats row 34; a one-point boss of class 0");
        setQuant(EnemyQuant{kStatsRow, 0, 1, 0, 0});
    }
    setEnemyType(getQuant().id);

    engine::Armature* look = engine::Armature::create(kArmatureName);
    look->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* source, engine::MovementEventType type, const std::string& movement) {
            animationEvent(source, static_cast<int>(type), movement);
        });
    // The armature runs on the boss's own clock; the boss node keeps the director's.
    clock.attach(look);
    setArmature(look);

    setBossSize(kBossSize);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Starts half its own height above the top edge, out of view: a visible height of 960 gives
    // 960 + 180 = 1140.
    setPosition(visible.width / 2.f, visible.height + kBossSize.height / 2.f);

    // Without a manager or a new barrage this setup is skipped and the boss is still made; later
    // uses of the barrage test for null.
    Barrage* main = BarrageManager::hasCurInstance() ? BarrageManager::getCurInstance()->getNewBarrage() : nullptr;
    if (main != nullptr) {
        setBarrage(main);
        std::vector<engine::Bone*> bones;
        for (int i = 1; i <= kFireBoneCount; ++i) {
            engine::Bone* bone = look->getBone("shoot_" + std::to_string(i));
            if (bone == nullptr) {
                // Steps that name this bone or a later one fire from the boss's position.
                ENGINE_ASSERT(false, "DuoBaoBoss: a fire bone is missing");
                // Stopping at the gap keeps the list's order true to the bone numbers: with
                // shoot_3 missing, just shoot_1 and shoot_2 are passed on.
                break;
            }
            bones.push_back(bone);
        }
        main->setFirePositionOffset(bones);
        main->setFireState(false);
        main->barrageInit(this, kBarrageType);
    }
    schedule([this](float dt) { bossUpdate(dt); }, kBodyKey);
    return true;
}

DuoBaoLayer* DuoBaoBoss::stageLayer() const { return dynamic_cast<DuoBaoLayer*>(getParent()); }

void DuoBaoBoss::play(const char* movement) {
    if (getArmature() != nullptr) getArmature()->getAnimation()->play(movement);
}

void DuoBaoBoss::doBossIn() {
    schedule([this](float dt) { bossInTimer(dt); }, kDescentInterval, kDescentKey);
}

void DuoBaoBoss::bossInTimer(float) {
    const engine::Vec2 next = getPosition() - engine::Vec2{0.f, kDescentStep};
    // The step that reaches or passes 700 lands exactly there: from 1140, 29 steps lead to 705,
    // and the next, 690, is replaced by 700.
    if (next.y > kHomeY) {
        setPosition(next);
        return;
    }
    setPosition(next.x, kHomeY);
    unschedule(kDescentKey);
    // The end of this movement, not the arrival itself, tells the layer to enter the fight.
    play(kDeformation);
}

void DuoBaoBoss::bossUpdate(float) {
    engine::Armature* look = getArmature();
    if (look == nullptr) return;
    // The body is made anew from the armature's current contours, so that the hit area follows the
    // animated pose.
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    addContourShapes(body, look, look->getPosition(), nullptr, kBodyCategory, 0, kBodyContactTest, contourScratch);
    body->setDynamic(true);
    body->setCategoryBitmask(kBodyCategory);
    // A zero collision mask lets the body push nothing; it takes part through contact tests alone.
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(kBodyContactTest);
    look->setPhysicsBody(body);
}

void DuoBaoBoss::doBossTrick1() { play("attack_qian_1"); }

// The earlier shooting is stopped first, and the shield goes up at once, whereas the first trick
// raises it when its opening movement ends.
void DuoBaoBoss::doBossTrick2() {
    stopShoot1();
    addFanghuzhao();
    play("attack_qian_2");
}

void DuoBaoBoss::doBossTrick3() {
    stopShoot2();
    addFanghuzhao();
    play("attack_qian_3");
}

// Each of the three shootings ends up here, so stopping one stops whichever program is running.
void DuoBaoBoss::setMainFire(bool on) {
    if (getBarrage() != nullptr) getBarrage()->setFireState(on);
}

void DuoBaoBoss::startShoot1() {
    play(kFly);
    shoot1(true);
    if (DuoBaoLayer* layer = stageLayer()) layer->setCurState(DuoBaoLayer::kStateBossShooting1);
}

void DuoBaoBoss::startShoot2() {
    play(kFly);
    // The new program is loaded before firing is switched on, so the shooting does not open with
    // the previous one.
    if (getBarrage() != nullptr) getBarrage()->initBossBarrageWhenHalfLifeLeft(kBarrageType);
    shoot2(true);
}

void DuoBaoBoss::startShoot3() {
    play(kFly);
    if (getBarrage() != nullptr) getBarrage()->initBossBarrageWhenLessLifeLeft(kBarrageType);
    shoot3(true);
}

void DuoBaoBoss::addFanghuzhao() {
    // A shield that is standing or still closing is kept, and its charges are not refilled.
    if (fanghuzhaoArmature != nullptr) return;
    fanghuzhaoArmature = engine::Armature::create(kShieldArmatureName);
    fanghuzhaoArmature->getAnimation()->play(kShieldStanding);
    fanghuzhaoArmature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* source, engine::MovementEventType type, const std::string& movement) {
            fanghuEvent(source, type, movement);
        });
    // The shield's actions join the boss's own clock; its animation speed is set apart, in
    // setSchedulerTimeScale.
    if (clock.getActionManager() != nullptr) fanghuzhaoArmature->setActionManager(clock.getActionManager());
    const engine::Vec2 at = getArmature() != nullptr ? getArmature()->getPosition() : engine::Vec2::ZERO;
    fanghuzhaoArmature->setPosition(at + engine::Vec2{0.f, -kShieldBelowArmature});
    addChild(fanghuzhaoArmature);
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    addContourShapes(body, fanghuzhaoArmature, engine::Vec2::ZERO, nullptr, kShieldCategory, 0, kShieldContactTest,
                     contourScratch);
    body->setDynamic(true);
    body->setCategoryBitmask(kShieldCategory);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(kShieldContactTest);
    fanghuzhaoArmature->setPhysicsBody(body);
    // The shield is sized to the boss: 420 / 350 gives a scale of 1.2.
    fanghuzhaoArmature->setScale(getBossSize().width / kShieldScaleWidth);
    fanghuzhaoCount = kShieldCharges;
}

void DuoBaoBoss::fanghuzhaoHurt() {
    --fanghuzhaoCount;
    // Testing for exactly zero starts the removal once: the sixth hit triggers it, and further
    // calls take the count to -1 and below without replaying the closing.
    if (fanghuzhaoCount == 0) removeFanghuzhao();
}

// Begins the fall but does not finish it. The body leaves the physics world at once, while the
// pointer stays set until the closing movement ends, so haveFanghuzhao still answers true in
// between.
void DuoBaoBoss::removeFanghuzhao() {
    if (fanghuzhaoArmature == nullptr) return;
    if (DuoBaoLayer* layer = stageLayer()) layer->showShake();
    play(kHit);
    fanghuzhaoArmature->removeFromPhysicsWorld();
    fanghuzhaoArmature->getAnimation()->play(kShieldClosing);
}

void DuoBaoBoss::fanghuEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    if (isEnd(type) && movement == kShieldClosing) removeFanghuzhaoRightNow();
}

void DuoBaoBoss::removeFanghuzhaoRightNow() {
    if (fanghuzhaoArmature != nullptr) {
        engine::Armature* shield = fanghuzhaoArmature;
        // Cleared before the node is removed, so that code running during the removal sees no
        // shield.
        fanghuzhaoArmature = nullptr;
        shield->removeFromParentAndCleanup(true);
    }
    // Runs even when there was no shield. The stage must be set before the closing movement ends:
    // 3 starts the second shooting, 5 the third, and other values start none.
    if (stage == kStageBallsGone) startShoot2();
    else if (stage == kStageBallBrokeShield) startShoot3();
}

void DuoBaoBoss::animationEvent(engine::Armature*, int movementType, const std::string& name) {
    if (getArmature() == nullptr || !isEnd(static_cast<engine::MovementEventType>(movementType))) return;
    for (const ChainStep& step : kChain) {
        if (name != step.ended) continue;
        DuoBaoLayer* layer = stageLayer();
        switch (step.call) {
            case ChainCall::FirstTrickShield:
                addFanghuzhao();
                break;
            case ChainCall::Death:
                getArmature()->runAction(engine::FadeOut::create(kDeathFadeSeconds));
                break;
            default:
                break;
        }
        // Played before the layer is called, so a movement the layer asks for in its callback is
        // not overwritten by the chain.
        if (step.next != nullptr) play(step.next);
        if (layer != nullptr) {
            if (step.call == ChainCall::EnterFight) layer->enterDuoBaoCallback();
            if (step.call == ChainCall::FirstTrickShield) layer->laserIn1Callback();
            if (step.call == ChainCall::BallFired) layer->bigBallFocoCallback();
            if (step.call == ChainCall::Death) {
                layer->showBraidGate();
                // Fed only when the stage layer is the parent, like the gate above.
                LogicManager::getInstance()->trigger(kChestTrigger, 1);
            }
        }
        return;
    }
}

void DuoBaoBoss::Die() {
    shoot1(false);
    shoot2(false);
    shoot3(false);
    // The body update has to stop, or the next frame would give the dead boss a new body and undo
    // the removal below.
    unschedule(kBodyKey);
    if (getArmature() != nullptr) {
        getArmature()->removeFromPhysicsWorld();
        getArmature()->getAnimation()->play(kDie);
    }
    // With this stage a shield that finishes closing after the death starts no shooting.
    setStage(kStageDead);
}

// Reaches the armature's actions through the clock and the two animations through their speed. The
// descent and the body update are scheduled on the boss node, so they keep their pace.
void DuoBaoBoss::setSchedulerTimeScale(float scale) {
    clock.setTimeScale(scale);
    if (getArmature() != nullptr) getArmature()->getAnimation()->setSpeedScale(scale);
    if (fanghuzhaoArmature != nullptr) fanghuzhaoArmature->getAnimation()->setSpeedScale(scale);
}
