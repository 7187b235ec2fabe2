/*
 * Builds a bouncy board with an edge-box body and a fixed life, and plays its rebound frames on
 * request.
 */
#include "Braid/DuoBaoBoard.h"

#include "common/BouncyBody.h"

#include "common/FrameLoop.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animate.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace {
constexpr const char* kBoardFrame = "huanjing_tanxingdangban1.png";
constexpr const char* kBoardFrames = "huanjing_tanxingdangban%d.png";
constexpr float kReboundFrameSeconds = 0.075f;
constexpr float kBorderWidth = 1.f;
}  // namespace

bool DuoBaoBoard::init() {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kBoardFrame);
    // A frame missing from the cache does not fail the board: it becomes a plain sprite, and the
    // edge box takes whatever content size that has.
    if (!(frame != nullptr ? initWithSpriteFrame(frame) : engine::Sprite::init())) return false;
    engine::PhysicsBody* body =
        engine::PhysicsBody::createEdgeBox(getContentSize(), engine::kPhysicsBodyMaterialDefault, kBorderWidth);
    makeBouncy(body);
    // Category and collision mask mirror the lightning ball's, 2048 against 1024, so a change on
    // one side alone breaks the match that makes them collide.
    body->setCategoryBitmask(kCategory);
    body->setCollisionBitmask(kCollision);
    body->setContactTestBitmask(kContactTest);
    setPhysicsBody(body);
    scheduleOnce([this](float dt) { boardUpdate(dt); }, kLifeSeconds, "boardUpdate");
    return true;
}

void DuoBaoBoard::boardUpdate(float) { removeFromParentAndCleanup(true); }

void DuoBaoBoard::showReboundAction() {
    runAction(engine::Animate::create(makeFrameAnimation(kBoardFrames, 1, 4, kReboundFrameSeconds, true)));
}
