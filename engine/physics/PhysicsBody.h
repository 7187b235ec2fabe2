// A rigid body in the physics world: a set of shapes attached to a node. While its node is in a
// scene with a physics world the body is in that world, follows the node's world transform
// (through every ancestor: position, rotation, scale and skew) and, when dynamic, moves the node
// by its velocity and by the collisions it takes part in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/base/Prefetch.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

struct cpBody;

namespace engine {

class Node;
class PhysicsWorld;

// On a cache line of its own: what a sync reads of a body then takes as few lines as it can (see
// the layout below).
class alignas(kCacheLine) PhysicsBody : public Ref {
public:
    // A node scaled below this (in length) leaves its body with no size: the body takes part in
    // nothing until the node grows again.
    static constexpr float kCollapsedScale = 1e-4f;
    // Mass and moment of a body whose shapes weigh nothing (made with density 0).
    static constexpr float kDefaultMass = 1.f;
    static constexpr float kDefaultMoment = 200.f;
    static constexpr int kDefaultTag = 0;

    // An empty dynamic body; shapes come with addShape.
    static PhysicsBody* create();
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = kPhysicsBodyMaterialDefault,
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = kPhysicsBodyMaterialDefault,
                                  const Vec2& offset = Vec2::ZERO);
    // Points of either winding; a concave outline is split into convex pieces.
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = kPhysicsBodyMaterialDefault,
                                      const Vec2& offset = Vec2::ZERO);
    // Not dynamic: an edge box stays where its node puts it.
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = kPhysicsBodyMaterialDefault,
                                      float borderWidth = PhysicsShapeEdgeBox::kDefaultBorderWidth,
                                      const Vec2& offset = Vec2::ZERO);
    ~PhysicsBody() override;
    // On the plain heap (see AlignedHeap.h): a beam's body is made every frame.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept;

    // --- shapes ---------------------------------------------------------------------------
    // A shape belongs to one body; one that belongs to another is refused (null).
    PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    void removeShape(PhysicsShape* shape);
    void removeAllShapes();
    const std::vector<PhysicsShape*>& getShapes() const { return _shapes; }
    PhysicsShape* getFirstShape() const { return _shapes.empty() ? nullptr : _shapes.front(); }

    // --- masks ----------------------------------------------------------------------------
    // Set on the body, a mask goes to every shape, also to shapes added later; the getters
    // read what was last set on the body (the shape defaults until then).
    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return _category; }
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const { return _collision; }
    void setContactTestBitmask(int bitmask);
    int getContactTestBitmask() const { return _contactTest; }
    // The three setters above, in that order, with each shape's masks changed at once.
    void setBitmasks(int category, int collision, int contactTest);

    // --- state ----------------------------------------------------------------------------
    // A disabled body stays attached but takes part in no contact.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A body that is not dynamic only follows its node; a dynamic one also moves it.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return _dynamic; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return _gravityEnabled; }
    // Points per second. A body that is not dynamic keeps the value but is not moved by it. A
    // value that is not finite is reported and ignored (as is a node placed at one: the body
    // stays where it was).
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Radians per second, counter-clockwise.
    void setAngularVelocity(float radiansPerSecond);
    float getAngularVelocity() const;
    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }
    // World position of the body's origin (its node's anchor point plus the position offset)
    // as of the last step.
    Vec2 getPosition() const;
    // Moves the body's origin away from the node's anchor point, in the node's own axes (turned
    // and scaled with the node).
    void setPositionOffset(const Vec2& offset);
    const Vec2& getPositionOffset() const { return _positionOffset; }

    Node* getNode() const { return _node; }
    // The world the body is in, or null.
    PhysicsWorld* getWorld() const { return _world; }
    // Takes the body out of its world; it stays on its node and comes back when the node
    // enters a scene again.
    void removeFromWorld();

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

private:
    friend class Node;
    friend class PhysicsBodyList;
    friend struct PhysicsBodyNative;
    friend class PhysicsShape;
    friend class PhysicsWorld;
    friend struct PhysicsWorldNative;

    PhysicsBody();
    static PhysicsBody* createWith(PhysicsShape* shape);

    // Node hooks.
    void attachNode(Node* node);
    void detachNode();
    void nodeEntered();
    void nodeLeft();
    // The node's world transform may have changed: the world syncs the body at its next sync.
    void nodeMoved() {
        if (_movedSlot == kNoSlot && _world) queueSync();
    }
    void queueSync();
    // What a node's move does for its body when the node's mirror (Node::_bodySyncWorld) names
    // `world`: queues the body there, writing its slot and reading nothing of it.
    static inline void queueMoved(PhysicsWorld* world, PhysicsBody* body);
    // Tells the node where its next move sends the body (after the body's world or its place on
    // that world's list of moved bodies changed). These three are inline in PhysicsBodyNode.h.
    inline void mirrorSyncWorld() const;
    // mirrorSyncWorld for a body with a node that has just left the list of moved bodies.
    inline void mirrorOffMovedList() const;
    // The step is about to move the native body: keeps what its getters answer before the move.
    void aboutToBeStepped();
    // The step moved the native body: the world hands that back to the node after the step.
    void movedByStep();

    void updateMass();
    void refreshPushable();
    // The world looks again at whether it alone finds the contacts of the body's shapes: they
    // may collide or move by themselves now.
    void reviewOwnContacts();
    // Gives the native body the kind (dynamic or kinematic) the flag asks for; the world
    // calls it when the native world is not stepping. Inline in NativeBodyType.h: most bodies
    // have it already, and changeNativeType gives it to the others.
    inline void applyNativeType();
    void changeNativeType();
    void requestReconcile();
    // Moves the native body where the node is, when the node moved since the last sync (and
    // reshapes the shapes when the node's scale or skew changed). True when anything moved.
    // A node whose world transform is unchanged (its cached stamp) costs one look-up, one that
    // only moved a few loads and the placing of the native body. With
    // `refreshShapeCache` (queries between steps) a moved body refreshes its shapes' boxes.
    // Inline in PhysicsBodySync.h, as are placeNative, nativeMoved, addDrift and beginDriftAt.
    [[gnu::always_inline]] inline bool syncFromNode(bool refreshShapeCache);
    // The sync of a node whose turn, scale, anchor or parent's world transform may have changed
    // since the last sync (or that was never synced).
    bool syncTurned(const AffineTransform& world, uint64_t stamp, bool refreshShapeCache);
    // Moves the native body's origin to `position`, and turns it to the synced angle if it is
    // not there.
    [[gnu::always_inline]] inline void placeNative(const Vec2& position);
    // The native body moved: with `refreshShapeCache` measures its shapes there (and always
    // those whose contacts the world finds itself).
    [[gnu::always_inline]] inline void nativeMoved(bool refreshShapeCache);
    // nativeMoved for one shape, and for every shape of a body that has not just one.
    [[gnu::always_inline]] inline void shapeMoved(PhysicsShape* shape, bool refreshShapeCache);
    [[gnu::noinline]] void shapesMoved(bool refreshShapeCache);
    // Called once per step, after the sync: turns what the node moved the body since the last
    // step into the velocity the space's index expects it to keep (points per second).
    void takeFollowVelocity(float dt) {
        const Vec2 velocity = _followDrift * (1.f / dt);
        _followDrift = Vec2::ZERO;
        _followVelocity = velocity.lengthSquared() <= kMaxFollowSpeed * kMaxFollowSpeed ? velocity : Vec2::ZERO;
    }
    // A dynamic body moved by the step moves its node.
    void writeBackToNode();
    void forgetSync() {
        _everSynced = false;
        settleDrift();
        _followDrift = Vec2::ZERO;
        nodeMoved();
    }
    // The node moved the body by `delta`. A body outside the native space and off the world's
    // list of following bodies keeps its drift without joining the list: nothing reads its follow
    // velocity until it enters the space, and settleDrift then works out what the steps since would
    // have made of it.
    [[gnu::always_inline]] inline void addDrift(const Vec2& delta);
    // Off the list of following bodies, at the world's step `steps`, later than the one the drift
    // held began at: keeps what the steps since made of that drift and starts a new one.
    [[gnu::always_inline]] inline void beginDriftAt(uint32_t steps);
    // For a body of a world, off its list of following bodies: takes the drift and velocity to
    // what the world's steps since the drift began would have left (see takeFollowVelocity).
    void settleDrift();
    // Leaving the list of following bodies at the world's step `steps`, which made the follow
    // velocity of the drift `taken` (zero when it kept none): the drift that begins now is held as
    // addDrift holds it.
    void leftFollowing(uint32_t steps, const Vec2& taken) {
        _driftStep = steps;
        _lastDrift = taken;
    }
    // The body entered the world's native space, whose index reads its follow velocity: from now
    // on the world takes that velocity at every step.
    void enteredSpace();
    // Asks the processor for what the sync reads: stage 0 the body's first fields and its native
    // body, stage 1 its node's, stage 2 the node's parent's (each needs the one before it).
    // Inline in PhysicsBodyNode.h.
    template <size_t Stage>
    inline void prefetchForSync() const;
    static constexpr size_t kPrefetchStages = 3;
    // Where the node's world transform puts the body's origin; its turn goes to _turn (see
    // the source).
    Vec2 poseOfNode(const AffineTransform& world);

    static constexpr uint32_t kNoSlot = ~0u;
    // A node moved faster than this (points per second) was put somewhere new, not moved along:
    // the index is not told to expect more of it.
    static constexpr float kMaxFollowSpeed = 2400.f;

    // The native body, made in place in _nativeBody (its size is checked against the library's
    // struct where the body is made).
    static constexpr size_t kNativeBodyBytes = 272;

    // What a sync reads and writes of a body that only moved comes first (up to _soleShape, the
    // body's first 128 bytes), and the native body soon after, of which that sync reads the 176
    // bytes from the centre of gravity to the space. The rest follows.

    // Places on the world's lists (PhysicsBodyList): bodies to sync, bodies with a follow
    // velocity to take, bodies the step moved.
    uint32_t _movedSlot = kNoSlot;
    uint32_t _followSlot = kNoSlot;
    uint32_t _steppedSlot = kNoSlot;
    Node* _node = nullptr;
    PhysicsWorld* _world = nullptr;       // the world the body belongs to
    PhysicsWorld* _spaceWorld = nullptr;  // the world whose native space holds the body
    cpBody* _native = nullptr;            // in _nativeBody
    // What the last sync or write-back saw of the node, and left in the native body.
    uint64_t _syncedStamp = 0;  // the node's world-transform stamp then
    // The stamp of the node's parent's world transform and the node's placement count (see
    // Node::_placeVersion) at the last sync that worked out the turn: while both stay, a sync
    // only moves the body.
    uint64_t _syncedParentStamp = 0;
    uint32_t _syncedPlaceVersion = 0;
    float _syncedAngle = 0.f;
    Vec2 _syncedPosition;
    Vec2 _syncedOrigin;  // the node's anchor point plus the offset, in the node's own axes
    // How far the node moved the body since the last step: the space's index stretches the
    // body's box along the speed that makes (_followVelocity), so that a body moving steadily is
    // re-placed in the index every few steps rather than every step.
    Vec2 _followDrift;
    // Off the world's list of following bodies: the drift the step before took, and the world's
    // count of steps (PhysicsWorld::_followSteps) when the drift held began.
    Vec2 _lastDrift;
    uint32_t _driftStep = 0;
    bool _everSynced = false;
    bool _collapsed = false;  // its node's scale leaves it no size
    bool _enabled = true;
    bool _dynamic = true;
    // The body's one shape, when it has exactly one (most bodies): a move places it without
    // reading the list of shapes.
    PhysicsShape* _soleShape = nullptr;
    Vec2 _followVelocity;
    Vec2 _positionOffset;
    alignas(8) unsigned char _nativeBody[kNativeBodyBytes];

    // What the library's getters answered before the running step first moved the native body.
    double _nativeX = 0.0, _nativeY = 0.0, _nativeAngle = 0.0;
    bool _gravityEnabled = true;
    bool _pendingReconcile = false;
    // One of the shapes has a category and a collision mask: a contact could push the body.
    bool _pushable = false;
    // The node's world turn and scale when its pose was last worked out (key), and what came
    // of them: the direction of the x axis, the scale and skew left once that turn is taken out,
    // whether both are finite and whether the scale leaves the body no size. A node that only
    // moved keeps them.
    struct Turn {
        bool known = false;
        float key[4] = {};
        float angle = 0.f;
        AffineTransform linear;
        bool finite = true;
        bool collapsed = false;
    };
    Turn _turn;
    AffineTransform _appliedLinear;  // scale and skew the shapes are built with
    std::vector<PhysicsShape*> _shapes;  // retained

    size_t _worldIndex = 0;
    std::vector<PhysicsShape*> _retiredShapes;  // retained until the world lets go of them
    int _category = PhysicsShape::kDefaultCategoryBitmask;
    int _collision = PhysicsShape::kDefaultCollisionBitmask;
    int _contactTest = PhysicsShape::kDefaultContactTestBitmask;
    bool _categorySet = false, _collisionSet = false, _contactTestSet = false;
    Vec2 _velocity;
    float _angularVelocity = 0.f;
    float _mass = kDefaultMass;
    float _moment = kDefaultMoment;
    int _tag = kDefaultTag;
    uint32_t _castSlot = kNoSlot;  // place among the bodies the world's casts walk (PhysicsWorld::_castable)
};

}  // namespace engine
