// The scene-graph node: a transform, a place in the tree, hooks for entering and leaving the
// running scene, and access to the scheduler and action manager that drive it.
//
// Ownership: a parent retains its children. A child removed with or without cleanup is handed
// to the autorelease pool, so it dies at the end of the frame unless something retains it
// first: a list that keeps nodes for reuse (a pool) or for a later pass (a live list) retains
// each node it holds (RefPtr, or retain/release) and lets it go when it drops it. A child
// removed without cleanup keeps its actions and timers, paused; while it has actions, their
// action manager holds it too, so stop them (or clean it up) to let it go.
//
// Cost: adding a child whose z is not below the last child's skips the re-sort; removing a
// child leaves a hole that the next ordered read (or a pile of holes) closes; tag and name
// lookups scan once, without sorting. Adding and removing cost the same whatever the number
// of siblings.
//
// Clocks: a node is a user of its scheduler and action manager (see Tickable). cleanup() lets
// a scheduler or action manager of its own go and takes the director's again; a clock shared
// with other nodes keeps running until the last of them lets it go.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Prefetch.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class ActionManager;
class FrameTarget;
class ProgressTarget;
class PhysicsBody;
class PhysicsWorld;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Scheduler;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree -----------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return _parent; }
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size() - _childHoles; }
    // Changes whenever a child is added, removed or reordered, and differs between any two
    // nodes: while a node shows the stamp it showed before, its children are the same nodes in
    // the same order (what they hold themselves may have changed).
    uint64_t getChildrenStamp() const { return _childrenStamp; }
    Node* getChildByTag(int tag) const;
    // A name with '/' is a path of names, one level each ("ProjectNode_1/Button_1").
    Node* getChildByName(std::string_view name) const;
    template <class T>
    T getChildByName(std::string_view name) const { return dynamic_cast<T>(getChildByName(name)); }
    template <class T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    // Depth-first search by name through the whole subtree (this node excluded).
    Node* findDescendantByName(std::string_view name) const;
    Node* getChildAt(size_t index) const;

    // Removing a node that is not (or no longer) a child does nothing. Without cleanup the
    // child keeps its actions and timers (paused while out of the scene).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }

    // Equal z keeps the order of arrival; a changed z counts as a new arrival.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void reorderChild(Node* child, int localZOrder);
    void sortAllChildren() const;

    // The scene this node is in (null when not attached to one).
    Scene* getScene() const;

    // --- identity -------------------------------------------------------------------------
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    Ref* getUserObject() const { return _userObject.get(); }
    void setUserObject(Ref* object) { _userObject.reset(object); }

    // --- transform ------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p) {
        if (_position == p) return;
        _position = p;
        markTransformDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Normalised position in the parent's content size.
    void setNormalizedPosition(const Vec2& p);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    // When set, the node's position places its bottom-left corner (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchor; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // The x scale (as the usual engines do, with a warning-free reading when x and y differ).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Clockwise degrees; sets both rotation skews.
    virtual void setRotation(float degrees) {
        if (_rotation == degrees && _rotationSkewY == degrees) return;
        _rotation = _rotationSkewY = degrees;
        markPlacementDirty();
    }
    // The X rotation skew (the rotation while both skews are equal).
    float getRotation() const { return _rotation; }
    // The node's axes turned apart, clockwise degrees: X turns its y axis, Y its x axis. Equal,
    // they are the rotation; a Y of 180 (with X 0) mirrors the node left to right, an X of 180
    // upside down. Unlike the shears below, they keep the axes' lengths.
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return _rotation; }
    float getRotationSkewY() const { return _rotationSkewY; }
    // x and y turn the node around the screen's axes (seen flat, they squash it); z is the
    // ordinary rotation.
    virtual void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const { return {_rotationX, _rotationY, _rotation}; }

    // Shears (tan of the degrees); 180 shears nothing.
    void setSkewX(float degrees);
    void setSkewY(float degrees);

    // Both cached: the first until this node's transform changes, the second until this node's
    // or an ancestor's does (moving a node costs nothing until its transform is read).
    AffineTransform getNodeToParentTransform() const { return localTransform(); }
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned around the transformed corners).
    Rect getBoundingBox() const;
    // Bumped on every change of this node's own transform (physics follows it).
    uint32_t getTransformVersion() const { return _transformVersion; }
    // Changes whenever the node-to-world transform may have changed (this node's, an
    // ancestor's or the parent changed); unique across nodes.
    uint64_t getWorldTransformStamp() const;
    // Both in one look-up; the reference holds until the transform next changes.
    const AffineTransform& getNodeToWorldTransform(uint64_t& stamp) const {
        const AffineTransform& world = cachedWorldTransform();
        stamp = _worldStamp;
        return world;
    }

    // --- look -----------------------------------------------------------------------------
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // The director's input dispatcher, where this node's listeners are added.
    EventDispatcher* getEventDispatcher() const;

    // --- lifecycle ------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its subtree, and lets go of a scheduler or
    // action manager of its own (the director's take their place).
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- actions --------------------------------------------------------------------------
    // An action run on a node that is not running starts when the node enters the scene.
    // Its first step (at elapsed 0) comes with the next action step: a 1 s action run between
    // frames ends on the 61st frame after it (ActionManager.h).
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // The manager that steps this node's actions (the director's unless given another).
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return _actionManager; }

    // --- scheduling -----------------------------------------------------------------------
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return _scheduler; }
    // Calls update(dt) every frame; idempotent.
    void scheduleUpdate();
    // update(dt) as a plain function, which the scheduler calls without reading the node's class.
    using UpdateStep = void (*)(Node* node, float dt);
    // scheduleUpdate, with `step` called in place of update(dt), whose work it must do, and
    // `companion` (null for none) fetched ahead with the node (Scheduler::setNodeStep). A node
    // whose update is already scheduled gets the step if the update is its own.
    void scheduleUpdate(UpdateStep step, const void* companion);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // The memory update() reads besides the node's first fields, for the scheduler to fetch a
    // few nodes ahead (asked once, when the update is scheduled); null for none.
    virtual const void* updateData() const { return nullptr; }
    // This node as what frame animations and progress actions drive, or null. The classes that
    // are one say so here, so that starting such an action takes no cross-cast.
    virtual FrameTarget* asFrameTarget() { return nullptr; }
    virtual ProgressTarget* asProgressTarget() { return nullptr; }
    // Every frame, with the frame's delta.
    void schedule(std::function<void(float)> callback, const std::string& key);
    // Every `interval` seconds, with `interval` as the delta (not the frame's); an interval
    // shorter than a frame fires two or more times in one frame (Scheduler.h).
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses and resumes this node's timers, update and actions.
    virtual void pause();
    virtual void resume();

    // --- shader ---------------------------------------------------------------------------
    // Programs share one state each, so uniforms set through a program come back with it.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;
    void setGLProgramState(GLProgramState* state);
    // The standard textured, coloured program's state unless another was set.
    GLProgramState* getGLProgramState() const;

    // --- physics --------------------------------------------------------------------------
    // Gives the node a body, replacing (and detaching) the one it had; null takes it away. A
    // body has one node: giving it to this node takes it from its previous one. The body is in
    // the physics world of the node's scene while the node is in that scene.
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }
    // Takes the bodies of this node and of its whole subtree out of their physics world: they
    // stay on their nodes and take part in nothing until addToPhysicsWorld, or until their node
    // enters a scene again.
    void removeFromPhysicsWorld();
    // Puts the bodies of this node and its subtree back into the physics world of the running
    // scene they are in; bodies of nodes not running wait for their node to enter one.
    void addToPhysicsWorld();

    // Depth-first walk of the visible tree in drawing order (negative z, self, the rest).
    void visit(const std::function<void(Node*, const AffineTransform&)>& fn) const;

protected:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // Closes the holes that removals left in _children.
    void compactChildren() const;
    // The first child in drawing order that `match` accepts, found without sorting.
    template <class Match>
    Node* firstChildInOrder(Match match) const;
    // Switch this node's clocks, keeping their user counts (see Tickable).
    void useScheduler(Scheduler* next);
    void useActionManager(ActionManager* next);
    [[gnu::always_inline]] void markTransformDirty() {
        ++_transformVersion;
        ++s_transformEpoch;
        if (_bodiesBelow != 0) markBodiesMoved();
    }
    // A change of anything but the position (scale, rotation, skew, the anchor, the content
    // size): the local transform's turn, scale and anchor offset are remade, and the world
    // transform is made whole again, not only moved.
    void markPlacementDirty() {
        _linearStale = true;
        ++_placeVersion;
        markTransformDirty();
    }
    void childrenDirty() { _reorderDirty = true; }

    // What a moving node's frame touches, first: one cache line of the object.
    Vec2 _position;
    Size _contentSize;
    float _scaleX = 1.f, _scaleY = 1.f;
    float _rotation = 0.f, _rotationX = 0.f, _rotationY = 0.f;  // _rotation: the X rotation skew
    float _rotationSkewY = 0.f;
    uint32_t _transformVersion = 0;
    bool _visible = true;
    bool _running = false;
    // What places the node besides its position changed since _localTransform was made: a move
    // alone keeps its turn, scale and anchor offset and only places them anew. Beside the
    // rotation, so that a turn writes one line.
    mutable bool _linearStale = true;
    bool _ignoreAnchor = false;
    uint32_t _bodiesBelow = 0;  // physics bodies on this node and its descendants

    // What the world-transform cache, the moves of nodes with bodies and the physics sync read,
    // together in the two lines after the first.
    Node* _parent = nullptr;
    PhysicsBody* _physicsBody = nullptr;  // retained
    // Where a move of this node sends its body to be synced: the body's world while the body is
    // in one and not yet waiting there, else null. The body keeps it (PhysicsBody::mirrorSyncWorld),
    // so that a move reads nothing of the body.
    mutable PhysicsWorld* _bodySyncWorld = nullptr;
    mutable uint64_t _worldEpoch = 0;  // the s_transformEpoch the cache was last checked at
    mutable uint64_t _worldStamp = 0;  // 0: not made yet
    mutable uint64_t _worldParentStamp = 0;
    mutable uint32_t _worldLocalVersion = ~0u;
    mutable uint32_t _localVersion = ~0u;  // the _transformVersion _localTransform was made at
    Vec2 _anchorPoint;
    mutable AffineTransform _localTransform;
    mutable AffineTransform _worldTransform;
    // Where the turn and scale of _localTransform take the anchor (made with them): a move
    // places the node by its position less this.
    mutable Vec2 _anchorOffset;
    // Counts changes of what places the node besides its position (markPlacementDirty), and
    // the count the world transform was last made whole at: while both it and the parent's
    // world stamp are as they were, the world transform's turn and scale are too. On a node
    // leading to bodies, a change above it (an ancestor's transform, a new parent) sets the
    // latter to kNoPlaceVersion, as does its first body below: while the two agree, nothing above
    // it changed since its world transform was last made whole.
    uint32_t _placeVersion = 0;
    mutable uint32_t _worldPlaceVersion = kNoPlaceVersion;

    // Nodes holding input listeners, this one and its descendants (the dispatcher is asked
    // about a node or a subtree only when it holds some).
    mutable uint32_t _listenersBelow = 0;
    mutable bool _holdsListeners = false;
    bool _isScene = false;  // set by Scene: the root of a running tree
    float _skewX = 0.f, _skewY = 0.f;

    mutable std::vector<Node*> _children;  // null where a removed child was, until compacted
    mutable size_t _childHoles = 0;
    mutable size_t _indexInParent = 0;     // this node's slot in its parent's _children
    mutable bool _reorderDirty = false;
    int _localZOrder = 0;
    uint32_t _orderOfArrival = 0;
    uint64_t _childrenStamp = ++s_childrenStamp;  // see getChildrenStamp

    int _tag = kInvalidTag;
    std::string _name;
    void* _userData = nullptr;
    RefPtr<Ref> _userObject;

    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;

    // Set once an action manager first keeps actions for this node, never cleared: until then
    // every manager would find nothing for it, so pausing, resuming and stopping skip the look-up.
    bool _actionsEverRun = false;
    Scheduler* _scheduler = nullptr;          // retained
    ActionManager* _actionManager = nullptr;  // retained
    mutable RefPtr<GLProgramState> _glProgramState;

private:
    friend class ActionManager;
    friend class EventDispatcher;
    friend class PhysicsBody;
    // The dispatcher took the first listener for this node, or let the last one go.
    void setHoldsListeners(bool holds) const;
    // Adds `delta` to the listener-holder count of this node and of every ancestor.
    void countListenersBelow(int delta) const;

    // The node-to-parent transform without its translation.
    AffineTransform makeLinearTransform() const;
    [[gnu::always_inline]] const AffineTransform& localTransform() const {
        if (_localVersion == _transformVersion) return _localTransform;
        return _linearStale ? remakeLocalTransform() : placeLocalTransform();
    }
    // Makes _localTransform for the present transform version.
    const AffineTransform& remakeLocalTransform() const;
    // Places _localTransform's turn and scale, as they were made, where the position and the
    // anchor put them.
    [[gnu::always_inline]] const AffineTransform& placeLocalTransform() const {
        Vec2 p = _position;
        if (_ignoreAnchor) p += getAnchorPointInPoints();  // the position places the bottom-left corner
        _localTransform.tx = p.x - _anchorOffset.x;  // so that the anchor lands on the position
        _localTransform.ty = p.y - _anchorOffset.y;
        _localVersion = _transformVersion;
        return _localTransform;
    }
    // Moves the world transform by the new translation of the local one: what the whole product
    // with the parent's world transform (null: none) would give while only the position changed.
    [[gnu::always_inline]] void moveWorldTransform(const AffineTransform* parentWorld) const {
        const AffineTransform& local = localTransform();
        const Vec2 moved = parentWorld ? parentWorld->apply({local.tx, local.ty}) : Vec2{local.tx, local.ty};
        _worldTransform.tx = moved.x;
        _worldTransform.ty = moved.y;
        _worldLocalVersion = _transformVersion;
        _worldStamp = ++s_worldStamp;
    }
    // Tells the bodies on this node and below it that their world transform may have changed,
    // so that their physics world syncs them (and only them). A node whose own body is the only
    // one in its subtree (a bullet, an enemy) is answered here, in line: most of its moves find
    // the body already waiting to be synced.
    [[gnu::always_inline]] void markBodiesMoved() const {
        if (_bodiesBelow == 1 && _physicsBody) {
            if (_bodySyncWorld) queueOwnBodyMoved();
            return;
        }
        markSubtreeBodiesMoved();
    }
    // markBodiesMoved after a change above this node (an ancestor's transform, or its parent):
    // its world transform is made whole at its next look-up (see _worldPlaceVersion), and so are
    // those of the nodes below it that lead to bodies.
    void markBodiesMovedFromAbove() const {
        _worldPlaceVersion = kNoPlaceVersion;
        markBodiesMoved();
    }
    // Puts this node's body on its world's list of moved bodies.
    void queueOwnBodyMoved() const;
    // markBodiesMoved for any subtree: this node's body, then the branches that hold bodies.
    void markSubtreeBodiesMoved() const;
    // Adds `delta` to the body count of this node and of every ancestor.
    void countBodiesBelow(int delta);

    // Nothing changed anywhere since this node was last checked: the cache answers at once (the
    // physics sync asks for every body's node each frame, so shared ancestors answer here).
    const AffineTransform& cachedWorldTransform() const {
        return _worldEpoch == s_transformEpoch ? _worldTransform : refreshWorldTransform();
    }
    // Checks the cache against this node's and its ancestors' changes, and remakes it if needed.
    // A parent that leads to bodies is told of every change above it (see _worldPlaceVersion):
    // while none came, the ancestors above it need no checking (movedWorldTransform).
    const AffineTransform& refreshWorldTransform() const;
    // cachedWorldTransform for a node that leads to bodies (the node of a body the physics world
    // syncs). While nothing above the node changed, and nothing of its own but its position, since
    // its world transform was last made whole (see _worldPlaceVersion), the parent's cached world
    // transform still holds and the node's own only moves with its position (a bullet): answered
    // here, in line, without checking the ancestors.
    [[gnu::always_inline]] const AffineTransform& movedWorldTransform() const {
        if (_worldEpoch == s_transformEpoch) return _worldTransform;
        const Node* parent = _parent;
        if (!parent || _worldPlaceVersion != _placeVersion || _worldStamp == 0) return refreshWorldTransform();
        if (_worldLocalVersion != _transformVersion) moveWorldTransform(&parent->_worldTransform);
        _worldEpoch = s_transformEpoch;
        return _worldTransform;
    }
    // What a look-up of the world transform reads of a node, from its start: the first three
    // cache lines, the fields up to _worldPlaceVersion (the physics sync fetches them a few
    // bodies ahead).
    static constexpr size_t kWorldTransformBytes = 3 * kCacheLine;

    static uint32_t s_globalOrderOfArrival;
    // Source of children stamps.
    static inline uint64_t s_childrenStamp = 0;
    // Source of world-transform stamps.
    static uint64_t s_worldStamp;
    // Bumped on every change of any node's own transform and every change of parent: a node
    // checked against its ancestors since the last bump answers from its cache at once.
    static uint64_t s_transformEpoch;
    // Never a count of placements the world transform was made whole at (counts start at 0).
    static constexpr uint32_t kNoPlaceVersion = ~0u;
};

}  // namespace engine
