// The one-button message box most screens show: the common dialog with the message, an OK
// button standing alone (running the callback, then closing) and the close button.
#pragma once

#include <functional>

class TipsLayer;

class TipBoxLayer {
public:
    // `text` may be null (shown as empty) and `callback` empty (OK only closes). Null when the
    // dialog cannot be built. The caller adds the box to its screen.
    static TipsLayer* create(const char* text, std::function<void()> callback);
};
