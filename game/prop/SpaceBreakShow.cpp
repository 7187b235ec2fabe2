/*
 * Builds two sprites with sensor-like bodies that fly apart, and runs the battle's zoom, slow
 * motion and white flash from one scheduled tick. init() sets up the halves and the schedule;
 * createLayer() derives zoom, speed and opacity from tickCount alone, so they follow the number of
 * ticks and not the measured time. The halves' positions, moved by the physics, decide together
 * with the tick count when it ends.
 */
#include "prop/SpaceBreakShow.h"

#include <algorithm>
#include <cmath>

#include "common/PhysicsCategory.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr const char* kTearTexture = "props/daoju_kongjiansilie/daoju_kongjiansilie.png";
constexpr const char* kTickKey = "createLayer";
constexpr float kStretchY = 4.f;
constexpr int kContactTest = CATEGORY_ENEMY | CATEGORY_BALL;
constexpr float kDegToRad = 3.14159265f / 180.f;

engine::Sprite* makeHalf(const engine::Vec2& at, int angle) {
    engine::Sprite* half = engine::Sprite::create(kTearTexture);
    if (half == nullptr) return nullptr;
    half->setScaleY(kStretchY);
    half->setRotation(static_cast<float>(angle));
    half->setPosition(at);
    return half;
}

}  // namespace

bool SpaceBreakShow::init(const engine::Vec2& at) {
    if (!engine::Node::init()) return false;
    tearAngle = static_cast<int>(engine::random01() * 360.f);
    halfA = makeHalf(at, tearAngle);
    halfB = makeHalf(at, tearAngle);
    if (halfA == nullptr || halfB == nullptr) return false;
    const engine::Size content = halfA->getContentSize();
    // The content size leaves out the sprite's scale, so the stretch is applied here: a 200 by 50
    // texture gives a 200 by 200 box.
    const engine::Size box{content.width, content.height * kStretchY};
    // Sprite rotation runs clockwise and the sine and cosine angle counterclockwise, hence the
    // subtraction. It keeps the flight along the texture's width: at tearAngle 0 halfA moves at
    // (-300, 0) and halfB at (300, 0).
    const float theta = static_cast<float>(180 - tearAngle) * kDegToRad;
    const engine::Vec2 velocity{kHalfSpeed * std::cos(theta), kHalfSpeed * std::sin(theta)};
    for (engine::Sprite* half : {halfA, halfB}) {
        engine::PhysicsBody* body = engine::PhysicsBody::createBox(box);
        body->setCategoryBitmask(CATEGORY_PROP_AREA);
        // Collides with nothing, so the halves pass through what they touch and only report
        // contacts.
        body->setCollisionBitmask(0);
        body->setContactTestBitmask(kContactTest);
        body->setVelocity(half == halfA ? velocity : -velocity);
        half->setPhysicsBody(body);
    }
    addChild(halfA);
    addChild(halfB);
    flashLayer = nullptr;
    tickCount = 0;
    schedule([this](float dt) { createLayer(dt); }, kTickSeconds, kTickKey);
    return true;
}

void SpaceBreakShow::createLayer(float) {
    const int n = tickCount;
    MainGameLayer* battle = dynamic_cast<MainGameLayer*>(getParent());
    if (battle != nullptr) {
        if (n <= kLastZoomInTick) {
            battle->showScare(1.f + 0.05f * static_cast<float>(n));
        } else {
            const float zoom = std::max(1.45f - kZoomOutStep * static_cast<float>(n), 1.f);
            // Before the limits apply, zoom and speed add up to 2: tick 40 gives about 1.216 and
            // 0.784. Past tick 77 both are held at 1.
            const float speed = std::min(2.f - (1.45f - kZoomOutStep * static_cast<float>(n)), 1.f);
            battle->showScare(zoom);
            battle->setSpeed(speed);
        }
    }
    if (flashLayer == nullptr) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        flashLayer = engine::LayerColor::create({255, 255, 255, 255}, visible.width, visible.height);
        flashLayer->setAnchorPoint(engine::Vec2::ZERO);
        addChild(flashLayer);
        flashLayer->setOpacity(kFlashOpacity);
    }
    // The limit at 0 matters because a negative value would wrap in the unsigned cast. Tick 10
    // gives 20, and tick 17 would give -1.
    flashLayer->setOpacity(static_cast<uint8_t>(std::max(kFlashOpacity - kFadePerTick * n, 0)));

    // Counts from 255, not from the flash's 50, so it first holds at tick 86 (255 - 258), long
    // after the flash has vanished. Parting at 600 points a second, the halves need about 2.7 s
    // for 1600 points, so the distance normally decides.
    const bool faded = 255 - kFadePerTick * n < 0;
    if (faded && halfA->getPosition().distance(halfB->getPosition()) > kEndDistance) {
        unschedule(kTickKey);
        if (battle != nullptr) {
            battle->showScare(1.f);
            battle->slowTimer(1.f);
        }
        halfA->removeFromPhysicsWorld();
        halfB->removeFromPhysicsWorld();
        // May destroy this node, so the return keeps tickCount from being touched afterwards.
        removeFromParentAndCleanup(true);
        return;
    }
    ++tickCount;
}
