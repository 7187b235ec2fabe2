// Pools of objects built ahead of time. A pool hands out its next free object, grows by a fixed
// step when every object is in use, and takes an object back by swapping it with the last one
// in use, so the objects in use always fill the front: entries [0, used) are in use, [used,
// capacity) are free, and every object in use knows its own index.
//
// The pool owns what it builds: Term() deletes plain objects and lets go of reference-counted
// ones (nodes), whose last reference the pool holds while they are not attached anywhere.
// Main thread only.
#pragma once

#include <type_traits>

#include "engine/base/Ref.h"

// The base of every pooled class.
class PoolObj {
public:
    PoolObj() = default;
    virtual ~PoolObj() = default;
    // Called when the pool hands the object out.
    virtual void InitByPool() = 0;
    // Called when the pool takes it back.
    virtual void ReleaseByPool() = 0;

    // -1 while not handed out, else the object's index in its pool.
    int GetPoolID() const { return poolId; }
    void SetPoolID(int id) { poolId = id; }

private:
    int poolId = -1;
};

template <class T>
class Pool {
public:
    Pool() = default;
    ~Pool() { Term(); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Builds `count` objects; `grow` objects are added whenever a request finds the pool full
    // (0, or a negative step, means it never grows). 1 on success; 0 for a count of 0 or less.
    int Init(int count, int grow) {
        if (count <= 0) return 0;
        Term();
        items = new T*[count]();
        capacity = count;
        used = 0;
        growStep = grow < 0 ? 0 : grow;
        for (int i = 0; i < count; ++i) {
            items[i] = new T();
            if (items[i] == nullptr) return 0;
        }
        return 1;
    }

    // The next free object, growing the pool when needed; null when it cannot grow or was
    // never initialised.
    T* NewObj() {
        if (used >= capacity) {
            if (growStep == 0) return nullptr;
            Resize(capacity + growStep);
        }
        if (used >= capacity || used < 0) return nullptr;
        T* obj = items[used];
        obj->SetPoolID(used);
        obj->InitByPool();
        ++used;
        return obj;
    }

    // Takes an object in use back; null, a foreign object and a second release are ignored.
    void ReleaseObj(T* obj) {
        if (obj == nullptr || used <= 0) return;
        const int index = obj->GetPoolID();
        if (index < 0 || index >= used || items[index] != obj) return;
        --used;
        items[index] = items[used];
        items[used] = obj;
        items[index]->SetPoolID(index);
        obj->SetPoolID(-1);
        obj->ReleaseByPool();
    }

    // Grows to `n` objects; 1 when it grew, 0 when `n` is not above the capacity (pools never
    // shrink).
    int Resize(int n) {
        if (n <= capacity) return 0;
        T** next = new T*[n]();
        for (int i = 0; i < capacity; ++i) next[i] = items[i];
        for (int i = capacity; i < n; ++i) next[i] = new T();
        delete[] items;
        items = next;
        capacity = n;
        return 1;
    }

    // Deletes every object and the array; the grow step stays.
    void Term() {
        if (items != nullptr) {
            for (int i = 0; i < capacity; ++i) destroy(items[i]);
            delete[] items;
            items = nullptr;
        }
        capacity = -1;
        used = -1;
    }

    int getCapacity() const { return capacity; }
    int getUsed() const { return used; }
    int getGrowStep() const { return growStep; }
    // The object at an index (in use below getUsed()), null out of range.
    T* getItem(int index) const { return index >= 0 && index < capacity ? items[index] : nullptr; }

private:
    static void destroy(T* obj) {
        if (obj == nullptr) return;
        if constexpr (std::is_base_of_v<engine::Ref, T>)
            obj->release();
        else
            delete obj;
    }

    T** items = nullptr;
    int capacity = -1;
    int used = -1;
    int growStep = 0;
};
