// The sprite that shows a SingleBullet: an engine sprite that hands every change of its position
// and content size to its bullet, so that the bullet's move, its off-screen test and the enemy
// bullets' hit pass read them from the bullet itself; its clean-up also ends the bullet's spin,
// which stands in for an endless turn action on the sprite.
#pragma once

#include "bullet/BulletArena.h"
#include "engine/2d/Sprite.h"

class SingleBullet;

// On a cache line's start: the node's transform fields, which the frame writes, share its first line.
class alignas(64) BulletSprite final : public engine::Sprite {
public:
    // A sprite with no texture, bound to `bullet`, which keeps its copies of the position and the
    // content size in `position` and `size`.
    static BulletSprite* create(SingleBullet* bullet, engine::Vec2* position, engine::Size* size);
    ~BulletSprite() override;
    // In the bullet arena, beside the bullets (see BulletArena.h).
    static void* operator new(std::size_t size, std::align_val_t align) { return bulletarena::allocate(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        bulletarena::release(p, size, align);
    }

    void setPosition(const engine::Vec2& position) override {
        engine::Node::setPosition(position);
        if (positionCopy != nullptr) *positionCopy = position;
    }
    // The bullet's own move, which keeps its copy itself.
    void placeAt(const engine::Vec2& position) { engine::Node::setPosition(position); }
    void setContentSize(const engine::Size& size) override;
    // Where the sprite keeps its body pointer, which a move reads (for fetching ahead).
    const void* bodyField() const { return &_physicsBody; }
    void cleanup() override;
    // The bullet lets go (it is going): the sprite then reports to nobody.
    void forgetBullet() {
        bullet = nullptr;
        positionCopy = nullptr;
        sizeCopy = nullptr;
    }

private:
    BulletSprite(SingleBullet* owner, engine::Vec2* position, engine::Size* size)
        : bullet(owner), positionCopy(position), sizeCopy(size) {}

    SingleBullet* bullet;
    engine::Vec2* positionCopy;
    engine::Size* sizeCopy;
};
