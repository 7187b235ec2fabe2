// A first-in, first-out free list of idle bullets: take from the front, return to the back. A
// ring that grows by doubling, so that a steady fight allocates nothing once it has grown.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Prefetch.h"
#include "engine/base/Ref.h"

template <class T>
class BulletFifo {
public:
    BulletFifo() = default;
    BulletFifo(const BulletFifo&) = delete;
    BulletFifo& operator=(const BulletFifo&) = delete;
    // The items go in the ring's order, as the ring's own destruction would let them go. A
    // battle's end lets a thousand idle bullets go at once, long out of the cache: each is
    // fetched a few items ahead of its destruction (and what it holds, once it is in).
    ~BulletFifo() {
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kFetchAhead < n) prefetchItem(ring[i + kFetchAhead].get());
            if (i + kFetchHeldAhead < n) prefetchHeld(ring[i + kFetchHeldAhead].get());
            ring[i].reset();
        }
    }
    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    T* front() const { return ring[head].get(); }
    void pop_front() {
        ring[head].reset();
        head = (head + 1) % ring.size();
        --count;
    }
    // Takes the front item out, with the list's reference.
    engine::RefPtr<T> popFront() {
        engine::RefPtr<T> item = std::move(ring[head]);
        head = (head + 1) % ring.size();
        --count;
        return item;
    }
    // Takes the front item out, kept alive by the autorelease pool until the caller holds it.
    T* takeFront() {
        T* item = front();
        item->retain();
        item->autorelease();
        pop_front();
        return item;
    }
    void push_back(T* item) {
        if (count == ring.size()) grow();
        ring[(head + count) % ring.size()].reset(item);
        ++count;
    }
    template <class Fn>
    void forEach(Fn fn) const {
        for (size_t i = 0; i < count; ++i) fn(ring[(head + i) % ring.size()].get());
    }
    void clear() {
        for (auto& slot : ring) slot.reset();
        head = count = 0;
    }

private:
    static constexpr size_t kFetchAhead = 8;
    static constexpr size_t kFetchHeldAhead = 4;
    static void prefetchItem(const T* item) {
        if (item != nullptr) engine::prefetchSpan(item, reinterpret_cast<const char*>(item) + sizeof(T) - 1);
    }
    static void prefetchHeld(const T* item) {
        if constexpr (requires { item->prefetchForTeardown(); })
            if (item != nullptr) item->prefetchForTeardown();
    }

    void grow() {
        std::vector<engine::RefPtr<T>> bigger(ring.empty() ? 8 : ring.size() * 2);
        for (size_t i = 0; i < count; ++i) bigger[i] = std::move(ring[(head + i) % ring.size()]);
        ring.swap(bigger);
        head = 0;
    }

    std::vector<engine::RefPtr<T>> ring;
    size_t head = 0;
    size_t count = 0;
};
