/*
 * Chooses the sprite, speed and optional scale and anchor of a beam's cover from a table indexed
 * by kind. The constructor runs init(), which swaps any sprite held before for a new one, and the
 * destructor gives the last one back.
 */
#include "plane/BulletCover.h"

#include <iterator>

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

namespace {

struct CoverLook {
    const char* frame;
    int speed;
    float scaleX;  // 0 keeps the sprite's scale
    bool bottomAnchor;
};

constexpr CoverLook kCoverLooks[] = {
    /* 0 */ {"bullet_plane2_0_cover.png", 40, 0.f, false},
    /* 1 */ {"bullet_plane2_1_cover.png", 40, 0.f, false},
    /* 2 */ {"bullet_plane2_2_cover.png", 40, 0.f, false},
    /* 3 */ {"bullet_plane2_3_cover1.png", 80, 0.f, false},
    /* 4 */ {"bullet_plane2_4.png", 80, 0.f, false},
    /* 5 */ {"bullet_plane2_7.png", 160, 0.85f, true},
    /* 6 */ {"huoyanjiguang3.png", 80, 0.f, false},
};

}  // namespace

BulletCover::BulletCover(int coverKind, int coverMode) : kind(coverKind), mode(coverMode) { init(); }

BulletCover::~BulletCover() {
    if (sprite != nullptr) sprite->release();
}

void BulletCover::init() {
    const bool known = kind >= 0 && kind < static_cast<int>(std::size(kCoverLooks));
    ENGINE_ASSERT(known, "BulletCover: unknown cover kind");
    // The table has seven rows, so kind 7 or -1 takes row 0 instead of reading outside it.
    const CoverLook& look = kCoverLooks[known ? kind : 0];
    if (sprite != nullptr) sprite->release();
    sprite = engine::Sprite::createWithSpriteFrameName(look.frame);
    // A missing frame leaves an empty sprite, so the beam still has a cover to move.
    if (sprite == nullptr) sprite = engine::Sprite::create();
    // Balances the release() in the destructor and in a repeated init(); the created sprite is
    // autoreleased and would otherwise go away.
    sprite->retain();
    speed = look.speed;
    if (look.scaleX > 0.f) sprite->setScaleX(look.scaleX);
    if (look.bottomAnchor) sprite->setAnchorPoint({0.5f, 0.f});
}
