/*
 * Flies a missile that homes in steps, at the player's plane or, when its target is switched, at
 * the boss. A shot waits for a delay, takes a first aim and starts the update, which re-aims at
 * intervals and flies straight in between. The velocity vector links these parts: aiming writes
 * it, and both rotation and movement follow from it.
 */
#include "Braid/DuoBaoBossMissile.h"

#include "Braid/DuoBaoAim.h"
#include "Braid/DuoBaoBoss.h"
#include "Braid/DuoBaoLayer.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/Plane.h"

namespace {
// Preloaded with the battle's pictures; looked up, never loaded here.
constexpr const char* kMissileTexture = "wingPlane/liaoji_1_blt.png";
constexpr engine::Vec2 kOutline[] = {{6.f, 37.5f}, {6.f, -13.5f}, {-6.f, -13.5f}, {-6.f, 37.5f}};
constexpr float kMissileScale = 2.f;
constexpr float kStartRotation = 180.f;
constexpr const char* kUpdateKey = "missileUpdate";
}  // namespace

bool DuoBaoBossMissile::init() {
    if (!engine::Sprite::init()) return false;
    clock.attach(this);
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(kMissileTexture))
        setTexture(texture);
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    body->addShape(engine::PhysicsShapePolygon::create(kOutline, 4));
    body->setDynamic(true);
    setPhysicsBody(body);
    setBitmask(kCategory, kCollision, kContactTest);
    trackTarget = TRACK_PLANE;
    missileSpeed = 100.f;
    // Straight down, in line with the start rotation of 180; this course is kept if no plane is
    // found at launch.
    missileSpeedVec2 = {0.f, -100.f};
    retargetTimer = 0.f;
    timeScale = 1.f;
    setScale(kMissileScale);
    setRotation(kStartRotation);
    setOpacity(0);
    runAction(engine::FadeIn::create(kFadeInSeconds));
    return true;
}

void DuoBaoBossMissile::aimAt(const engine::Vec2& target) {
    // On top of the target there is no direction to take, so velocity and rotation stay as they
    // were.
    if (std::optional<engine::Vec2> direction = duobaoaim::directionTo(getPosition(), target)) {
        missileSpeedVec2 = *direction * missileSpeed;
        adjustRotation();
    }
}

void DuoBaoBossMissile::launch() {
    if (std::optional<engine::Vec2> target = duobaoaim::planePosition()) aimAt(*target);
    schedule([this](float dt) { missileUpdate(dt); }, kUpdateKey);
}

void DuoBaoBossMissile::shoot(float delay) {
    // The wait is an action, so it follows the missile's own clock and is held back when that
    // clock is.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { launch(); })));
}

void DuoBaoBossMissile::missileUpdate(float dt) {
    if (timeScale == 0.f) return;
    retargetTimer += dt;
    if (retargetTimer >= kRetargetSeconds) {
        // Set to zero instead of reduced by the interval, so any overshoot is dropped and one long
        // frame causes a single new aim.
        retargetTimer = 0.f;
        if (trackTarget == TRACK_PLANE) {
            Plane* plane = Plane::getCurInstance();
            // A dead or missing plane is not aimed at; the missile flies on along its last course.
            if (plane != nullptr && !plane->getIsDead()) aimAt(plane->getPlanePosition(true));
        } else if (trackTarget == TRACK_BOSS) {
            // The boss is reached through the parent, so a missile that is not a direct child of
            // the stage layer also keeps its course.
            auto* layer = dynamic_cast<DuoBaoLayer*>(getParent());
            if (layer != nullptr && layer->getBossPtr() != nullptr) aimAt(layer->getBossPtr()->getBossPositon());
        }
    }
    setPosition(getPosition() + missileSpeedVec2 * dt);
}

void DuoBaoBossMissile::adjustRotation() {
    if (std::optional<float> heading = duobaoaim::headingOf(missileSpeedVec2)) setRotation(*heading);
}

void DuoBaoBossMissile::setBitmask(int category, int collision, int contact) {
    engine::PhysicsBody* body = getPhysicsBody();
    ENGINE_ASSERT(body != nullptr, "DuoBaoBossMissile::setBitmask");
    if (body == nullptr) return;
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contact);
}

void DuoBaoBossMissile::setNodeSchedulerTimeScale(float scale) {
    clock.setTimeScale(scale);
    timeScale = scale;
}
