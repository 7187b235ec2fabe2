// The boxes of a world's shapes, swept along y to find the pairs whose boxes overlap and whose
// masks let them pair (internal to the physics module). Entries are kept in flat lists by slot, the
// boxes apart from the rest: a sweep's sort and a sync of the bodies read and write only them. Each
// kind of entries (same masks) keeps its members in the order of their bottoms from one sweep to
// the next (shapes that moved a little since cost a few swaps), and each sweep walks only kinds
// whose masks pair: a stream of bullets is swept against what it may hit, not against itself.
#pragma once

#include <bit>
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
    // An entry but for its box.
    struct Member {
        uint32_t category;
        uint32_t pairing;  // the categories it may pair with
        const void* group;  // entries of one group never pair (a body's shapes)
        PhysicsShape* shape;
        // Paired by the native space with any other entry that is native too.
        bool native;
        uint8_t kind;  // kept by the sweep
    };
    // What joins the sweep: a box and the rest of a member, whose kind the sweep finds.
    struct Entry {
        Box box;
        uint32_t category;
        uint32_t pairing;
        const void* group;
        PhysicsShape* shape;
        bool native;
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
    Box& box(uint32_t slot) { return _boxes[slot]; }
    const Member& at(uint32_t slot) const { return _members[slot]; }
    Entry entry(uint32_t slot) const {
        const Member& m = _members[slot];
        return {_boxes[slot], m.category, m.pairing, m.group, m.shape, m.native};
    }
    void setKind(uint32_t slot, uint32_t category, uint32_t pairing, bool native) {
        // In line: nearly every call (each native entry at each sweep) changes nothing.
        const Member& member = _members[slot];
        if (member.category == category && member.pairing == pairing && member.native == native) return;
        changeKind(slot, category, pairing, native);
    }
    size_t size() const { return _members.size(); }

    // Calls visit(slot) for each native entry, in the order of the slots. It may change their boxes
    // and, keeping them native, their masks.
    template <class Visit>
    void forEachNative(Visit&& visit);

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
        uint32_t partners = 0;  // bit y: it pairs with kind y (itself too)
        std::vector<Key> keys;  // its members, by bottom at a sweep; none: the kind may be taken anew
    };
    static constexpr size_t kSlotsPerWord = 64;
    void changeKind(uint32_t slot, uint32_t category, uint32_t pairing, bool native);
    void joinKind(uint32_t slot);
    // Kind k took new masks: which kinds it pairs with.
    void takePartners(size_t k);
    // The slot's bit in _nativeSlots, which covers every slot.
    void markNative(uint32_t slot, bool native) {
        uint64_t& word = _nativeSlots[slot / kSlotsPerWord];
        const uint64_t bit = uint64_t{1} << (slot % kSlotsPerWord);
        word = native ? (word | bit) : (word & ~bit);
    }
    void leaveKind(uint32_t slot);
    std::vector<Key>& keysOf(const Member& member);
    static Key* keyOf(std::vector<Key>& keys, uint32_t slot);
    // Brings the keys up to date from the entries' boxes and into the order of their bottoms (those
    // that are not numbers last).
    void sortByBottom(std::vector<Key>& keys) const;
    // Moves k[i], out of order, down among the keys before it (in order, `nans` keys without a
    // number last), given it up to date in `key`; the bottom of the key then at i comes back. Out
    // of line, so that the sort's loop over keys in order keeps to a few registers.
    [[gnu::noinline]] static double placeLate(Key* k, size_t i, size_t& nans, const Key& key);
    // Sorts every kind's keys and puts the kinds that have any in `live` (bit k: kind k): false
    // when some entry has no kind, and then _allKeys holds every key by bottom.
    bool sortKinds(uint32_t& live);
    bool pairs(const Kind& x, const Kind& y) const {
        return (x.category & y.pairing) != 0 && (y.category & x.pairing) != 0 && !(x.native && y.native);
    }
    static bool overlap(const Box& x, const Box& y) { return x.l <= y.r && y.l <= x.r && x.b <= y.t && y.b <= x.t; }
    // The entries of the two slots are of two groups and their boxes overlap.
    bool meet(uint32_t a, uint32_t b) const {
        return _members[a].group != _members[b].group && overlap(_boxes[a], _boxes[b]);
    }
    template <class Pair>
    void sweepAll(Pair& pair);
    // The pairs of `lower` with the entries from `from` on that start below its top. In line: most
    // calls look at one or two entries.
    template <class Pair>
    [[gnu::always_inline]] inline void meetFrom(const Key& lower, const Key* from, const Key* end, Pair& pair) const;
    template <class Pair>
    void sweepKind(const Kind& kind, Pair& pair);
    template <class Pair>
    void sweepKinds(const Kind& x, const Kind& y, Pair& pair);

    std::vector<Box> _boxes;
    std::vector<Member> _members;
    // At most kMaxKinds. The keys of the kinds keep their order from one sweep to the next, so
    // that an entry that moved a little costs a few swaps among its own kind, and sweeps allocate
    // nothing once the lists have grown.
    std::vector<Kind> _kinds;
    std::vector<Key> _kindlessKeys;  // entries without a kind
    std::vector<Key> _allKeys;       // every key by bottom, for a sweep of all
    size_t _joinedKind = 0;          // the kind an entry joined last
    std::vector<uint64_t> _nativeSlots;  // a bit for each slot whose entry is native (words only grow)
};

static_assert(ContactSweep::kMaxKinds <= 32, "a kind's partners and the kinds in use are the bits of a word");

template <class Visit>
void ContactSweep::forEachNative(Visit&& visit) {
    for (size_t w = 0; w < _nativeSlots.size(); ++w)
        for (uint64_t bits = _nativeSlots[w]; bits != 0; bits &= bits - 1)
            visit(static_cast<uint32_t>(w * kSlotsPerWord + static_cast<size_t>(std::countr_zero(bits))));
}

template <class Pair>
void ContactSweep::sweep(Pair&& pair) {
    uint32_t live = 0;
    if (!sortKinds(live)) {
        sweepAll(pair);
        return;
    }
    // Kind by kind; each with itself first, then with the kinds after it.
    for (uint32_t xs = live; xs != 0; xs &= xs - 1) {
        const auto x = static_cast<unsigned>(std::countr_zero(xs));
        const Kind& kind = _kinds[x];
        const uint32_t others = kind.partners & xs & ~(1u << x);
        if ((kind.partners >> x) & 1u) sweepKind(kind, pair);
        for (uint32_t ys = others; ys != 0; ys &= ys - 1)
            sweepKinds(kind, _kinds[static_cast<unsigned>(std::countr_zero(ys))], pair);
    }
}

template <class Pair>
void ContactSweep::sweepAll(Pair& pair) {
    const std::vector<Key>& keys = _allKeys;
    const size_t n = keys.size();
    for (size_t i = 0; i < n; ++i) {
        const Member& a = _members[keys[i].slot];
        for (size_t k = i + 1; k < n && keys[k].bottom <= keys[i].top; ++k) {
            const Member& b = _members[keys[k].slot];
            if ((a.category & b.pairing) == 0 || (b.category & a.pairing) == 0 || (a.native && b.native)) continue;
            if (meet(keys[i].slot, keys[k].slot)) pair(a.shape, b.shape);
        }
    }
}

template <class Pair>
void ContactSweep::meetFrom(const Key& lower, const Key* from, const Key* end, Pair& pair) const {
    // The boxes stay as they are through a sweep: the lower one's is read once. Most boxes that
    // reach so high lie beside it, and their entries' groups are never read.
    const Box a = _boxes[lower.slot];
    const Member& of = _members[lower.slot];
    for (const Key* k = from; k != end && k->bottom <= a.t; ++k) {
        if (overlap(a, _boxes[k->slot]) && of.group != _members[k->slot].group) pair(of.shape, _members[k->slot].shape);
    }
}

template <class Pair>
void ContactSweep::sweepKind(const Kind& kind, Pair& pair) {
    const Key* keys = kind.keys.data();
    const Key* end = keys + kind.keys.size();
    for (const Key* k = keys; k != end; ++k) meetFrom(*k, k + 1, end, pair);
}

template <class Pair>
void ContactSweep::sweepKinds(const Kind& x, const Kind& y, Pair& pair) {
    // The entry of either kind whose bottom comes next looks up the other kind's entries that
    // start below its top. Runs of one kind go by at the cost of a look at each one's top: an
    // entry reaches none of the other kind's when its top is below the lowest bottom left there.
    const Key* xi = x.keys.data();
    const Key* const xEnd = xi + x.keys.size();
    const Key* yj = y.keys.data();
    const Key* const yEnd = yj + y.keys.size();
    while (xi != xEnd && yj != yEnd) {
        if (xi->bottom <= yj->bottom) {
            const double lowest = yj->bottom;
            do {
                if (lowest <= xi->top) meetFrom(*xi, yj, yEnd, pair);
                ++xi;
            } while (xi != xEnd && xi->bottom <= lowest);
        } else {
            const double lowest = xi->bottom;
            do {
                if (lowest <= yj->top) meetFrom(*yj, xi, xEnd, pair);
                ++yj;
            } while (yj != yEnd && !(lowest <= yj->bottom));
        }
    }
}

}  // namespace engine
