// The actions of one action manager target, in the order they were added: the first few inside
// the list itself (most targets run one or two), any more on the heap. Indexes stay valid while
// the list grows; pointers into it do not.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;

struct ActionSlot {
    Action* action;        // retained by the manager; null once removed
    uint64_t addedInStep;  // the step it was added in (0: between steps): waits for the next
};

class ActionSlotList {
public:
    // Slots kept inside the list.
    static constexpr size_t kInlineSlots = 2;

    ActionSlotList() = default;
    // It points into itself.
    ActionSlotList(const ActionSlotList&) = delete;
    ActionSlotList& operator=(const ActionSlotList&) = delete;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    ActionSlot& operator[](size_t i) { return _data[i]; }
    const ActionSlot& operator[](size_t i) const { return _data[i]; }
    ActionSlot& front() { return _data[0]; }
    const ActionSlot& front() const { return _data[0]; }
    ActionSlot* data() { return _data; }
    const ActionSlot* data() const { return _data; }
    ActionSlot* begin() { return _data; }
    ActionSlot* end() { return _data + _size; }
    const ActionSlot* begin() const { return _data; }
    const ActionSlot* end() const { return _data + _size; }

    void push_back(const ActionSlot& slot) {
        if (_size == capacity()) grow();
        _data[_size++] = slot;
    }
    void erase(size_t index) {
        std::copy(_data + index + 1, _data + _size, _data + index);
        --_size;
    }
    // Closes the gaps left by removed actions, keeping the order of the rest.
    void removeEmpty() {
        _size = static_cast<size_t>(
            std::remove_if(begin(), end(), [](const ActionSlot& s) { return s.action == nullptr; }) - _data);
    }
    // Keeps the storage for the next user.
    void clear() { _size = 0; }

private:
    size_t capacity() const { return _data == _inline ? kInlineSlots : _heap.size(); }
    void grow() {
        std::vector<ActionSlot> bigger(2 * std::max(_size, kInlineSlots));
        std::copy(begin(), end(), bigger.begin());
        _heap.swap(bigger);
        _data = _heap.data();
    }

    ActionSlot* _data = _inline;
    size_t _size = 0;
    ActionSlot _inline[kInlineSlots] = {};
    std::vector<ActionSlot> _heap;
};

}  // namespace engine
