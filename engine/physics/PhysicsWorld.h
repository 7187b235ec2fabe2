// The physics world of a scene: steps its bodies, reports their contacts to the contact
// listeners and answers ray casts.
//
// The rules, decided per pair of shapes from their masks:
// - a contact is reported (begin, pre-solve, post-solve, separate) only when each shape's
//   category shares a bit with the other's contact-test mask;
// - two shapes collide (push each other) only when each category shares a bit with the other's
//   collision mask and no listener's begin answered false;
// - a begin answered false makes the world ignore the pair until the shapes part; a pair whose
//   masks start to allow a report while the shapes overlap is reported then.
// Pre-solve and post-solve are reported for reported pairs that collide; separate for every
// pair whose begin was reported, when the shapes part or one of them leaves the world.
//
// Bodies and shapes added, removed, enabled, disabled or made dynamic while the world is
// stepping (from a contact listener) take effect right after the step; until then a body that
// left takes part in nothing. Every step (and every ray cast between steps) first moves the
// bodies to where their nodes are: only those whose nodes' world transforms may have changed
// since, which their nodes report (Node::markTransformDirty).
//
// Shapes that never collide (no collision mask) on bodies that move only with their nodes (no
// velocity, no pull) stay out of the native space: the world finds their contacts itself, each
// step, by sweeping the boxes of every shape in the world along y and testing the pairs whose
// boxes meet with the library's own narrow test. A stream of bullets then costs what its bullets
// meet, and the library steps only what it has to solve. A shape whose collision mask is set or
// whose body starts to move by itself is handed to the native space at the next step; a contact
// it was in goes on. A body all of whose shapes are of this kind leaves the native space too,
// which then neither steps it nor calls back for it. The native space reports the contacts of two
// shapes that are both in it, during its step; the world's own pass reports the rest right after
// it: begins kind of shape by kind and, within two kinds, in the order of the shapes' bottoms;
// then separations. Which contacts a step reports does not depend on who finds them.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/physics/ContactPairTable.h"
#include "engine/physics/ContactSweep.h"
#include "engine/physics/PhysicsBodyList.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShapeOutlines.h"

struct cpArbiter;
struct cpBB;
struct cpBody;
struct cpTransform;
struct cpShape;
struct cpSpace;
struct cpSpatialIndex;
struct cpVect;

namespace engine::physics_detail {
enum class Overlap;
struct PolygonCopyPair;
}  // namespace engine::physics_detail

namespace engine {

class PhysicsBody;
class PhysicsShape;
class Scene;

struct PhysicsRayCastInfo {
    PhysicsShape* shape = nullptr;
    Vec2 start;
    Vec2 end;
    Vec2 contact;      // where the ray enters the shape
    Vec2 normal;       // the shape's surface normal there
    float fraction = 0.f;  // of the way from start to end
    void* data = nullptr;
};

class PhysicsWorld {
public:
    static constexpr int kDebugDrawNone = 0;
    static constexpr int kDebugDrawAll = 0xF;
    // Longer frames are cut into steps of at most this, up to kMaxSubsteps of them.
    static constexpr float kMaxStepSeconds = 1.f / 60.f;
    static constexpr int kMaxSubsteps = 4;

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* getScene() const { return _scene; }
    void setGravity(const Vec2& gravity);
    const Vec2& getGravity() const { return _gravity; }
    // Debug drawing is off (kDebugDrawNone) unless set; nothing is drawn headless.
    void setDebugDrawMask(int mask) { _debugDrawMask = mask; }
    int getDebugDrawMask() const { return _debugDrawMask; }

    // The bodies in the world (unspecified order).
    const std::vector<PhysicsBody*>& getAllBodies() const { return _bodies; }
    void removeBody(PhysicsBody* body);
    void removeAllBodies();

    // Calls `callback` for each shape the segment from start to end meets, nearest first, with
    // the shape and the point where the segment enters it; returning false stops the cast. Only
    // the shapes of bodies whose category shares a bit with `bodyCategories` take part (with
    // kAllCategories every body does, also one of category 0).
    using RayCastCallback = std::function<bool(PhysicsWorld&, const PhysicsRayCastInfo&, void*)>;
    static constexpr int kAllCategories = ~0;
    void rayCast(const RayCastCallback& callback, const Vec2& start, const Vec2& end, void* data = nullptr,
                 int bodyCategories = kAllCategories);
    // The same with any callable that takes what a RayCastCallback takes, called as it is: a cast
    // made every frame need not wrap its callback in a std::function.
    template <class Callback>
        requires(std::is_invocable_r_v<bool, Callback&, PhysicsWorld&, const PhysicsRayCastInfo&, void*> &&
                 !std::is_same_v<std::remove_cvref_t<Callback>, RayCastCallback>)
    void rayCast(Callback&& callback, const Vec2& start, const Vec2& end, void* data = nullptr,
                 int bodyCategories = kAllCategories) {
        castRay(RayHitSink::of(callback), start, end, data, bodyCategories);
    }

    // Moves bodies to their nodes, steps `dt` seconds (no step for dt <= 0), applies what the
    // contact listeners changed, then moves the nodes of dynamic bodies.
    void step(float dt);
    // True while stepping or reporting: changes wait for the step to end.
    bool isLocked() const;

private:
    friend class PhysicsBody;
    friend class PhysicsContact;
    friend struct PhysicsWorldNative;

    struct RayHit {
        PhysicsShape* shape;
        Vec2 point;
        Vec2 normal;
        float fraction;
        size_t bodyIndex;  // the body's place in the world: ties go by it
    };
    // More hits than this in one cast are sorted with a buffer.
    static constexpr size_t kRayHitsSortedInPlace = 16;
    // What a cast hands its hits to: a callable and the function that calls it.
    struct RayHitSink {
        void* callable;
        bool (*call)(void* callable, PhysicsWorld& world, const PhysicsRayCastInfo& info, void* data);

        template <class Callback>
        static RayHitSink of(Callback& callback) {
            return {const_cast<void*>(static_cast<const void*>(&callback)),
                    [](void* callable, PhysicsWorld& world, const PhysicsRayCastInfo& info, void* data) -> bool {
                        return (*static_cast<Callback*>(callable))(world, info, data);
                    }};
        }
    };
    // Hands the hits of the segment from start to end to `sink` (see rayCast).
    void castRay(RayHitSink sink, const Vec2& start, const Vec2& end, void* data, int bodyCategories);

    void addBody(PhysicsBody* body);
    void holdNativeBody(PhysicsBody* body);
    // The shape's pieces join the native space's index, with its body in the space.
    void enterNativeSpace(PhysicsShape* shape);
    void requestReconcile(PhysicsBody* body);
    // Reconciles the bodies waiting, unless locked (most calls find none waiting).
    void flushPending() {
        if (!_pending.empty()) flushWaitingBodies();
    }
    void flushWaitingBodies();
    // Makes the native space hold what the body asks for (in or out, kind, shapes).
    void reconcile(PhysicsBody* body);
    void addShapeToSpace(PhysicsShape* shape);
    void removeShapeFromSpace(PhysicsShape* shape);
    // Takes the shape's pieces in the space out of it and out of `index`, where they are.
    void takeOutOfIndex(PhysicsShape* shape, cpSpatialIndex* index);
    // Hands the shapes that joined since the last step to the native space, where they are.
    void placeWaitingShapes();

    // The world's own contacts (see above). The masks the native filter tests other categories
    // against:
    static uint32_t pairingMask(const PhysicsShape* shape);
    // Asked of every shape that joins and, after a change that may make it move, of every shape
    // whose contacts the world finds (defined with the world's code, its only user).
    inline bool movesOnlyWithNode(const PhysicsBody* body) const;
    bool findsOwnContacts(const PhysicsShape* shape) const;
    static ContactSweep::Entry sweepEntry(PhysicsShape* shape, bool native);
    static ContactSweep::Box boxOf(const PhysicsShape* shape);
    void placeOwn(PhysicsShape* shape);
    void leaveSweep(PhysicsShape* shape);
    // Before a step, after a change that may move a shape out (see _reviewOwn): takes the masks
    // of the world's own shapes anew, and hands those that may no longer stay to the native space.
    void refreshOwn();
    void moveToNativeSpace(PhysicsShape* shape);
    // Measures a shape there where its body is now (only moved when it kept its turn), and gives
    // the sweep its box: at every move of its body, whose native transform is `t`. Inline in
    // OwnShapePlacement.h, with the shapes that did more than move handed to placeOwnShapeAnew.
    [[gnu::always_inline]] inline void placeOwnShape(PhysicsShape* shape, const cpTransform& t);
    void placeOwnShapeAnew(PhysicsShape* shape);
    void measureOwn(PhysicsShape* shape);
    // The shape's pieces keep their turn and outline since they were last measured: a move by `t`
    // only shifts them.
    [[gnu::always_inline]] static inline bool onlyMoved(const PhysicsShape* shape, const cpTransform& t);
    // The sweep takes the shape's masks as they are now, and whether it is in the native space.
    void takeMasks(const PhysicsShape* shape, bool native);
    // After each native step: the contacts of every pair not both in the native space.
    void sweepContacts();
    // Whether the native step would leave everything as it is: a space of one body of infinite
    // mass, still, whose shapes are those the last step placed in the index, with the boxes it
    // placed them at, and nothing kept from earlier steps. Measures the shapes' boxes as the step
    // does.
    bool nativeStepIdle();
    // Stands for such a step.
    void passIdleStep(double h);
    // After a native step: what it left in the index, when the space holds one body.
    void markSteppedSpace();
    void touchOwn(PhysicsShape* x, PhysicsShape* y);
    // Measures the contacts a pass found without measuring them and no listener read, before
    // anything moves their shapes: a step. A sync of the bodies keeps a copy of the pieces of
    // those whose bodies it moves, to measure them from.
    // In line, with the world's code (its only user): most calls find nothing to measure or let go
    // of, and return at once; the others go on to measureWaiting.
    inline void measureUnmeasured(bool beforeSync);
    void measureWaiting(bool beforeSync);
    // An unmeasured contact's points and normal: from the copies numbered `copies` (from 1) in
    // _polygonCopies, or (0) from the pieces themselves.
    bool measureTouch(PhysicsShape* a, PhysicsShape* b, uint32_t copies, PhysicsContactData& data) const;
    // Whether two shapes' pieces touch; the first touching pieces' points and normal, a's first.
    static bool touching(PhysicsShape* a, PhysicsShape* b, PhysicsContactData& data);
    // Whether two one-piece shapes overlap, where a quick test can tell (NativeOverlap.h).
    static physics_detail::Overlap quickOverlap(PhysicsShape* a, PhysicsShape* b);
    // Places the pieces of a shape whose boxes alone followed its body (see measureOwn).
    static void placePieces(PhysicsShape* shape);
    // The world's own share of a pair ends: the pair ends with it unless the native space holds it.
    void releaseOwn(ContactPair* pair);
    // Ends the world's own contacts of a shape leaving it.
    void endOwnContacts(const PhysicsShape* shape);
    // Moves the bodies on _moved to their nodes (with `refreshShapeCache`, for a query between
    // steps: their shapes' boxes are made anew).
    void syncBodies(bool refreshShapeCache);
    void writeBackBodies();

    // Tests a live shape of a body in the space, whose box meets `reach` (the segment's), against
    // the segment from a to b; a hit, the nearest of the shape's pieces, goes to `hits` with the
    // body's place in the world.
    static void collectRayHit(PhysicsShape* shape, const cpVect& a, const cpVect& b, const cpBB& reach,
                              size_t bodyIndex, std::vector<RayHit>& hits);
    // The bodies a cast for `categories` walks: rebuilt when a cast asks for others than the last.
    void castFor(int categories);
    // A body of the world took a new category: it joins or leaves the bodies casts walk.
    void recategorized(PhysicsBody* body);
    void joinCastable(PhysicsBody* body);
    void leaveCastable(PhysicsBody* body);
    bool isLive(const PhysicsShape* shape) const;
    static bool contactAllowed(const PhysicsShape* a, const PhysicsShape* b);
    static bool collisionAllowed(const PhysicsShape* a, const PhysicsShape* b);
    // Reports a still unreported pair when its masks allow it now; false when the pair is to be
    // ignored (rejected, or a side left the world).
    bool decide(cpArbiter* arbiter, PhysicsShape* a, PhysicsShape* b);
    // Hands the contact to the listeners; their combined answer.
    // `where` is the native contact (cpArbiter*), or the points and normal the world found itself.
    template <class Where>
    bool report(PhysicsContact::EventCode code, PhysicsShape* a, PhysicsShape* b, const Where& where);
    bool deliver(PhysicsContact& contact);

    bool onBegin(cpArbiter* arbiter);
    bool onPreSolve(cpArbiter* arbiter);
    void onPostSolve(cpArbiter* arbiter);
    void onSeparate(cpArbiter* arbiter);

    Scene* _scene;
    cpSpace* _space = nullptr;
    Vec2 _gravity;
    int _debugDrawMask = kDebugDrawNone;
    std::string _eventName;

    std::vector<PhysicsBody*> _bodies;    // retained
    // The body of a space that holds one, and its shapes with their boxes, as the last native step
    // left them in the index (body null: none known, or the index changed since).
    struct IdleMark {
        static constexpr int kMaxShapes = 8;
        const cpBody* body = nullptr;
        double transform[6] = {};  // the body's, when the last step placed its shapes
        int count = 0;
        const cpShape* shapes[kMaxShapes] = {};
        ContactSweep::Box boxes[kMaxShapes] = {};
        // A segment's own outline (its ends and radius), which with the body's transform makes
        // its box.
        bool segment[kMaxShapes] = {};
        double outlines[kMaxShapes][5] = {};
    };
    IdleMark _idleMark;
    std::vector<PhysicsBody*> _pending;   // retained, waiting for reconcile
    std::vector<PhysicsBody*> _flushing;  // retained, being reconciled
    PhysicsBodyList _moved{&PhysicsBody::_movedSlot};          // nodes moved since the last sync
    // With a follow drift or velocity, in the native space or on the way out (a body outside it
    // keeps its drift by itself: see PhysicsBody::addDrift).
    PhysicsBodyList _following{&PhysicsBody::_followSlot};
    // Steps that took the follow velocities, and the length of the last.
    uint32_t _followSteps = 0;
    float _lastStepSeconds = 0.f;
    PhysicsBodyList _stepped{&PhysicsBody::_steppedSlot};      // moved by the running step
    // Shapes that joined between steps: the native space takes them in at the next step, once
    // their nodes have moved them (a bullet fired and handed back between two steps never
    // enters it). Until then queries test them apart. Null where one left meanwhile.
    std::vector<PhysicsShape*> _waiting;
    // Every shape in the world; those whose contacts the world alone finds are its entries that
    // are not native.
    ContactSweep _sweep;
    // The pairs the world's own pass holds (in the order they began; nulls where one ended since
    // the last pass) and its count of passes.
    std::vector<std::pair<PhysicsShape*, PhysicsShape*>> _ownPairs;
    // Those the last pass found touching but left unmeasured (ContactPair::touchPending), and the
    // copies of pieces kept for them until the next step.
    std::vector<std::pair<PhysicsShape*, PhysicsShape*>> _unmeasured;
    std::vector<physics_detail::PolygonCopyPair> _polygonCopies;
    uint32_t _sweepStamp = 0;
    // A body or shape changed what decides whether the world alone finds its shapes' contacts: a
    // mask, a velocity, its kind, gravity.
    bool _reviewOwn = false;
    // The installed physics library measures shapes as NativeShapeMeasure.h does.
    bool _measuredLikeLibrary = false;
    ContactPairTable _pairs;
    std::vector<RayHit> _rayHits;
    // The bodies of the world whose category shares a bit with _castCategories, in no order (each
    // knows its place: PhysicsBody::_castSlot). A cast for those categories walks only them; the
    // few enemies a beam looks for are lost among the bullets otherwise.
    std::vector<PhysicsBody*> _castable;
    int _castCategories = 0;
    bool _rayCasting = false;
    int _lockDepth = 0;
    bool _quiet = false;  // tearing down: contacts are no longer reported
    // The outlines its one-piece polygons were given under a scale and skew, for the next
    // shapes reshaped to the same.
    physics_detail::ShapeOutlines _shapeOutlines;
};

}  // namespace engine
