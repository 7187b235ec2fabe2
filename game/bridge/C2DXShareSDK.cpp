/*
 * Logs each share request and queues its callback until finishShare supplies a result, oldest
 * share first.
 */
#include "bridge/C2DXShareSDK.h"

#include <deque>
#include <string>
#include <utility>

namespace {

struct WaitingShare {
    int platformType = 0;
    C2DXShareSDK::ShareResultEvent callback;
};

struct ShareKit {
    KitCallRecorder calls;
    std::deque<WaitingShare> waiting;
};

ShareKit& kit() {
    static ShareKit instance;
    return instance;
}

}  // namespace

void C2DXShareSDK::showShareView(int platformType, const engine::ValueMap& content,
                                 ShareResultEvent callback) {
    // Only the number of content entries is logged, not the content itself.
    kit().calls.record("showShareView",
                       {std::to_string(platformType), std::to_string(content.size())});
    kit().waiting.push_back(WaitingShare{platformType, std::move(callback)});
}

bool C2DXShareSDK::finishShare(int state) {
    if (kit().waiting.empty()) return false;
    // Taken off the queue before the callback runs, so that callback may start another share or
    // call reset().
    WaitingShare share = std::move(kit().waiting.front());
    kit().waiting.pop_front();
    if (share.callback) share.callback(state, share.platformType, {}, {});
    return true;
}

int C2DXShareSDK::pendingShares() { return static_cast<int>(kit().waiting.size()); }

const KitCallLog& C2DXShareSDK::calls() { return kit().calls.calls(); }

// Callbacks still waiting are dropped without being called.
void C2DXShareSDK::reset() { kit() = ShareKit{}; }
