/*
 * Forwards to TipsLayer::create with both callbacks and an empty last argument; a null text
 * becomes "" first.
 */
#include "common/TipBoxChoiceLayer.h"

#include "scene/TipsLayer.h"

TipsLayer* TipBoxChoiceLayer::create(const char* text, std::function<void()> okCallback,
                                     std::function<void()> cancelCallback) {
    return TipsLayer::create(text ? text : "", std::move(okCallback), std::move(cancelCallback),
                             {});
}
