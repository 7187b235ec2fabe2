// What a contact listener is handed: the two shapes of a contact (in the order the world first
// saw them), the contact's points and normal, and, for pre-solve and post-solve, the surface
// values of the collision being solved.
#pragma once

#include "engine/base/Types.h"

struct cpArbiter;

namespace engine {

class PhysicsShape;
class PhysicsWorld;
class EventListenerPhysicsContact;

struct PhysicsContactData {
    static constexpr int kMaxPoints = 2;
    Vec2 points[kMaxPoints];  // world positions on shape A's surface
    int count = 0;
    Vec2 normal;  // from shape A towards shape B
};

class PhysicsContact {
public:
    enum class EventCode { NONE, BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    const PhysicsContactData* getContactData() const {
        if (_unmeasured) measure();
        return &_data;
    }
    EventCode getEventCode() const { return _eventCode; }
    PhysicsWorld* getWorld() const { return _world; }
    // For begin and pre-solve: stays true unless a listener answers false.
    bool getResult() const { return _result; }

    PhysicsContact(const PhysicsContact&) = delete;
    PhysicsContact& operator=(const PhysicsContact&) = delete;

private:
    friend class PhysicsWorld;
    friend class EventListenerPhysicsContact;

    PhysicsContact(PhysicsWorld* world, EventCode code, PhysicsShape* a, PhysicsShape* b, cpArbiter* arbiter);
    // A contact the world found itself (it is never solved): its points and normal as given.
    PhysicsContact(PhysicsWorld* world, EventCode code, PhysicsShape* a, PhysicsShape* b,
                   const PhysicsContactData& data);
    // A contact the world found itself whose points and normal are measured only when read: the
    // shapes are known to touch, and lie where they were found or were copied there (`copies`;
    // nothing moves them while the listeners are told). `shift`, when given, is added to each
    // point (where a's body moved since).
    struct Unmeasured {
        bool shifted = false;
        Vec2 shift;
        uint32_t copies = 0;
    };
    PhysicsContact(PhysicsWorld* world, EventCode code, PhysicsShape* a, PhysicsShape* b, const Unmeasured& unmeasured);
    // Whether the points have been measured (always, but for an unmeasured contact no one read).
    bool measured() const { return !_unmeasured; }
    void measure() const;
    void combineResult(bool r) { _result = _result && r; }

    PhysicsWorld* _world;
    EventCode _eventCode;
    PhysicsShape* _shapeA;
    PhysicsShape* _shapeB;
    cpArbiter* _arbiter;
    mutable PhysicsContactData _data;
    mutable bool _unmeasured = false;
    Unmeasured _shift;
    bool _result = true;
};

// The collision about to be solved; changes hold for this step only.
class PhysicsContactPreSolve {
public:
    float getRestitution() const;
    float getFriction() const;
    void setRestitution(float restitution);
    void setFriction(float friction);

private:
    friend class EventListenerPhysicsContact;
    explicit PhysicsContactPreSolve(cpArbiter* arbiter) : _arbiter(arbiter) {}
    cpArbiter* _arbiter;
};

// The collision just solved.
class PhysicsContactPostSolve {
public:
    float getRestitution() const;
    float getFriction() const;

private:
    friend class EventListenerPhysicsContact;
    explicit PhysicsContactPostSolve(cpArbiter* arbiter) : _arbiter(arbiter) {}
    cpArbiter* _arbiter;
};

}  // namespace engine
