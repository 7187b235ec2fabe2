/*
 * Recycles looping hit sprites through a queue. The frame cycle is started once, in createSprite,
 * and has to survive every trip through getSprite and releaseObj, so sprites are detached without
 * cleanup.
 */
#include "bullet/HurtEffectObj.h"

#include <algorithm>

#include "common/FrameLoop.h"
#include "engine/2d/Sprite.h"

namespace {
constexpr const char* kFirstFrame = "zhanji2_jinjie3_putongshouji1.png";
constexpr const char* kFramePattern = "zhanji2_jinjie3_putongshouji%d.png";
constexpr int kFrameCount = 4;
constexpr float kFrameDelay = 1.f / 15.f;
}  // namespace

HurtEffectObj::HurtEffectObj() {
    // A sprite that cannot be built is skipped, so the list may start shorter or empty.
    for (int i = 0; i < kPrebuiltSprites; ++i)
        if (engine::Sprite* sprite = createSprite()) freeSprites.emplace_back(sprite);
}

HurtEffectObj::~HurtEffectObj() {
    for (const auto& sprite : freeSprites) sprite->stopAllActions();
}

engine::Sprite* HurtEffectObj::getSprite() {
    if (freeSprites.empty()) return createSprite();
    engine::RefPtr<engine::Sprite> sprite = freeSprites.front();
    freeSprites.erase(freeSprites.begin());
    // Kept alive until the caller adds it, as a new sprite is.
    sprite->retain();
    sprite->autorelease();
    return sprite.get();
}

void HurtEffectObj::releaseObj(engine::Sprite* sprite) {
    if (sprite == nullptr) return;
    // A sprite listed twice could be handed out to two enemies at once.
    if (std::find_if(freeSprites.begin(), freeSprites.end(), [&](const auto& s) { return s.get() == sprite; }) ==
        freeSprites.end())
        freeSprites.emplace_back(sprite);
    // Detaching waits until the list holds a reference, since the parent's may be the last one.
    sprite->removeFromParentAndCleanup(false);
}

engine::Sprite* HurtEffectObj::createSprite() {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kFirstFrame);
    if (sprite == nullptr) return nullptr;
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setName(kSpriteName);
    sprite->runAction(makeFrameLoop(kFramePattern, 1, kFrameCount, kFrameDelay, false));
    return sprite;
}
