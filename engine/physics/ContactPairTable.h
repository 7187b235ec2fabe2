// The contacts between pairs of shapes that the world is tracking. A shape made of several
// convex pieces can touch another shape through several native contacts at once; the pair is
// one contact for the listeners, alive while any of them is. Open addressing: lookups and
// updates allocate nothing once the table has grown to the number of simultaneous contacts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsContact.h"

namespace engine {

class PhysicsShape;

struct ContactPair {
    enum class State : uint8_t { UNREPORTED, ACCEPTED, REJECTED };
    PhysicsShape* a = nullptr;  // in the order the pair was first seen
    PhysicsShape* b = nullptr;
    int natives = 0;  // native contacts of the pieces currently touching, the world's own one too
    State state = State::UNREPORTED;
    // The world's own contact pass holds one of the natives: the last pass that found the shapes
    // touching, where, and where a's body was then (a separation is reported where the contact
    // moved with it since).
    bool own = false;
    // The touch is still to be measured, from the shapes as they lie now (the pass found them
    // surely overlapping and nothing has moved them since) or from copies of them (`copies`,
    // counted from 1; see PhysicsWorld::measureTouch).
    bool touchPending = false;
    uint32_t copies = 0;
    uint32_t seen = 0;
    PhysicsContactData touch;
    Vec2 anchor;
};

class ContactPairTable {
public:
    static constexpr size_t kInitialCapacity = 64;

    ContactPair* find(const PhysicsShape* x, const PhysicsShape* y);
    // The pair of x and y in either order; a new one is recorded in the order (x, y).
    // References stay valid until the next acquire.
    ContactPair& acquire(PhysicsShape* x, PhysicsShape* y);
    void erase(const PhysicsShape* x, const PhysicsShape* y);
    // The pair, found by find or acquire since the last change of the table, leaves it.
    void erase(ContactPair& pair);
    size_t size() const { return _size; }
    void clear();

private:
    struct Slot {
        const PhysicsShape* lo = nullptr;
        const PhysicsShape* hi = nullptr;
        ContactPair pair;
        bool used = false;
    };
    size_t home(const PhysicsShape* lo, const PhysicsShape* hi) const;
    size_t locate(const PhysicsShape* lo, const PhysicsShape* hi) const;  // slot or an empty one
    void grow();
    void vacate(size_t i);

    std::vector<Slot> _slots;
    // The slots' count (a power of two) less one, kept so that no look-up divides by a slot's size.
    size_t _mask = 0;
    size_t _size = 0;
};

}  // namespace engine
