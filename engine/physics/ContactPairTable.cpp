/*
 * Keeps one record per unordered pair of shapes in a hash table with linear probing. Look-ups by
 * shape first sort the two pointers, so (x, y) and (y, x) reach the same slot, then probe from the
 * pair's home to its entry or the first unused slot. Removal closes the gap it leaves, so a probe
 * may stop at an unused slot.
 */
#include "engine/physics/ContactPairTable.h"

#include <functional>
#include <utility>

namespace engine {

namespace {

// The table is kept at most half full.
constexpr size_t kLoadDivisor = 2;

void order(const PhysicsShape*& lo, const PhysicsShape*& hi) {
    // std::less orders even unrelated pointers consistently, which a bare < does not promise.
    if (std::less<const PhysicsShape*>()(hi, lo)) std::swap(lo, hi);
}

}  // namespace

size_t ContactPairTable::home(const PhysicsShape* lo, const PhysicsShape* hi) const {
    uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(lo)) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hi)) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<size_t>(h) & _mask;
}

size_t ContactPairTable::locate(const PhysicsShape* lo, const PhysicsShape* hi) const {
    const size_t mask = _mask;
    size_t i = home(lo, hi);
    while (_slots[i].used && (_slots[i].lo != lo || _slots[i].hi != hi)) i = (i + 1) & mask;
    return i;
}

ContactPair* ContactPairTable::find(const PhysicsShape* x, const PhysicsShape* y) {
    // Also covers the table before its first growth, when there is no slot to probe.
    if (_size == 0) return nullptr;
    order(x, y);
    Slot& s = _slots[locate(x, y)];
    return s.used ? &s.pair : nullptr;
}

ContactPair& ContactPairTable::acquire(PhysicsShape* x, PhysicsShape* y) {
    // Grown before the probe, so that an unused slot is left to end it: 64 slots take 32 pairs,
    // and the 33rd (66 > 64) doubles them.
    if (_slots.empty() || (_size + 1) * kLoadDivisor > _slots.size()) grow();
    const PhysicsShape* lo = x;
    const PhysicsShape* hi = y;
    order(lo, hi);
    Slot& s = _slots[locate(lo, hi)];
    if (!s.used) {
        s.used = true;
        s.lo = lo;
        s.hi = hi;
        s.pair = ContactPair{};
        s.pair.a = x;
        s.pair.b = y;
        ++_size;
    }
    return s.pair;
}

void ContactPairTable::erase(const PhysicsShape* x, const PhysicsShape* y) {
    if (_size == 0) return;
    order(x, y);
    const size_t i = locate(x, y);
    if (_slots[i].used) vacate(i);
}

void ContactPairTable::erase(ContactPair& pair) {
    // The pair lies in its slot: no second look-up.
    const auto offset = reinterpret_cast<const char*>(&pair) - reinterpret_cast<const char*>(&_slots[0].pair);
    vacate(static_cast<size_t>(offset) / sizeof(Slot));
}

void ContactPairTable::vacate(size_t i) {
    // A slot that is not used is never read: acquire writes a new pair whole.
    const size_t mask = _mask;
    _slots[i].used = false;
    --_size;
    // Backward shift: pull later members of the run into the gap when their home allows it.
    for (size_t j = (i + 1) & mask; _slots[j].used; j = (j + 1) & mask) {
        size_t k = home(_slots[j].lo, _slots[j].hi);
        // The entry at j may fill the gap only if its home k does not lie past it: with the gap at
        // 5 and j at 7, home 5 moves (2 >= 2) and home 6 stays (1 < 2).
        if (((j - k) & mask) >= ((j - i) & mask)) {
            _slots[i] = _slots[j];
            _slots[j].used = false;
            i = j;
        }
    }
}

void ContactPairTable::clear() {
    for (Slot& s : _slots) s = Slot{};
    _size = 0;
}

void ContactPairTable::grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.empty() ? kInitialCapacity : old.size() * 2, Slot{});
    // locate masks with this, so it must fit the new slots before the old pairs are put back.
    _mask = _slots.size() - 1;
    for (const Slot& s : old) {
        if (!s.used) continue;
        _slots[locate(s.lo, s.hi)] = s;
    }
}

}  // namespace engine
