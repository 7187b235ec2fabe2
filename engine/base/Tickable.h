// A clock that a scheduler can tick every frame: another scheduler or an action manager.
//
// Ownership: a scheduler that ticks a clock retains it until the clock is unregistered, so a
// clock never goes while an update can still reach it. Nodes that run on a clock (as their
// scheduler or action manager) are its users, and so is every clock it ticks; when the last
// user lets it go (cleanup, destruction, or a node switching clocks), every scheduler that ticks
// it unregisters it. A clock that never had a user keeps ticking until it is unregistered by
// hand. The director's own clocks are kept for good.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler;

class Tickable : public Ref {
public:
    virtual void update(float dt) = 0;

    void addUser() { ++_users; }
    // The last user gone: unregistered from every scheduler that ticks it (unless kept). Inline
    // while others remain: every node made or destroyed lets its two clocks go this way.
    void removeUser() {
        if (_users > 1) {
            --_users;
            return;
        }
        removeLastUser();
    }
    unsigned getUserCount() const { return _users; }
    void setKeptWithoutUsers(bool kept) { _kept = kept; }
    // The schedulers that tick this clock now.
    const std::vector<Scheduler*>& getTickers() const { return _tickers; }

protected:
    Tickable() = default;

private:
    friend class Scheduler;
    void removeLastUser();
    unsigned _users = 0;
    bool _kept = false;
    std::vector<Scheduler*> _tickers;  // not retained: each removes itself when it lets go
};

}  // namespace engine
