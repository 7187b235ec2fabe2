// Hit sparks and explosions with their pools, and the effects that act on every live enemy.
#include <algorithm>
#include <cmath>

#include "bullet/ParticleNoLoop.h"
#include "bullet/SingleBullet.h"
#include "bullet/SpriteFrameNoLoop.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"

namespace {

constexpr const char* kHitParticle = "particle/liaoji2_shouji_lizi.plist";
constexpr int kSparkZ = 1;
constexpr int kBombZ = 2;
// No new spark while another plays closer than this, on both axes.
constexpr float kSparkGapX = 15.f;
constexpr float kSparkGapY = 8.f;
// The weapon part whose spark comes with a particle.
constexpr int kParticlePart = BULLET_PART_6;
// A boss takes at most this share of its maximum from one ultimate strike.
constexpr double kBossStrikeShare = 0.25;

bool isSpark(int type) { return type >= SPRITE_FRAME_SPARK_1 && type <= SPRITE_FRAME_SPARK_7; }
bool isBomb(int type) { return type >= SPRITE_FRAME_BOMB_SMALL_1 && type <= SPRITE_FRAME_BOMB_MEDIUM_2; }

// The last pooled effect, restarted in its reuse form (the pool's order does not matter: all are
// alike), or a new one.
SpriteFrameNoLoop* takeEffect(engine::RefVector<SpriteFrameNoLoop>& pool, int type, float delay) {
    if (pool.empty()) return SpriteFrameNoLoop::create(static_cast<SpriteFrameType>(type), false, delay);
    SpriteFrameNoLoop* effect = pool.back().get();
    // Alive until the frame ends, by when its caller has given it a parent.
    effect->retain();
    effect->autorelease();
    pool.pop_back();
    effect->init(static_cast<SpriteFrameType>(type), true, delay);
    return effect;
}

}  // namespace

void EnemyManager::clearEffects() {
    for (auto& pool : sparkPools) pool.clear();
    for (auto& pool : bombPools) pool.clear();
    liveSparks.clear();
}

size_t EnemyManager::getSparkPoolSize(int type) const {
    return isSpark(type) ? sparkPools[static_cast<size_t>(type)].size() : 0;
}

SpriteFrameNoLoop* EnemyManager::getCanUsedHurtParticle(int type) {
    if (!isSpark(type)) return nullptr;
    return takeEffect(sparkPools[static_cast<size_t>(type)], type, 0.f);
}

SpriteFrameNoLoop* EnemyManager::getCanUsedBombParticle(int type, float delay) {
    if (!isBomb(type)) return nullptr;
    return takeEffect(bombPools[static_cast<size_t>(type - SPRITE_FRAME_BOMB_SMALL_1)], type, delay);
}

void EnemyManager::idleHurtParticle(SpriteFrameNoLoop* effect) {
    if (effect == nullptr) return;
    const int type = effect->getFrameType();
    if (isSpark(type)) {
        sparkPools[static_cast<size_t>(type)].emplace_back(effect);
        effect->setVisible(false);
    }
    effect->removeFromParentAndCleanup(true);
}

void EnemyManager::idleBombParticle(SpriteFrameNoLoop* effect) {
    if (effect == nullptr) return;
    const int type = effect->getFrameType();
    if (isBomb(type)) {
        bombPools[static_cast<size_t>(type - SPRITE_FRAME_BOMB_SMALL_1)].emplace_back(effect);
        effect->setVisible(false);
    }
    // Out of the tree, told it leaves the stage, its actions and timers stopped.
    effect->removeFromParentAndCleanup(true);
}

void EnemyManager::showHitEffect(SingleBullet* bullet, const engine::Vec2& point) {
    if (bullet == nullptr || bullet->getCurForm() != BULLET_FORM_NORMAL) return;
    for (const auto& [node, at] : liveSparks)
        if (std::fabs(at.x - point.x) < kSparkGapX && std::fabs(at.y - point.y) < kSparkGapY) return;
    const int part = bullet->getBulletPart();
    if (part < BULLET_PART_1 || part > BULLET_PART_7) return;
    SpriteFrameNoLoop* spark = getCanUsedHurtParticle(part - BULLET_PART_1);
    if (spark == nullptr) return;
    if (part == kParticlePart)
        if (ParticleNoLoop* particle = ParticleNoLoop::create(kHitParticle)) {
            particle->setPosition(point);
            addChild(particle, kSparkZ);
        }
    spark->setPosition(point);
    addChild(spark, kSparkZ);
    spark->setFinishCallback([this](engine::Node* node) { removeHitPos(node); });
    liveSparks.emplace_back(spark, point);
}

void EnemyManager::removeHitPos(engine::Node* node) {
    // Held while its pool entry and the live list change.
    engine::RefPtr<engine::Node> keep(node);
    if (auto* effect = dynamic_cast<SpriteFrameNoLoop*>(node)) idleHurtParticle(effect);
    auto it = std::find_if(liveSparks.begin(), liveSparks.end(), [node](const auto& entry) { return entry.first == node; });
    if (it == liveSparks.end()) return;
    *it = liveSparks.back();
    liveSparks.pop_back();
}

SpriteFrameNoLoop* EnemyManager::showBomb(int type, const engine::Vec2& point, float delay) {
    SpriteFrameNoLoop* bomb = getCanUsedBombParticle(type, delay);
    if (bomb == nullptr) return nullptr;
    bomb->setPosition(point);
    bomb->setFinishCallback([this](engine::Node* node) { removeBomb(node); });
    addChild(bomb, kBombZ);
    return bomb;
}

void EnemyManager::removeBomb(engine::Node* node) {
    engine::RefPtr<engine::Node> keep(node);
    if (auto* effect = dynamic_cast<SpriteFrameNoLoop*>(node)) idleBombParticle(effect);
}

// --- whole-screen effects -----------------------------------------------------------------
// Walked by index over the size at the start: a boss hit here may summon escorts, which join the
// end of the list.

void EnemyManager::slayHurtToAllEnemy() {
    const size_t count = enemyList.size();
    for (size_t i = 0; i < count; ++i) {
        Enemy* enemy = enemyList[i];
        if (!enemy->getInit()) continue;
        int damage = enemy->getHp();
        if (enemy->getEnemyClass() == Enemy::kClassBoss) {
            const double cap = static_cast<double>(enemy->getMaxHp()) * kBossStrikeShare;
            if (static_cast<double>(damage) > cap) damage = static_cast<int>(cap);
        }
        enemy->hurt(static_cast<float>(damage));
    }
}

void EnemyManager::setEnemyScaleBuff(float scale) {
    for (Enemy* enemy : enemyList) enemy->setScale(scale);
}

void EnemyManager::setEnemySpeedScaleBuff(float scale) {
    enemyTimeScale = scale;
    for (Enemy* enemy : enemyList) enemy->setSchedulerTimeScale(scale);
}

void EnemyManager::setAllEnemyFireState(bool on) {
    const size_t count = enemyList.size();
    for (size_t i = 0; i < count; ++i) {
        if (on)
            enemyList[i]->startEnemyBulletFire();
        else
            enemyList[i]->stopEnemyBulletFire();
    }
}

void EnemyManager::setEnemyTransformFinish() {
    EnemyManager* manager = peekInstance();
    if (manager == nullptr) return;
    for (Enemy* enemy : manager->enemyList)
        if (!enemy->getTransformFinish()) enemy->setTransformFinish(true);
}
