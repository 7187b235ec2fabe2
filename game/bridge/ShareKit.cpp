/*
 * Keeps a call log and a first-in, first-out queue of result callbacks in one shared state built
 * on first use, which showShareView fills, finishShare empties from the front and reset replaces
 * whole.
 */
#include "bridge/ShareKit.h"

#include <deque>
#include <string>
#include <utility>

namespace {

struct WaitingShare {
    int platformType = 0;
    ShareKit::ShareResultEvent callback;
};

struct KitState {
    KitCallRecorder calls;
    std::deque<WaitingShare> waiting;
};

KitState& kit() {
    static KitState instance;
    return instance;
}

}  // namespace

void ShareKit::showShareView(int platformType, const engine::ValueMap& content,
                                 ShareResultEvent callback) {
    kit().calls.record("showShareView",
                       {std::to_string(platformType), std::to_string(content.size())});
    kit().waiting.push_back(WaitingShare{platformType, std::move(callback)});
}

bool ShareKit::finishShare(int state) {
    if (kit().waiting.empty()) return false;
    WaitingShare share = std::move(kit().waiting.front());
    // Removed before the callback runs, so a callback that opens another share view or calls
    // finishShare again finds a queue without this entry.
    kit().waiting.pop_front();
    if (share.callback) share.callback(state, share.platformType, {}, {});
    return true;
}

int ShareKit::pendingShares() { return static_cast<int>(kit().waiting.size()); }

const KitCallLog& ShareKit::calls() { return kit().calls.calls(); }

void ShareKit::reset() { kit() = KitState{}; }
