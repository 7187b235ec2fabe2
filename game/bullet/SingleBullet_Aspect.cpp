/*
 * Sets up a missile whose picture turns to face the way the node travels. doInit gives the one
 * matching type its texture and body, calls runPerActions and schedules aspectUpdate, which takes
 * each step as the difference between prePos and curPos. aspectUpdate only reads the position; it
 * never moves the missile.
 */
#include "bullet/SingleBullet_Aspect.h"

#include "engine/2d/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace {

constexpr const char* kMissileTexture = "wingPlane/liaoji_1_blt.png";
constexpr engine::Vec2 kHull[] = {{4.5f, 45.5f}, {4.5f, -9.5f}, {-4.5f, -9.5f}, {-4.5f, 43.5f}, {-0.5f, 56.5f}};
constexpr engine::Vec2 kTail[] = {{-4.5f, -9.5f}, {4.5f, -9.5f}, {0.5f, -22.5f}};
// The treasure stage's counter bullets take the shield bit; they touch enemies and the boss
// shield.
constexpr int kCategory = 256;
constexpr int kContact = 130;
constexpr float kScale = 2.f;
constexpr const char* kAspectKey = "SingleBullet_Aspect::aspectUpdate";

}  // namespace

SingleBullet_Aspect* SingleBullet_Aspect::create(int type, float delay) {
    auto* missile = new SingleBullet_Aspect();
    if (!missile->init(type, delay, false, TEXTURE_SPRITE)) {
        delete missile;
        return nullptr;
    }
    missile->autorelease();
    return missile;
}

void SingleBullet_Aspect::doInit() {
    if (BulletType == kFacingMissileType && sprite != nullptr) {
        sprite->setTexture(kMissileTexture);
        engine::PhysicsBody* body = engine::PhysicsBody::create();
        body->addShape(engine::PhysicsShapePolygon::create(kHull, 5, engine::kPhysicsShapeMaterialDefault), true);
        // The tail shares the hull's lower edge at y -9.5, so the two shapes join without a gap.
        body->addShape(engine::PhysicsShapePolygon::create(kTail, 3, engine::kPhysicsShapeMaterialDefault), true);
        sprite->setPhysicsBody(body);
        setBitmask(body, kCategory, 0, kContact);
        sprite->setScale(kScale);
    }
    if (engine::Node* shown = shownNode()) shown->setVisible(true);
    runPerActions();
    schedule([this](float dt) { aspectUpdate(dt); }, kAspectKey);
    // Both start where the missile is now, so the first step is measured from its real starting
    // point.
    prePos = curPos = getBulletPosition();
}

void SingleBullet_Aspect::aspectUpdate(float) {
    curPos = getBulletPosition();
    if (curPos == prePos || sprite == nullptr) return;
    sprite->setRotation(headingOf(curPos - prePos));
    prePos = curPos;
}
