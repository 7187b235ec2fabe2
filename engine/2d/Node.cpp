/*
 * Keeps a tree of retained children together with each node's transform, displayed colour and
 * opacity, and its life in a running scene. Adding and removing children keep several things in
 * step: the parent link, the slot index, the counts of listeners and bodies below, and the stamps
 * that make cached transforms stale. Removal may leave null holes in the child list and a z change
 * only marks it dirty; sortAllChildren() settles both when an ordered list is asked for. Actions,
 * timers and listeners are passed on to shared managers, which are paused and resumed as the node
 * leaves and enters.
 */
#include "engine/2d/Node.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/2d/Scene.h"
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/media/GLProgram.h"
#include "engine/media/GLProgramState.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

// Shared by all parents, so every insertion or reorder gets a number of its own and ties on z can
// be settled by it.
uint32_t Node::s_globalOrderOfArrival = 1;
// Raised before use, so the first stamp handed out is 1 and 0 can mean "never computed" or "no
// parent".
uint64_t Node::s_worldStamp = 0;
// Raised whenever a parent link changes; refreshWorldTransform() notes the value for which its
// result was made.
uint64_t Node::s_transformEpoch = 1;

namespace {
// Holes left by removals before they are closed without an ordered read.
constexpr size_t kChildHoleSlack = 32;
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

// Every node starts on the Director's shared scheduler and action manager.
Node::Node() {
    Director* d = Director::getInstance();
    useScheduler(d->getScheduler());
    useActionManager(d->getActionManager());
}

namespace {
// Retains `next` and counts this node as its user, then lets the old clock go the same way.
template <class Clock>
void swapClock(Clock*& slot, Clock* next) {
    // The same clock again must leave the reference and user counts alone.
    if (next == slot) return;
    if (next) {
        next->retain();
        next->addUser();
    }
    // The slot already points to the new clock when the old one is released, so anything that
    // release sets off sees a valid member.
    Clock* old = std::exchange(slot, next);
    if (old) {
        old->removeUser();
        old->release();
    }
}
}  // namespace

void Node::useScheduler(Scheduler* next) { swapClock(_scheduler, next); }

void Node::useActionManager(ActionManager* next) { swapClock(_actionManager, next); }

// Children may outlive this node if someone else retains them, so their parent link is cleared
// before they are released. Timers are dropped while the scheduler is still held; only then are
// both clocks let go.
Node::~Node() {
    setPhysicsBody(nullptr);
    for (Node* c : _children) {
        // A removal may have left an empty slot.
        if (!c) continue;
        c->_parent = nullptr;
        ++s_transformEpoch;
        if (c->_bodiesBelow != 0) c->markBodiesMovedFromAbove();
        c->release();
    }
    _children.clear();
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
    useActionManager(nullptr);
    useScheduler(nullptr);
    if (_holdsListeners)
        if (EventDispatcher* ed = Director::getInstance()->getEventDispatcher()) ed->removeEventListenersForTarget(this);
}

// --- tree -------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before insertion, because insertChild() may run onEnter() on the child, which can then
    // already see its tag.
    child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    // As with the tag, the name must be in place before onEnter() can run.
    child->setName(name);
    insertChild(child, localZOrder);
}

// The common end of every addChild() overload. It refuses a child that has a parent or would close
// a loop, then links it and brings counts, order and inherited look up to date. The enter hooks
// come last, so they meet a fully attached node.
void Node::insertChild(Node* child, int z) {
    if (child->_parent) {
        ENGINE_ASSERT(false, "addChild: the node already has a parent");
        return;
    }
    // Walks up from this node itself, so adding a node to itself is caught on the first step.
    for (const Node* n = this; n; n = n->_parent) {
        if (n == child) {
            ENGINE_ASSERT(false, "addChild: a node cannot hold itself or an ancestor");
            return;
        }
    }
    // The list owns one reference to each child; detachChild() gives it back through the
    // autorelease pool.
    child->retain();
    child->_parent = this;
    ++s_transformEpoch;
    if (child->_bodiesBelow != 0) {
        countBodiesBelow(static_cast<int>(child->_bodiesBelow));
        child->markBodiesMovedFromAbove();
    }
    // The child may bring a whole subtree, so its total is added here and to all ancestors in one
    // go.
    if (child->_listenersBelow != 0) countListenersBelow(static_cast<int>(child->_listenersBelow));
    child->_localZOrder = z;
    child->_orderOfArrival = s_globalOrderOfArrival++;
    // The newest arrival with the highest z already stands where a sort would put it (the last
    // slot always holds a child: removals at the end shrink the list).
    if (!_children.empty() && _children.back()->_localZOrder > z) _reorderDirty = true;
    // detachChild() uses this index to find the slot without searching.
    child->_indexInParent = _children.size();
    _children.push_back(child);
    _childrenStamp = ++s_childrenStamp;
    // Only a subtree that holds listeners changes the order they are reached in.
    if (child->_listenersBelow != 0)
        if (EventDispatcher* ed = getEventDispatcher()) ed->sceneGraphChanged(child);
    // A parent that does not cascade hands down full opacity and white, which leave the child's
    // own values unchanged.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    // Under a parent that is not running the child just waits; the parent's onEnter() will reach
    // it.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Settles the order first, so callers see no holes and get ascending z, with older arrivals first
// among equals. The reference is to the live list, not a copy.
const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return _children;
}

// Slides the children down over the holes in one pass without changing their order: [A, null, B]
// becomes [A, B] and B's index goes from 2 to 1. The write position never overtakes the read
// position, so nothing unread is overwritten.
void Node::compactChildren() const {
    if (_childHoles == 0) return;
    size_t w = 0;
    for (Node* c : _children) {
        if (!c) continue;
        c->_indexInParent = w;
        _children[w++] = c;
    }
    _children.resize(w);
    _childHoles = 0;
}

void Node::sortAllChildren() const {
    // Must come before the sort, whose comparison reads through both pointers and cannot meet a
    // null.
    compactChildren();
    if (!_reorderDirty) return;
    // Arrival numbers are unique, so a plain sort gives the stable order without a buffer.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    // Sorting moved the pointers, so the stored slots have to be written again or detachChild()
    // would look in the wrong place.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->_indexInParent = i;
    _reorderDirty = false;
}

// Finds the match that would be drawn first without sorting or closing holes, so a lookup does not
// alter the list.
template <class Match>
Node* Node::firstChildInOrder(Match match) const {
    // Not waiting for a re-sort, the list (holes aside) is in drawing order: the first match wins.
    if (!_reorderDirty) {
        for (Node* c : _children)
            if (c && match(c)) return c;
        return nullptr;
    }
    // While a sort is pending, every match is compared by z and then arrival, which gives the
    // child a sorted list would have shown first.
    Node* best = nullptr;
    for (Node* c : _children) {
        if (!c || !match(c)) continue;
        if (!best || c->_localZOrder < best->_localZOrder ||
            (c->_localZOrder == best->_localZOrder && c->_orderOfArrival < best->_orderOfArrival))
            best = c;
    }
    return best;
}

Node* Node::getChildByTag(int tag) const {
    return firstChildInOrder([tag](const Node* c) { return c->_tag == tag; });
}

// Accepts a path of direct children. For "panel/btn" the first round takes characters 0 to 4,
// "panel", and the second starts at 6 and takes "btn" below the node found. A missing step ends
// the search with null.
Node* Node::getChildByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    const Node* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        Node* found = cur->firstChildInOrder([part](const Node* c) { return c->_name == part; });
        if (!found || slash == std::string_view::npos) return found;
        cur = found;
        start = slash + 1;
    }
    return nullptr;
}

// Depth first in drawing order: a child is tested before its own descendants, and those before the
// next sibling.
Node* Node::findDescendantByName(std::string_view name) const {
    for (Node* c : getChildren()) {
        if (c->_name == name) return c;
        if (Node* n = c->findDescendantByName(name)) return n;
    }
    return nullptr;
}

// The index counts in drawing order, not in order of insertion; one past the end gives null.
Node* Node::getChildAt(size_t index) const {
    const auto& kids = getChildren();
    return index < kids.size() ? kids[index] : nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

// Runs the leaving hooks while the child is still attached, then unlinks it and takes its totals
// off the ancestors. The hooks can change the tree, so what the list looks like is read only after
// they have run.
void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive until it has finished leaving, even if this is its last owner.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Comes after onExit(), so timers and actions are paused before they are dropped.
    if (cleanup) child->cleanup();
    // The hooks may have removed it already.
    if (child->_parent != this) return;
    // Read after the hooks, since a sort or compaction they set off may have moved the child.
    const size_t i = child->_indexInParent;
    if (i >= _children.size() || _children[i] != child) return;
    if (i + 1 == _children.size()) {
        _children.pop_back();
        // Trims holes that are now at the end, which keeps the last slot filled as insertChild()
        // and removeAllChildrenWithCleanup() expect.
        while (!_children.empty() && !_children.back()) {
            _children.pop_back();
            --_childHoles;
        }
    } else {
        // Leaving a hole keeps the indexes of the later siblings valid and makes removal from the
        // middle cheap.
        _children[i] = nullptr;
        ++_childHoles;
        // Many holes and no ordered read to close them: close them now (amortised).
        if (_childHoles > kChildHoleSlack && _childHoles > _children.size() / 2) compactChildren();
    }
    child->_parent = nullptr;
    _childrenStamp = ++s_childrenStamp;
    ++s_transformEpoch;
    if (child->_bodiesBelow != 0) {
        countBodiesBelow(-static_cast<int>(child->_bodiesBelow));
        child->markBodiesMovedFromAbove();
    }
    if (child->_listenersBelow != 0) {
        // Counted from this node upwards; the child keeps its own total and brings it along when
        // it is added elsewhere.
        countListenersBelow(-static_cast<int>(child->_listenersBelow));
        if (EventDispatcher* ed = getEventDispatcher()) ed->sceneGraphChanged(child);
    }
    // Released through the pool so a node removed inside its own callback outlives the callback.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Works from the back, where a removal is a plain pop. The list is read afresh in every round
// because the hooks in detachChild() may add or remove siblings.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) {
        Node* c = _children.back();
        if (!c) {  // a hole left by a hook that removed a sibling
            _children.pop_back();
            --_childHoles;
            continue;
        }
        detachChild(c, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // Goes through the parent, which holds the list and the reference.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    // A node whose z changes goes after the siblings that already share the new z.
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

// The fresh arrival number puts the child behind siblings with the same z even when its z stays
// the same. Sorting waits for the next ordered read, so many changes in a row cost one sort.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->_orderOfArrival = s_globalOrderOfArrival++;
    child->_localZOrder = localZOrder;
    _reorderDirty = true;
    _childrenStamp = ++s_childrenStamp;
    if (child->_listenersBelow != 0)
        if (EventDispatcher* ed = getEventDispatcher()) ed->sceneGraphChanged(child);
}

void Node::setHoldsListeners(bool holds) const {
    // Without this test, setting the same state twice would count the node twice in every
    // ancestor.
    if (_holdsListeners == holds) return;
    _holdsListeners = holds;
    countListenersBelow(holds ? 1 : -1);
}

void Node::countListenersBelow(int delta) const {
    // A delta of -1 becomes 4294967295 and the unsigned sum wraps: 3 + 4294967295 gives 2. The
    // count includes the node itself.
    for (const Node* n = this; n; n = n->_parent) n->_listenersBelow += static_cast<uint32_t>(delta);
}

// Climbs to the root; null when that root is not a scene, as in a subtree not yet added.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return n->_isScene ? static_cast<Scene*>(const_cast<Node*>(n)) : nullptr;
}

// --- transform ----------------------------------------------------------------------------

void Node::setNormalizedPosition(const Vec2& p) {
    Size s = _parent ? _parent->getContentSize() : Director::getInstance()->getVisibleSize();
    setPosition({p.x * s.width, p.y * s.height});
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    markPlacementDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchor = ignore;
    markPlacementDirty();
}

void Node::setContentSize(const Size& size) {
    // An equal size returns early and so keeps the cached transform.
    if (_contentSize == size) return;
    _contentSize = size;
    markPlacementDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    if (_scaleX == sx && _scaleY == sy) return;
    _scaleX = sx;
    _scaleY = sy;
    markPlacementDirty();
}

// The other axis is passed on unchanged, so both setters share the comparison in setScale().
void Node::setScaleX(float s) { setScale(s, _scaleY); }
void Node::setScaleY(float s) { setScale(_scaleX, s); }

// Changes one of the two angles only; while they differ, makeLinearTransform() computes a second
// sine and cosine.
void Node::setRotationSkewX(float degrees) {
    if (_rotation == degrees) return;
    _rotation = degrees;
    markPlacementDirty();
}

void Node::setRotationSkewY(float degrees) {
    if (_rotationSkewY == degrees) return;
    _rotationSkewY = degrees;
    markPlacementDirty();
}

void Node::setRotation3D(const Vec3& degrees) {
    _rotationX = degrees.x;
    _rotationY = degrees.y;
    // The z angle goes to both skew angles, which makes it a plain rotation.
    _rotation = _rotationSkewY = degrees.z;
    markPlacementDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markPlacementDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markPlacementDirty();
}

// Rebuilds the turn-and-scale part and stores it with the anchor offset that belongs to it, then
// leaves the position to placeLocalTransform().
const AffineTransform& Node::remakeLocalTransform() const {
    const AffineTransform t = makeLinearTransform();
    // A turn and scale that are not finite are made anew each time, as they came out.
    _linearStale = !(std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d));
    _localTransform = t;
    AffineTransform linear = t;
    linear.tx = linear.ty = 0.f;
    // Where the anchor lands after turn and scale alone: with no turn and a scale of 2, an anchor
    // at (50, 25) gives (100, 50).
    _anchorOffset = linear.apply(getAnchorPointInPoints());
    return placeLocalTransform();
}

AffineTransform Node::makeLinearTransform() const {
    // Scale (with the flat projection of x/y turns), skew, then clockwise rotation (of the y
    // axis by the X rotation skew, of the x axis by the Y one).
    // Unturned nodes (most bullets) skip the trigonometry.
    float sx = _rotationY == 0.f ? _scaleX : _scaleX * std::cos(degreesToRadians(_rotationY));
    // A turn about the x axis only flattens the node: at 60 degrees the cosine is 0.5 and the
    // height is halved.
    float sy = _rotationX == 0.f ? _scaleY : _scaleY * std::cos(degreesToRadians(_rotationX));
    float cX = 1.f, sX = 0.f;
    if (_rotation != 0.f) {
        // Negated because positive degrees turn clockwise. At 90 degrees the cosine is 0 and the
        // sine -1, so the x axis of an unscaled node points to (0, -1), straight down.
        float radX = -degreesToRadians(_rotation);
        cX = std::cos(radX);
        sX = std::sin(radX);
    }
    // The two angles are usually equal, so the values are reused and computed again only when they
    // differ.
    float cY = cX, sY = sX;
    if (_rotationSkewY != _rotation) {
        float radY = -degreesToRadians(_rotationSkewY);
        cY = std::cos(radY);
        sY = std::sin(radY);
    }
    AffineTransform t{cY * sx, sY * sx, -sX * sy, cX * sy, 0.f, 0.f};
    if (_skewX != 0.f || _skewY != 0.f) {
        AffineTransform skew{1.f, std::tan(degreesToRadians(_skewY)), std::tan(degreesToRadians(_skewX)),
                             1.f, 0.f, 0.f};
        t = t.concat(skew);
    }
    return t;
}

// Brings the parent up to date first, then decides how much of this node's own result still holds.
// A full rebuild is needed when there is no result yet, the parent's stamp differs or the
// placement version moved on; otherwise a changed local version needs only the cheaper move.
const AffineTransform& Node::refreshWorldTransform() const {
    const Node* parent = _parent;
    const AffineTransform* parentWorld = nullptr;
    if (parent)
        parentWorld = parent->_bodiesBelow != 0 ? &parent->movedWorldTransform() : &parent->cachedWorldTransform();
    // Stamps are unique across nodes, so a new parent shows up as a different stamp just as a
    // moved one does.
    const uint64_t parentStamp = parent ? parent->_worldStamp : 0;
    if (_worldStamp == 0 || _worldParentStamp != parentStamp || _worldPlaceVersion != _placeVersion) {
        const AffineTransform& local = localTransform();
        _worldTransform = parentWorld ? parentWorld->concat(local) : local;
        // The versions used are stored with the result; the next call compares against them to see
        // what has changed.
        _worldParentStamp = parentStamp;
        _worldPlaceVersion = _placeVersion;
        _worldLocalVersion = _transformVersion;
        _worldStamp = ++s_worldStamp;
    } else if (_worldLocalVersion != _transformVersion) {
        // Only the position moved (most bullets): the turn and scale are the ones the parent's
        // and this node's made before.
        moveWorldTransform(parentWorld);
    }
    _worldEpoch = s_transformEpoch;
    return _worldTransform;
}

AffineTransform Node::getNodeToWorldTransform() const { return cachedWorldTransform(); }

uint64_t Node::getWorldTransformStamp() const {
    // Called for its effect: without it the stamp could belong to an earlier transform.
    cachedWorldTransform();
    return _worldStamp;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the bottom-left corner: with the anchor at (50, 25),
    // node point (60, 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor is added before the transform, because it is measured in this node's own space.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives the zero point.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2{};
}

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// The upright box, in the parent's space, around the four transformed corners. An unscaled 100 by
// 50 node turned by 90 degrees gives a box 50 wide and 100 high. Children are not included.
Rect Node::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform();
    Vec2 corners[4] = {t.apply({0.f, 0.f}), t.apply({_contentSize.width, 0.f}),
                       t.apply({0.f, _contentSize.height}),
                       t.apply({_contentSize.width, _contentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- look ---------------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

// Keeps the node's own value apart from the displayed one, so it can be combined again whenever an
// ancestor changes.
void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    uint8_t parentOpacity = 255;
    if (_parent && _parent->_cascadeOpacity) parentOpacity = _parent->_displayedOpacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Multiplied as int before dividing, so it cannot overflow a byte: 200 under a parent at 128
    // gives 25600 / 255 = 100, rounded down.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacity)
        for (Node* c : _children)
            if (c) c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacity = enabled;
    // Switching off hands 255 to the children, which brings back their own opacity. This node's
    // displayed value does not change.
    for (Node* c : _children)
        if (c) c->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

// Works like setOpacity(): the own colour is kept and the displayed one is derived from the
// nearest parent, if it cascades.
void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->_cascadeColor) parentColor = _parent->_displayedColor;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Under white (what a parent that does not cascade hands down) the product is the node's
    // own color.
    if (parentColor == Color3B::WHITE)
        _displayedColor = _realColor;
    else
        _displayedColor = {static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                           static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                           static_cast<uint8_t>(_realColor.b * parentColor.b / 255)};
    if (_cascadeColor)
        for (Node* c : _children)
            if (c) c->updateDisplayedColor(_displayedColor);
}

// Children are updated at once in both directions; white undoes the tint when cascading is
// switched off.
void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColor = enabled;
    for (Node* c : _children)
        if (c) c->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// --- lifecycle ----------------------------------------------------------------------------

void Node::onEnter() {
    // A hook further down may remove this node and drop its last reference; the local reference
    // keeps the members valid to the end.
    RefPtr<Node> keep(this);
    _running = true;
    if (_physicsBody) _physicsBody->nodeEntered();
    // Goes by index and reads the size each time, because a child's onEnter() may add siblings and
    // move the vector's storage.
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* c = _children[i];
        // A child added during this loop was already entered by insertChild(), as this node is
        // running by then; the test stops it from entering twice.
        if (c && !c->_running) c->onEnter();
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    if (_children.empty()) return;  // nothing to keep this node alive for
    RefPtr<Node> keep(this);
    for (size_t i = 0; i < _children.size(); ++i)
        if (Node* c = _children[i]) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    if (_children.empty()) return;  // nothing to keep this node alive for
    RefPtr<Node> keep(this);
    for (size_t i = 0; i < _children.size(); ++i)
        if (Node* c = _children[i]) c->onExitTransitionDidStart();
}

// The reverse of onEnter(): this node is paused and marked as not running before its children
// leave, so a child added meanwhile is not entered.
void Node::onExit() {
    RefPtr<Node> keep(this);
    pause();
    _running = false;
    if (_physicsBody) _physicsBody->nodeLeft();
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* c = _children[i];
        if (c && c->_running) c->onExit();
    }
}

// Drops actions, timers and listeners for the whole subtree. Without it, a removed node that stays
// alive keeps them, paused, and can resume them when it is added again.
void Node::cleanup() {
    RefPtr<Node> keep(this);
    if (_physicsBody) _physicsBody->nodeLeft();
    // Both calls work on the clocks the node holds now, so they have to come before the switch
    // back to the Director's.
    stopAllActions();
    unscheduleAllCallbacks();
    Director* d = Director::getInstance();
    if (_holdsListeners)
        if (EventDispatcher* ed = d->getEventDispatcher()) ed->removeEventListenersForTarget(this);
    // A scheduler or action manager of this node's own is let go: the last node to let it go
    // unregisters it from the schedulers that tick it (Tickable), after the running step.
    useActionManager(d->getActionManager());
    useScheduler(d->getScheduler());
    for (size_t i = 0; i < _children.size(); ++i)
        if (Node* c = _children[i]) c->cleanup();
}

// --- physics ------------------------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == _physicsBody) return;
    // The previous node may hold the last reference to the body; this one carries it across the
    // move.
    RefPtr<PhysicsBody> keep(body);
    if (body && body->getNode()) body->getNode()->setPhysicsBody(nullptr);
    if (PhysicsBody* old = _physicsBody) {
        // Cleared before the old body is told, so a call back into this node finds no body.
        _physicsBody = nullptr;
        countBodiesBelow(-1);
        old->detachNode();
        old->release();
    }
    if (body) {
        body->retain();
        _physicsBody = body;
        countBodiesBelow(1);
        body->attachNode(this);
    }
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action || !_actionManager) return action;
    // Starts paused on a node that is not running; resume() in onEnter() sets it going. The action
    // is returned in every case, so the caller can keep the pointer.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action) {
    if (_actionManager) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    // The flag saves asking the manager on behalf of a node that has no actions to find there.
    if (_actionManager && _actionsEverRun) _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (_actionManager && _actionsEverRun) _actionManager->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    if (_actionManager && _actionsEverRun) _actionManager->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return _actionManager && _actionsEverRun ? _actionManager->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager && _actionsEverRun ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::setActionManager(ActionManager* manager) {
    if (manager == _actionManager) return;
    // Actions do not move to the new manager: they end here, before the old one is let go.
    if (_actionManager && _actionsEverRun) _actionManager->removeAllActionsFromTarget(this);
    useActionManager(manager);
}

// --- scheduling ---------------------------------------------------------------------------

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == _scheduler) return;
    // A per-frame update moves over to the new scheduler; timers stay behind and end.
    bool hadUpdate = _scheduler && _scheduler->isUpdateScheduled(this);
    // The per-frame update is dropped here too, which is why its state had to be read beforehand.
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
    useScheduler(scheduler);
    if (hadUpdate) scheduleUpdate();
}

void Node::setGLProgram(GLProgram* program) {
    // A null program clears the state, and the next getGLProgramState() puts the default in its
    // place.
    setGLProgramState(program ? GLProgramState::getOrCreateWithGLProgram(program) : nullptr);
}

GLProgram* Node::getGLProgram() const {
    GLProgramState* state = getGLProgramState();
    return state ? state->getGLProgram() : nullptr;
}

void Node::setGLProgramState(GLProgramState* state) { _glProgramState.reset(state); }

// Made on first use, so a node nobody asks needs no state. It therefore changes a member even
// though the method is const.
GLProgramState* Node::getGLProgramState() const {
    if (!_glProgramState)
        _glProgramState.reset(
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return _glProgramState.get();
}

void Node::scheduleUpdate() {
    // On a node that is not running the update is registered as paused and waits for onEnter().
    if (_scheduler) _scheduler->scheduleNodeUpdate(this, !_running);
}

void Node::scheduleUpdate(UpdateStep step, const void* companion) {
    if (_scheduler) _scheduler->scheduleNodeStep(this, !_running, step, companion);
}

void Node::unscheduleUpdate() {
    if (_scheduler) _scheduler->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    // The shorter overloads fill in endless repeats and no delay, then meet in the full version
    // below.
    schedule(std::move(callback), 0.f, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    if (_scheduler) _scheduler->schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means no further call after the first one, which comes after `delay`.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (_scheduler) _scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    // Covers the per-frame update as well as the keyed timers.
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler && _scheduler->isScheduled(key, this);
}

// Stops timers, actions and listeners of this node alone; onExit() reaches the children one by
// one.
void Node::pause() {
    if (_scheduler) _scheduler->pauseTarget(this);
    if (_actionManager && _actionsEverRun) _actionManager->pauseTarget(this);
    if (_holdsListeners)
        if (EventDispatcher* ed = Director::getInstance()->getEventDispatcher()) ed->pauseEventListenersForTarget(this);
}

// The counterpart of pause(), called at the end of onEnter(). It asks the same three managers
// under the same conditions.
void Node::resume() {
    if (_scheduler) _scheduler->resumeTarget(this);
    if (_actionManager && _actionsEverRun) _actionManager->resumeTarget(this);
    if (_holdsListeners)
        if (EventDispatcher* ed = Director::getInstance()->getEventDispatcher()) ed->resumeEventListenersForTarget(this);
}

// Calls `fn` for each visible node of the subtree in drawing order, with its world transform.
// Children with z -1, 0 and 2 give the order: child -1, the node itself, child 0, child 2.
void Node::visit(const std::function<void(Node*, const AffineTransform&)>& fn) const {
    struct Walker {
        const std::function<void(Node*, const AffineTransform&)>& f;
        void walk(const Node* n, const AffineTransform& parent) const {
            // A hidden node takes its whole subtree with it.
            if (!n->_visible) return;
            AffineTransform t = parent.concat(n->getNodeToParentTransform());
            const auto& kids = n->getChildren();
            size_t i = 0;
            // Depends on getChildren() having sorted the list: the loop stops at the first z that
            // is not negative, and the second loop goes on from there.
            for (; i < kids.size() && kids[i]->_localZOrder < 0; ++i) walk(kids[i], t);
            f(const_cast<Node*>(n), t);
            for (; i < kids.size(); ++i) walk(kids[i], t);
        }
    };
    // Starts from the parent's world transform, so a walk that begins in the middle of the tree
    // still reports world positions.
    AffineTransform base = _parent ? _parent->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    Walker{fn}.walk(this, base);
}

}  // namespace engine
