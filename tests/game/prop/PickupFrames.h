// The frames of every pickup and gem look, cached by hand as 40 by 40 frames, for tests that
// build pickups without the shipped sheets.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"

namespace proptest {

constexpr float kFrameSide = 40.f;

// Caches the frames of every pickup and gem look as 40 by 40 frames.
inline void cachePickupFrames() {
    static const std::vector<std::pair<std::string, int>> kPatterns = {
        {"wuqiqianghua", 8}, {"wuqimax", 8}, {"hudun", 8}, {"huojian", 8}, {"shijian", 8},
        {"kuangbao", 8},     {"bisha", 8},   {"huo", 9},   {"bing", 9},    {"dian", 9},
        {"xiao", 6},         {"zhong", 6},   {"da", 6},    {"tongyong_bishakaihuo", 4},
    };
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const auto& [stem, count] : kPatterns)
        for (int i = 1; i <= count; ++i)
            cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, kFrameSide, kFrameSide)),
                                  stem + std::to_string(i) + ".png");
}

}  // namespace proptest
