// The flight-path steps of an enemy: dispatch, placement, fire and transformation, release,
// grow-in, patrol loops, roaming and the glides.
#include <cmath>

#include "bullet/Barrage.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyPath.h"
#include "enemyPlane/EnemyTypes.h"
#include "engine/action/Bezier.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/base/Random.h"
#include "scene/MainGameLayer.h"

namespace {

// The grow-in starts at 0.05 and gains 0.025 a call, so it needs about 38 calls to reach full
// size.
constexpr float kGrowInStart = 0.05f;
constexpr double kGrowInStep = 0.025;
constexpr const char* kGrowInKey = "enemyBodyScaleUpdate";
constexpr const char* kDeformation = "Deformation";
constexpr const char* kFly = "fly";
constexpr float kRoamSpeed = 60.f;
constexpr float kGlideSpeed = 500.f;
constexpr float kPointToPointSpeed = 200.f;
constexpr float kArc = 100.f;
// Only paths 54 to 118 can carry on with a hover loop after a transformation;
// enemyMoveAfterTransform ignores the others.
constexpr int kFirstHoverPath = 54;
constexpr int kLastHoverPath = 118;

struct Patrol {
    int path;
    engine::Vec2 start, other;
    float move, wait;
};
// Both times are base seconds, later divided by the speed factor: path 50 covers its 165 points in
// 2.5 s and waits 1 s at each end when the factor is 1.
constexpr Patrol kPatrols[] = {
    {50, {120, 540}, {120, 705}, 2.5f, 1.f},  {51, {300, 755}, {180, 625}, 2.5f, 0.5f},
    {52, {185, 755}, {300, 625}, 2.5f, 0.5f}, {53, {360, 540}, {360, 705}, 2.5f, 1.f},
    {106, {111, 622}, {379, 622}, 4.2f, 1.f}, {110, {111, 622}, {379, 622}, 4.2f, 1.f},
    {112, {176, 752}, {382, 752}, 4.2f, 1.f}, {115, {341, 589}, {100, 589}, 4.2f, 1.f},
};

struct RoamRect {
    int path;
    float x0, w, y0, h;
};
// Each row holds a lower corner and a size, not two corners: path 116 roams x from 140 to 350 and
// y from 611 to 768.
constexpr RoamRect kRoamRects[] = {
    {116, 140, 210, 611, 157}, {117, 63, 150, 619, 110}, {118, 281, 153, 616, 113}};

float length(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Both values are cast before the division so that the quotient keeps its fraction.
float randomUnit() {
    return static_cast<float>(engine::randomInt()) / static_cast<float>(engine::Random::kRandMax);
}

}  // namespace

// A path without a row leaves the enemy as it is. The glides and the seal return from the switch,
// so scaleIn, kept, the legs and the swing count only for Placed rows.
void Enemy::initPathAndRun() {
    const PathDef* def = EnemyPathCatalogue::find(pathType);
    if (def == nullptr) return;
    switch (def->how) {
        case PathDef::Start::Glide: moveOnlyOneTime(def->start, def->to); return;
        case PathDef::Start::GlideAndRepeat: moveAndRepeat(def->start, def->to, def->other); return;
        case PathDef::Start::Seal: initLaserSeal(); return;
        case PathDef::Start::Placed: break;
    }
    // The scale has to be small before the legs run, because enemyBodyScaleUpdate only grows an
    // enemy that is below 1.
    if (def->scaleIn) setScale(kGrowInStart);
    engine::FiniteTimeAction* action = EnemyPathBuilder::build(def->legs, *this);
    // A kept row must not reach setPosition, or the place the enemy already has would be lost. A
    // row without legs builds to null, and then nothing runs.
    if (def->kept) {
        if (action != nullptr) runAction(action);
    } else {
        initEnemyPositionAndStartRun(def->start, action);
    }
    // The speed factor widens the swing but leaves its period alone: path 335 at factor 2 swings
    // by 360 points, still over 2 s.
    if (def->swingPeriod > 0.f) setSwing(def->swing * speedFactor, def->swingPeriod);
}

// The enemy is set to hoverFrom at once, without a glide, and then runs the hover legs. Paths
// without a hover loop are left untouched.
void Enemy::enemyMoveAfterTransform() {
    if (pathType < kFirstHoverPath || pathType > kLastHoverPath) return;
    const PathDef* def = EnemyPathCatalogue::find(pathType);
    if (def == nullptr || !def->hasHover) return;
    initEnemyPositionAndStartRun(def->hoverFrom, EnemyPathBuilder::build(def->hover, *this));
}

void Enemy::initEnemyPositionAndStartRun(const engine::Vec2& position, engine::FiniteTimeAction* action) {
    setPosition(position);
    if (action != nullptr) runAction(action);
}

// An enemy with an armature does not fire here: it plays its transformation first, and
// animationEvent starts the barrage when that ends. Without an armature the barrage starts at
// once.
void Enemy::startEnemyBulletFire() {
    if (armature != nullptr) {
        enemyTransform();
        return;
    }
    doBarrageFire(barrage);
}

void Enemy::enemyTransform() {
    if (armature == nullptr) return;
    armature->getAnimation()->play(kDeformation);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* look, engine::MovementEventType type, const std::string& name) {
            animationEvent(look, static_cast<int>(type), name);
        });
}

// The callback also hears the events of the fly movement started below, so the name test keeps the
// body and the barrage from being set up again on every fly loop. LOOP_COMPLETE counts too, so a
// transformation that is set to loop still ends.
void Enemy::animationEvent(engine::Armature*, int movementType, const std::string& name) {
    const auto type = static_cast<engine::MovementEventType>(movementType);
    if (name != kDeformation ||
        (type != engine::MovementEventType::COMPLETE && type != engine::MovementEventType::LOOP_COMPLETE))
        return;
    EnemyManager::setEnemyTransformFinish();
    // The transformed look gets a body of its new contours, in reach of every player weapon.
    if (armature != nullptr) buildArmatureBody(armature->getPosition(), EnemyTypes::kContactAll);
    if (barrage != nullptr) doBarrageFire(barrage);
    if (armature != nullptr) armature->getAnimation()->play(kFly);
}

// Leaving the battle chain is what makes a second call harmless: it returns at the first test. The
// barrage is silenced and its fire objects cleared before setBarrage drops it, since the pointer
// is gone afterwards.
void Enemy::enemyReleaseOutScreen() {
    if (!inBattleChain()) return;
    isDead = true;
    stopAllActions();
    if (barrage != nullptr) {
        barrage->setFireState(false);
        barrage->clearFireObject();
        setBarrage(nullptr);
    }
    EnemyManager::peekInstance()->loseEnemy(this);  // present: the chain was tested above
    // The wave director removes the enemy from its parent, with clean-up, on its next frame.
}

void Enemy::enemyBodyScale() {
    schedule([this](float dt) { enemyBodyScaleUpdate(dt); }, kGrowInKey);
}

// The time step is ignored, so the growth depends on the number of calls, not on seconds. Only the
// x scale is tested; both axes must therefore start equal, as initPathAndRun sets them. The scale
// goes 0.05, 0.075, 0.1 and so on, and the first call that finds it at 1 or more ends the
// schedule.
void Enemy::enemyBodyScaleUpdate(float) {
    if (getScaleX() < 1.f) {
        setScaleX(static_cast<float>(static_cast<double>(getScaleX()) + kGrowInStep));
        setScaleY(static_cast<float>(static_cast<double>(getScaleY()) + kGrowInStep));
    } else {
        unschedule(kGrowInKey);
    }
}

// Places the enemy at the start point and loops wait, move out, wait, move back. An enemy that is
// elsewhere jumps to the start, so entry legs should end there. Path 50 at factor 2 waits 0.5 s
// and moves for 1.25 s.
void Enemy::enemyRepeatForever() {
    for (const Patrol& patrol : kPatrols) {
        if (patrol.path != pathType) continue;
        // A factor of zero or less counts as 1, which keeps the divisions below valid.
        const float f = speedFactor > 0.f ? speedFactor : 1.f;
        auto* loop = engine::Sequence::create(
            engine::DelayTime::create(patrol.wait / f), engine::MoveTo::create(patrol.move / f, patrol.other),
            engine::DelayTime::create(patrol.wait / f), engine::MoveTo::create(patrol.move / f, patrol.start),
            nullptr);
        initEnemyPositionAndStartRun(patrol.start, engine::RepeatForever::create(loop));
        return;
    }
}

// Each round draws a new target, so the sequence calls this method again at its end instead of
// being wrapped in a RepeatForever, which would replay one fixed move.
void Enemy::moveInLimitedRect() {
    for (const RoamRect& rect : kRoamRects) {
        if (rect.path != pathType) continue;
        const float f = speedFactor > 0.f ? speedFactor : 1.f;
        const float rx = randomUnit();
        const float ry = randomUnit();
        // Targets are cut to whole points: on path 116, draws of 0.5 and 0.5 give 245 and 689.5,
        // so the target is (245, 689).
        const engine::Vec2 target{std::trunc(rx * rect.w + rect.x0), std::trunc(ry * rect.h + rect.y0)};
        // The time follows from the distance to keep the speed even: 120 points take 2 s at factor
        // 1. If the target equals the position the move takes no time, but the wait before it
        // still spaces the rounds.
        const float time = length(target - getPosition()) / kRoamSpeed / f;
        runAction(engine::Sequence::create(engine::DelayTime::create(1.f / f),
                                           engine::MoveTo::create(time, target),
                                           engine::CallFunc::create([this] { moveInLimitedRect(); }),
                                           nullptr));
        return;
    }
}

// Glides at 500 points a second times the factor and fires on arrival: path 351 covers 150 points
// in 0.3 s at factor 1.
void Enemy::moveOnlyOneTime(const engine::Vec2& from, const engine::Vec2& to) {
    const float f = speedFactor > 0.f ? speedFactor : 1.f;
    initEnemyPositionAndStartRun(
        from, engine::Sequence::create(engine::MoveTo::create(length(to - from) / kGlideSpeed / f, to),
                                       engine::CallFunc::create([this] { startEnemyBulletFire(); }),
                                       nullptr));
}

// The glide ends at p, fire starts, and then the endless loop between p and q takes over. The
// points are captured by value because the callback runs long after this call has returned.
void Enemy::moveAndRepeat(const engine::Vec2& from, const engine::Vec2& p, const engine::Vec2& q) {
    const float f = speedFactor > 0.f ? speedFactor : 1.f;
    initEnemyPositionAndStartRun(
        from, engine::Sequence::create(engine::MoveTo::create(length(p - from) / kGlideSpeed / f, p),
                                       engine::CallFunc::create([this] { startEnemyBulletFire(); }),
                                       engine::CallFunc::create([this, p, q] { repeatPointToPoint(p, q); }),
                                       nullptr));
}

// Expects the enemy at p, where the glide of moveAndRepeat leaves it, so the placement at the end
// causes no jump. Every branch ends its round at p, which lets the loop repeat without a break.
void Enemy::repeatPointToPoint(const engine::Vec2& p, const engine::Vec2& q) {
    const float f = speedFactor > 0.f ? speedFactor : 1.f;
    const engine::Vec2 up{0.f, kArc};
    auto arc = [f](const engine::Vec2& c1, const engine::Vec2& c2, const engine::Vec2& end) {
        return engine::BezierTo::create(3.f / f, engine::BezierConfig{end, c1, c2});
    };
    engine::ActionInterval* loop = nullptr;
    switch (pathType) {
        // Out above the line and back below it, a closed oval. From (160, 600) to (320, 600) the
        // control points lie at y 700, and the curve itself peaks at 675.
        case 375: loop = engine::Sequence::create(arc(p + up, q + up, q), arc(q - up, p - up, p), nullptr); break;
        case 376: loop = engine::Sequence::create(arc(p - up, q - up, q), arc(q + up, p + up, p), nullptr); break;
        case 378:
        case 379:
            // Both ways use the lower arc, so the enemy swings to and fro along one curve and
            // rests 1 s at each end.
            loop = engine::Sequence::create(engine::DelayTime::create(1.f / f), arc(p - up, q - up, q),
                                            engine::DelayTime::create(1.f / f), arc(q - up, p - up, p), nullptr);
            break;
        default: {
            // A straight shuttle at 200 points a second: path 365 covers its 120 points in 0.6 s
            // at factor 1.
            const float s = length(p - q) / kPointToPointSpeed / f;
            loop = engine::Sequence::create(engine::DelayTime::create(0.2f / f), engine::MoveTo::create(s, q),
                                            engine::DelayTime::create(0.2f / f), engine::MoveTo::create(s, p),
                                            nullptr);
        }
    }
    initEnemyPositionAndStartRun(p, engine::RepeatForever::create(loop));
}
