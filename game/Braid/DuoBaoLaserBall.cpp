#include "Braid/DuoBaoLaserBall.h"

#include "common/BouncyBody.h"

#include "Braid/DuoBaoAim.h"
#include "Braid/DuoBaoLayer.h"
#include "common/FrameLoop.h"
#include "common/LayoutLookup.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/Plane.h"

namespace {
constexpr const char* kBallFrame = "huanjing_leishedan1.png";
constexpr const char* kBallFrames = "huanjing_leishedan%d.png";
constexpr float kBallFrameSeconds = 1.f / 60.f;
constexpr float kGrowStep = 0.05f;
constexpr const char* kRefreshKey = "refresh";
constexpr const char* kMoveKey = "moveTimer";
constexpr const char* kQteKey = "checkDisToShowQTETimer";
}  // namespace

bool DuoBaoLaserBall::init() {
    if (!engine::Node::init()) return false;
    growTick = 0;
    ballSprite = layout::frameSprite(kBallFrame);
    addChild(ballSprite);
    schedule([this](float dt) { refresh(dt); }, kGrowInterval, kRefreshKey);
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kRadius);
    makeBouncy(body);
    body->setCategoryBitmask(kCategory);
    body->setCollisionBitmask(kCollision);
    body->setContactTestBitmask(kContactTest);
    setPhysicsBody(body);
    launchVelocity = engine::Vec2::ZERO;
    qteCallback = nullptr;
    setScale(0.f);
    return true;
}

void DuoBaoLaserBall::refresh(float) {
    if (growTick < kGrownTick) setScale(static_cast<float>(growTick) * kGrowStep);
    if (growTick == kGrownTick) {
        if (auto* layer = dynamic_cast<DuoBaoLayer*>(getParent())) {
            layer->bossPluvioseCompleteCallback();
            ballSprite->runAction(makeFrameLoop(kBallFrames, 1, 4, kBallFrameSeconds, true));
        }
    }
    // Counting stops past the grown tick, so the counter cannot wrap however long the ball lives.
    if (growTick <= kGrownTick) ++growTick;
}

void DuoBaoLaserBall::launch() {
    if (std::optional<engine::Vec2> target = duobaoaim::planePosition()) {
        if (std::optional<engine::Vec2> direction = duobaoaim::directionTo(getPosition(), *target))
            launchVelocity = *direction * kLaunchSpeed;
    }
    if (engine::PhysicsBody* body = getPhysicsBody()) body->setVelocity(launchVelocity);
    schedule([this](float dt) { moveTimer(dt); }, kMoveCheckInterval, kMoveKey);
}

void DuoBaoLaserBall::doMove(float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] { launch(); }),
                                       engine::DelayTime::create(kFlySeconds), engine::CallFunc::create([this] {
                                           if (engine::PhysicsBody* body = getPhysicsBody())
                                               body->setCategoryBitmask(0);
                                       })));
}

void DuoBaoLaserBall::moveTimer(float) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 p = getPosition();
    const bool outside = p.x > visible.width + kOffScreenMargin || p.x < -kOffScreenMargin ||
                         p.y > visible.height + kOffScreenMargin || p.y < -kOffScreenMargin;
    if (!outside) return;
    if (auto* layer = dynamic_cast<DuoBaoLayer*>(getParent())) layer->removeLaserBallCallback(this);
}

void DuoBaoLaserBall::checkDisToShowQTE(bool on, std::function<void()> callback) {
    qteCallback = std::move(callback);
    if (on)
        schedule([this](float dt) { checkDisToShowQTETimer(dt); }, kQteKey);
    else
        unschedule(kQteKey);
}

void DuoBaoLaserBall::checkDisToShowQTETimer(float) {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    const float distance = getPosition().distance(plane->getPlanePosition(true));
    if (distance < plane->getPlaneSize().width + kQteMargin && qteCallback) {
        // A copy: the callback may empty the stored one on every ball, this one included.
        std::function<void()> callback = qteCallback;
        callback();
    }
}

void DuoBaoLaserBall::setNodeSchedulerTimeScale(float scale) {
    unschedule(kRefreshKey);
    if (engine::PhysicsBody* body = getPhysicsBody()) body->setVelocity(launchVelocity * scale);
}
