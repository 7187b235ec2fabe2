// The treasure stage's contact rules: every touch settled by the category bits of its two
// bodies. The plane dies on the boss, its shield, the walls, the hazards and enemy lasers; player
// bullets only shake gems out of the unshielded boss; counter missiles, the lightning ball and the
// turned missiles take the shield away; a turned missile on the boss's body kills it.
#include "Braid/BraidGate.h"
#include "Braid/DuoBaoBigBall.h"
#include "Braid/DuoBaoBoard.h"
#include "Braid/DuoBaoBoss.h"
#include "Braid/DuoBaoBossMissile.h"
#include "Braid/DuoBaoLaser.h"
#include "Braid/DuoBaoLayer.h"
#include "bullet/Barrage.h"
#include "bullet/SingleBullet.h"
#include "bullet/SingleBullet_Aspect.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"

namespace {

// Categories as this stage uses them.
constexpr int kPlane = 1;
// The stage compares these values whole, as the exact category of a body, and not bit by bit as
// masks. A body that carried two of them at once would match no rule.
constexpr int kBoss = 2;
constexpr int kPlayerBullet = 4;
constexpr int kEnemyLaser = 8;
constexpr int kWall = 64;
constexpr int kShield = 128;
constexpr int kCounterMissile = 256;
constexpr int kLaserBall = 512;
constexpr int kLightningBall = 1024;
constexpr int kBoard = 2048;
constexpr int kBossMissile = 4096;
constexpr int kGate = 8192;

// The range handed to dropGem for a weapon hit. With 20, a roll in [0, 20) gives a large gem below
// 2, a middle one below 5 and a small one below 10, so half of the hits drop nothing. A larger
// range makes gems rarer.
constexpr float kContactGemRange = 20.f;
constexpr float kGateFadeSeconds = 0.3f;
constexpr float kWallsRestoreAfter = 1.f;
// The lightning ball once the board has turned it: it reports the shield only.
constexpr int kTurnedBallCategory = 1024;
// These masks go with the rules below: the category equals kLightningBall, so kRules still finds
// the ball after the turn, the collision mask equals kBoard, and the contact test equals kShield.
// A changed category value has to be changed here too.
constexpr int kTurnedBallCollision = 2048;
constexpr int kTurnedBallContactTest = 128;

// What a matched pair does. Effects marked Side::None in the table work on the layer's own members
// (plane, bigBall, board, braidGate), so they need no node from the contact.
enum class Effect {
    PlaneDies,
    EnemyLaser,
    LaserBall,
    EnterGate,
    BulletOnBoss,
    BulletOnShield,
    CounterMissile,
    BallBreaksShield,
    MissileBreaksShield,
    MissileKillsBoss,
    BoardTurnsBall,
};
// Which side of the contact holds the object an effect acts on.
enum class Side { None, A, B };

// One ordered pair of categories with its effect. `object` says which of the two nodes is passed
// on as `side`, and an effect that reads `side` must not be given Side::None, as it would get
// null.
struct ContactRule {
    int a;
    int b;
    Effect effect;
    Side object;
};

// The physics world may report a pair in either order, so each pair stands here twice, once each
// way, with A and B swapped in `object`. For example a bullet is Side::B in {kBoss, kPlayerBullet}
// and Side::A in {kPlayerBullet, kBoss}. A new rule needs both rows.
constexpr ContactRule kRules[] = {
    {kPlane, kBoss, Effect::PlaneDies, Side::None},
    {kPlane, kEnemyLaser, Effect::EnemyLaser, Side::B},
    {kPlane, kWall, Effect::PlaneDies, Side::None},
    {kPlane, kShield, Effect::PlaneDies, Side::None},
    {kPlane, kLaserBall, Effect::LaserBall, Side::None},
    {kPlane, kLightningBall, Effect::PlaneDies, Side::None},
    {kPlane, kBossMissile, Effect::PlaneDies, Side::None},
    {kPlane, kGate, Effect::EnterGate, Side::None},
    {kBoss, kPlayerBullet, Effect::BulletOnBoss, Side::B},
    {kBoss, kPlane, Effect::PlaneDies, Side::None},
    {kBoss, kCounterMissile, Effect::CounterMissile, Side::B},
    {kBoss, kBossMissile, Effect::MissileKillsBoss, Side::B},
    {kPlayerBullet, kBoss, Effect::BulletOnBoss, Side::A},
    {kPlayerBullet, kShield, Effect::BulletOnShield, Side::A},
    {kEnemyLaser, kPlane, Effect::EnemyLaser, Side::A},
    {kWall, kPlane, Effect::PlaneDies, Side::None},
    {kShield, kPlayerBullet, Effect::BulletOnShield, Side::B},
    {kShield, kPlane, Effect::PlaneDies, Side::None},
    {kShield, kCounterMissile, Effect::CounterMissile, Side::B},
    {kShield, kLightningBall, Effect::BallBreaksShield, Side::None},
    {kShield, kBossMissile, Effect::MissileBreaksShield, Side::B},
    {kCounterMissile, kShield, Effect::CounterMissile, Side::A},
    {kCounterMissile, kBoss, Effect::CounterMissile, Side::A},
    {kLaserBall, kPlane, Effect::LaserBall, Side::None},
    {kLightningBall, kPlane, Effect::PlaneDies, Side::None},
    {kLightningBall, kShield, Effect::BallBreaksShield, Side::None},
    {kLightningBall, kBoard, Effect::BoardTurnsBall, Side::None},
    {kBoard, kLightningBall, Effect::BoardTurnsBall, Side::None},
    {kBossMissile, kPlane, Effect::PlaneDies, Side::None},
    {kBossMissile, kBoss, Effect::MissileKillsBoss, Side::A},
    {kBossMissile, kShield, Effect::MissileBreaksShield, Side::A},
    {kGate, kPlane, Effect::EnterGate, Side::None},
};

// A linear search where the first match wins. Null means that the stage has no rule for the pair,
// and the caller then leaves it to the physics world.
const ContactRule* findRule(int a, int b) {
    for (const ContactRule& rule : kRules)
        if (rule.a == a && rule.b == b) return &rule;
    return nullptr;
}

// Bullets, counter missiles and the boss carry their body on a child sprite or armature.
engine::Node* holderOf(engine::Node* node) { return node != nullptr ? node->getParent() : nullptr; }

}  // namespace

bool DuoBaoLayer::onContactBegin(engine::PhysicsContact& contact) {
    engine::PhysicsShape* shapeA = contact.getShapeA();
    engine::PhysicsShape* shapeB = contact.getShapeB();
    engine::PhysicsBody* bodyA = shapeA != nullptr ? shapeA->getBody() : nullptr;
    engine::PhysicsBody* bodyB = shapeB != nullptr ? shapeB->getBody() : nullptr;
    // A shape without a body cannot be matched to a rule, so the contact goes on as an ordinary
    // one.
    if (bodyA == nullptr || bodyB == nullptr) return true;
    const engine::PhysicsContactData* data = contact.getContactData();
    // The point is used only as the place where a gem drops. A contact that reports no points
    // falls back to the origin instead of reading an empty array.
    return onBodiesContact(bodyA, bodyB, data->count > 0 ? data->points[0] : engine::Vec2::ZERO);
}

bool DuoBaoLayer::onBodiesContact(engine::PhysicsBody* bodyA, engine::PhysicsBody* bodyB, const engine::Vec2& point) {
    engine::Node* nodeA = bodyA->getNode();
    engine::Node* nodeB = bodyB->getNode();
    // A body may outlive its node. Such a body is taken out of the world so that it makes no more
    // contacts, and no rule runs, since the effects need both nodes.
    if (nodeA == nullptr || nodeB == nullptr) {
        if (nodeA == nullptr) bodyA->removeFromWorld();
        if (nodeB == nullptr) bodyB->removeFromWorld();
        return true;
    }
    const ContactRule* rule = findRule(bodyA->getCategoryBitmask(), bodyB->getCategoryBitmask());
    if (rule == nullptr) return true;
    // The node that carries the body, which for bullets, counter missiles and the boss is the
    // child and not the object itself. Those effects go through holderOf, while the boss's
    // missiles are cast directly.
    engine::Node* side = rule->object == Side::A ? nodeA : rule->object == Side::B ? nodeB : nullptr;

    switch (rule->effect) {
        case Effect::PlaneDies:
            planeDie();
            break;
        case Effect::EnemyLaser: {
            // The laser is deleted through the Barrage that is its parent. If either cast fails
            // nothing is deleted, but the plane dies all the same.
            auto* bullet = dynamic_cast<SingleBullet*>(holderOf(side));
            if (bullet != nullptr) {
                if (auto* owner = dynamic_cast<Barrage*>(bullet->getParent())) owner->deleteBullet(bullet);
            }
            planeDie();
            break;
        }
        case Effect::LaserBall:
            // The only deadly touch here that asks for the plane's own haveFanghuzhao(); the boss,
            // the walls and the other hazards go straight to planeDie.
            if (!plane->haveFanghuzhao()) planeDie();
            break;
        case Effect::EnterGate:
            // Steering stops and the plane is made immune before the fade, so that nothing can
            // steer or kill it while the gate opens. kStateLeaving has no case in layerUpdate, so
            // the script stands still until the gate's callback.
            PlaneMoveEnable = false;
            plane->setIsGOD(true);
            plane->showFadeOutEffect(kGateFadeSeconds);
            if (WingPlane* wings = WingPlane::getCurInstance()) wings->showFadeOutEffect(kGateFadeSeconds);
            if (braidGate) braidGate->gateOpen([this] { braidDuobaoGateOpenCallback(); });
            setCurState(kStateLeaving);
            break;
        case Effect::BulletOnBoss: {
            auto* bullet = dynamic_cast<SingleBullet*>(holderOf(side));
            // The boss is on the side the rule did not name. Both casts must succeed before
            // anything is dropped or removed.
            engine::Node* bossSide = side == nodeA ? nodeB : nodeA;
            auto* target = dynamic_cast<DuoBaoBoss*>(holderOf(bossSide));
            if (bullet == nullptr || target == nullptr) break;
            // A penetrating bullet is not removed, so it can touch the boss again.
            // hitTargitByPenetrateBullet has to accept the hit before a gem may drop. An ordinary
            // bullet is spent on the first touch, whether or not the boss is shielded.
            if (bullet->getIsPenetrate()) {
                if (bullet->hitTargitByPenetrateBullet(target) && !target->haveFanghuzhao())
                    dropGem(point, kContactGemRange);
            } else {
                if (!target->haveFanghuzhao()) dropGem(point, kContactGemRange);
                planeBullet->RemoveBullet(bullet);
            }
            break;
        }
        case Effect::BulletOnShield: {
            auto* bullet = dynamic_cast<SingleBullet*>(holderOf(side));
            // A penetrating bullet flies on through the shield and only the others are removed. No
            // gem drops here in either case.
            if (bullet != nullptr && !bullet->getIsPenetrate()) planeBullet->RemoveBullet(bullet);
            break;
        }
        case Effect::CounterMissile: {
            auto* missile = dynamic_cast<SingleBullet_Aspect*>(holderOf(side));
            if (missile == nullptr) break;
            // The missile leaves the scene as it strikes and makes one fanghuzhaoHurt call, on the
            // shield or on the boss's body alike. QTE 1 sends out ten of them and sets the count
            // to ten.
            missile->removeFromParentAndCleanup(true);
            if (boss != nullptr) boss->fanghuzhaoHurt();
            break;
        }
        case Effect::BallBreaksShield:
            if (bigBall) bigBall->dieOut();
            if (boss != nullptr) {
                // The stage is set before the shield goes. The fight then enters its third
                // shooting phase, and the timer restarts because layerUpdate measures that phase's
                // 27 seconds from this hit.
                boss->setStage(DuoBaoBoss::kStageBallBrokeShield);
                boss->removeFanghuzhao();
            }
            setCurState(kStateBossShooting3);
            stateTimer = 0.f;
            break;
        case Effect::MissileBreaksShield:
            // The missile is spent on the shield, so of the two turned missiles one can open the
            // way and the other reach the boss's body.
            if (auto* missile = dynamic_cast<DuoBaoBossMissile*>(side)) missile->removeFromParentAndCleanup(true);
            if (boss != nullptr) boss->removeFanghuzhao();
            break;
        case Effect::MissileKillsBoss: {
            if (auto* missile = dynamic_cast<DuoBaoBossMissile*>(side)) missile->removeFromParentAndCleanup(true);
            // Firing stops even when the boss is already gone, and only the steps after the null
            // test need it.
            planeBullet->StopFireBullet();
            if (boss == nullptr) break;
            LevelData* run = LevelData::getInstance();
            run->setEnemyKillCount(run->getEnemyKillCount() + 1);
            const int id = boss->getScoreId();
            // The kill has been counted by now. An id outside the table, negative or too large,
            // only means that no points are added.
            if (id >= 0 && static_cast<size_t>(id) < run->scoreTable.size())
                run->addScoreEnemy(run->scoreTable[static_cast<size_t>(id)].score);
            // The boss is taken off the enemy list before it dies. peekInstance may give null, and
            // this step is then skipped.
            if (EnemyManager* waves = EnemyManager::peekInstance()) waves->removeEnemy(boss);
            boss->Die();
            boss->clearTargetToBeTrack();
            // False stops the walls' script moves but leaves them where they are, so they break in
            // place. They are parked off screen one second later by restoreWalls.
            resetLaser(false);
            runAction(engine::Sequence::create(engine::CallFunc::create([this] { breakWalls(); }),
                                               engine::DelayTime::create(kWallsRestoreAfter),
                                               engine::CallFunc::create([this] { restoreWalls(); })));
            break;
        }
        case Effect::BoardTurnsBall:
            // The board exists only after a passed QTE 3. From here on the ball reports the
            // shield, which leads to BallBreaksShield.
            if (bigBall) bigBall->setBitmask(kTurnedBallCategory, kTurnedBallCollision, kTurnedBallContactTest);
            if (board) board->showReboundAction();
            break;
    }
    // Every pair that has a rule ends here, also when an effect gave up on a failed cast. The rule
    // is the whole outcome, and the bodies do not push each other.
    return false;
}

// All decisions are made when a contact begins, so the later stages of a contact add nothing.
bool DuoBaoLayer::onContactPreSolve(engine::PhysicsContact&, engine::PhysicsContactPreSolve&) { return true; }

void DuoBaoLayer::onContactPostSolve(engine::PhysicsContact&, const engine::PhysicsContactPostSolve&) {}

void DuoBaoLayer::onContactSeperate(engine::PhysicsContact&) {}
