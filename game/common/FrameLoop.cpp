#include "common/FrameLoop.h"

#include <cstdio>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Repeat.h"

engine::Animation* makeFrameAnimation(const char* pattern, int first, int last, float delay,
                                      bool restoreOriginalFrame) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    char name[96];
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        frames.push_back(cache->getSpriteFrameByName(name));
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    return animation;
}

engine::Action* makeFrameLoop(const char* pattern, int first, int last, float delay, bool restoreOriginalFrame) {
    return engine::RepeatForever::create(
        engine::Animate::create(makeFrameAnimation(pattern, first, last, delay, restoreOriginalFrame)));
}
