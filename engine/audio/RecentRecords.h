// The latest records of a stream, oldest first, up to a fixed number: past it, a new record takes
// the oldest one's slot (and its storage, so a string keeps its capacity). A steady stream of
// records neither grows the store nor moves what it holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

template <class T, size_t Capacity>
class RecentRecords {
    static_assert(Capacity > 0);

public:
    // Walks the records oldest first.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RecentRecords* records, difference_type index) : _records(records), _index(index) {}

        reference operator*() const { return (*_records)[static_cast<size_t>(_index)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { ++_index; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++_index; return was; }
        const_iterator& operator--() { --_index; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --_index; return was; }
        const_iterator& operator+=(difference_type n) { _index += n; return *this; }
        const_iterator& operator-=(difference_type n) { _index -= n; return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a._index - b._index; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._index == b._index; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a._index <=> b._index; }

    private:
        const RecentRecords* _records = nullptr;
        difference_type _index = 0;
    };

    // The slot of a new record: a fresh one below the cap, else the oldest record's, which
    // becomes the newest. The caller overwrites every field.
    T& next() {
        if (_slots.size() < Capacity) return _slots.emplace_back();
        T& slot = _slots[_oldest];
        _oldest = (_oldest + 1) % Capacity;
        return slot;
    }
    void clear() {
        _slots.clear();
        _oldest = 0;
    }

    size_t size() const { return _slots.size(); }
    bool empty() const { return _slots.empty(); }
    // The i-th record, oldest first.
    const T& operator[](size_t i) const { return _slots[(_oldest + i) % Capacity]; }
    T& operator[](size_t i) { return _slots[(_oldest + i) % Capacity]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(size())}; }

    friend bool operator==(const RecentRecords& records, const std::vector<T>& list) {
        return records.size() == list.size() && std::equal(records.begin(), records.end(), list.begin());
    }

private:
    std::vector<T> _slots;
    size_t _oldest = 0;  // the slot of the oldest record once the store is full
};

}  // namespace engine
