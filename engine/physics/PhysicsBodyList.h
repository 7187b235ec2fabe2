// A list of bodies that the physics world visits later (the ones to sync, to take a follow
// velocity from, to hand back to their nodes): a body is on it at most once, joins and leaves
// in constant time, and is visited in the order it joined. Each list keeps a body's place in a
// field of the body's own (its slot), so that leaving (a body leaving the world) needs no search.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsBody.h"

namespace engine {

class PhysicsBodyList {
public:
    using Slot = uint32_t PhysicsBody::*;
    static constexpr uint32_t kNone = PhysicsBody::kNoSlot;

    explicit PhysicsBodyList(Slot slot) : _slot(slot) {}
    PhysicsBodyList(const PhysicsBodyList&) = delete;
    PhysicsBodyList& operator=(const PhysicsBodyList&) = delete;

    bool contains(const PhysicsBody* body) const { return body->*_slot != kNone; }
    // No body joined since the list was last emptied (holes left by removals count as bodies).
    bool empty() const { return _size == 0; }
    void add(PhysicsBody* body) {
        if (body->*_slot == kNone) addAbsent(body);
    }
    // A body known not to be on the list joins it without its slot being read. In line: a moved
    // bullet's body joins every frame, from the node's move.
    [[gnu::always_inline]] void addAbsent(PhysicsBody* body) {
        assert(body->*_slot == kNone);
        const size_t size = _size;
        body->*_slot = static_cast<uint32_t>(size);
        // The list grows out of line: the usual join (a moved bullet, every frame) is two stores.
        if (size == _room) [[unlikely]] {
            addGrowing(body);
            return;
        }
        _bodies[size] = body;
        _size = size + 1;
    }
    // Leaves a hole, closed when the list is next emptied or filtered.
    void remove(PhysicsBody* body) {
        uint32_t& slot = body->*_slot;
        if (slot == kNone) return;
        _bodies[slot] = nullptr;
        slot = kNone;
    }

    // Takes every body off, handing each to `fn` in the order they joined. A body that `fn`
    // (or anything it calls) adds is visited in the same pass; one it removes is not.
    template <class Fn>
    void drain(Fn fn) {
        drainAhead<0, 0>([](const PhysicsBody*, auto) {}, fn);
    }
    // drain, first showing `fetch` each body in `Stages` stages, `Step` bodies apart: stage s
    // (from 0, handed as a std::integral_constant) sees the body (Stages - s) * Step places before
    // `fn` is handed it, so that each stage can fetch what the next one, and then `fn`, will read.
    template <size_t Step, size_t Stages, class Fetch, class Fn>
    void drainAhead(Fetch fetch, Fn fn) {
        static_assert(Stages * Step <= kFetchSlack, "a stage would look past the storage");
        const Slot slot = _slot;  // read once: `fn` could otherwise be taken to change it
        for (size_t i = 0; i < _size; ++i) {
            fetchStages<Step, Stages>(fetch, i, std::make_index_sequence<Stages>{});
            PhysicsBody* body = _bodies[i];
            if (!body) continue;
            _bodies[i] = nullptr;
            body->*slot = kNone;
            fn(body);
        }
        _size = 0;
    }
    // Visits every body in the order they joined and keeps those for which `keep` is true (in
    // the same order). `keep` must not add or remove bodies.
    template <class Keep>
    void filter(Keep keep) {
        size_t kept = 0;
        for (size_t i = 0; i < _size; ++i) {
            PhysicsBody* body = _bodies[i];
            if (!body) continue;
            if (keep(body)) {
                body->*_slot = static_cast<uint32_t>(kept);
                _bodies[kept++] = body;
            } else {
                body->*_slot = kNone;
            }
        }
        std::fill(_bodies + kept, _bodies + _size, nullptr);  // the places past the list stay empty
        _size = kept;
    }

    // Closes the holes and puts the bodies in the order `less` gives.
    template <class Less>
    void sort(Less less) {
        filter([](const PhysicsBody*) { return true; });
        if (_size < 2) return;
        std::sort(_bodies, _bodies + _size, less);
        for (size_t i = 0; i < _size; ++i) _bodies[i]->*_slot = static_cast<uint32_t>(i);
    }

private:
    // Doubles the room (to at least kFirstRoom places), then joins the body at the end.
    [[gnu::noinline]] void addGrowing(PhysicsBody* body) {
        _room = std::max(kFirstRoom, 2 * _room);
        _storage.resize(_room + kFetchSlack);
        _bodies = _storage.data();
        _bodies[_size++] = body;
    }
    static constexpr size_t kFirstRoom = 16;
    // Empty places past the room, so that a fetch stage ahead of the drain reads a place without
    // checking it is on the list: one past the end is empty.
    static constexpr size_t kFetchSlack = 16;

    // In line, down to the fetches: a call that only fetches has no effect the compiler keeps,
    // so a stage left out of line (this, or its lambda) is dropped whole, and nothing is fetched.
    template <size_t Step, size_t Stages, class Fetch, size_t... Stage>
    [[gnu::always_inline]] void fetchStages(Fetch& fetch, size_t i, std::index_sequence<Stage...>) const {
        [[maybe_unused]] auto one = [&](auto stage) __attribute__((always_inline)) {
            if (const PhysicsBody* body = _bodies[i + (Stages - stage) * Step]) fetch(body, stage);
        };
        (one(std::integral_constant<size_t, Stage>{}), ...);
    }

    Slot _slot;
    // Not retained: a body leaving the world leaves the list. The first _size of the _room
    // places of _storage are the list; a join reads the three counts beside each other, and not
    // the vector's own. Every place past the list, up to the storage's end (kFetchSlack past the
    // room), is empty.
    PhysicsBody** _bodies = nullptr;  // _storage's places
    size_t _size = 0;
    size_t _room = 0;
    std::vector<PhysicsBody*> _storage;
};

}  // namespace engine
