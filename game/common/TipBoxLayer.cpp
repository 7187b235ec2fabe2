/*
 * Forwards to TipsLayer::create, leaving its last two arguments empty.
 */
#include "common/TipBoxLayer.h"

#include "scene/TipsLayer.h"

TipsLayer* TipBoxLayer::create(const char* text, std::function<void()> callback) {
    return TipsLayer::create(text ? text : "", std::move(callback), {}, {});
}
