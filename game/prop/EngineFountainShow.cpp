/*
 * Launches a ring of spinning rays from one point and leaves their flight to the physics bodies.
 * init gives each ray its velocity once; refresh then only reads the positions the bodies have
 * reached, to decide when the node can go.
 */
#include "prop/EngineFountainShow.h"

#include <cmath>

#include "common/PhysicsCategory.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"

namespace {

constexpr const char* kRayTexture = "props/daoju_nengliangpenquan/daoju_nengliangpenquan1.png";
constexpr const char* kCoreTexture = "props/daoju_nengliangpenquan/daoju_nengliangpenquan2.png";
constexpr const char* kTickKey = "refresh";
constexpr int kContactTest = CATEGORY_ENEMY | CATEGORY_ENEMY_BULLET | CATEGORY_BALL;
constexpr float kCoreScaleDivisor = 55.f;
constexpr float kQuarterPi = 3.14159265f / 4.f;

}  // namespace

bool EngineFountainShow::init(const engine::Vec2& at) {
    if (!engine::Node::init()) return false;
    core = engine::Sprite::create(kCoreTexture);
    if (core == nullptr) return false;
    core->setPosition(at);
    core->setAnchorPoint({0.5f, 0.5f});
    for (int i = 0; i < kRayCount; ++i) {
        engine::Sprite* ray = engine::Sprite::create(kRayTexture);
        // One missing ray fails the whole build before the tick is scheduled, so refresh can use
        // core and every ray without null checks.
        if (ray == nullptr) return false;
        ray->setScale(kRayScale);
        ray->setAnchorPoint({0.5f, 0.5f});
        ray->setPosition(at);
        engine::PhysicsBody* body = engine::PhysicsBody::createBox(ray->getContentSize());
        body->setCategoryBitmask(CATEGORY_PROP_AREA);
        // Contacts are reported but nothing is pushed, so the rays keep their course.
        body->setCollisionBitmask(0);
        body->setContactTestBitmask(kContactTest);
        // Ray 0 flies right and each next one is turned 45 degrees: ray 1 gets about (283, 283),
        // ray 2 (0, 400).
        const float a = kQuarterPi * static_cast<float>(i);
        body->setVelocity({kRaySpeed * std::cos(a), kRaySpeed * std::sin(a)});
        body->setAngularVelocity(kRaySpin);
        ray->setPhysicsBody(body);
        addChild(ray);
        rays[static_cast<size_t>(i)] = ray;
    }
    schedule([this](float dt) { refresh(dt); }, kTickSeconds, kTickKey);
    addChild(core);
    return true;
}

void EngineFountainShow::refresh(float) {
    core->setVisible(false);
    core->setScale(rays[0]->getPosition().distance(core->getPosition()) / kCoreScaleDivisor);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre{visible.width / 2.f, visible.height / 2.f};
    // Half the screen's diagonal, so the circle passes through the corners: a 640 x 960 screen
    // gives about 577. A ray exactly on it counts as outside.
    const float radius = std::sqrt(centre.x * centre.x + centre.y * centre.y);
    for (engine::Sprite* ray : rays)
        if (ray->getPosition().distance(centre) < radius) return;
    unschedule(kTickKey);
    for (engine::Sprite* ray : rays) ray->removeFromPhysicsWorld();
    removeFromParentAndCleanup(true);
}
