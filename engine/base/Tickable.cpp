#include "engine/base/Tickable.h"

#include "engine/base/Scheduler.h"

namespace engine {

void Tickable::removeLastUser() {
    if (_users == 0) return;
    _users = 0;
    if (_kept || _tickers.empty()) return;
    RefPtr<Tickable> self(this);
    // Each scheduler takes itself off the list as it lets go.
    while (!_tickers.empty()) _tickers.back()->unscheduleUpdate(this);
}

}  // namespace engine
