// The battle's contact rules. Every pair is decided by the categories of its two bodies,
// compared for equality (a body with two category bits matches no rule):
//   1. a body without a node leaves the world;
//   2. the rage laser and the pickup effect areas act first and let the pair collide;
//   3. then the table of pairs below, in both orders unless a rule says otherwise; a handled
//      pair passes through, an unhandled one collides as the masks allow.
// The graze score is paid when an enemy bullet marked in the graze ring leaves it.
#include <algorithm>
#include <cstdint>

#include "Braid/BraidGate.h"
#include "Braid/DreamLaneObj.h"
#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "bullet/ParticleNoLoop.h"
#include "bullet/SingleBullet.h"
#include "bullet/SingleBulletStreak.h"
#include "common/ContactListening.h"
#include "common/NodeCast.h"
#include "common/PhysicsCategory.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "prop/MolotovShow.h"
#include "prop/Prop.h"
#include "scene/LayerJiaoXue.h"
#include "scene/MainGameLayer.h"

namespace {

// The same figure is added to the score and shown by showScoreEffect, so changing it here keeps
// the two in step.
constexpr int kGrazeScore = 100;
constexpr const char* kGrazeSparkFile = "particle/zidancapeng_huohua.plist";
constexpr float kGrazeSparkScale = 0.3f;
constexpr int kGrazeSparkZOrder = 11;
constexpr float kGateFreezeFactor = 0.01f;
constexpr float kFadeOutSeconds = 0.3f;
constexpr int kGateZOrderRaise = 100;

// Damage shares by enemy class.
constexpr float kRageLaserBossShare = 0.01f;
// Applied to the enemy's max hit points, not to what is left, so an enemy that is neither a boss
// nor small loses about 50 of 1000 at each contact.
constexpr float kRageLaserShare = 0.05f;
constexpr float kAreaBossTableShare = 0.05f;
constexpr float kAreaShare = 0.25f;
constexpr float kFireBossTableShare = 0.10f;
constexpr float kFireShare = 0.25f;
// The two remaining shares belong to contacts that list the fire area first. Being taken from what
// is left, each bite is smaller than the one before and does not finish the enemy by its share
// alone.
constexpr float kFireBossRemainingShare = 0.05f;
constexpr float kFireRemainingShare = 0.30f;

// The body's mask wins over the shape's own. The fallback to the shape matters for
// contactSeparate, which does not check the bodies first as contactBegin does.
int categoryOf(engine::PhysicsShape* shape) {
    engine::PhysicsBody* body = shape->getBody();
    return body != nullptr ? body->getCategoryBitmask() : shape->getCategoryBitmask();
}

engine::Node* nodeOf(engine::PhysicsShape* shape) {
    engine::PhysicsBody* body = shape->getBody();
    return body != nullptr ? body->getNode() : nullptr;
}

// A null at any step gives null, so the casts below can be used on a shape whose body or node has
// already gone. Their callers must still test the result.
engine::Node* parentOf(engine::PhysicsShape* shape) {
    engine::Node* node = nodeOf(shape);
    return node != nullptr ? node->getParent() : nullptr;
}

Enemy* enemyOf(engine::PhysicsShape* shape) { return nodeAs<Enemy>(parentOf(shape)); }
SingleBullet* bulletOf(engine::PhysicsShape* shape) { return nodeAs<SingleBullet>(parentOf(shape)); }
MolotovShow* fireAreaOf(engine::PhysicsShape* shape) { return nodeAs<MolotovShow>(parentOf(shape)); }

// A prop sits one level higher than the other objects: its body belongs to a grandchild, so the
// cast is made on the grandparent.
Prop* propOf(engine::PhysicsShape* shape) {
    engine::Node* parent = parentOf(shape);
    return parent != nullptr ? nodeAs<Prop>(parent->getParent()) : nullptr;
}

// The barrage is found through the scene tree, so a bullet that no longer hangs under one gives
// null and returnEnemyBullet leaves it alone.
Barrage* barrageOf(SingleBullet* bullet) {
    return bullet != nullptr ? nodeAs<Barrage>(bullet->getParent()) : nullptr;
}

// The enemy's hit points in its stats row (the wave director's copy), else its max.
float tableHp(const Enemy* enemy) {
    // peekInstance may give null, and callers need a usable number even then, so each failing path
    // ends in the enemy's own max hit points.
    const EnemyManager* waves = EnemyManager::peekInstance();
    if (waves == nullptr) return enemy->getMaxHp();  // a contact after the waves have gone
    const auto& rows = waves->enemyQuant;
    const int type = enemy->getEnemyType();
    // The lower bound is tested on the signed value before the cast, since a negative type turned
    // into size_t would become a huge index.
    if (type >= 0 && static_cast<size_t>(type) < rows.size()) return static_cast<float>(rows[static_cast<size_t>(type)].hp);
    ENGINE_ASSERT(false, "enemy type outside the stats table");
    return enemy->getMaxHp();
}

float remainingHp(const Enemy* enemy) { return static_cast<float>(enemy->getHp()); }

// The smaller of the remaining hit points and a share of the table's, cut to a whole number.
float bossTableDamage(const Enemy* enemy, float share) {
    // With 1234 hit points in the table and a share of 0.05 the product is 61.7, cut to 61. If
    // only 40 are left, the result is 40, so the damage does not exceed what remains. A table
    // value under 20 gives 0 at that share.
    return std::min(remainingHp(enemy), static_cast<float>(static_cast<int>(tableHp(enemy) * share)));
}

// Hands an enemy bullet back to its barrage, clearing its graze mark when asked.
void returnEnemyBullet(SingleBullet* bullet, bool clearGraze) {
    Barrage* barrage = barrageOf(bullet);
    if (barrage == nullptr) return;
    // The mark is cleared before the barrage takes the bullet, while the bullet is still known to
    // be in play. contactSeparate pays nothing for a bullet without the mark.
    if (clearGraze) bullet->setIsPTDirve(false);
    barrage->deleteBullet(bullet);
}

}  // namespace

void MainGameLayer::addContactListeners() { listenToContacts(this); }

bool MainGameLayer::onContactBegin(engine::PhysicsContact& contact) {
    return contactBegin(contact.getShapeA(), contact.getShapeB(), ContactPoint(contact));
}

// Nothing is decided here: true lets a pair that contactBegin accepted go on colliding.
bool MainGameLayer::onContactPreSolve(engine::PhysicsContact&, engine::PhysicsContactPreSolve&) { return true; }

void MainGameLayer::onContactPostSolve(engine::PhysicsContact&, const engine::PhysicsContactPostSolve&) {}

void MainGameLayer::onContactSeperate(engine::PhysicsContact& contact) {
    contactSeparate(contact.getShapeA(), contact.getShapeB(), ContactPoint(contact));
}

// With no plane the answer is false, so callers cannot take false as proof that a plane exists and
// must test for it themselves.
bool MainGameLayer::planeOnShield() const {
    Plane* plane = Plane::getCurInstance();
    return plane != nullptr && plane->haveFanghuzhao();
}

// Returns false when the pair is to pass through and true when the collision may stand. The cast
// helpers can yield null even for a matching pair; the branch then skips its effect but still
// returns the same answer.
bool MainGameLayer::contactBegin(engine::PhysicsShape* a, engine::PhysicsShape* b, const ContactPoint& point) {
    if (a == nullptr || b == nullptr) return true;
    // Step 1: bodies that lost their node leave the world.
    engine::PhysicsBody* bodyA = a->getBody();
    engine::PhysicsBody* bodyB = b->getBody();
    if (bodyA == nullptr || bodyB == nullptr || bodyA->getNode() == nullptr || bodyB->getNode() == nullptr) {
        // Each body is tested separately because just one of the two may be an orphan; the other
        // one stays in the world.
        if (bodyA != nullptr && bodyA->getNode() == nullptr) bodyA->removeFromWorld();
        if (bodyB != nullptr && bodyB->getNode() == nullptr) bodyB->removeFromWorld();
        return true;
    }
    const int catA = categoryOf(a);
    const int catB = categoryOf(b);
    // Lets a rule be written once for both orders, as the engine may report either shape as A.
    auto pairIs = [catA, catB](int x, int y) { return (catA == x && catB == y) || (catA == y && catB == x); };
    // The shape of category `cat` in the pair (the pair is known to hold it).
    auto shapeOf = [a, b, catA](int cat) { return catA == cat ? a : b; };

    // Each pair below is told by both categories, so no contact matches two of them: the commonest
    // (a fighter's bullet on an enemy) is told first.
    if (pairIs(CATEGORY_ENEMY, CATEGORY_PLAYER_BULLET)) {
        // Either argument may be null here; bulletHit sorts that out, and the pair passes through
        // whatever it decides.
        bulletHit(enemyOf(shapeOf(CATEGORY_ENEMY)), bulletOf(shapeOf(CATEGORY_PLAYER_BULLET)), point);
        return false;
    }

    // Step 2: the leading pairs.
    if (pairIs(CATEGORY_RAGE_LASER, CATEGORY_ENEMY)) {
        if (Enemy* enemy = enemyOf(shapeOf(CATEGORY_ENEMY))) {
            const int enemyClass = enemy->getEnemyClass();
            if (enemyClass == Enemy::kClassBoss)
                enemy->hurt(enemy->getMaxHp() * kRageLaserBossShare);
            else if (enemyClass == Enemy::kClassSmall)
                enemy->hurt(remainingHp(enemy));
            else
                enemy->hurt(enemy->getMaxHp() * kRageLaserShare);
            enemy->startHurtSprite();
        }
        return true;
    }
    if (pairIs(CATEGORY_PROP_AREA, CATEGORY_ENEMY_BULLET)) {
        // A bullet swept up by the area loses its graze mark, so leaving the ring this way earns
        // no score.
        returnEnemyBullet(bulletOf(shapeOf(CATEGORY_ENEMY_BULLET)), true);
        return true;
    }
    if (pairIs(CATEGORY_PROP_AREA, CATEGORY_ENEMY)) {
        engine::Node* area = parentOf(shapeOf(CATEGORY_PROP_AREA));
        Enemy* enemy = enemyOf(shapeOf(CATEGORY_ENEMY));
        // The address of the area's node serves as its identity: setHurt receives it and its
        // answer decides whether this area may damage the enemy now. Both null tests come first,
        // so setHurt is not asked about an area that could not be found.
        if (area != nullptr && enemy != nullptr && enemy->setHurt(static_cast<int64_t>(reinterpret_cast<intptr_t>(area)))) {
            const int enemyClass = enemy->getEnemyClass();
            if (enemyClass == Enemy::kClassBoss)
                enemy->hurt(bossTableDamage(enemy, kAreaBossTableShare));
            else if (enemyClass == Enemy::kClassSmall || enemyClass == Enemy::kClassMeteor)
                enemy->hurt(remainingHp(enemy));
            else
                enemy->hurt(enemy->getMaxHp() * kAreaShare);
        }
        return true;
    }

    // Step 3: the pairs of the table.
    if (pairIs(CATEGORY_PLANE, CATEGORY_ENEMY_BULLET)) {
        // The bullet is taken back before the shield, the charge or the plane is looked at, so it
        // is used up whichever way the hit ends.
        returnEnemyBullet(bulletOf(shapeOf(CATEGORY_ENEMY_BULLET)), true);
        if (planeOnShield()) return false;
        UserInfo* user = UserInfo::getInstance();
        // In the first campaign level, while chufaLearn is unset, no charge is spent on the
        // player's behalf. The hit goes on to planeDieForQTE, and planeDieCallback then revives
        // the plane for free under the same flag.
        const bool opening = user->getGameMode() == 0 && user->curLevel == 0 && !user->chufaLearn;
        // A ready charge answers the hit in place of a death. It needs at least one in stock and
        // isCibaoCD to be false; otherwise the plane's own state decides.
        if (user->cibaoNum >= 1 && !isCibaoCD && !opening) {
            userCiBao();
            return false;
        }
        Plane* plane = Plane::getCurInstance();
        if (plane != nullptr && !plane->getIsGOD()) planeDieForQTE();
        return false;
    }
    if (pairIs(CATEGORY_PLANE, CATEGORY_ENEMY)) {
        Plane* plane = Plane::getCurInstance();
        // Ramming an enemy spends no charge, unlike a bullet hit, and does no damage to the enemy.
        // planeDieForQTE does not test the shield or the GOD state itself, so each caller has to.
        if (plane != nullptr && !plane->haveFanghuzhao() && !plane->getIsGOD()) planeDieForQTE();
        return false;
    }
    if (pairIs(CATEGORY_PLANE, CATEGORY_GATE)) {
        enterGate(shapeOf(CATEGORY_GATE));
        return false;
    }
    if (pairIs(CATEGORY_ENEMY, CATEGORY_FIRE_AREA)) {
        Enemy* enemy = enemyOf(shapeOf(CATEGORY_ENEMY));
        MolotovShow* fire = fireAreaOf(shapeOf(CATEGORY_FIRE_AREA));
        // The two orders apply different rules.
        if (catA == CATEGORY_ENEMY) {
            if (enemy != nullptr && fire != nullptr) {
                const int enemyClass = enemy->getEnemyClass();
                if (enemyClass == Enemy::kClassBoss)
                    enemy->hurt(bossTableDamage(enemy, kFireBossTableShare));
                else if (enemyClass == Enemy::kClassSmall)
                    enemy->hurt(remainingHp(enemy));
                else
                    enemy->hurt(enemy->getMaxHp() * kFireShare);
                enemy->showHurtWithMolotov();
            }
        } else if (enemy == nullptr || !enemy->getDoDeformationAction()) {
            if (enemy != nullptr && fire != nullptr) {
                const int enemyClass = enemy->getEnemyClass();
                if (enemyClass == Enemy::kClassBoss)
                    enemy->hurt(remainingHp(enemy) * kFireBossRemainingShare);
                else if (enemyClass == Enemy::kClassSmall)
                    enemy->hurt(remainingHp(enemy));
                else
                    enemy->hurt(remainingHp(enemy) * kFireRemainingShare);
                enemy->showHurtWithMolotov();
            }
        }
        return false;
    }
    if (pairIs(CATEGORY_ENEMY_BULLET, CATEGORY_SHIELD)) {
        // The shield leaves the graze mark as it was, unlike the plane and the pickup area, so
        // this call does not cancel a graze already begun.
        returnEnemyBullet(bulletOf(shapeOf(CATEGORY_ENEMY_BULLET)), false);
        return false;
    }
    if (pairIs(CATEGORY_ENEMY_BULLET, CATEGORY_GRAZE)) {
        // Only the mark is set on entry. The score waits for contactSeparate, so a bullet that
        // goes on to hit the plane has its mark cleared and pays nothing.
        if (SingleBullet* bullet = bulletOf(shapeOf(CATEGORY_ENEMY_BULLET))) bullet->setIsPTDirve(true);
        return false;
    }
    if (pairIs(CATEGORY_PROP, CATEGORY_PICKUP)) {
        pickUp(propOf(shapeOf(CATEGORY_PROP)));
        return false;
    }
    return true;
}

void MainGameLayer::bulletHit(Enemy* enemy, SingleBullet* bullet, const ContactPoint& point) {
    // An enemy in its deformation action takes no damage and the bullet is not used up, so it
    // flies on. A SingleBulletStreak also drops its target. This test stands before the null check
    // on the bullet because dynamic_cast of null simply gives null.
    if (enemy != nullptr && enemy->getDoDeformationAction()) {
        if (auto* missile = dynamic_cast<SingleBulletStreak*>(bullet)) missile->removeTargetEnemy();
        return;
    }
    if (enemy == nullptr || bullet == nullptr) return;
    // A dead enemy gets no hit effect, but the steps below still run, so an ordinary bullet is
    // removed on it as well.
    if (!enemy->getIsDeath()) {
        if (EnemyManager* waves = EnemyManager::peekInstance()) waves->showHitEffect(bullet, point.get());
        const BulletForm form = bullet->getCurForm();
        if (form != BULLET_FORM_NORMAL) enemy->showAttributeDamage(form);
    }
    if (bullet->getIsPenetrate()) {
        // A penetrating bullet is never removed here. It decides for itself, by its answer for
        // this enemy, whether the contact counts as a hit.
        if (bullet->hitTargitByPenetrateBullet(enemy)) enemy->hurt(bullet->getAttack());
        return;
    }
    enemy->hurt(bullet->getAttack());
    // Removal comes last, because the attack value and the effects above are read from the bullet.
    if (planeBullet != nullptr) planeBullet->RemoveBullet(bullet);
}

void MainGameLayer::enterGate(engine::PhysicsShape* gateShape) {
    // Enemies and bullets are slowed to a hundredth, not stopped: a speed of 300 becomes 3. Both
    // can therefore still touch the plane, which is why it is set to GOD below.
    if (EnemyManager* waves = EnemyManager::peekInstance()) waves->setEnemySpeedScaleBuff(kGateFreezeFactor);
    if (BarrageManager::hasCurInstance()) BarrageManager::getCurInstance()->setBulletSpeedScaleBuff(kGateFreezeFactor);
    setPlaneMoveState(false);
    Plane* plane = Plane::getCurInstance();
    if (plane != nullptr) plane->setIsGOD(true);
    stopPlaneFire();
    if (plane != nullptr) plane->showFadeOutEffect(kFadeOutSeconds);
    if (wingsTakePart()) {
        if (WingPlane* wings = WingPlane::getCurInstance()) wings->showFadeOutEffect(kFadeOutSeconds);
    }
    // The two kinds of gate are found at different levels: DreamLaneObj is the parent of the
    // body's node, BraidGate is that node itself. The first match ends the search.
    if (auto* obj = dynamic_cast<DreamLaneObj*>(parentOf(gateShape))) {
        obj->play("hou");
        return;
    }
    if (auto* gate = dynamic_cast<BraidGate*>(nodeOf(gateShape))) {
        // The battle goes on to braidDuobaoGateOpenCallback only when the gate calls back. The
        // lambda holds this layer by plain pointer, so the layer has to outlive the opening.
        gate->gateOpen([this] { braidDuobaoGateOpenCallback(); });
        gate->setLocalZOrder(gate->getLocalZOrder() + kGateZOrderRaise);
        gate->stopMove();
    }
}

void MainGameLayer::pickUp(Prop* prop) {
    UserInfo* user = UserInfo::getInstance();
    // Until this key is set, a pickup brings up the guide, halts steering and asks for the pause
    // mask. The key is only read here, so setting it is not part of this method.
    if (!user->getboolKeyInfo(userkey::kChufaDaoju)) {
        user->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
        if (LayerJiaoXue* guide = LayerJiaoXue::create()) {
            addChild(guide, guide->getLocalZOrder(), LayerJiaoXue::kChufaTag);
            guide->pushChufa(CHUFA_DAOJU);
        }
        setPlaneMoveState(false);
        needShowPauseMask = true;
    }
    // The prop takes effect with or without the guide, so the first pickup is not lost to the
    // lesson.
    if (prop != nullptr) prop->useProp();
}

void MainGameLayer::contactSeparate(engine::PhysicsShape* a, engine::PhysicsShape* b, const ContactPoint& point) {
    if (a == nullptr || b == nullptr) return;
    const int catA = categoryOf(a);
    const int catB = categoryOf(b);
    // Of all pairs only a bullet and the graze ring matter on leaving, in either order.
    if (!((catA == CATEGORY_ENEMY_BULLET && catB == CATEGORY_GRAZE) || (catA == CATEGORY_GRAZE && catB == CATEGORY_ENEMY_BULLET)))
        return;
    SingleBullet* bullet = bulletOf(catA == CATEGORY_ENEMY_BULLET ? a : b);
    // The mark is the only link between entry and exit: contactBegin sets it, and
    // returnEnemyBullet may have cleared it since. Without it no score is paid.
    if (bullet == nullptr || !bullet->getIsPTDirve()) return;
    LevelData::getInstance()->addScorePTDrive(kGrazeScore);
    updateCurScore();
    // The point is taken once, so the spark and the score text appear at the same place.
    const engine::Vec2 where = point.get();
    if (ParticleNoLoop* spark = ParticleNoLoop::create(kGrazeSparkFile)) {
        spark->setPosition(where);
        spark->setScale(kGrazeSparkScale);
        addChild(spark, kGrazeSparkZOrder);
    }
    showScoreEffect(kGrazeScore, where);
}
