// The sprite that shows a SingleBullet: an engine sprite that hands every change of its position
// and content size to its bullet, so that the bullet's move, its off-screen test and the enemy
// bullets' hit pass read them from the bullet itself; its clean-up also ends the bullet's spin,
// which stands in for an endless turn action on the sprite.
#pragma once

#include "engine/2d/Sprite.h"

class SingleBullet;

// On a cache line's start: the node's transform fields, which the frame writes, share its first line.
class alignas(64) BulletSprite : public engine::Sprite {
public:
    // A sprite with no texture, bound to `bullet`.
    static BulletSprite* create(SingleBullet* bullet);
    ~BulletSprite() override;

    void setPosition(const engine::Vec2& position) override;
    void setContentSize(const engine::Size& size) override;
    void cleanup() override;
    // The bullet lets go (it is going): the sprite then reports to nobody.
    void forgetBullet() { bullet = nullptr; }

private:
    explicit BulletSprite(SingleBullet* owner) : bullet(owner) {}

    SingleBullet* bullet;
};
