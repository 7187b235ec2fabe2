// The burning fireball: it bounces round the screen at 1000 points a second (never slower than
// 200), burning the enemies it touches, for `Duration` seconds; then its body stops counting as
// fire, it no longer bounces off the edge box and flies out of the screen, and the node removes
// itself once the fireball is more than 100 points outside.
#pragma once

#include "engine/2d/Node.h"

namespace engine {
class PhysicsBody;
class Sprite;
}  // namespace engine

class MolotovShow : public engine::Node {
public:
    static constexpr int kZOrder = 14;
    static constexpr float kDefaultDuration = 5.f;
    static constexpr float kLaunchSpeed = 1000.f;
    static constexpr float kMinSpeed = 200.f;
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kOffScreenMargin = 100.f;
    static constexpr float kPlaceInset = 5.f;

    static MolotovShow* create(const engine::Vec2& at) { return engine::makeAutoreleased<MolotovShow>(at); }
    virtual bool init(const engine::Vec2& at);
    using engine::Node::init;
    virtual float getDuration() const { return duration; }
    virtual void setDuration(float seconds) { duration = seconds; }
    // The tick: keeps the speed up, ends the node off screen.
    void molotovUpdate(float dt);
    static void setBitmask(engine::PhysicsBody* body, int category, int collision, int contactTest);

    engine::Sprite* getFireball() const { return fireball; }

private:
    engine::Sprite* fireball = nullptr;  // a child, carrying the body and the particles
    float duration = kDefaultDuration;
};
