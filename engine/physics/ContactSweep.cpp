#include "engine/physics/ContactSweep.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t ContactSweep::add(const Entry& entry) {
    const auto slot = static_cast<uint32_t>(_members.size());
    _boxes.push_back(entry.box);
    _members.push_back({entry.category, entry.pairing, entry.group, entry.shape, entry.native, kNoKind});
    if (slot / kSlotsPerWord == _nativeSlots.size()) _nativeSlots.push_back(0);
    markNative(slot, entry.native);
    joinKind(slot);
    return slot;
}

std::vector<ContactSweep::Key>& ContactSweep::keysOf(const Member& member) {
    return member.kind == kNoKind ? _kindlessKeys : _kinds[member.kind].keys;
}

ContactSweep::Key* ContactSweep::keyOf(std::vector<Key>& keys, uint32_t slot) {
    // Searched from both ends at once: the entries that leave are most often the highest (a
    // bullet off the top) and the newest (the last slot, the lowest key or one not yet sorted).
    Key* lo = keys.data();
    Key* hi = lo + keys.size();
    while (lo < hi) {
        if (lo->slot == slot) return lo;
        if ((--hi)->slot == slot) return hi;
        ++lo;
    }
    return nullptr;
}

PhysicsShape* ContactSweep::remove(uint32_t slot) {
    const auto last = static_cast<uint32_t>(_members.size() - 1);
    leaveKind(slot);
    // The last entry moves into the slot, and its key names that slot.
    markNative(slot, _members[last].native);
    markNative(last, false);
    if (slot != last) {
        keyOf(keysOf(_members[last]), last)->slot = slot;
        _boxes[slot] = _boxes[last];
        _members[slot] = _members[last];
    }
    _boxes.pop_back();
    _members.pop_back();
    return slot != last ? _members[slot].shape : nullptr;
}

void ContactSweep::changeKind(uint32_t slot, uint32_t category, uint32_t pairing, bool native) {
    Member& member = _members[slot];
    leaveKind(slot);
    member.category = category;
    member.pairing = pairing;
    member.native = native;
    markNative(slot, native);
    joinKind(slot);
}

void ContactSweep::takePartners(size_t k) {
    const uint32_t bit = 1u << k;
    for (size_t j = 0; j < _kinds.size(); ++j) {
        if (pairs(_kinds[k], _kinds[j])) {
            _kinds[k].partners |= 1u << j;
            _kinds[j].partners |= bit;
        } else {
            _kinds[k].partners &= ~(1u << j);
            _kinds[j].partners &= ~bit;
        }
    }
}

void ContactSweep::joinKind(uint32_t slot) {
    Member& member = _members[slot];
    const Key key{_boxes[slot].b, _boxes[slot].t, slot};
    auto fits = [&member](const Kind& kind) {
        return kind.category == member.category && kind.pairing == member.pairing && kind.native == member.native;
    };
    // No two kinds have the same masks; a stream of bullets joins the kind the last one joined.
    size_t k = _joinedKind;
    if (k >= _kinds.size() || !fits(_kinds[k])) {
        k = 0;
        while (k < _kinds.size() && !fits(_kinds[k])) ++k;
    }
    if (k == _kinds.size()) {
        // A kind no entry has any more is taken anew before another is made.
        k = 0;
        while (k < _kinds.size() && !_kinds[k].keys.empty()) ++k;
        if (k == _kinds.size()) {
            if (_kinds.size() == kMaxKinds) {
                member.kind = kNoKind;
                _kindlessKeys.push_back(key);
                return;
            }
            _kinds.emplace_back();
        }
        Kind& kind = _kinds[k];
        kind.category = member.category;
        kind.pairing = member.pairing;
        kind.native = member.native;
        takePartners(k);
    }
    _kinds[k].keys.push_back(key);
    member.kind = static_cast<uint8_t>(k);
    _joinedKind = k;
}

void ContactSweep::leaveKind(uint32_t slot) {
    std::vector<Key>& keys = keysOf(_members[slot]);
    keys.erase(keys.begin() + (keyOf(keys, slot) - keys.data()));
}

double ContactSweep::placeLate(Key* k, size_t i, size_t& nans, const Key& key) {
    // A key without a number stays last; one with a number goes below the first key with a number
    // that lies above it, or else right after them.
    if (std::isnan(key.bottom)) {
        k[i] = key;
        ++nans;
        return key.bottom;
    }
    const double bottom = key.bottom;
    size_t j = i - nans;
    if (j > 0 && k[j - 1].bottom > bottom) {
        --j;
        if (j > 0 && k[j - 1].bottom > bottom) {
            // Its place lies below j - 1; most keys this late joined since (a bullet just fired) and
            // belong near the front: strides doubling from there, then halves within the last.
            const size_t above = j - 1;  // a key known to lie above it
            size_t from = 0;
            size_t stride = 1;
            while (from + stride <= above && !(bottom < k[from + stride - 1].bottom)) {
                from += stride;
                stride *= 2;
            }
            Key* const to = k + std::min(from + stride - 1, above);
            j = static_cast<size_t>(
                std::upper_bound(k + from, to, bottom, [](double b, const Key& x) { return b < x.bottom; }) - k);
        }
    }
    std::copy_backward(k + j, k + i, k + i + 1);
    k[j] = key;
    return k[i].bottom;  // the key moved up from below (j lies below i)
}

void ContactSweep::sortByBottom(std::vector<Key>& keys) const {
    // Insertion sort, each key brought up to date from its entry's box as its turn comes: the
    // order of the last sweep is nearly right. Bottoms that are not numbers (an entry of that
    // kind meets none) go last, in the order they came. A key that joined since sits at the end
    // and most often belongs near the front (a bullet leaves its gun below the others): its place
    // is searched by halves, and the keys above it move up in one go.
    const size_t n = keys.size();
    if (n == 0) return;
    Key* const k = keys.data();
    const Box* const boxes = _boxes.data();
    k[0].bottom = boxes[k[0].slot].b;
    k[0].top = boxes[k[0].slot].t;
    size_t nans = std::isnan(k[0].bottom) ? 1 : 0;  // the last keys up to i without a number
    double last = k[0].bottom;                        // the bottom of the key before i
    Key* const end = k + n;
    Key* key = k + 1;
    while (key != end) {
        // Two keys at a time while both are in order, as nearly all are; then the first of two
        // that are not on its own.
        for (; end - key >= 2; key += 2) {
            const Box& first = boxes[key[0].slot];
            const Box& second = boxes[key[1].slot];
            if (!(last <= first.b && first.b <= second.b)) [[unlikely]]
                break;
            key[0].bottom = first.b;
            key[0].top = first.t;
            key[1].bottom = second.b;
            key[1].top = second.t;
            last = second.b;
        }
        if (key == end) break;
        const Box& box = boxes[key->slot];
        if (last <= box.b) {
            last = box.b;
            key->bottom = box.b;
            key->top = box.t;
        } else {
            last = placeLate(k, static_cast<size_t>(key - k), nans, Key{box.b, box.t, key->slot});
        }
        ++key;
    }
}

bool ContactSweep::sortKinds(uint32_t& live) {
    uint32_t found = 0;
    uint32_t bit = 1;
    for (Kind& kind : _kinds) {
        // Most kinds have a single member (the fighter, its rings, the screen's edge); a kind
        // none has any more is left out.
        if (kind.keys.size() == 1) {
            Key& key = kind.keys[0];
            const Box& box = _boxes[key.slot];
            key.bottom = box.b;
            key.top = box.t;
            found |= bit;
        } else if (!kind.keys.empty()) {
            sortByBottom(kind.keys);
            found |= bit;
        }
        bit <<= 1;
    }
    live = found;
    if (_kindlessKeys.empty()) return true;
    // More kinds than are swept apart: one list of all, in the order of the bottoms (kind by
    // kind on a tie).
    sortByBottom(_kindlessKeys);
    _allKeys.clear();
    for (const Kind& kind : _kinds) _allKeys.insert(_allKeys.end(), kind.keys.begin(), kind.keys.end());
    _allKeys.insert(_allKeys.end(), _kindlessKeys.begin(), _kindlessKeys.end());
    std::stable_sort(_allKeys.begin(), _allKeys.end(), [](const Key& x, const Key& y) {
        return x.bottom < y.bottom || (std::isnan(y.bottom) && !std::isnan(x.bottom));
    });
    return false;
}

}  // namespace engine
