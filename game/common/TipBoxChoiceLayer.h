// The two-button message box: the common dialog with OK and cancel, each running its callback
// and closing. Without a cancel callback it is the one-button box.
#pragma once

#include <functional>

class TipsLayer;

class TipBoxChoiceLayer {
public:
    // `text` may be null (shown as empty). Null when the dialog cannot be built. The caller adds
    // the box to its screen.
    static TipsLayer* create(const char* text, std::function<void()> okCallback,
                             std::function<void()> cancelCallback);
};
