#include "bullet/BulletSprite.h"

#include "bullet/SingleBullet.h"

BulletSprite* BulletSprite::create(SingleBullet* bullet) {
    auto* sprite = new BulletSprite(bullet);
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

BulletSprite::~BulletSprite() = default;

void BulletSprite::setPosition(const engine::Vec2& position) {
    engine::Sprite::setPosition(position);
    if (bullet != nullptr) bullet->spritePos = position;
}

void BulletSprite::setContentSize(const engine::Size& size) {
    engine::Sprite::setContentSize(size);
    if (bullet != nullptr) bullet->spriteSize = size;
}

void BulletSprite::cleanup() {
    if (bullet != nullptr) bullet->stopSpin();
    engine::Sprite::cleanup();
}
