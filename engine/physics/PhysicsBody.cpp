#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <chipmunk/chipmunk_structs.h>  // a body's velocities and forces, read in its updates

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/AlignedHeap.h"
#include "engine/base/Log.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/NativeBodyInit.h"
#include "engine/physics/NativeBodyMass.h"
#include "engine/physics/NativeBodyMotion.h"
#include "engine/physics/NativeBodyType.h"
#include "engine/physics/PhysicsBodyNode.h"
#include "engine/physics/PhysicsBodySync.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::finite;
using physics_detail::sameLinear;
using physics_detail::toCp;
using physics_detail::toVec2;

// The native library's per-body callbacks. Most bodies only follow their nodes: with no
// velocity, force or pull, the native updates would leave them exactly as they are, so they are
// skipped.
struct PhysicsBodyNative {
    static void velocity(cpBody* native, cpVect gravity, cpFloat damping, cpFloat dt) {
        // The body's own pull is looked up only when there is one to take.
        const bool idle = physics_detail::hasNoMotion(native);
        if (idle && gravity.x == 0.0 && gravity.y == 0.0) return;
        const auto* body = static_cast<const PhysicsBody*>(native->userData);
        const cpVect pull = body && body->isGravityEnabled() ? gravity : cpvzero;
        if (idle && pull.x == 0.0 && pull.y == 0.0) return;
        cpBodyUpdateVelocity(native, pull, damping, dt);
    }
    static void position(cpBody* native, cpFloat dt) {
        if (physics_detail::hasNoVelocity(native)) return;
        auto* body = static_cast<PhysicsBody*>(cpBodyGetUserData(native));
        if (body) body->aboutToBeStepped();
        cpBodyUpdatePosition(native, dt);
        // Only what the step moved has anything to hand back to its node.
        if (body) body->movedByStep();
    }
};

namespace {

bool sameBits(const float (&key)[4], const AffineTransform& w) {
    return std::memcmp(key, &w.a, sizeof key) == 0;
}

}  // namespace

// Where a node puts its body: the world position of its anchor point, the direction of its x
// axis, and what is left of its world transform once that turn is taken out (scale and skew).
// The turn is worked out again only when the world transform's turn and scale changed (to the
// bit: the same values give the same results as before).
Vec2 PhysicsBody::poseOfNode(const AffineTransform& w) {
    static_assert(offsetof(AffineTransform, d) == offsetof(AffineTransform, a) + 3 * sizeof(float));
    if (!_turn.known || !sameBits(_turn.key, w)) {
        // An unturned world transform (most bullets) skips the trigonometry.
        const bool unturned = w.b == 0.f && w.a > 0.f;
        const float angle = unturned ? 0.f : std::atan2(w.b, w.a);
        const float c = unturned ? 1.f : std::cos(angle);
        const float s = unturned ? 0.f : std::sin(angle);
        const AffineTransform linear{c * w.a + s * w.b, -s * w.a + c * w.b, c * w.c + s * w.d, -s * w.c + c * w.d,
                                     0.f, 0.f};
        _turn.angle = angle;
        _turn.linear = linear;
        _turn.finite = std::isfinite(angle) && std::isfinite(linear.a) && std::isfinite(linear.b) &&
                       std::isfinite(linear.c) && std::isfinite(linear.d);
        _turn.collapsed = physics_detail::lengthScale(linear) < kCollapsedScale;
        std::memcpy(_turn.key, &w.a, sizeof _turn.key);
        _turn.known = true;
    }
    _syncedOrigin = _node->getAnchorPointInPoints() + _positionOffset;
    return w.apply(_syncedOrigin);
}


PhysicsBody::PhysicsBody() {
    static_assert(sizeof(cpBody) <= kNativeBodyBytes && alignof(cpBody) <= 8, "PhysicsBody: room for the native body");
    // The library makes its bodies in zeroed memory, and its initialiser reads some fields first.
    std::memset(_nativeBody, 0, sizeof _nativeBody);
    _native = physics_detail::initNativeBody(_nativeBody, kDefaultMass, kDefaultMoment);
    cpBodySetUserData(_native, this);
    cpBodySetVelocityUpdateFunc(_native, &PhysicsBodyNative::velocity);
    cpBodySetPositionUpdateFunc(_native, &PhysicsBodyNative::position);
}

PhysicsBody::~PhysicsBody() {
    ENGINE_ASSERT(!_spaceWorld, "PhysicsBody destroyed while in a physics world");
    for (PhysicsShape* shape : _shapes) {
        shape->destroyNative();
        shape->_body = nullptr;
        shape->release();
    }
    for (PhysicsShape* shape : _retiredShapes) {
        shape->destroyNative();
        shape->_body = nullptr;
        shape->_retired = false;
        shape->release();
    }
    cpBodyDestroy(_native);
}

void* PhysicsBody::operator new(std::size_t size, std::align_val_t align) {
    return aligned_heap::allocate(size, align);
}

void PhysicsBody::operator delete(void* block, std::size_t, std::align_val_t) noexcept { aligned_heap::release(block); }

PhysicsBody* PhysicsBody::create() {
    auto* body = new PhysicsBody();
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createWith(PhysicsShape* shape) {
    PhysicsBody* body = create();
    body->addShape(shape);
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    return createWith(PhysicsShapeCircle::create(radius, material, offset));
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    return createWith(PhysicsShapeBox::create(size, material, offset));
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset) {
    return createWith(PhysicsShapePolygon::create(points, count, material, offset));
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float borderWidth,
                                        const Vec2& offset) {
    PhysicsBody* body = createWith(PhysicsShapeEdgeBox::create(size, material, borderWidth, offset));
    body->setDynamic(false);
    return body;
}

// --- shapes -------------------------------------------------------------------------------

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment) {
    if (!shape) {
        ENGINE_ASSERT(false, "PhysicsBody::addShape: null shape");
        return nullptr;
    }
    if (shape->_body && shape->_body != this) {
        ENGINE_ASSERT(false, "PhysicsBody::addShape: the shape belongs to another body");
        return nullptr;
    }
    if (shape->_body == this) {
        if (!shape->_retired) return shape;
        // Taken off during a step and given back before the world let go of it.
        auto it = std::find(_retiredShapes.begin(), _retiredShapes.end(), shape);
        if (it == _retiredShapes.end()) {
            ENGINE_ASSERT(false, "PhysicsBody::addShape: the shape is still leaving its world");
            return nullptr;
        }
        _retiredShapes.erase(it);
        shape->_retired = false;
    } else {
        shape->retain();
        shape->_body = this;
        shape->createNative(_native, _appliedLinear);
    }
    _shapes.push_back(shape);
    _soleShape = _shapes.size() == 1 ? shape : nullptr;
    shape->_addsMass = addMassAndMoment;
    // The masks set on the body, taken in one change of the native filter.
    shape->setBitmasks(_categorySet ? static_cast<uint32_t>(_category) : shape->_category,
                       _collisionSet ? static_cast<uint32_t>(_collision) : shape->_collision,
                       _contactTestSet ? static_cast<uint32_t>(_contactTest) : shape->_contactTest);
    refreshPushable();
    updateMass();
    requestReconcile();
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape) {
    auto it = std::find(_shapes.begin(), _shapes.end(), shape);
    if (it == _shapes.end()) return;
    _shapes.erase(it);
    _soleShape = _shapes.size() == 1 ? _shapes.front() : nullptr;
    refreshPushable();
    if (shape->_inSpace) {
        // The native world lets go of it when it is not stepping.
        shape->_retired = true;
        _retiredShapes.push_back(shape);
        updateMass();
        requestReconcile();
        return;
    }
    shape->destroyNative();
    shape->_body = nullptr;
    updateMass();
    shape->release();
}

void PhysicsBody::removeAllShapes() {
    while (!_shapes.empty()) removeShape(_shapes.back());
}

void PhysicsBody::refreshPushable() {
    _pushable = std::any_of(_shapes.begin(), _shapes.end(), [](const PhysicsShape* shape) {
        return shape->_category != 0 && shape->_collision != 0;
    });
    reviewOwnContacts();
}

void PhysicsBody::reviewOwnContacts() {
    if (_spaceWorld) _spaceWorld->_reviewOwn = true;
}

void PhysicsBody::setGravityEnable(bool enable) {
    _gravityEnabled = enable;
    reviewOwnContacts();
}

void PhysicsBody::updateMass() {
    float mass = 0.f, moment = 0.f;
    for (const PhysicsShape* shape : _shapes) {
        if (!shape->_addsMass) continue;
        mass += shape->getMass();
        moment += shape->getMoment();
    }
    _mass = mass > 0.f ? mass : kDefaultMass;
    _moment = moment > 0.f ? moment : kDefaultMoment;
    if (physics_detail::nativeTypeOf(_native) == CP_BODY_TYPE_DYNAMIC) {
        physics_detail::weighNativeBody(_native, _mass, _moment);
    }
}

// --- masks --------------------------------------------------------------------------------

void PhysicsBody::setCategoryBitmask(int bitmask) {
    _category = bitmask;
    _categorySet = true;
    if (_world) _world->recategorized(this);
    for (PhysicsShape* shape : _shapes) shape->setCategoryBitmask(bitmask);
}

void PhysicsBody::setCollisionBitmask(int bitmask) {
    _collision = bitmask;
    _collisionSet = true;
    for (PhysicsShape* shape : _shapes) shape->setCollisionBitmask(bitmask);
}

void PhysicsBody::setContactTestBitmask(int bitmask) {
    _contactTest = bitmask;
    _contactTestSet = true;
    for (PhysicsShape* shape : _shapes) shape->setContactTestBitmask(bitmask);
}

void PhysicsBody::setBitmasks(int category, int collision, int contactTest) {
    // A pooled bullet's body mostly takes the category it had: its place among the bodies casts
    // walk follows from the category alone.
    const bool recategorized = category != _category;
    _category = category;
    _collision = collision;
    _contactTest = contactTest;
    _categorySet = _collisionSet = _contactTestSet = true;
    if (_world && recategorized) _world->recategorized(this);
    for (PhysicsShape* shape : _shapes)
        shape->setBitmasks(static_cast<uint32_t>(category), static_cast<uint32_t>(collision),
                           static_cast<uint32_t>(contactTest));
}

// --- state --------------------------------------------------------------------------------

void PhysicsBody::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    requestReconcile();
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (_dynamic == dynamic) return;
    if (!dynamic) {
        _velocity = getVelocity();
        _angularVelocity = getAngularVelocity();
    }
    _dynamic = dynamic;
    requestReconcile();
}

void PhysicsBody::changeNativeType() {
    cpBodySetType(_native, _dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC);
    if (_dynamic) {
        physics_detail::weighNativeBody(_native, _mass, _moment);
        cpBodySetVelocity(_native, toCp(_velocity));
        cpBodySetAngularVelocity(_native, _angularVelocity);
    } else {
        // A kinematic native body would drift by its velocity between syncs.
        cpBodySetVelocity(_native, cpvzero);
        cpBodySetAngularVelocity(_native, 0.0);
    }
    reviewOwnContacts();
}

void PhysicsBody::requestReconcile() {
    // The world whose native space holds the body acts first; it hands the body on.
    if (PhysicsWorld* world = _spaceWorld ? _spaceWorld : _world)
        world->requestReconcile(this);
    else
        applyNativeType();
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    // The native library stops the program on a body state that is not a number.
    if (!finite(velocity)) {
        ENGINE_ASSERT(false, "PhysicsBody::setVelocity: not a finite velocity");
        return;
    }
    _velocity = velocity;
    if (physics_detail::nativeTypeOf(_native) == CP_BODY_TYPE_DYNAMIC) cpBodySetVelocity(_native, toCp(velocity));
    reviewOwnContacts();
}

Vec2 PhysicsBody::getVelocity() const {
    return physics_detail::nativeTypeOf(_native) == CP_BODY_TYPE_DYNAMIC ? toVec2(cpBodyGetVelocity(_native)) : _velocity;
}

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond)) {
        ENGINE_ASSERT(false, "PhysicsBody::setAngularVelocity: not a finite velocity");
        return;
    }
    _angularVelocity = radiansPerSecond;
    if (physics_detail::nativeTypeOf(_native) == CP_BODY_TYPE_DYNAMIC) cpBodySetAngularVelocity(_native, radiansPerSecond);
    reviewOwnContacts();
}

float PhysicsBody::getAngularVelocity() const {
    return physics_detail::nativeTypeOf(_native) == CP_BODY_TYPE_DYNAMIC ? static_cast<float>(cpBodyGetAngularVelocity(_native))
                                                          : _angularVelocity;
}

Vec2 PhysicsBody::getPosition() const { return toVec2(cpBodyGetPosition(_native)); }

void PhysicsBody::setPositionOffset(const Vec2& offset) {
    _positionOffset = offset;
    forgetSync();  // the next sync moves the body
}

void PhysicsBody::removeFromWorld() {
    if (_world) _world->removeBody(this);
}

// --- node ---------------------------------------------------------------------------------

void PhysicsBody::attachNode(Node* node) {
    _node = node;
    forgetSync();
    if (node && node->isRunning()) nodeEntered();
    mirrorSyncWorld();
}

void PhysicsBody::detachNode() {
    nodeLeft();
    if (_node) _node->_bodySyncWorld = nullptr;
    _node = nullptr;
}

void PhysicsBody::nodeEntered() {
    Scene* scene = _node ? _node->getScene() : nullptr;
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (world) world->addBody(this);
}

void PhysicsBody::nodeLeft() { removeFromWorld(); }

void PhysicsBody::queueSync() {
    _world->_moved.add(this);
    mirrorSyncWorld();
}

void PhysicsBody::settleDrift() {
    if (!_world || _followSlot != kNoSlot) return;
    const uint32_t steps = _world->_followSteps;
    if (steps == 0) return;  // no step has taken a drift yet
    // The drift the last step took: the one held, if it began before that step, or the one kept
    // when the drift began anew after it.
    if (_driftStep != steps) beginDriftAt(steps);
    const Vec2 held = _followDrift;
    _followDrift = _lastDrift;
    takeFollowVelocity(_world->_lastStepSeconds);
    _followDrift = held;
}

void PhysicsBody::enteredSpace() {
    if (!_world || _followSlot != kNoSlot) return;
    settleDrift();
    _world->_following.addAbsent(this);
}

void PhysicsBody::aboutToBeStepped() {
    // Only the first move of a step: until then the native body is where the last sync or
    // write-back left it.
    if (_steppedSlot != kNoSlot) return;
    const cpVect p = cpTransformPoint(_native->transform, cpvzero);  // what cpBodyGetPosition answers
    _nativeX = p.x;
    _nativeY = p.y;
    _nativeAngle = _native->a;
}

void PhysicsBody::movedByStep() {
    // A body that left its world during the step stays in the native space until the step ends,
    // and may be let go then: nothing is handed back for it.
    if (_spaceWorld && _world == _spaceWorld) _spaceWorld->_stepped.add(this);
}

bool PhysicsBody::syncTurned(const AffineTransform& world, uint64_t stamp, bool refreshShapeCache) {
    const Vec2 position = poseOfNode(world);
    if (!finite(position) || !_turn.finite) {
        ENGINE_ASSERT(false, "PhysicsBody: the node's transform is not finite; the body stays put");
        return false;
    }
    bool moved = false;
    _syncedStamp = stamp;
    _syncedParentStamp = _node->_worldParentStamp;
    _syncedPlaceVersion = _node->_placeVersion;
    const bool collapsed = _turn.collapsed;
    if (collapsed != _collapsed) {
        _collapsed = collapsed;
        requestReconcile();
    }
    if (!collapsed && !sameLinear(_turn.linear, _appliedLinear)) {
        _appliedLinear = _turn.linear;
        physics_detail::ShapeOutlines* outlines = _world ? &_world->_shapeOutlines : nullptr;
        for (PhysicsShape* shape : _shapes) shape->reshape(_appliedLinear, outlines);
        moved = true;
    }
    // A dynamic body keeps what the steps did to it until its node is moved by something else.
    const float angle = _turn.angle;
    if (!_everSynced || !physics_detail::samePoint(position, _syncedPosition) || angle != _syncedAngle) {
        if (_everSynced) {
            addDrift(position - _syncedPosition);
        }
        _everSynced = true;
        _syncedAngle = angle;
        placeNative(position);
        moved = true;
    }
    if (moved) nativeMoved(refreshShapeCache);
    return moved;
}

void PhysicsBody::shapesMoved(bool refreshShapeCache) {
    for (PhysicsShape* shape : _shapes) shapeMoved(shape, refreshShapeCache);
}

void PhysicsBody::writeBackToNode() {
    cpVect p = cpBodyGetPosition(_native);
    double angle = cpBodyGetAngle(_native);
    if (p.x == _nativeX && p.y == _nativeY && angle == _nativeAngle) return;
    const bool turned = angle != _nativeAngle;

    // Moving the node puts the body on the list to sync; it need not be, unless it was already.
    const bool queued = _world && _world->_moved.contains(this);
    Node* parent = _node->getParent();
    AffineTransform toWorld = parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    if (turned) {
        float parentAngle = std::atan2(toWorld.b, toWorld.a);
        _node->setRotation(-radiansToDegrees(static_cast<float>(angle) - parentAngle));
    }
    // The body's origin is the node's anchor point plus the offset in the node's axes.
    Vec2 local = toWorld.inverse().apply(toVec2(p));
    local -= physics_detail::applyLinear(_node->getNodeToParentTransform(), _positionOffset);
    if (_node->isIgnoreAnchorPointForPosition()) local -= _node->getAnchorPointInPoints();
    _node->setPosition(local);
    // What the node says now is what the body did, not a move to follow.
    uint64_t stamp = 0;
    _syncedPosition = poseOfNode(_node->getNodeToWorldTransform(stamp));
    _syncedAngle = _turn.angle;
    _syncedStamp = stamp;
    if (!queued && _world) {
        _world->_moved.remove(this);
        mirrorSyncWorld();
    }
}

}  // namespace engine
