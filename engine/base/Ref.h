// Intrusive reference counting with an autorelease pool drained at the end of every frame.
// Objects start with one reference; create() factories hand them to the pool so that the
// caller owns nothing unless it retains.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every action step and every handle in a per-frame path counts references.
    void retain() { ++_referenceCount; }
    void release() {
        assert(_referenceCount > 0);
        if (--_referenceCount == 0) delete this;
    }
    // Inline too: every removed node and every handed-out pooled one goes through it.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance() { return s_pool; }
    void addObject(Ref* object) { _objects.push_back(object); }
    // Releases every pooled object once; objects pooled while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    // Made before any code runs (constant-initialised), so objects made during start-up can use it.
    static AutoreleasePool s_pool;
    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
};

inline Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

// Owning handle that retains what it holds.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

private:
    T* _p = nullptr;
};

// Lists that hold nodes (or any Ref) alive, such as pools and live lists, are RefVectors: the
// list retains what it holds and releases what it drops. So:
//   - a node in a list outlives its parent and the frame's autorelease drain: a pool's free
//     list may hold nodes that have no parent;
//   - dropping a parentless node's last entry frees it at once: to go on using it (to add it to
//     a parent, say), take a RefPtr to it first;
//   - a list that callbacks of its entries may change is walked by index or over a copy, with
//     the entry in use held by a local RefPtr.
// Lists that only point at nodes others keep alive stay std::vector<T*> and say so.
template <class T>
using RefVector = std::vector<RefPtr<T>>;

// Two-phase construction: allocate, init(), autorelease; null when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* p = new T();
    if (p->init(std::forward<Args>(args)...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

}  // namespace engine

// Declares a static create() that runs the class's init() with no arguments.
#define ENGINE_CREATE_FUNC(T)                                   \
    static T* create() { return ::engine::makeAutoreleased<T>(); }
