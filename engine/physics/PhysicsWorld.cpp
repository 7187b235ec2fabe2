#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// The space's index and bodies and the shapes' boxes, and the calls that take a shape out of a
// space. The library's private header declares them without C linkage; the main header comes
// first, in its own C++ form.
#include <chipmunk/chipmunk.h>
extern "C" {
#include <chipmunk/chipmunk_private.h>
}

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/NativeBodyMotion.h"
#include "engine/physics/NativeBodyType.h"
#include "engine/physics/NativeShapeCopy.h"
#include "engine/physics/NativeOverlap.h"
#include "engine/physics/NativeSegmentQuery.h"
#include "engine/physics/NativeShapeMeasure.h"
#include "engine/physics/OwnShapePlacement.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyNode.h"
#include "engine/physics/PhysicsBodySync.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

using physics_detail::toCp;
using physics_detail::toVec2;

namespace {

static_assert(sizeof(cpTransform) == 6 * sizeof(double), "a body's transform is six doubles");

// A segment's ends and radius, as the idle mark keeps them.
void outlineOf(const cpShape* shape, double (&out)[5]) {
    const auto* segment = reinterpret_cast<const cpSegmentShape*>(shape);
    const double values[5] = {segment->a.x, segment->a.y, segment->b.x, segment->b.y, segment->r};
    std::memcpy(out, values, sizeof out);
}

// How many bodies apart the sync fetches a body, then its node, then the node's parent, before it
// syncs the body.
constexpr size_t kSyncPrefetchStep = 4;

// How far past a whole number of longest steps a frame may be and still count as that number.
constexpr float kStepRounding = 1e-3f;

// The library version whose measure of shapes NativeShapeMeasure.h repeats. With any other version
// installed, the library measures every shape itself.
constexpr const char* kMeasuredLibraryVersion = "7.0.3";

// Marks a native contact that is counted in its pair.
void* const kCountedContact = reinterpret_cast<void*>(static_cast<uintptr_t>(1));

// What the library does to a body it takes out or whose shapes it adds or takes out: wakes it and
// what touches it. In a space that never lets bodies sleep that only resets sleep clocks nothing
// reads.
void wakeForChange(const cpSpace* space, cpBody* body) {
    if (space->sleepTimeThreshold != INFINITY) cpBodyActivate(body);
}

// What cpSpaceRemoveBody does with a body that is not static (the world has none), for a body
// the space holds.
void removeNativeBody(cpSpace* space, cpBody* body) {
    if (body->space != space) return;
    wakeForChange(space, body);
    cpArrayDeleteObj(space->dynamicBodies, body);
    body->space = nullptr;
}

PhysicsShape* shapeOf(cpShape* native) {
    return native ? static_cast<PhysicsShape*>(cpShapeGetUserData(native)) : nullptr;
}

// A new native space. The library's debug build prints a two-line banner on standard output
// when it makes its first space; that output is sent to the null device, so that the program's
// own output stays its own.
cpSpace* newSpaceWithoutBanner() {
    static bool bannerPassed = false;
    if (bannerPassed) return cpSpaceNew();
    bannerPassed = true;
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || sink < 0 || dup2(sink, STDOUT_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (sink >= 0) close(sink);
        return cpSpaceNew();
    }
    cpSpace* space = cpSpaceNew();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(sink);
    return space;
}

}  // namespace

// The native library's callbacks.
struct PhysicsWorldNative {
    static PhysicsWorld* world(cpDataPointer data) { return static_cast<PhysicsWorld*>(data); }
    // The order of the bodies in the world.
    static bool inWorldOrder(const PhysicsBody* x, const PhysicsBody* y) { return x->_worldIndex < y->_worldIndex; }
    static cpBool begin(cpArbiter* arb, cpSpace*, cpDataPointer data) { return world(data)->onBegin(arb); }
    static cpBool preSolve(cpArbiter* arb, cpSpace*, cpDataPointer data) { return world(data)->onPreSolve(arb); }
    static void postSolve(cpArbiter* arb, cpSpace*, cpDataPointer data) { world(data)->onPostSolve(arb); }
    static void separate(cpArbiter* arb, cpSpace*, cpDataPointer data) { world(data)->onSeparate(arb); }

    // The motion the space's index expects of a shape: its body's own velocity plus the one its
    // node gave it over the last step.
    static cpVect expectedVelocity(void* object) {
        auto* native = static_cast<cpShape*>(object);
        cpVect v = cpBodyGetVelocity(cpShapeGetBody(native));
        if (const PhysicsShape* shape = shapeOf(native); shape && shape->getBody())
            v = cpvadd(v, toCp(shape->getBody()->_followVelocity));
        return v;
    }
};

PhysicsWorld::PhysicsWorld(Scene* scene)
    : _scene(scene), _space(newSpaceWithoutBanner()), _eventName(EventListenerPhysicsContact::kEventName) {
    cpSpaceSetUserData(_space, this);
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = &PhysicsWorldNative::begin;
    handler->preSolveFunc = &PhysicsWorldNative::preSolve;
    handler->postSolveFunc = &PhysicsWorldNative::postSolve;
    handler->separateFunc = &PhysicsWorldNative::separate;
    handler->userData = this;
    cpBBTreeSetVelocityFunc(_space->dynamicShapes, &PhysicsWorldNative::expectedVelocity);
    _measuredLikeLibrary = std::strcmp(cpVersionString, kMeasuredLibraryVersion) == 0;
}

PhysicsWorld::~PhysicsWorld() {
    _quiet = true;
    _lockDepth = 0;
    removeAllBodies();
    flushPending();
    cpSpaceFree(_space);
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    _gravity = gravity;
    cpSpaceSetGravity(_space, toCp(gravity));
    _reviewOwn = true;
}

bool PhysicsWorld::isLocked() const { return _lockDepth > 0 || _space->locked > 0; }  // cpSpaceIsLocked

// --- membership ---------------------------------------------------------------------------

// A body whose shapes the world alone tests and that does not move by itself is left out of the
// native space, which then neither steps it nor calls back for it. It goes back in before it gets
// a shape there.
void PhysicsWorld::holdNativeBody(PhysicsBody* body) {
    if (body->_native->space == _space) return;
    // The idle mark stays: a space that holds another body at the next step is not idle, and one
    // that let the body go again before it (a bullet whose shapes the world alone tests) holds what
    // it held.
    cpSpaceAddBody(_space, body->_native);
    body->enteredSpace();
}

void PhysicsWorld::enterNativeSpace(PhysicsShape* shape) {
    holdNativeBody(shape->_body);
    shape->_piecesBehind = false;  // the space measures it anew
    _idleMark.body = nullptr;      // the index changes
    for (cpShape* native : shape->_native) cpSpaceAddShape(_space, native);
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->_world == this) return;
    if (body->_world) body->_world->removeBody(body);
    body->retain();
    body->_world = this;
    body->_worldIndex = _bodies.size();
    _bodies.push_back(body);
    if (body->_category & _castCategories) joinCastable(body);
    // A body the native space lets go of takes its node's place as it is reconciled: only a move
    // after that (which the node's mirror of the world queues) leaves it to sync. One the space
    // still holds (it left during a step and is back) is not placed there, and syncs at the next
    // sync.
    if (body->_spaceWorld == this) _moved.add(body);
    body->mirrorSyncWorld();
    _following.add(body);  // a follow velocity from before is taken at the next step
    requestReconcile(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->_world != this) return;
    size_t index = body->_worldIndex;
    if (index < _bodies.size() && _bodies[index] == body) {
        _bodies[index] = _bodies.back();
        _bodies[index]->_worldIndex = index;
        _bodies.pop_back();
    }
    leaveCastable(body);
    body->settleDrift();  // kept as the steps so far leave it
    body->_world = nullptr;
    _moved.remove(body);
    body->mirrorSyncWorld();
    _following.remove(body);
    _stepped.remove(body);
    requestReconcile(body);
    body->release();  // the pending list holds it until the native side lets go
}

void PhysicsWorld::removeAllBodies() {
    while (!_bodies.empty()) removeBody(_bodies.back());
}

void PhysicsWorld::requestReconcile(PhysicsBody* body) {
    // Most requests (a body joining or leaving between steps) find nothing else waiting: the
    // body is reconciled at once, held as the pending list would hold it, and what its reconcile
    // queued follows, as the flush of a list of one would do.
    if (!body->_pendingReconcile && _pending.empty() && !isLocked()) {
        ++_lockDepth;
        body->retain();
        reconcile(body);
        body->release();
        --_lockDepth;
        flushPending();
        return;
    }
    if (!body->_pendingReconcile) {
        body->_pendingReconcile = true;
        body->retain();
        _pending.push_back(body);
    }
    if (!isLocked()) flushPending();
}

void PhysicsWorld::flushWaitingBodies() {
    if (isLocked()) return;
    ++_lockDepth;
    while (!_pending.empty()) {
        _flushing.swap(_pending);
        for (PhysicsBody* body : _flushing) {
            body->_pendingReconcile = false;
            reconcile(body);
        }
        for (PhysicsBody* body : _flushing) body->release();
        _flushing.clear();
    }
    --_lockDepth;
}

void PhysicsWorld::reconcile(PhysicsBody* body) {
    if (body->_spaceWorld && body->_spaceWorld != this) {
        // Still held by another world's native space: that world lets go first.
        body->_spaceWorld->requestReconcile(body);
        return;
    }
    // Removing native shapes reports separations; listeners can only queue further changes.
    while (!body->_retiredShapes.empty()) {
        PhysicsShape* shape = body->_retiredShapes.back();
        body->_retiredShapes.pop_back();
        if (shape->_inSpace) removeShapeFromSpace(shape);
        shape->destroyNative();
        shape->_retired = false;
        shape->_body = nullptr;
        shape->release();
    }
    // A body about to join takes its node's place (and size) first.
    if (!body->_spaceWorld && body->_world == this && body->_enabled) body->syncFromNode(false);
    const bool wanted = body->_world == this && body->_enabled && !body->_collapsed;
    if (body->_spaceWorld == this && !wanted) {
        // Listeners told of the separations may take shapes off meanwhile: start over each time.
        for (size_t i = 0; i < body->_shapes.size();) {
            if (body->_shapes[i]->_inSpace) {
                removeShapeFromSpace(body->_shapes[i]);
                i = 0;
            } else {
                ++i;
            }
        }
        removeNativeBody(_space, body->_native);
        body->_spaceWorld = nullptr;
        body->forgetSync();
    }
    body->applyNativeType();
    if (wanted) {
        if (!body->_spaceWorld) {
            // A body that joins with shapes (on the list of following bodies, as addBody leaves it)
            // is held by the native space once the step hands it one of them: most become the
            // world's own, and the space would let the body go again at that step.
            if (body->_shapes.empty() || body->_followSlot == PhysicsBody::kNoSlot) holdNativeBody(body);
            body->_spaceWorld = this;
        }
        for (size_t i = 0; i < body->_shapes.size(); ++i)
            if (!body->_shapes[i]->_inSpace) addShapeToSpace(body->_shapes[i]);
    } else if (body->_world && body->_world != this) {
        // Moved on to another world while this one was stepping.
        body->_world->requestReconcile(body);
    }
}

void PhysicsWorld::addShapeToSpace(PhysicsShape* shape) {
    // Measured where its body is now, as the library would measure it, for what reads the shape
    // before the step places it (a cast): most go on to be the world's own, whose placing then only
    // moves them, by a move of nothing. A piece left behind is placed where something reads it.
    measureOwn(shape);
    shape->_inSpace = true;
    _waiting.push_back(shape);
}

void PhysicsWorld::placeWaitingShapes() {
    for (PhysicsShape* shape : _waiting) {
        if (!shape) continue;
        if (findsOwnContacts(shape)) {
            placeOwn(shape);
        } else {
            enterNativeSpace(shape);
            shape->_sweepSlot = _sweep.add(sweepEntry(shape, true));
        }
    }
    _waiting.clear();
}

void PhysicsWorld::removeShapeFromSpace(PhysicsShape* shape) {
    // Still marked in the space while its separations are reported, so that a listener taking
    // the shape off its body only queues that.
    RefPtr<PhysicsShape> keep(shape);
    auto waiting = std::find(_waiting.begin(), _waiting.end(), shape);
    if (waiting != _waiting.end()) {
        // It never took part. A body left without a shape in the space is held there now, as
        // one that joined without any.
        *waiting = nullptr;
        PhysicsBody* body = shape->_body;
        if (body && body->_world == this && body->_enabled && !body->_collapsed &&
            std::none_of(body->_shapes.begin(), body->_shapes.end(),
                         [shape](const PhysicsShape* s) { return s != shape && s->_inSpace; }))
            holdNativeBody(body);
    } else {
        if (shape->_ownContacts) {
            shape->_ownContacts = false;
            // A body that stays, without a shape of this kind left, is stepped again.
            PhysicsBody* body = shape->_body;
            if (body && body->_world == this && body->_enabled && !body->_collapsed &&
                std::none_of(body->_shapes.begin(), body->_shapes.end(),
                             [](const PhysicsShape* s) { return s->_ownContacts; }))
                holdNativeBody(body);
        } else {
            takeOutOfIndex(shape, _space->dynamicShapes);
        }
        leaveSweep(shape);
        if (shape->_metInSpace) endOwnContacts(shape);
    }
    shape->_inSpace = false;
    // Its pieces left the space with every contact the space kept of them.
    shape->_metInSpace = false;
}

void PhysicsWorld::takeOutOfIndex(PhysicsShape* shape, cpSpatialIndex* index) {
    _idleMark.body = nullptr;
    for (cpShape* native : shape->_native) {
        if (cpShapeGetSpace(native) != _space) continue;
        // What cpSpaceRemoveShape does for a body that is not static (the world has none).
        cpBody* body = cpShapeGetBody(native);
        wakeForChange(_space, body);
        cpBodyRemoveShape(body, native);
        // Every contact the space keeps for a piece began with a call of onBegin: the search of
        // the space's contacts is needed only after one.
        if (shape->_metInSpace) cpSpaceFilterArbiters(_space, body, native);
        cpSpatialIndexRemove(index, native, native->hashid);
        native->space = nullptr;
        native->hashid = 0;
    }
}

// --- the world's own contacts ---------------------------------------------------------------

uint32_t PhysicsWorld::pairingMask(const PhysicsShape* shape) { return shape->_contactTest | shape->_collision; }

inline bool PhysicsWorld::movesOnlyWithNode(const PhysicsBody* body) const {
    const cpBody* native = body->_native;
    // A body of infinite mass (a kinematic one) keeps no velocity of its own and no contact
    // pushes it.
    if (native->m == INFINITY) return true;
    if (!physics_detail::hasNoMotion(native)) return false;
    if (body->_gravityEnabled && (_gravity.x != 0.f || _gravity.y != 0.f)) return false;
    // A shape that can collide with something could be pushed.
    return !body->_pushable;
}

bool PhysicsWorld::findsOwnContacts(const PhysicsShape* shape) const {
    // Without a collision mask no pair of the shape is ever solved.
    return shape->_collision == 0 && movesOnlyWithNode(shape->_body);
}

// In line (its callers are here): each sweep takes the boxes of the native space's shapes anew.
[[gnu::always_inline]] inline ContactSweep::Box PhysicsWorld::boxOf(const PhysicsShape* shape) {
    // Most shapes (every bullet) are one piece.
    if (shape->_native.size() == 1) return physics_detail::sweepBoxOf(shape->_native[0]->bb);
    ContactSweep::Box box = physics_detail::kNoSweepBox;
    for (const cpShape* native : shape->_native) physics_detail::widenSweepBox(box, native->bb);
    return box;
}

ContactSweep::Entry PhysicsWorld::sweepEntry(PhysicsShape* shape, bool native) {
    return {boxOf(shape), shape->_category, pairingMask(shape), shape->_body, shape, native};
}

void PhysicsWorld::placeOwn(PhysicsShape* shape) {
    measureOwn(shape);
    shape->_ownContacts = true;
    shape->_sweepSlot = _sweep.add(sweepEntry(shape, false));
    // Once every shape of the body in the world is one of these, the native space lets the body go.
    PhysicsBody* body = shape->_body;
    if (std::all_of(body->_shapes.begin(), body->_shapes.end(),
                    [](const PhysicsShape* s) { return s->_ownContacts || !s->_inSpace; }))
        removeNativeBody(_space, body->_native);
}

void PhysicsWorld::leaveSweep(PhysicsShape* shape) {
    if (PhysicsShape* moved = _sweep.remove(shape->_sweepSlot)) moved->_sweepSlot = shape->_sweepSlot;
}

void PhysicsWorld::moveToNativeSpace(PhysicsShape* shape) {
    shape->_ownContacts = false;
    enterNativeSpace(shape);
    _sweep.box(shape->_sweepSlot) = boxOf(shape);
    takeMasks(shape, true);
}

void PhysicsWorld::takeMasks(const PhysicsShape* shape, bool native) {
    _sweep.setKind(shape->_sweepSlot, shape->_category, pairingMask(shape), native);
}

void PhysicsWorld::refreshOwn() {
    // Only after something that may change where a shape belongs, or what it pairs with.
    if (!_reviewOwn) return;
    _reviewOwn = false;
    // The world's own shapes are the sweep's entries that are not native; handing one to the
    // native space leaves every entry in its slot.
    for (uint32_t slot = 0; slot < _sweep.size(); ++slot) {
        if (_sweep.at(slot).native) continue;
        PhysicsShape* shape = _sweep.at(slot).shape;
        takeMasks(shape, false);
        if (!findsOwnContacts(shape)) moveToNativeSpace(shape);
    }
}

void PhysicsWorld::placeOwnShapeAnew(PhysicsShape* shape) {
    measureOwn(shape);
    _sweep.box(shape->_sweepSlot) = boxOf(shape);
}

void PhysicsWorld::measureOwn(PhysicsShape* shape) {
    const cpTransform& t = shape->_body->_native->transform;
    if (onlyMoved(shape, t)) {
        // Most pairs of boxes never meet: the rest of the pieces waits for a test that reads it.
        if (shape->_native.size() == 1)
            shape->_native[0]->bb = physics_detail::movedBox(shape->_moveBox, t);
        else
            physics_detail::moveBoxes(shape->_native, t, shape->_turnedCorners);
        shape->_piecesBehind = true;
        return;
    }
    const physics_detail::Turn turn = physics_detail::turnOf(t);
    if (_measuredLikeLibrary && physics_detail::measuredHere(shape->_native)) {
        // Turned anew, the pieces too wait for a test that reads them: only their boxes are placed.
        physics_detail::turnAndMeasure<false>(shape->_native, t, shape->_turnedCorners);
        shape->_piecesBehind = true;
        if (shape->_native.size() == 1)
            shape->_moveBox = physics_detail::moveBoxOf(shape->_native[0], shape->_turnedCorners.data());
        shape->_turnedFor = turn;
        shape->_turned = true;
    } else {
        shape->_piecesBehind = false;
        for (cpShape* native : shape->_native) cpShapeUpdate(native, t);  // what cpShapeCacheBB does
    }
}

void PhysicsWorld::sweepContacts() {
    // The native space's shapes are where its step left them, with the masks they have now.
    _sweep.forEachNative([this](uint32_t slot) {
        const PhysicsShape* shape = _sweep.at(slot).shape;
        _sweep.box(slot) = boxOf(shape);
        takeMasks(shape, true);
    });
    ++_sweepStamp;
    _sweep.sweep([this](PhysicsShape* x, PhysicsShape* y) { touchOwn(x, y); });
    // The pairs no longer found end, in the order they began; the list closes up behind the pairs
    // that go on, over the gaps that ended pairs left (a gap, too, is what a listener told of an
    // end meanwhile finds between the two).
    size_t kept = 0;
    for (size_t i = 0; i < _ownPairs.size(); ++i) {
        const auto [x, y] = _ownPairs[i];
        if (!x) continue;
        ContactPair* pair = _pairs.find(x, y);
        if (pair && pair->own && pair->seen == _sweepStamp) {
            if (kept != i) {
                _ownPairs[kept] = {x, y};
                _ownPairs[i] = {nullptr, nullptr};
            }
            ++kept;
            continue;
        }
        _ownPairs[i] = {nullptr, nullptr};
        if (pair && pair->own) releaseOwn(pair);
    }
    _ownPairs.erase(_ownPairs.begin() + static_cast<std::ptrdiff_t>(kept), _ownPairs.end());
}

void PhysicsWorld::placePieces(PhysicsShape* shape) {
    if (!shape->_piecesBehind) return;
    shape->_piecesBehind = false;
    physics_detail::moveMeasured(shape->_native, shape->_body->_native->transform, shape->_turnedCorners);
}

physics_detail::Overlap PhysicsWorld::quickOverlap(PhysicsShape* a, PhysicsShape* b) {
    if (a->_native.size() != 1 || b->_native.size() != 1) return physics_detail::Overlap::UNSURE;
    placePieces(a);
    placePieces(b);
    if (!cpBBIntersects(a->_native[0]->bb, b->_native[0]->bb)) return physics_detail::Overlap::APART;
    return physics_detail::overlapOf(a->_native[0], b->_native[0]);
}

namespace {

// The contact of two placed pieces whose boxes meet, when they touch.
bool collide(const cpShape* pa, const cpShape* pb, PhysicsContactData& data) {
    const cpContactPointSet set = cpShapesCollide(pa, pb);
    if (set.count <= 0) return false;
    data.count = std::min(set.count, PhysicsContactData::kMaxPoints);
    for (int i = 0; i < data.count; ++i) data.points[i] = toVec2(set.points[i].pointA);
    data.normal = toVec2(set.normal);
    return true;
}

}  // namespace

bool PhysicsWorld::touching(PhysicsShape* a, PhysicsShape* b, PhysicsContactData& data) {
    placePieces(a);
    placePieces(b);
    for (const cpShape* pa : a->_native) {
        for (const cpShape* pb : b->_native) {
            if (cpBBIntersects(pa->bb, pb->bb) && collide(pa, pb, data)) return true;
        }
    }
    return false;
}

bool PhysicsWorld::measureTouch(PhysicsShape* a, PhysicsShape* b, uint32_t copies, PhysicsContactData& data) const {
    if (copies == 0) return touching(a, b, data);
    // Copies of the one piece of each, whose boxes met.
    const physics_detail::PolygonCopyPair& pair = _polygonCopies[copies - 1];
    return collide(pair.a.shape(), pair.b.shape(), data);
}

void PhysicsWorld::touchOwn(PhysicsShape* x, PhysicsShape* y) {
    ContactPair* pair = _pairs.find(x, y);
    // The contact's points and normal, in the order the pair was first seen.
    PhysicsShape* first = pair ? pair->a : x;
    PhysicsShape* second = pair ? pair->b : y;
    PhysicsContactData data;
    // Where the quick test settles that the shapes overlap, the points are measured only when
    // something reads them: most contacts end before that. A contact that goes on and was reported
    // keeps where it was last measured; the separation is then reported from there.
    enum class Touch { MEASURED, KEPT, UNMEASURED };
    Touch touch = Touch::MEASURED;
    const bool goesOn = pair && pair->own && pair->state != ContactPair::State::UNREPORTED;
    switch (quickOverlap(first, second)) {
        case physics_detail::Overlap::APART:
            return;
        case physics_detail::Overlap::OVERLAPPING:
            touch = goesOn ? Touch::KEPT : Touch::UNMEASURED;
            break;
        case physics_detail::Overlap::UNSURE:
            if (!touching(first, second, data)) return;
            break;
    }
    // A new pair's shapes are known to be live until a listener is told.
    const bool fresh = !pair;
    if (fresh) {
        if (!isLive(x) || !isLive(y)) return;
        pair = &_pairs.acquire(x, y);
    }
    if (!pair->own) {
        pair->own = true;
        ++pair->natives;
        _ownPairs.emplace_back(first, second);
    }
    first->_metInSpace = true;
    second->_metInSpace = true;
    pair->seen = _sweepStamp;
    if (touch != Touch::KEPT) {
        pair->touch = data;
        pair->touchPending = touch == Touch::UNMEASURED;
        pair->copies = 0;
        if (pair->touchPending) _unmeasured.emplace_back(first, second);
        pair->anchor = first->_body ? toVec2(first->_body->_native->p) : Vec2::ZERO;
    }
    if (pair->state != ContactPair::State::UNREPORTED || !contactAllowed(first, second)) return;
    if (!fresh && (!isLive(first) || !isLive(second))) return;
    bool accepted = true;
    bool read = false;  // a listener read the points of an unmeasured contact: the pair keeps them
    if (touch == Touch::UNMEASURED) {
        PhysicsContact contact(this, PhysicsContact::EventCode::BEGIN, first, second, PhysicsContact::Unmeasured{});
        accepted = deliver(contact);
        read = contact.measured();
        if (read) data = *contact.getContactData();
    } else {
        accepted = report(PhysicsContact::EventCode::BEGIN, first, second, data);
    }
    pair = _pairs.find(first, second);
    if (!pair) return;
    pair->state = accepted ? ContactPair::State::ACCEPTED : ContactPair::State::REJECTED;
    if (read) {
        pair->touch = data;
        pair->touchPending = false;
    }
}

inline void PhysicsWorld::measureUnmeasured(bool beforeSync) {
    if (!_unmeasured.empty() || (!beforeSync && !_polygonCopies.empty())) measureWaiting(beforeSync);
}

void PhysicsWorld::measureWaiting(bool beforeSync) {
    // A body not on _moved keeps its place through a sync.
    auto moves = [](const PhysicsShape* shape) {
        return shape->_body && shape->_body->_movedSlot != PhysicsBody::kNoSlot;
    };
    size_t kept = 0;
    for (const auto& [x, y] : _unmeasured) {
        ContactPair* pair = _pairs.find(x, y);
        if (!pair || !pair->touchPending) continue;
        if (beforeSync && (pair->copies != 0 || (!moves(x) && !moves(y)))) {
            _unmeasured[kept++] = {x, y};
            continue;
        }
        const cpShape* pa = pair->a->_native[0];
        const cpShape* pb = pair->b->_native[0];
        if (beforeSync && physics_detail::PolygonCopy::fits(pa) && physics_detail::PolygonCopy::fits(pb)) {
            // Most of these contacts end before anything reads them: a copy costs less than a measure.
            physics_detail::PolygonCopyPair& copies = _polygonCopies.emplace_back();
            copies.a.take(pa);
            copies.b.take(pb);
            pair->copies = static_cast<uint32_t>(_polygonCopies.size());
            _unmeasured[kept++] = {x, y};
            continue;
        }
        pair->touchPending = false;
        measureTouch(pair->a, pair->b, pair->copies, pair->touch);
        pair->copies = 0;
    }
    _unmeasured.resize(kept);
    if (!beforeSync) _polygonCopies.clear();
}

void PhysicsWorld::releaseOwn(ContactPair* pair) {
    pair->own = false;
    if (--pair->natives > 0) return;
    const ContactPair ended = *pair;
    _pairs.erase(*pair);
    if (ended.state == ContactPair::State::UNREPORTED) return;
    // Where the contact was, moved along with a's body since.
    const Vec2 now = ended.a->_body ? toVec2(ended.a->_body->_native->p) : ended.anchor;
    if (ended.touchPending) {
        // Not measured yet: the shapes (or copies of them) lie where the last pass found them.
        PhysicsContact contact(this, PhysicsContact::EventCode::SEPARATE, ended.a, ended.b,
                               PhysicsContact::Unmeasured{true, now - ended.anchor, ended.copies});
        deliver(contact);
        return;
    }
    PhysicsContactData data = ended.touch;
    for (int i = 0; i < data.count; ++i) data.points[i] = data.points[i] + (now - ended.anchor);
    report(PhysicsContact::EventCode::SEPARATE, ended.a, ended.b, data);
}

void PhysicsWorld::endOwnContacts(const PhysicsShape* shape) {
    // An ended pair leaves a gap, closed by the next sweep, so the pairs before it keep their
    // places: a listener told of the end may end others meanwhile (only the sweep, which never
    // runs inside this, closes gaps or adds pairs), and the search goes on from there.
    for (size_t i = 0;; ++i) {
        while (i < _ownPairs.size() && _ownPairs[i].first != shape && _ownPairs[i].second != shape) ++i;
        if (i == _ownPairs.size()) return;
        ContactPair* pair = _pairs.find(_ownPairs[i].first, _ownPairs[i].second);
        _ownPairs[i] = {nullptr, nullptr};
        if (pair && pair->own) releaseOwn(pair);
    }
}

// --- stepping -----------------------------------------------------------------------------

void PhysicsWorld::syncBodies(bool refreshShapeCache) {
    // Nothing moved, waits to be reconciled or is left to measure (a frame's second ray cast,
    // mostly): there is nothing to do.
    if (_moved.empty() && _pending.empty() && _unmeasured.empty()) return;
    measureUnmeasured(true);
    // A body that collapses or grows back joins or leaves once every body has been moved, in
    // the order of the bodies in the world.
    ++_lockDepth;
    const size_t pendingBefore = _pending.size();
    _moved.drainAhead<kSyncPrefetchStep, PhysicsBody::kPrefetchStages>(
        [](const PhysicsBody* later, auto stage) { later->prefetchForSync<decltype(stage)::value>(); },
        [this, refreshShapeCache](PhysicsBody* body) {
            if (!body->_node) return;
            body->mirrorOffMovedList();
            if (body->_world == this && (body->_spaceWorld == this || body->_collapsed))
                body->syncFromNode(refreshShapeCache);
        });
    if (_pending.size() > pendingBefore + 1)
        std::sort(_pending.begin() + static_cast<std::ptrdiff_t>(pendingBefore), _pending.end(),
                  &PhysicsWorldNative::inWorldOrder);
    --_lockDepth;
    flushPending();
}

void PhysicsWorld::writeBackBodies() {
    // Most steps move no body themselves (every body that moves only follows its node).
    if (_stepped.empty()) return;
    // Only the bodies the step moved, in the order of the bodies in the world (a body's node may
    // be inside another's).
    _stepped.sort(&PhysicsWorldNative::inWorldOrder);
    _stepped.drain([this](PhysicsBody* body) {
        if (body->_world == this && body->_spaceWorld == this && body->_node && body->_dynamic)
            body->writeBackToNode();
    });
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.f) || isLocked()) return;
    // What the step does before its pass may move any shape (into the native space, too).
    measureUnmeasured(false);
    syncBodies(false);
    const uint32_t followSteps = ++_followSteps;
    _lastStepSeconds = dt;
    // A body with neither drift nor follow velocity would keep a velocity of zero. A body outside
    // the native space leaves the list too: it holds its drift by itself from now on (see
    // PhysicsBody::addDrift).
    _following.filter([dt, followSteps](PhysicsBody* body) {
        const Vec2 taken = body->_followDrift;
        body->takeFollowVelocity(dt);
        const bool still = body->_followVelocity.x == 0.f && body->_followVelocity.y == 0.f;
        if (!still && body->_native->space) return true;
        body->leftFollowing(followSteps, still ? Vec2::ZERO : taken);
        return false;
    });
    placeWaitingShapes();
    refreshOwn();
    // A frame of exactly the longest step is one step, rounding aside.
    int steps = static_cast<int>(std::ceil(dt / kMaxStepSeconds - kStepRounding));
    steps = std::clamp(steps, 1, kMaxSubsteps);
    const double h = static_cast<double>(dt) / steps;
    ++_lockDepth;
    for (int i = 0; i < steps; ++i) {
        if (i > 0) measureUnmeasured(false);  // the native step moves its shapes
        if (nativeStepIdle()) {
            passIdleStep(h);
        } else {
            cpSpaceStep(_space, h);
            markSteppedSpace();
        }
        sweepContacts();
    }
    --_lockDepth;
    flushPending();
    writeBackBodies();
}

bool PhysicsWorld::nativeStepIdle() {
    // One body in the space (the screen's edges, most frames of a battle): no two of its shapes
    // ever pair. Nothing kept from earlier steps (contacts, joints, calls to make after the step,
    // bodies to wake) would be stepped on.
    cpSpace* space = _space;
    if (!_idleMark.body || space->dynamicBodies->num != 1 || space->staticBodies->num != 0 ||
        cpSpatialIndexCount(space->staticShapes) != 0)
        return false;
    if (space->arbiters->num != 0 || cpHashSetCount(space->cachedArbiters) != 0 || space->constraints->num != 0 ||
        space->postStepCallbacks->num != 0 || space->rousedBodies->num != 0 ||
        space->sleepTimeThreshold != INFINITY)
        return false;
    // Of infinite mass and standing still: its velocity and position updates leave it as it is
    // (see PhysicsBodyNative).
    cpBody* body = static_cast<cpBody*>(space->dynamicBodies->arr[0]);
    if (body != _idleMark.body || body->m != INFINITY || !physics_detail::hasNoMotion(body)) return false;
    const auto* owner = static_cast<const PhysicsBody*>(body->userData);
    if ((space->gravity.x != 0.0 || space->gravity.y != 0.0) && (!owner || owner->isGravityEnabled())) return false;
    // The step measures each shape where the body is now and re-places in the index those whose
    // boxes differ from where the last step placed them: if none differs, it re-places nothing.
    // A segment whose body and outline are to the bit as that step found them, still holding the
    // box it gave, would be measured to that box again (the edges, every idle frame).
    const bool placedAsMarked = std::memcmp(&body->transform, _idleMark.transform, sizeof _idleMark.transform) == 0;
    bool still = true;
    int count = 0;
    CP_BODY_FOREACH_SHAPE(body, shape) {
        if (count == _idleMark.count || shape != _idleMark.shapes[count]) return false;
        const ContactSweep::Box& placed = _idleMark.boxes[count];
        auto holdsPlaced = [&placed](const cpBB& bb) {
            return bb.l == placed.l && bb.b == placed.b && bb.r == placed.r && bb.t == placed.t;
        };
        bool measured = placedAsMarked && _idleMark.segment[count] && holdsPlaced(shape->bb);
        if (measured) {
            double now[5];
            outlineOf(shape, now);
            measured = std::memcmp(now, _idleMark.outlines[count], sizeof now) == 0;
        }
        if (!measured) cpShapeCacheBB(shape);
        still = still && holdsPlaced(shape->bb);
        ++count;
    }
    return still && count == _idleMark.count;
}

void PhysicsWorld::passIdleStep(double h) {
    // What such a step leaves in the space besides: its count of steps and the last step's length.
    ++_space->stamp;
    _space->curr_dt = h;
}

void PhysicsWorld::markSteppedSpace() {
    _idleMark.body = nullptr;
    if (_space->dynamicBodies->num != 1) return;
    cpBody* body = static_cast<cpBody*>(_space->dynamicBodies->arr[0]);
    int count = 0;
    CP_BODY_FOREACH_SHAPE(body, shape) {
        if (count == IdleMark::kMaxShapes) return;
        _idleMark.shapes[count] = shape;
        _idleMark.boxes[count] = {shape->bb.l, shape->bb.b, shape->bb.r, shape->bb.t};
        _idleMark.segment[count] = shape->klass->type == CP_SEGMENT_SHAPE;
        if (_idleMark.segment[count]) outlineOf(shape, _idleMark.outlines[count]);
        ++count;
    }
    _idleMark.body = body;
    std::memcpy(_idleMark.transform, &body->transform, sizeof _idleMark.transform);
    _idleMark.count = count;
}

// --- ray cast -----------------------------------------------------------------------------

void PhysicsWorld::rayCast(const RayCastCallback& callback, const Vec2& start, const Vec2& end, void* data,
                           int bodyCategories) {
    if (!callback) return;
    castRay(RayHitSink::of(callback), start, end, data, bodyCategories);
}

void PhysicsWorld::castRay(RayHitSink sink, const Vec2& start, const Vec2& end, void* data, int bodyCategories) {
    if (!isLocked()) syncBodies(true);
    // A cast from inside a cast's callback gets a list of its own.
    std::vector<RayHit> nested;
    std::vector<RayHit>& hits = _rayCasting ? nested : _rayHits;
    const bool outer = !_rayCasting;
    hits.clear();
    // Every live shape whose box the segment crosses is tested, body by body. The boxes are where
    // the shapes are now: the last step's for bodies it placed, the sync's for bodies moved since.
    // (The space's index holds boxes stretched along each body's motion; a segment up the whole
    // screen crosses most of them, so walking the world's few bodies costs less.) The shapes of
    // either of the space's indexes are among them.
    const cpVect a = toCp(start);
    const cpVect b = toCp(end);
    const cpBB reach{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // Most shapes are nowhere near the segment, so their boxes come first: cpBBIntersects spelled
    // out, across first (a cast runs up or across the screen, so most boxes lie beside it). Only a
    // shape whose box meets the segment's is asked whether it and its body take part, and tested
    // further. (A shape's pieces exist for as long as it holds them, in the space or not.)
    const cpFloat left = reach.l;
    const cpFloat right = reach.r;
    const cpFloat bottom = reach.b;
    const cpFloat top = reach.t;
    auto walkShape = [&](const PhysicsBody* body, PhysicsShape* shape) {
        for (const cpShape* native : shape->_native) {
            const cpBB& box = native->bb;
            if (!(box.l <= right && left <= box.r)) continue;
            if (!(box.b <= top && bottom <= box.t)) continue;
            const bool bodyLive = body->_spaceWorld == this && body->_enabled && !body->_collapsed;
            if (bodyLive && !shape->_retired && shape->_inSpace)
                collectRayHit(shape, a, b, reach, body->_worldIndex, hits);
            return;
        }
    };
    // A body's one shape is read from the body, without the list of shapes.
    auto walk = [&](const PhysicsBody* body) {
        if (PhysicsShape* sole = body->_soleShape) {
            walkShape(body, sole);
            return;
        }
        for (PhysicsShape* shape : body->_shapes) walkShape(body, shape);
    };
    // Only the bodies of the categories asked for are walked, when some are left out.
    if (bodyCategories == kAllCategories) {
        for (const PhysicsBody* body : _bodies) walk(body);
    } else {
        castFor(bodyCategories);
        for (const PhysicsBody* body : _castable) walk(body);
    }
    // Nearest first; ties keep the order of the bodies in the world and of the shapes on their
    // body (each body's hits come in the order of its shapes). Casts meet a handful of shapes:
    // those are sorted in place, without a buffer.
    auto before = [](const RayHit& x, const RayHit& y) {
        return x.fraction < y.fraction || (x.fraction == y.fraction && x.bodyIndex < y.bodyIndex);
    };
    if (hits.size() <= kRayHitsSortedInPlace) {
        for (size_t i = 1; i < hits.size(); ++i)
            for (size_t j = i; j > 0 && before(hits[j], hits[j - 1]); --j) std::swap(hits[j], hits[j - 1]);
    } else {
        std::stable_sort(hits.begin(), hits.end(), before);
    }
    _rayCasting = true;
    ++_lockDepth;
    for (const RayHit& hit : hits) {
        PhysicsRayCastInfo info;
        info.shape = hit.shape;
        info.start = start;
        info.end = end;
        info.contact = hit.point;
        info.normal = hit.normal;
        info.fraction = hit.fraction;
        info.data = data;
        if (!sink.call(sink.callable, *this, info, data)) break;
    }
    --_lockDepth;
    if (outer) _rayCasting = false;
    flushPending();
}

void PhysicsWorld::castFor(int categories) {
    if (categories == _castCategories) return;
    for (PhysicsBody* body : _castable) body->_castSlot = PhysicsBody::kNoSlot;
    _castable.clear();
    _castCategories = categories;
    for (PhysicsBody* body : _bodies)
        if (body->_category & categories) joinCastable(body);
}

void PhysicsWorld::recategorized(PhysicsBody* body) {
    const bool castable = (body->_category & _castCategories) != 0;
    if (castable && body->_castSlot == PhysicsBody::kNoSlot) joinCastable(body);
    if (!castable) leaveCastable(body);
}

void PhysicsWorld::joinCastable(PhysicsBody* body) {
    body->_castSlot = static_cast<uint32_t>(_castable.size());
    _castable.push_back(body);
}

void PhysicsWorld::leaveCastable(PhysicsBody* body) {
    const uint32_t slot = body->_castSlot;
    if (slot == PhysicsBody::kNoSlot) return;
    PhysicsBody* last = _castable.back();
    _castable[slot] = last;
    last->_castSlot = slot;
    _castable.pop_back();
    body->_castSlot = PhysicsBody::kNoSlot;
}

void PhysicsWorld::collectRayHit(PhysicsShape* shape, const cpVect& a, const cpVect& b, const cpBB& reach,
                                 size_t bodyIndex, std::vector<RayHit>& hits) {
    placePieces(shape);
    // One hit per shape: the nearest of its convex pieces (the first of them on a tie).
    cpSegmentQueryInfo nearest{};
    bool met = false;
    // A segment along an axis meets every box that meets its own box: the library's
    // box-and-segment test is needed only for a slanted one.
    const bool slanted = a.x != b.x && a.y != b.y;
    for (cpShape* native : shape->_native) {
        if (!cpBBIntersects(native->bb, reach) || (slanted && !cpBBIntersectsSegment(native->bb, a, b))) continue;
        cpSegmentQueryInfo info{};
        if (!physics_detail::segmentQuery(native, a, b, &info)) continue;
        if (!met || info.alpha < nearest.alpha) nearest = info;
        met = true;
    }
    if (met)
        hits.push_back(
            {shape, toVec2(nearest.point), toVec2(nearest.normal), static_cast<float>(nearest.alpha), bodyIndex});
}

// --- contacts -----------------------------------------------------------------------------

bool PhysicsWorld::isLive(const PhysicsShape* shape) const {
    const PhysicsBody* body = shape ? shape->_body : nullptr;
    return body && !shape->_retired && shape->_inSpace && body->_world == this && body->_enabled &&
           !body->_collapsed;
}

bool PhysicsWorld::contactAllowed(const PhysicsShape* a, const PhysicsShape* b) {
    return (a->_category & b->_contactTest) != 0 && (b->_category & a->_contactTest) != 0;
}

bool PhysicsWorld::collisionAllowed(const PhysicsShape* a, const PhysicsShape* b) {
    return (a->_category & b->_collision) != 0 && (b->_category & a->_collision) != 0;
}

template <class Where>
bool PhysicsWorld::report(PhysicsContact::EventCode code, PhysicsShape* a, PhysicsShape* b, const Where& where) {
    if (_quiet) return true;
    PhysicsContact contact(this, code, a, b, where);
    return deliver(contact);
}

bool PhysicsWorld::deliver(PhysicsContact& contact) {
    if (_quiet) return true;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return true;
    dispatcher->dispatchCustomEvent(_eventName, &contact);
    return contact.getResult();
}

bool PhysicsWorld::decide(cpArbiter* arbiter, PhysicsShape* a, PhysicsShape* b) {
    ContactPair* pair = _pairs.find(a, b);
    if (!pair) return false;
    if (pair->state == ContactPair::State::UNREPORTED && contactAllowed(pair->a, pair->b)) {
        PhysicsShape* first = pair->a;
        PhysicsShape* second = pair->b;
        bool accepted = report(PhysicsContact::EventCode::BEGIN, first, second, arbiter);
        pair = _pairs.find(a, b);
        if (!pair) return false;
        pair->state = accepted ? ContactPair::State::ACCEPTED : ContactPair::State::REJECTED;
    }
    if (pair->state == ContactPair::State::REJECTED) return false;
    return isLive(a) && isLive(b);
}

bool PhysicsWorld::onBegin(cpArbiter* arbiter) {
    cpShape* na = nullptr;
    cpShape* nb = nullptr;
    cpArbiterGetShapes(arbiter, &na, &nb);
    PhysicsShape* a = shapeOf(na);
    PhysicsShape* b = shapeOf(nb);
    cpArbiterSetUserData(arbiter, nullptr);
    if (a) a->_metInSpace = true;
    if (b) b->_metInSpace = true;
    if (!isLive(a) || !isLive(b)) return cpFalse;
    ++_pairs.acquire(a, b).natives;
    cpArbiterSetUserData(arbiter, kCountedContact);
    // Kept (not ignored) while unreported, so that a mask change can still report it.
    return decide(arbiter, a, b);
}

bool PhysicsWorld::onPreSolve(cpArbiter* arbiter) {
    if (cpArbiterGetUserData(arbiter) != kCountedContact) return false;
    cpShape* na = nullptr;
    cpShape* nb = nullptr;
    cpArbiterGetShapes(arbiter, &na, &nb);
    PhysicsShape* a = shapeOf(na);
    PhysicsShape* b = shapeOf(nb);
    if (!decide(arbiter, a, b)) {
        cpArbiterIgnore(arbiter);
        return false;
    }
    ContactPair* pair = _pairs.find(a, b);
    if (!pair || !collisionAllowed(pair->a, pair->b)) return false;
    if (pair->state == ContactPair::State::ACCEPTED) {
        PhysicsShape* first = pair->a;
        PhysicsShape* second = pair->b;
        if (!report(PhysicsContact::EventCode::PRESOLVE, first, second, arbiter)) return false;
        return isLive(a) && isLive(b);
    }
    return true;
}

void PhysicsWorld::onPostSolve(cpArbiter* arbiter) {
    if (cpArbiterGetUserData(arbiter) != kCountedContact) return;
    cpShape* na = nullptr;
    cpShape* nb = nullptr;
    cpArbiterGetShapes(arbiter, &na, &nb);
    PhysicsShape* a = shapeOf(na);
    PhysicsShape* b = shapeOf(nb);
    if (!isLive(a) || !isLive(b)) return;
    ContactPair* pair = _pairs.find(a, b);
    if (pair && pair->state == ContactPair::State::ACCEPTED)
        report(PhysicsContact::EventCode::POSTSOLVE, pair->a, pair->b, arbiter);
}

void PhysicsWorld::onSeparate(cpArbiter* arbiter) {
    if (cpArbiterGetUserData(arbiter) != kCountedContact) return;
    cpArbiterSetUserData(arbiter, nullptr);
    cpShape* na = nullptr;
    cpShape* nb = nullptr;
    cpArbiterGetShapes(arbiter, &na, &nb);
    PhysicsShape* a = shapeOf(na);
    PhysicsShape* b = shapeOf(nb);
    ContactPair* pair = _pairs.find(a, b);
    if (!pair || --pair->natives > 0) return;
    ContactPair ended = *pair;
    _pairs.erase(a, b);
    if (ended.state != ContactPair::State::UNREPORTED)
        report(PhysicsContact::EventCode::SEPARATE, ended.a, ended.b, arbiter);
}

}  // namespace engine
