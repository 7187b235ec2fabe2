// The boxes of a world's shapes, swept along y to find the pairs whose boxes overlap and whose
// masks let them pair (internal to the physics module). Entries are kept in one flat list; each
// kind of entries (same masks) keeps its members in the order of their bottoms from one sweep to
// the next (shapes that moved a little since cost a few swaps), and each sweep walks only kinds
// whose masks pair: a stream of bullets is swept against what it may hit, not against itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PhysicsShape;

class ContactSweep {
public:
    struct Box {
        double l, b, r, t;
    };
    struct Entry {
        Box box;
        uint32_t category;
        uint32_t pairing;  // the categories it may pair with
        const void* group;  // entries of one group never pair (a body's shapes)
        PhysicsShape* shape;
        // Paired by the native space with any other entry that is native too.
        bool native;
        uint8_t kind = kNoKind;  // kept by the sweep
    };
    // Kinds of entries (same masks, native or not) swept apart; while more are in use, one sweep
    // of all.
    static constexpr size_t kMaxKinds = 16;
    static constexpr uint8_t kNoKind = 0xFF;

    // A new entry's slot. Slots stay put until an entry leaves.
    uint32_t add(const Entry& entry);
    // Takes the entry out; the last entry moves into its slot: the shape that moved there, or
    // null when it was the last.
    PhysicsShape* remove(uint32_t slot);
    // An entry's box may be changed in place; its masks and whether it is native only through
    // setKind.
    Entry& at(uint32_t slot) { return _entries[slot]; }
    void setKind(uint32_t slot, uint32_t category, uint32_t pairing, bool native);
    size_t size() const { return _entries.size(); }
    const std::vector<Entry>& entries() const { return _entries; }

    // Calls pair(a, b) for every two entries, not both native and not of one group, whose boxes
    // overlap (edges touching count) and whose masks pair them both ways, as they are when the
    // sweep begins: kind by kind, and within two kinds in the order of their bottoms, a the lower.
    // None may join or leave meanwhile.
    template <class Pair>
    void sweep(Pair&& pair);

private:
    struct Key {
        double bottom;
        double top;
        uint32_t slot;
    };
    struct Kind {
        uint32_t category;
        uint32_t pairing;
        bool native;
        std::vector<Key> keys;  // its members, by bottom at a sweep; none: the kind may be taken anew
    };
    void joinKind(uint32_t slot);
    void leaveKind(uint32_t slot);
    std::vector<Key>& keysOf(const Entry& entry);
    std::vector<Key>::iterator keyOf(uint32_t slot);
    // Brings the keys up to date from the entries' boxes and into the order of their bottoms.
    void sortByBottom(std::vector<Key>& keys) const;
    // Sorts every kind's keys: false when some entry has no kind, and then _allKeys holds every
    // key by bottom.
    bool sortKinds();
    bool pairs(const Kind& x, const Kind& y) const {
        return (x.category & y.pairing) != 0 && (y.category & x.pairing) != 0 && !(x.native && y.native);
    }
    bool meet(const Entry& a, const Entry& b) const {
        return a.group != b.group && a.box.l <= b.box.r && b.box.l <= a.box.r && a.box.b <= b.box.t &&
               b.box.b <= a.box.t;
    }
    template <class Pair>
    void sweepAll(Pair& pair);
    template <class Pair>
    void sweepKind(const Kind& kind, Pair& pair);
    template <class Pair>
    void sweepKinds(const Kind& x, const Kind& y, Pair& pair);

    std::vector<Entry> _entries;
    // At most kMaxKinds. The keys of the kinds keep their order from one sweep to the next, so
    // that an entry that moved a little costs a few swaps among its own kind, and sweeps allocate
    // nothing once the lists have grown.
    std::vector<Kind> _kinds;
    std::vector<Key> _kindlessKeys;  // entries without a kind
    std::vector<Key> _allKeys;       // every key by bottom, for a sweep of all
};

template <class Pair>
void ContactSweep::sweep(Pair&& pair) {
    if (!sortKinds()) {
        sweepAll(pair);
        return;
    }
    for (size_t x = 0; x < _kinds.size(); ++x) {
        if (_kinds[x].keys.empty()) continue;
        if (pairs(_kinds[x], _kinds[x])) sweepKind(_kinds[x], pair);
        for (size_t y = x + 1; y < _kinds.size(); ++y)
            if (!_kinds[y].keys.empty() && pairs(_kinds[x], _kinds[y])) sweepKinds(_kinds[x], _kinds[y], pair);
    }
}

template <class Pair>
void ContactSweep::sweepAll(Pair& pair) {
    const std::vector<Key>& keys = _allKeys;
    const size_t n = keys.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& a = _entries[keys[i].slot];
        for (size_t k = i + 1; k < n && keys[k].bottom <= keys[i].top; ++k) {
            const Entry& b = _entries[keys[k].slot];
            if ((a.category & b.pairing) == 0 || (b.category & a.pairing) == 0 || (a.native && b.native)) continue;
            if (meet(a, b)) pair(a.shape, b.shape);
        }
    }
}

template <class Pair>
void ContactSweep::sweepKind(const Kind& kind, Pair& pair) {
    const std::vector<Key>& keys = kind.keys;
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t k = i + 1; k < keys.size() && keys[k].bottom <= keys[i].top; ++k) {
            const Entry& a = _entries[keys[i].slot];
            const Entry& b = _entries[keys[k].slot];
            if (meet(a, b)) pair(a.shape, b.shape);
        }
}

template <class Pair>
void ContactSweep::sweepKinds(const Kind& x, const Kind& y, Pair& pair) {
    // The entry of either kind whose bottom comes next looks up the other kind's entries that
    // start below its top.
    const std::vector<Key>& xs = x.keys;
    const std::vector<Key>& ys = y.keys;
    size_t i = 0, j = 0;
    while (i < xs.size() && j < ys.size()) {
        if (xs[i].bottom <= ys[j].bottom) {
            for (size_t k = j; k < ys.size() && ys[k].bottom <= xs[i].top; ++k) {
                const Entry& a = _entries[xs[i].slot];
                const Entry& b = _entries[ys[k].slot];
                if (meet(a, b)) pair(a.shape, b.shape);
            }
            ++i;
        } else {
            for (size_t k = i; k < xs.size() && xs[k].bottom <= ys[j].top; ++k) {
                const Entry& a = _entries[ys[j].slot];
                const Entry& b = _entries[xs[k].slot];
                if (meet(a, b)) pair(a.shape, b.shape);
            }
            ++j;
        }
    }
}

}  // namespace engine
