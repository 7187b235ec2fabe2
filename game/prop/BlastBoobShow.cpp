/*
 * Plays a staggered column of explosions from one repeating tick. The first tick creates the
 * armatures and starts the first; later ticks start the rest through startBlast, one each.
 * aniEvent ends each explosion on its own, and update polls for that before it tears the node
 * down.
 */
#include "prop/BlastBoobShow.h"

#include "common/PhysicsCategory.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"

namespace {

constexpr const char* kBlastArmature = "daoju_baopodan";
constexpr const char* kMovement = "Animation1";
constexpr const char* kTickKey = "update";
constexpr int kContactTest = CATEGORY_ENEMY | CATEGORY_BALL;

}  // namespace

bool BlastBoobShow::init(const engine::Vec2& at) {
    if (!engine::Node::init()) return false;
    originX = at.x;
    blasts.fill(nullptr);
    blastIndex = 0;
    schedule([this](float dt) { update(dt); }, kTickSeconds, kTickKey);
    return true;
}

// The body is made here, not when the column is built, so an explosion still waiting its turn has
// no contacts. A slot left null still uses up its tick.
void BlastBoobShow::startBlast(int i) {
    engine::Armature* blast = blasts[static_cast<size_t>(i)];
    if (blast == nullptr) return;
    blast->getAnimation()->play(kMovement);
    blast->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            aniEvent(armature, type, movement);
        });
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kBlastRadius);
    body->setCategoryBitmask(CATEGORY_PROP_AREA);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(kContactTest);
    blast->setPhysicsBody(body);
}

void BlastBoobShow::update(float) {
    if (blastIndex <= 0) {
        for (int j = 0; j < kBlastCount; ++j) {
            // Cut to whole points: a draw of 0.5 gives 25, so row 0 would stand at originX + 25, y
            // 80.
            const float sway = static_cast<float>(static_cast<int>(engine::random01() * kMaxSway));
            const float x = j % 2 == 0 ? originX + sway : originX - sway;
            engine::Armature* blast = engine::Armature::create(kBlastArmature);
            if (blast == nullptr) continue;
            blast->setPosition(x, kRowStep * static_cast<float>(j + 1));
            addChild(blast);
            blasts[static_cast<size_t>(j)] = blast;
        }
        startBlast(0);
        blastIndex = 1;
        return;
    }
    if (blastIndex < kBlastCount) startBlast(blastIndex);
    ++blastIndex;
    // The tenth start leaves the index at 10, so the playing check first runs on the eleventh
    // tick.
    if (blastIndex <= kBlastCount) return;
    for (engine::Armature* blast : blasts)
        if (blast != nullptr && blast->getAnimation()->isPlaying()) return;
    unschedule(kTickKey);
    for (engine::Armature*& blast : blasts) {
        if (blast != nullptr) blast->removeFromPhysicsWorld();
        blast = nullptr;
    }
    blastIndex = 0;
    originX = 0.f;
    removeFromParentAndCleanup(true);
}

void BlastBoobShow::aniEvent(engine::Armature* blast, engine::MovementEventType type, const std::string&) {
    if (type != engine::MovementEventType::LOOP_COMPLETE) return;
    // update keeps the node alive while any blast still reports that it is playing.
    blast->getAnimation()->stop();
    blast->removeFromPhysicsWorld();
}
