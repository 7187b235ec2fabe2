#include "bullet/BarrageManager.h"

#include <algorithm>

#include "bullet/Barrage.h"
#include "bullet/GrazeSpark.h"
#include "bullet/SingleBullet.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace {

// The laser types and 61 are not pre-built.
bool isStockType(int type) { return (type >= 31 && type <= 38) || (type >= 47 && type <= 60) || type >= 62; }
bool isServedType(int type) {
    return type >= BarrageManager::kFirstEnemyType && type <= BarrageManager::kLastEnemyType && type != 61;
}
// A bullet handed back this far inside the screen edges leaves a disappear effect.
constexpr float kDisapearMargin = 10.f;
constexpr int kDisapearZ = 3;
constexpr const char* kGrazeSpark = "particle/zidancapeng_huohua.plist";

}  // namespace

BarrageManager* BarrageManager::create() {
    auto* manager = new BarrageManager();
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

BarrageManager::BarrageManager() {
    // Forty passes, each one bullet of every pre-built type in ascending order. A bullet that
    // cannot be made leaves its list as it was.
    for (int pass = 0; pass < kStockPerType; ++pass) {
        for (int type = kFirstEnemyType; type <= kLastEnemyType; ++type) {
            if (!isStockType(type)) continue;
            SingleBullet* bullet = SingleBullet::create(type, 0.f, false, SingleBullet::TEXTURE_SPRITE);
            if (bullet == nullptr) continue;
            bullet->doInit();
            bullet->idleTheBullet();
            // At rest with nothing running: the endless effects its set-up started (and its
            // update) would otherwise keep it alive.
            bullet->cleanup();
            bullet->setIsPooled(true);
            bulletPools[static_cast<size_t>(type - kFirstEnemyType)].push_back(bullet);
        }
    }
}

BarrageManager::~BarrageManager() {
    if (s_barrage == this) s_barrage = nullptr;
    // Sparks still on the screen (or held elsewhere) outlive the manager: they go nowhere.
    for (engine::Node* child : getChildren())
        if (auto* spark = dynamic_cast<GrazeSpark*>(child)) spark->forgetHome();
    sparkPool.forEach([](GrazeSpark* spark) { spark->forgetHome(); });
}

bool BarrageManager::init() {
    if (!engine::Node::init()) return false;
    barrages.clear();
    barrageList.clear();
    removeBarrages.clear();
    bulletSpeedScaleBuff = 1.f;
    scheduleUpdate();
    return true;
}

BarrageManager* BarrageManager::getCurInstance() {
    ENGINE_ASSERT(s_barrage != nullptr, "no enemy-bullet manager");
    return s_barrage;
}

Barrage* BarrageManager::getNewBarrage() {
    Barrage* barrage = Barrage::create();
    if (barrage == nullptr) return nullptr;
    addChild(barrage);
    barrages.emplace_back(barrage);
    barrageList.push_back(barrage);
    return barrage;
}

void BarrageManager::removeBarrage(Barrage* barrage) {
    if (barrage != nullptr) removeBarrages.emplace_back(barrage);
}

SingleBullet* BarrageManager::getCanUsedBulletByType(int type, float delay) {
    if (!isServedType(type)) {
        ENGINE_ASSERT(false, "no enemy bullet pool for this type");
        return nullptr;
    }
    BulletFifo<SingleBullet>& free = bulletPools[static_cast<size_t>(type - kFirstEnemyType)];
    if (free.empty()) return SingleBullet::create(type, delay, false, SingleBullet::TEXTURE_SPRITE);
    // Kept alive until the caller adds it, as a new bullet is.
    SingleBullet* bullet = free.takeFront();
    bullet->init(type, delay, true, SingleBullet::TEXTURE_SPRITE);
    bullet->setIsPooled(false);
    return bullet;
}

void BarrageManager::idleBullet(SingleBullet* bullet) {
    if (bullet == nullptr || bullet->getIsPooled()) return;
    // A bullet that parked itself (lasers at their end) carries type 0 but still belongs to the
    // free list of the type it was launched as.
    const bool wasLive = bullet->getBulletType() != SingleBullet::kParkedType;
    const int type = wasLive ? bullet->getBulletType() : bullet->getLaunchType();
    if (type < kFirstEnemyType || type > kLastEnemyType) {
        if (wasLive) removeChild(bullet, true);
        return;
    }
    bulletPools[static_cast<size_t>(type - kFirstEnemyType)].push_back(bullet);
    if (wasLive) {
        const engine::Vec2 pos = bullet->getBulletPosition();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        if (pos.x > kDisapearMargin && pos.x < visible.width - kDisapearMargin && pos.y > kDisapearMargin &&
            pos.y < visible.height - kDisapearMargin) {
            if (SpriteFrameNoLoop* effect = getCanUsedDisapear(SPRITE_FRAME_DISAPEAR)) {
                effect->setPosition(pos);
                addChild(effect, kDisapearZ);
            }
        }
    }
    bullet->idleTheBullet();
    bullet->setIsPooled(true);
    bullet->removeFromParentAndCleanup(true);
}

SpriteFrameNoLoop* BarrageManager::getCanUsedDisapear(SpriteFrameType type) {
    if (type != SPRITE_FRAME_DISAPEAR) return nullptr;
    if (disapearPool.empty()) return SpriteFrameNoLoop::create(SPRITE_FRAME_DISAPEAR, false, 0.f);
    SpriteFrameNoLoop* effect = disapearPool.takeFront();
    effect->init(SPRITE_FRAME_DISAPEAR, true, 0.f);
    return effect;
}

void BarrageManager::idleDisapear(SpriteFrameNoLoop* effect) {
    if (effect == nullptr) return;
    if (effect->getFrameType() != SPRITE_FRAME_DISAPEAR) {
        effect->removeFromParentAndCleanup(true);
        return;
    }
    disapearPool.push_back(effect);
    effect->setVisible(false);
    effect->removeFromParentAndCleanup(true);
}

GrazeSpark* BarrageManager::getGrazeSpark() {
    while (!sparkPool.empty()) {
        GrazeSpark* spark = sparkPool.takeFront();
        // One cleaned up with its parent (and still on it) stays there.
        if (spark->getParent() != nullptr) continue;
        spark->restart();
        return spark;
    }
    return GrazeSpark::create(kGrazeSpark, this);
}

void BarrageManager::idleGrazeSpark(GrazeSpark* spark) {
    if (spark == nullptr) return;
    bool pooled = false;
    sparkPool.forEach([&](GrazeSpark* held) { pooled = pooled || held == spark; });
    if (!pooled) sparkPool.push_back(spark);
}

void BarrageManager::clearAllBullet() {
    for (size_t i = 0; i < barrages.size(); ++i) barrages[i]->clearBarrageBullet();
}

std::vector<SingleBullet*> BarrageManager::getAllEnemyBullet() const {
    std::vector<SingleBullet*> out;
    for (const auto& barrage : barrages) barrage->appendAllEnemyBullet(out);
    return out;
}

void BarrageManager::setBulletSpeedScaleBuff(float factor) {
    bulletSpeedScaleBuff = factor;
    for (const auto& barrage : barrages) barrage->setBulletSpeedScale(factor);
}

size_t BarrageManager::getFreeCount(int type) const {
    if (type < kFirstEnemyType || type > kLastEnemyType) return 0;
    return bulletPools[static_cast<size_t>(type - kFirstEnemyType)].size();
}

void BarrageManager::update(float dt) {
    // Indexed: a barrage's step may ask for a new barrage.
    for (size_t i = 0; i < barrages.size(); ++i) barrages[i]->updateBarrage(dt);
    if (collisionDetection()) return;
    if (removeBarrages.empty()) return;
    engine::RefVector<Barrage> leaving;
    leaving.swap(removeBarrages);
    for (const auto& barrage : leaving) {
        barrage->clearBarrageBullet();
        auto it = std::find_if(barrages.begin(), barrages.end(),
                               [&](const engine::RefPtr<Barrage>& live) { return live.get() == barrage.get(); });
        if (it != barrages.end()) {
            barrages.erase(it);
            barrageList.erase(std::find(barrageList.begin(), barrageList.end(), barrage.get()));
        }
        removeChild(barrage.get(), true);
    }
    leaving.clear();
    if (removeBarrages.empty()) removeBarrages.swap(leaving);
}
