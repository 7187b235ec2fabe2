/*
 * Ties the sprite to its bullet: size changes and clean-up are passed on until forgetBullet clears
 * the pointers.
 */
#include "bullet/BulletSprite.h"

#include "bullet/SingleBullet.h"

BulletSprite* BulletSprite::create(SingleBullet* bullet, engine::Vec2* position, engine::Size* size) {
    auto* sprite = new BulletSprite(bullet, position, size);
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

BulletSprite::~BulletSprite() = default;

void BulletSprite::setContentSize(const engine::Size& size) {
    engine::Sprite::setContentSize(size);
    // Written before the bullet is told, so its copy is already current when refreshSpriteLimits
    // runs.
    if (sizeCopy != nullptr) *sizeCopy = size;
    if (bullet != nullptr) bullet->refreshSpriteLimits();
}

void BulletSprite::cleanup() {
    if (bullet != nullptr) bullet->stopSpin();
    engine::Sprite::cleanup();
}
