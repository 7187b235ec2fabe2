// Social-sharing kit, as the game calls it. This build shares nothing: the stand-in records
// each share view asked for and keeps its result callback, which a test delivers once with
// the outcome the kit would report (state 1 success).
#pragma once

#include "bridge/KitCall.h"
#include "engine/platform/Value.h"

#include <functional>

class ShareKit {
public:
    // Kit response state, platform type, and two dictionaries of the kit (user info, result).
    using ShareResultEvent =
        std::function<void(int state, int platformType, const engine::ValueMap& userInfo,
                           const engine::ValueMap& shareResult)>;

    static void showShareView(int platformType, const engine::ValueMap& content,
                              ShareResultEvent callback);

    // Test side: runs the oldest waiting share view's callback with the state and drops it;
    // false when no share view is waiting.
    static bool finishShare(int state);
    static int pendingShares();

    static const KitCallLog& calls();
    static void reset();
};
