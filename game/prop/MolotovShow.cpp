/*
 * Throws a burning ball that bounces about the screen until its fire runs out, then lets it drift
 * away. init places the ball, gives it a body and a random launch, and sets two clocks going: a
 * delayed call that clears the body's category, and a repeating tick. The tick, molotovUpdate,
 * keeps the ball from slowing to a halt and removes the whole node once the ball is well off the
 * screen.
 */
#include "prop/MolotovShow.h"

#include "common/BouncyBody.h"

#include <cmath>

#include "bullet/ParticleFireSystems.h"
#include "common/PhysicsCategory.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace {

constexpr const char* kFireballTexture = "particle/huoqiu.png";
constexpr const char* kTickKey = "molotovUpdate";
constexpr int kFireParticles = 200;
// The particles' sizes are made for a 40-point fireball.
constexpr float kParticleBaseWidth = 40.f;
constexpr float kLaunchAngleSpan = 3.14f;
constexpr int kFireContactTest = CATEGORY_ENEMY | CATEGORY_EDGE;

// One axis of the drop point, kept `size` inside the screen: w + 5 from either edge.
float clampAxis(float v, float size, float screen) {
    // With size 40 and a 640 screen, 30 becomes 45 and 610 becomes 595, while 41 to 599 pass
    // unchanged. The far edge is tested last, so it wins on a screen too small for both.
    if (v <= size) v = size + MolotovShow::kPlaceInset;
    if (v >= screen - size) v = screen - size - MolotovShow::kPlaceInset;
    return v;
}

}  // namespace

bool MolotovShow::init(const engine::Vec2& at) {
    if (!engine::Node::init()) return false;
    duration = kDefaultDuration;
    fireball = engine::Sprite::create(kFireballTexture);
    if (fireball == nullptr) return false;
    addChild(fireball);
    const engine::Size size = fireball->getContentSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    fireball->setPosition(clampAxis(at.x, size.width, visible.width), clampAxis(at.y, size.height, visible.height));

    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(size.width / 2.f);
    fireball->setPhysicsBody(body);
    setBitmask(body, CATEGORY_FIRE_AREA, CATEGORY_EDGE, kFireContactTest);
    makeBouncy(body);
    // The angle is measured from straight up towards the right: 0 launches up, about 1.57 to the
    // right and 3.14 almost straight down. The sideways part is therefore not directed left.
    const float a = engine::random01() * kLaunchAngleSpan;
    body->setVelocity({kLaunchSpeed * std::sin(a), kLaunchSpeed * std::cos(a)});

    if (ParticleMolotovShell* fire = ParticleMolotovShell::createWithTotalParticles(kFireParticles)) {
        // A fireball 60 points wide gives 1.5, and all four sizes grow by it so the flames keep
        // their proportion to the ball.
        const float k = size.width / kParticleBaseWidth;
        fire->setStartSize(fire->getStartSize() * k);
        fire->setStartSizeVar(fire->getStartSizeVar() * k);
        fire->setEndSize(fire->getEndSize() * k);
        fire->setEndSizeVar(fire->getEndSizeVar() * k);
        // A child's position counts from the sprite's lower left corner, so half the size is its
        // centre.
        fire->setPosition(size.width / 2.f, size.height / 2.f);
        fireball->addChild(fire);
    }
    // Burnt out: no longer fire, and the edge box lets it go.
    fireball->runAction(engine::Sequence::create(engine::DelayTime::create(duration), engine::CallFunc::create([body] {
                                                     // The lambda holds the body as a plain pointer; the
                                                     // action runs on the fireball that carries the body.
                                                     body->setCategoryBitmask(0);
                                                 })));
    schedule([this](float dt) { molotovUpdate(dt); }, kTickSeconds, kTickKey);
    return true;
}

void MolotovShow::setBitmask(engine::PhysicsBody* body, int category, int collision, int contactTest) {
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contactTest);
}

void MolotovShow::molotovUpdate(float) {
    if (engine::PhysicsBody* body = fireball->getPhysicsBody()) {
        const engine::Vec2 v = body->getVelocity();
        const float speed = v.length();
        // Zero speed is handled apart because the scaling below divides by it. That scaling keeps
        // the direction: a velocity of (3, 4) has speed 5, and times kMinSpeed / 5 its length is
        // exactly kMinSpeed.
        if (speed <= 0.f)
            body->setVelocity({0.f, -kMinSpeed});  // no direction left to keep: straight down
        else if (speed <= kMinSpeed)
            body->setVelocity(v * (kMinSpeed / speed));
    }
    const engine::Vec2 at = fireball->getPosition();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Tested after the speed is restored, so a burnt-out ball keeps moving until it passes the
    // margin. Removal stays the last act, as it may destroy this node.
    if (at.x > visible.width + kOffScreenMargin || at.x < -kOffScreenMargin || at.y > visible.height + kOffScreenMargin ||
        at.y < -kOffScreenMargin)
        removeFromParentAndCleanup(true);
}
