// A map from object addresses to small values (a record pointer or an index), for the lookups
// the scheduler, the action manager and the event dispatcher make whenever a node comes, goes,
// pauses or schedules something. One flat array with linear probing: a lookup reads one or two
// cache lines, and inserting or erasing allocates nothing once the table has grown to the
// largest number of keys it held.
//
// Erasing shifts the following entries back (no tombstones), so a table that sees a steady
// stream of keys come and go stays as fast as a fresh one. The null key is a key like any other
// (kept aside, as the table marks its free slots with null).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

template <class V>
class PointerIndex {
    static_assert(std::is_trivially_copyable_v<V>, "values are copied around freely");

public:
    // The value of `key`, or null.
    V* find(const void* key) {
        if (key == nullptr) return _hasNull ? &_nullValue : nullptr;
        if (_count == 0) return nullptr;
        for (size_t i = home(key);; i = (i + 1) & _mask) {
            Slot& s = _slots[i];
            if (s.key == key) return &s.value;
            if (s.key == nullptr) return nullptr;
        }
    }
    const V* find(const void* key) const { return const_cast<PointerIndex*>(this)->find(key); }

    // The value of `key`, added (value-initialized) when the key is new; `added` tells which.
    V& findOrAdd(const void* key, bool& added) {
        if (key == nullptr) {
            added = !_hasNull;
            if (added) _nullValue = V{};
            _hasNull = true;
            return _nullValue;
        }
        if ((_count + 1) * kLoadDen > _slots.size() * kLoadNum) grow();
        for (size_t i = home(key);; i = (i + 1) & _mask) {
            Slot& s = _slots[i];
            added = s.key == nullptr;
            if (s.key == key) return s.value;
            if (added) {
                s = {key, V{}};
                ++_count;
                return s.value;
            }
        }
    }

    // Sets the value of `key`, adding the key when it is new.
    void set(const void* key, V value) {
        bool added = false;
        findOrAdd(key, added) = value;
    }

    // Removes `key`, handing its value to `removed` when given; false when it was not there.
    bool erase(const void* key, V* removed = nullptr) {
        if (key == nullptr) {
            if (!_hasNull) return false;
            if (removed) *removed = _nullValue;
            _hasNull = false;
            return true;
        }
        if (_count == 0) return false;
        size_t i = home(key);
        while (_slots[i].key != key) {
            if (_slots[i].key == nullptr) return false;
            i = (i + 1) & _mask;
        }
        if (removed) *removed = _slots[i].value;
        // Shift back every later entry of the run that may sit in the freed slot.
        for (size_t j = (i + 1) & _mask;; j = (j + 1) & _mask) {
            const Slot& s = _slots[j];
            if (s.key == nullptr) break;
            const size_t want = home(s.key);
            // The entry stays when its home lies cyclically in (i, j].
            const bool stays = i <= j ? (i < want && want <= j) : (i < want || want <= j);
            if (stays) continue;
            _slots[i] = s;
            i = j;
        }
        _slots[i] = {};
        --_count;
        return true;
    }

    void clear() {
        for (Slot& s : _slots) s = {};
        _count = 0;
        _hasNull = false;
    }
    size_t size() const { return _count + (_hasNull ? 1 : 0); }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        const void* key = nullptr;
        V value{};
    };
    // Kept at most 1/2 full: short probe runs.
    static constexpr size_t kLoadNum = 1;
    static constexpr size_t kLoadDen = 2;
    static constexpr size_t kFirstSize = 16;

    // Addresses share their low bits (alignment) and often their high ones: the product with
    // the golden ratio's 64-bit fraction carries every bit of the address into its top bits,
    // which pick the slot.
    static constexpr uint64_t kGoldenRatio = 0x9e3779b97f4a7c15ULL;
    size_t home(const void* key) const {
        const uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        return static_cast<size_t>((x * kGoldenRatio) >> _shift);
    }

    // Out of line and cold: the look-ups that may grow the table stay short.
    [[gnu::noinline, gnu::cold]] void grow() {
        std::vector<Slot> old;
        old.swap(_slots);
        _slots.assign(old.empty() ? kFirstSize : old.size() * 2, Slot{});
        _mask = _slots.size() - 1;
        _shift = static_cast<unsigned>(std::countl_zero(static_cast<uint64_t>(_mask)));
        _count = 0;
        for (const Slot& s : old)
            if (s.key != nullptr) set(s.key, s.value);
    }

    std::vector<Slot> _slots;
    size_t _mask = 0;
    unsigned _shift = 64;  // 64 less the bits of a slot index
    size_t _count = 0;  // keys in _slots
    bool _hasNull = false;
    V _nullValue{};
};

}  // namespace engine
