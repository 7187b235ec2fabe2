#include "engine/physics/ContactSweep.h"

#include <algorithm>

namespace engine {

uint32_t ContactSweep::add(const Entry& entry) {
    const auto slot = static_cast<uint32_t>(_entries.size());
    _entries.push_back(entry);
    joinKind(_entries.back());
    _order.push_back({entry.box.b, entry.box.t, slot});
    return slot;
}

PhysicsShape* ContactSweep::remove(uint32_t slot) {
    const auto last = static_cast<uint32_t>(_entries.size() - 1);
    auto named = [this](uint32_t s) {
        return std::find_if(_order.begin(), _order.end(), [s](const Key& key) { return key.slot == s; });
    };
    leaveKind(_entries[slot]);
    // The order loses the slot, and names the last entry by the slot it moves to.
    _order.erase(named(slot));
    if (slot == last) {
        _entries.pop_back();
        return nullptr;
    }
    named(last)->slot = slot;
    _entries[slot] = _entries[last];
    _entries.pop_back();
    return _entries[slot].shape;
}

void ContactSweep::setKind(uint32_t slot, uint32_t category, uint32_t pairing, bool native) {
    Entry& entry = _entries[slot];
    if (entry.category == category && entry.pairing == pairing && entry.native == native) return;
    leaveKind(entry);
    entry.category = category;
    entry.pairing = pairing;
    entry.native = native;
    joinKind(entry);
}

void ContactSweep::joinKind(Entry& entry) {
    size_t k = 0;
    while (k < _kinds.size() && (_kinds[k].category != entry.category || _kinds[k].pairing != entry.pairing ||
                                 _kinds[k].native != entry.native))
        ++k;
    if (k == _kinds.size()) {
        // A kind no entry has any more is taken anew before another is made.
        k = 0;
        while (k < _kinds.size() && _kinds[k].members > 0) ++k;
        if (k == _kinds.size()) {
            if (_kinds.size() == kMaxKinds) {
                entry.kind = kNoKind;
                ++_kindless;
                return;
            }
            _kinds.emplace_back();
        }
        Kind& kind = _kinds[k];
        kind.category = entry.category;
        kind.pairing = entry.pairing;
        kind.native = entry.native;
    }
    ++_kinds[k].members;
    entry.kind = static_cast<uint8_t>(k);
}

void ContactSweep::leaveKind(const Entry& entry) {
    if (entry.kind == kNoKind)
        --_kindless;
    else
        --_kinds[entry.kind].members;
}

bool ContactSweep::sortIntoKinds() {
    for (Key& key : _order) {
        const Entry& entry = _entries[key.slot];
        key.bottom = entry.box.b;
        key.top = entry.box.t;
    }
    // Insertion sort: the order of the last sweep is nearly right. A bottom that is not a number
    // stays where it is put.
    for (size_t i = 1; i < _order.size(); ++i) {
        const Key key = _order[i];
        size_t j = i;
        while (j > 0 && _order[j - 1].bottom > key.bottom) {
            _order[j] = _order[j - 1];
            --j;
        }
        _order[j] = key;
    }
    // The kinds keep their lists from one sweep to the next, so that sweeps allocate nothing once
    // the lists have grown.
    for (Kind& kind : _kinds) kind.keys.clear();
    if (_kindless > 0) return false;
    for (const Key& key : _order) _kinds[_entries[key.slot].kind].keys.push_back(key);
    return true;
}

}  // namespace engine
