// Delivers touches, keys and custom events to listeners.
//
// Order: fixed-priority listeners below zero (lowest first), then scene-graph listeners
// top-most first, then fixed-priority listeners above zero. "Top-most" is the reverse of the
// drawing order through the running scene: higher z over lower, later siblings over earlier,
// a node over its negative-z children and under its other children. A scene-graph listener
// hears only while its node is in the running scene and running (not paused). Touches reach
// it only while its node and every ancestor are visible, except that a one-by-one listener
// that claimed a touch gets that touch's moves and end wherever its node is shown or hidden.
//
// Touches and keys come in through the queue* calls (tests, the host) and are delivered by
// dispatchQueued(), which the director runs at the start of each frame: touches first, then
// keys, each in arrival order. One-by-one touch listeners go first for each touch; the touch
// then reaches the all-at-once listeners unless a one-by-one listener swallowed it.
//
// Listeners may be added and removed from inside callbacks: a removed listener gets nothing
// more, an added one starts with the next event. Scene-graph listeners die with their node.
//
// The delivery order is kept from batch to batch and rebuilt only when a touch or key listener
// comes or goes, the running scene changes, or a node whose subtree holds a listener is added,
// removed or given a new z-order (nodes tell the dispatcher through sceneGraphChanged).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/PointerIndex.h"
#include "engine/base/SparePool.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventTouch.h"

namespace engine {

class Node;

class EventDispatcher : public Ref {
public:
    static EventDispatcher* create();
    ~EventDispatcher() override;

    // The listener is retained while registered; a listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) listener for the custom event `name`.
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                EventListenerCustom::Callback callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    // The listeners tied to `target` (and its descendants when recursive).
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    bool hasEventListenersForTarget(const Node* target) const;
    size_t getListenerCount() const;

    // Calls the custom listeners of `name` at once, in the order they were added.
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Input injection, delivered by the next dispatchQueued(). Locations are in design points.
    void queueTouchBegan(int id, const Vec2& location);
    void queueTouchMoved(int id, const Vec2& location);
    void queueTouchEnded(int id, const Vec2& location);
    void queueTouchCancelled(int id, const Vec2& location);
    void queueKeyPressed(EventKeyboard::KeyCode code);
    void queueKeyReleased(EventKeyboard::KeyCode code);
    // Delivers what was queued since the last call; input queued meanwhile waits for the next.
    void dispatchQueued();
    // Touches currently down.
    size_t getActiveTouchCount() const { return _activeTouches.size(); }

    // Told by a node added, removed or reordered: the order is rebuilt before the next event
    // when `node` or a descendant has a scene-graph listener. Null (a new running scene)
    // always rebuilds it.
    void sceneGraphChanged(const Node* node);
    // Times the delivery order was rebuilt (what the cache saves shows here).
    uint64_t getOrderRebuildCount() const { return _orderRebuilds; }

private:
    struct QueuedInput {
        enum class Kind { TOUCH, KEY } kind;
        EventTouch::EventCode touchCode;
        int id;
        Vec2 location;
        EventKeyboard::KeyCode key;
        bool pressed;
    };

    EventDispatcher() = default;
    bool registerListener(EventListener* listener);
    void unregister(EventListener* listener);
    void releaseRemoved();
    void rebuildOrder();
    void collectSceneGraph(Node* node);
    // Appends the listener to the delivery list of its kind.
    void addToOrder(EventListener* listener);
    bool holdsListener(const Node* node) const;
    bool acceptsTouches(const EventListener* listener) const;
    bool canHear(const EventListener* listener) const;
    // The scene-graph listeners of `node`, or null when it has none.
    std::vector<EventListener*>* listenersOf(const Node* node) const;
    // Its list, made from a spare one when it has none yet.
    std::vector<EventListener*>& listenersFor(const Node* node);
    void forgetListenersOf(const Node* node);

    void deliverTouch(const QueuedInput& input);
    void deliverKey(const QueuedInput& input);
    // One-by-one listeners; true when the touch was swallowed or its propagation stopped.
    bool deliverOneByOne(EventTouch& event, Touch* touch);
    void deliverAllAtOnce(EventTouch& event);
    Touch* beginTouch(int id, const Vec2& location);
    Touch* findTouch(int id) const;
    void endTouch(Touch* touch);

    std::vector<EventListener*> _listeners;  // retained, in the order added
    // The custom listeners among them, in the same order: what a custom event walks.
    std::vector<EventListener*> _customListeners;
    std::vector<EventListener*> _fixed;      // sorted by priority, then order added
    // Scene-graph listeners by node: every node that comes or goes asks, and most have none.
    PointerIndex<std::vector<EventListener*>*> _nodeListeners;
    SparePool<std::vector<EventListener*>> _nodeLists;  // emptied when given back
    // The delivery order, one list per kind of input so that an event walks only the listeners
    // that can take it (custom listeners are in none: they go by name and the order added).
    std::vector<EventListener*> _oneByOne;
    std::vector<EventListener*> _allAtOnce;
    std::vector<EventListener*> _keyboard;
    bool _orderDirty = true;
    uint64_t _orderRebuilds = 0;
    bool _needsRelease = false;
    int _depth = 0;  // nested deliveries under way

    std::vector<QueuedInput> _queue;
    std::vector<QueuedInput> _processing;
    std::vector<Touch*> _activeTouches;  // retained
    std::vector<Touch*> _touchPool;      // retained, ready for reuse
    std::vector<Touch*> _touchList;      // the touches of the event being delivered
};

}  // namespace engine
