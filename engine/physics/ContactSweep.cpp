#include "engine/physics/ContactSweep.h"

#include <algorithm>

namespace engine {

uint32_t ContactSweep::add(const Entry& entry) {
    const auto slot = static_cast<uint32_t>(_entries.size());
    _entries.push_back(entry);
    joinKind(slot);
    return slot;
}

std::vector<ContactSweep::Key>& ContactSweep::keysOf(const Entry& entry) {
    return entry.kind == kNoKind ? _kindlessKeys : _kinds[entry.kind].keys;
}

std::vector<ContactSweep::Key>::iterator ContactSweep::keyOf(uint32_t slot) {
    std::vector<Key>& keys = keysOf(_entries[slot]);
    return std::find_if(keys.begin(), keys.end(), [slot](const Key& key) { return key.slot == slot; });
}

PhysicsShape* ContactSweep::remove(uint32_t slot) {
    const auto last = static_cast<uint32_t>(_entries.size() - 1);
    leaveKind(slot);
    // The last entry moves into the slot, and its key names that slot.
    if (slot == last) {
        _entries.pop_back();
        return nullptr;
    }
    keyOf(last)->slot = slot;
    _entries[slot] = _entries[last];
    _entries.pop_back();
    return _entries[slot].shape;
}

void ContactSweep::setKind(uint32_t slot, uint32_t category, uint32_t pairing, bool native) {
    Entry& entry = _entries[slot];
    if (entry.category == category && entry.pairing == pairing && entry.native == native) return;
    leaveKind(slot);
    entry.category = category;
    entry.pairing = pairing;
    entry.native = native;
    joinKind(slot);
}

void ContactSweep::joinKind(uint32_t slot) {
    Entry& entry = _entries[slot];
    const Key key{entry.box.b, entry.box.t, slot};
    size_t k = 0;
    while (k < _kinds.size() && (_kinds[k].category != entry.category || _kinds[k].pairing != entry.pairing ||
                                 _kinds[k].native != entry.native))
        ++k;
    if (k == _kinds.size()) {
        // A kind no entry has any more is taken anew before another is made.
        k = 0;
        while (k < _kinds.size() && !_kinds[k].keys.empty()) ++k;
        if (k == _kinds.size()) {
            if (_kinds.size() == kMaxKinds) {
                entry.kind = kNoKind;
                _kindlessKeys.push_back(key);
                return;
            }
            _kinds.emplace_back();
        }
        Kind& kind = _kinds[k];
        kind.category = entry.category;
        kind.pairing = entry.pairing;
        kind.native = entry.native;
    }
    _kinds[k].keys.push_back(key);
    entry.kind = static_cast<uint8_t>(k);
}

void ContactSweep::leaveKind(uint32_t slot) {
    keysOf(_entries[slot]).erase(keyOf(slot));
}

void ContactSweep::sortByBottom(std::vector<Key>& keys) const {
    for (Key& key : keys) {
        const Entry& entry = _entries[key.slot];
        key.bottom = entry.box.b;
        key.top = entry.box.t;
    }
    // Insertion sort: the order of the last sweep is nearly right. A bottom that is not a number
    // stays where it is put. A key that joined since sits at the end and most often belongs near
    // the front (a bullet leaves its gun below the others): its place is found first, and the
    // keys above it move up in one go.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (!(keys[i - 1].bottom > keys[i].bottom)) continue;
        const Key key = keys[i];
        size_t j = i - 1;
        while (j > 0 && keys[j - 1].bottom > key.bottom) --j;
        std::copy_backward(keys.begin() + static_cast<std::ptrdiff_t>(j), keys.begin() + static_cast<std::ptrdiff_t>(i),
                           keys.begin() + static_cast<std::ptrdiff_t>(i + 1));
        keys[j] = key;
    }
}

bool ContactSweep::sortKinds() {
    for (Kind& kind : _kinds) sortByBottom(kind.keys);
    if (_kindlessKeys.empty()) return true;
    // More kinds than are swept apart: one list of all, in the order of the bottoms (kind by
    // kind on a tie).
    sortByBottom(_kindlessKeys);
    _allKeys.clear();
    for (const Kind& kind : _kinds) _allKeys.insert(_allKeys.end(), kind.keys.begin(), kind.keys.end());
    _allKeys.insert(_allKeys.end(), _kindlessKeys.begin(), _kindlessKeys.end());
    std::stable_sort(_allKeys.begin(), _allKeys.end(), [](const Key& x, const Key& y) { return x.bottom < y.bottom; });
    return false;
}

}  // namespace engine
