// A growing list of plain values that keeps its first N inside the object that holds it, so
// that a short list (a shape's one piece, a target's one or two actions) is read without leaving
// its holder and takes nothing from the heap. Longer lists move to the heap whole; indexes stay
// valid as the list grows, pointers into it do not. Cleared, a list starts inside again, and
// the heap keeps its room for the next time it grows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

template <class T, size_t N>
class InlineList {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

public:
    InlineList() = default;
    // It points into itself.
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T* data() { return _data; }
    const T* data() const { return _data; }
    T* begin() { return _data; }
    T* end() { return _data + _size; }
    const T* begin() const { return _data; }
    const T* end() const { return _data + _size; }
    T& operator[](size_t i) { return _data[i]; }
    const T& operator[](size_t i) const { return _data[i]; }
    T& front() { return _data[0]; }
    const T& front() const { return _data[0]; }

    void push_back(const T& value) {
        if (_size == capacity()) grow();
        _data[_size++] = value;
    }
    // Keeps the order of the rest.
    void erase(size_t index) {
        std::copy(_data + index + 1, _data + _size, _data + index);
        --_size;
    }
    template <class Pred>
    void removeIf(Pred pred) {
        _size = static_cast<size_t>(std::remove_if(begin(), end(), pred) - _data);
    }
    void clear() {
        _data = _inline;
        _size = 0;
    }

private:
    size_t capacity() const { return _data == _inline ? N : _heap.size(); }
    void grow() {
        const size_t wanted = 2 * std::max(_size, N);
        if (_data == _inline && _heap.size() >= wanted) {
            std::copy(begin(), end(), _heap.begin());
        } else {
            std::vector<T> bigger(wanted);
            std::copy(begin(), end(), bigger.begin());
            _heap.swap(bigger);
        }
        _data = _heap.data();
    }

    T* _data = _inline;  // _inline, or the heap's values
    size_t _size = 0;
    T _inline[N];
    std::vector<T> _heap;
};

}  // namespace engine
