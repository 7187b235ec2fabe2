// Objects of one kind handed out and taken back, each keeping its address while in use: a
// taken-back object is handed out again before a new one is made, so a steady stream of users
// (targets, records, lists) allocates nothing once the pool has grown to the most in use at once.
// The pool owns every object it made.
#pragma once

#include <memory>
#include <vector>

namespace engine {

template <class T>
class SparePool {
public:
    // A taken-back object (as its last user left it), else a new value-initialised one.
    T* take() {
        if (_spare.empty()) return make();
        T* object = _spare.back();
        _spare.pop_back();
        return object;
    }
    void giveBack(T* object) { _spare.push_back(object); }

private:
    // Out of line and cold: taking a spare one stays short.
    [[gnu::noinline, gnu::cold]] T* make() { return _all.emplace_back(std::make_unique<T>()).get(); }

    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _spare;
};

}  // namespace engine
