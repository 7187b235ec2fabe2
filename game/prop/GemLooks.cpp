/*
 * Fills a slot per kind on first use and answers from it afterwards. A kind outside 0 to kKinds -
 * 1 has no slot and is looked up or built on every call. Once a slot is filled, the name, pattern,
 * range and delay passed in are ignored.
 */
#include "prop/GemLooks.h"

#include "common/FrameLoop.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animation.h"

GemLooks::GemLooks() = default;
GemLooks::~GemLooks() = default;

engine::SpriteFrame* GemLooks::firstFrame(int kind, const char* name) {
    if (kind < 0 || kind >= kKinds) return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    Look& look = looks[kind];
    if (!look.first) look.first = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return look.first.get();
}

engine::Animation* GemLooks::frameLoop(int kind, const char* pattern, int first, int last, float delay) {
    const bool kept = kind >= 0 && kind < kKinds;
    if (kept && looks[kind].loop) return looks[kind].loop.get();
    engine::Animation* animation = makeFrameAnimation(pattern, first, last, delay, false);
    // Frames 1 to 8 must yield 8 to be kept; a shorter animation is still returned to this caller.
    const bool whole = animation->getFrames().size() == static_cast<size_t>(last - first + 1);
    if (kept && whole) looks[kind].loop = animation;
    return animation;
}
