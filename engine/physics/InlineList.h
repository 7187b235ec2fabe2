// A growing list of plain values that keeps its first few inside the object that holds it
// (internal to the physics module): a shape of one piece reads its pieces, their boxes and their
// corners without leaving the shape, and takes nothing from the heap. Longer lists move to the
// heap whole; cleared, they start inside again (the heap keeps its room).
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine::physics_detail {

template <class T, size_t N>
class InlineList {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T* data() { return _data; }
    const T* data() const { return _data; }
    T* begin() { return data(); }
    T* end() { return data() + _size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _size; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }

    void push_back(const T& value) {
        if (_size < N) {
            _inline[_size++] = value;
            return;
        }
        if (!_heap) _heap = std::make_unique<std::vector<T>>();
        if (_size == N) _heap->assign(_inline, _inline + N);
        _heap->push_back(value);
        _data = _heap->data();
        ++_size;
    }
    void clear() {
        if (_heap) _heap->clear();
        _data = _inline;
        _size = 0;
    }

private:
    T* _data = _inline;  // _inline, or the heap's values
    size_t _size = 0;
    T _inline[N];
    std::unique_ptr<std::vector<T>> _heap;  // every value, once there are more than N
};

}  // namespace engine::physics_detail
