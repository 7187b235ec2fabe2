/*
 * Turns a list of steps into running step players and takes their bullets back. checkBarrageVector
 * decides when the next step starts, addNewBranchBarrage makes its player, and barrageFire ticks
 * the players until the whole group has finished and the walk moves on. The players are owned as
 * child nodes, while activePlayers holds bare pointers to them. Bullets are held by reference in
 * liveBullets and leave through removalQueue, so code walking the live list is not disturbed by a
 * deletion.
 */
#include "bullet/Barrage.h"

#include <algorithm>

#include "bullet/BarrageFire.h"
#include "bullet/BarrageManager.h"
#include "bullet/SingleBullet.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Bone.h"

Barrage* Barrage::create() {
    auto* barrage = new Barrage();
    if (!barrage->init()) {
        delete barrage;
        return nullptr;
    }
    barrage->autorelease();
    return barrage;
}

bool Barrage::init() {
    if (!engine::Node::init()) return false;
    liveBullets.clear();
    removalQueue.clear();
    fireBones.clear();
    tickSum = 0.f;
    stepIndex = 0;
    owner = nullptr;
    stepCallback = nullptr;
    oneLoopCallback = nullptr;
    return true;
}

void Barrage::setFirePositionOffset(const std::vector<engine::Bone*>& bones) {
    fireBones.assign(bones.begin(), bones.end());
}

void Barrage::updateBarrage(float dt) {
    // Both conditions are needed: a barrage whose owner is gone stays with the manager until its
    // last bullet has been handed back.
    if (liveBullets.empty() && owner == nullptr) {
        if (BarrageManager* manager = BarrageManager::getCurInstance()) manager->removeBarrage(this);
    }
    if (fireState) {
        tickSum += dt;
        // With an interval of 0.1 and frames of 0.016, the sum is 0.096 after six frames and 0.112
        // after the seventh, which ticks. The extra 0.012 is discarded, not carried over.
        if (tickSum >= UserInfo::getInstance()->barrageInterval) {
            barrageFire();
            tickSum = 0.f;
        }
    }
    // Outside the fire check, so bullets are still handed back while firing is off.
    handBackQueued();
}

// Marks the queued bullets, then drops all marked ones from the live list in a single pass instead
// of searching for each. The local queue's references keep the bullets alive until their marks are
// cleared.
void Barrage::handBackQueue() {
    BarrageManager* manager = BarrageManager::getCurInstance();
    // Swapped out first: handing a bullet back may queue another.
    engine::RefVector<SingleBullet> queue;
    queue.swap(removalQueue);
    for (const auto& bullet : queue) {
        if (manager != nullptr) manager->idleBullet(bullet.get());
        bullet->setHandBackMark(true);
    }
    // One pass over the live list, keeping its order (the hit pass walks it in that order).
    std::erase_if(liveBullets, [](const engine::RefPtr<SingleBullet>& live) { return live->getHandBackMark(); });
    // A pooled bullet can be launched again, and a mark left on it would remove it from the live
    // list at the next hand-back.
    for (const auto& bullet : queue) bullet->setHandBackMark(false);
    queue.clear();
    // Swapped only when nothing new was queued meanwhile; otherwise the new entries would move
    // into the local list and be lost.
    if (removalQueue.empty()) removalQueue.swap(queue);  // keeps the queue's storage
}

void Barrage::barrageFire() {
    if (activePlayers.empty()) return;
    bool allFinished = true;
    // Indexed: a player's tick can launch bullets but never changes this list.
    for (size_t i = 0; i < activePlayers.size(); ++i) {
        BarrageFire* player = activePlayers[i];
        if (!player->getIsFinished()) player->fireBarrage();
        // Asked again because the tick just made may have finished the player. If two players
        // finish on ticks 3 and 5, the first is skipped on ticks 4 and 5, and both are removed on
        // tick 5.
        if (!player->getIsFinished()) allFinished = false;
    }
    if (!allFinished) return;
    dropActivePlayers();
    checkBarrageVector();
}

void Barrage::dropActivePlayers() {
    std::vector<BarrageFire*> players;
    // The list is emptied before any node is removed, so it does not hold pointers to players
    // already released.
    players.swap(activePlayers);
    for (BarrageFire* player : players) player->removeFromParentAndCleanup(true);
}

// Callers check for an empty list first, since with no steps index 0 would already count as past
// the end and run the callback. The index is reset before the callback, which may install a new
// list.
void Barrage::wrapIndex() {
    if (stepIndex < static_cast<int>(steps.size())) return;
    stepIndex = 0;
    if (oneLoopCallback) oneLoopCallback(this);
}

void Barrage::checkBarrageVector() {
    if (steps.empty()) return;
    wrapIndex();
    // The callback may have replaced the list.
    if (steps.empty()) return;
    const barrragePositionAndType step = steps[static_cast<size_t>(stepIndex)];
    if (!step.isWithNext) {
        // The index does not move during the wait. The step is looked up again when the delay
        // ends, so a list replaced in the meantime supplies it.
        runAction(engine::Sequence::create(engine::DelayTime::create(step.delayTime),
                                           engine::CallFunc::create([this] { addNewBranchBarrage(); })));
        return;
    }
    // Advances stepIndex, so the lines below count from the following step: after starting step 0
    // of four, stepIndex is 1, the flag of step 2 is tested and the delay of step 1 is waited.
    addNewBranchBarrage();
    const int count = static_cast<int>(steps.size());
    if (stepIndex + 1 < count && steps[static_cast<size_t>(stepIndex) + 1].isWithNext) {
        runAction(engine::Sequence::create(engine::DelayTime::create(steps[static_cast<size_t>(stepIndex)].delayTime),
                                           engine::CallFunc::create([this] { checkBarrageVector(); })));
    }
}

void Barrage::addNewBranchBarrage() {
    if (steps.empty()) return;
    wrapIndex();
    if (steps.empty()) return;
    std::vector<engine::Bone*> bones;
    bones.reserve(fireBones.size());
    for (const auto& bone : fireBones) bones.push_back(bone.get());
    BarrageFire* player =
        BarrageFire::create(this, owner, steps[static_cast<size_t>(stepIndex)], bones, enemyType);
    if (player != nullptr) {
        player->setFinishCallback(stepCallback);
        addChild(player);
        activePlayers.push_back(player);
    }
    ++stepIndex;
    // A null owner or one that is not an Enemy makes the cast yield null, and the flag is skipped.
    if (auto* enemy = dynamic_cast<Enemy*>(owner)) {
        if (!enemy->getFirstAddEnemyGrounpTag()) enemy->setFirstAddEnemyGrounpTag(true);
    }
}

void Barrage::deleteBullet(SingleBullet* bullet) {
    if (bullet != nullptr) removalQueue.emplace_back(bullet);
}

void Barrage::clearBarrageBullet() {
    if (liveBullets.empty()) return;
    for (const auto& bullet : liveBullets) removalQueue.push_back(bullet);
    handBackQueued();
    liveBullets.clear();
    removalQueue.clear();
}

void Barrage::clearFireObject() {
    owner = nullptr;
    for (const auto& bullet : liveBullets) bullet->onTargetEnemy(nullptr);
}

void Barrage::setBulletSpeedScale(float scale) {
    bulletSpeedScale = scale;
    for (const auto& bullet : liveBullets) bullet->setSpeedBuffPercent(scale);
}

std::vector<SingleBullet*> Barrage::getAllEnemyBullet() const {
    std::vector<SingleBullet*> out;
    appendAllEnemyBullet(out);
    return out;
}

// Grows the list once and writes behind what is there: with 3 entries and 5 live bullets, slots 3
// to 7 are filled. The pointers are bare and hold no reference.
void Barrage::appendAllEnemyBullet(std::vector<SingleBullet*>& out) const {
    if (liveBullets.empty()) return;
    const size_t at = out.size();
    out.resize(at + liveBullets.size());
    std::transform(liveBullets.begin(), liveBullets.end(), out.begin() + static_cast<std::ptrdiff_t>(at),
                   [](const engine::RefPtr<SingleBullet>& bullet) { return bullet.get(); });
}
