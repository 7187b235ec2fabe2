/*
 * Delivers touches, keys and named custom events to the registered listeners. Touches and keys are
 * queued and handed out by dispatchQueued, which first turns the fixed priorities and the running
 * scene's nodes into one flat list per listener type whenever that order is marked dirty; custom
 * events skip the queue and run at once. A listener is retained from registration until after its
 * removal. Callbacks may add or remove listeners in the middle of a delivery: removal only clears
 * a flag and takes the listener off its node or fixed list, and the reference is dropped once
 * _depth is back at 0.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"

namespace engine {

namespace {
// Not 0, which addEventListenerWithFixedPriority refuses. The value does not sort custom events:
// dispatchCustomEvent walks its listeners in the order they were registered.
constexpr int kCustomListenerPriority = 1;

// Whether the listener has a place in the delivery order of touches and keys.
bool inOrder(const EventListener* listener) { return listener->getType() != EventListener::Type::CUSTOM; }

// Bytes a name of kWordBytes to twice that many is compared by, from its start and from its end.
constexpr size_t kWordBytes = sizeof(uint64_t);

// Whether two event names are the same. The usual names (a contact's, raised at every contact)
// are 8 to 16 bytes long: compared as two words from each end, the two overlapping where the
// name is shorter than 16, without a call to the library's comparison.
bool sameName(const std::string& x, const std::string& y) {
    const size_t n = x.size();
    if (n != y.size()) return false;
    // The word reads below need at least 8 bytes to stay inside the string, and beyond 16 they
    // would leave a gap in the middle.
    if (n < kWordBytes || n > 2 * kWordBytes) return x == y;
    uint64_t x0, x1, y0, y1;
    // memcpy, because the string's bytes need not be aligned for a uint64_t. For an 11-byte name
    // the first word covers bytes 0 to 7 and the last one bytes 3 to 10.
    std::memcpy(&x0, x.data(), kWordBytes);
    std::memcpy(&y0, y.data(), kWordBytes);
    std::memcpy(&x1, x.data() + n - kWordBytes, kWordBytes);
    std::memcpy(&y1, y.data() + n - kWordBytes, kWordBytes);
    // An XOR is 0 only when both words match, so the OR is 0 only when both pairs do.
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
}
}  // namespace

EventDispatcher* EventDispatcher::create() {
    auto* d = new EventDispatcher();
    d->autorelease();
    return d;
}

EventDispatcher::~EventDispatcher() {
    // The members are emptied before anything is released: a release can destroy what a callback
    // captured, and code run by that must not find half-released listeners here.
    std::vector<EventListener*> listeners;
    listeners.swap(_listeners);
    _customListeners.clear();
    _fixed.clear();
    _nodeListeners.clear();
    _oneByOne.clear();
    _allAtOnce.clear();
    _keyboard.clear();
    for (EventListener* l : listeners) {
        // Cleared before the release so that a listener someone else still retains is left
        // unattached and can be registered again.
        l->_registered = false;
        l->_held = false;
        l->_node = nullptr;
        l->_claimedTouches.clear();
        l->release();
    }
    // A touch sits in exactly one of these two vectors, which carries the dispatcher's single
    // reference to it.
    for (Touch* t : _activeTouches) t->release();
    for (Touch* t : _touchPool) t->release();
}

// --- registration ---------------------------------------------------------------------------

bool EventDispatcher::registerListener(EventListener* listener) {
    // Shared by both ways of adding. On false nothing has changed, so the callers return before
    // they set a node or priority or touch their own lists.
    if (!listener) {
        ENGINE_ASSERT(false, "EventDispatcher: null listener");
        return false;
    }
    if (listener->_registered) {
        ENGINE_ASSERT(false, "EventDispatcher: the listener is already registered");
        return false;
    }
    if (!listener->checkAvailable()) {
        ENGINE_ASSERT(false, "EventDispatcher: the listener lacks its callback");
        return false;
    }
    // A listener removed during a delivery stays held until the delivery ends. Added again before
    // that, it is still in _listeners, so a second retain and push would leave it listed twice and
    // one reference too many.
    if (!listener->_held) {
        listener->retain();
        listener->_held = true;
        _listeners.push_back(listener);
        if (listener->_type == EventListener::Type::CUSTOM) _customListeners.push_back(listener);
    }
    listener->_registered = true;
    listener->_paused = false;
    // Touches claimed under an earlier registration do not carry over; the listener hears only
    // those it claims from now on.
    listener->_claimedTouches.clear();
    if (inOrder(listener)) _orderDirty = true;
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        ENGINE_ASSERT(false, "EventDispatcher: scene-graph listener without a node");
        return;
    }
    if (!registerListener(listener)) return;
    listener->_node = node;
    // Priority 0 marks a listener as belonging to a node; unregister chooses the list to search by
    // it.
    listener->_fixedPriority = 0;
    listenersFor(node).push_back(listener);
}

std::vector<EventListener*>* EventDispatcher::listenersOf(const Node* node) const {
    // The map stores pointers to lists, so find yields a pointer to such a pointer, or null for a
    // node without an entry.
    std::vector<EventListener*>* const* list = _nodeListeners.find(node);
    return list ? *list : nullptr;
}

std::vector<EventListener*>& EventDispatcher::listenersFor(const Node* node) {
    bool added = false;
    std::vector<EventListener*>*& list = _nodeListeners.findOrAdd(node, added);
    // The node's flag and its map entry change together: set here with a new entry, cleared in
    // forgetListenersOf. Callers must add a listener straight away, since an entry is taken to
    // mean that the node has at least one.
    if (added) {
        list = _nodeLists.take();
        node->setHoldsListeners(true);
    }
    return *list;
}

void EventDispatcher::forgetListenersOf(const Node* node) {
    std::vector<EventListener*>* list = nullptr;
    if (!_nodeListeners.erase(node, &list)) return;
    node->setHoldsListeners(false);
    // Emptied before it goes back for another node, because listenersFor hands out a taken list
    // without clearing it.
    list->clear();
    _nodeLists.giveBack(list);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        ENGINE_ASSERT(false, "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (!registerListener(listener)) return;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    // Keeps _fixed in ascending priority, with equal ones in order of addition: adding priority 1
    // to -1, 1, 1, 5 inserts at index 3, before the 5.
    auto at = std::upper_bound(_fixed.begin(), _fixed.end(), fixedPriority,
                               [](int p, const EventListener* l) { return p < l->_fixedPriority; });
    _fixed.insert(at, listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             EventListenerCustom::Callback callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    addEventListenerWithFixedPriority(listener, kCustomListenerPriority);
    // Null tells the caller that registerListener turned the listener down, for instance for
    // lacking its callback.
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // Takes effect at once, even inside a running delivery: the loops test this flag before they
    // call a listener, which may still be in the list they walk.
    listener->_registered = false;
    listener->_claimedTouches.clear();
    if (listener->_fixedPriority != 0) {
        auto it = std::find(_fixed.begin(), _fixed.end(), listener);
        if (it != _fixed.end()) _fixed.erase(it);
    } else if (listener->_node) {
        if (std::vector<EventListener*>* list = listenersOf(listener->_node)) {
            std::erase(*list, listener);
            // An empty list is not kept, so that the presence of an entry still means the node has
            // a listener.
            if (list->empty()) forgetListenersOf(listener->_node);
        }
    }
    listener->_node = nullptr;
    // The flat order lists still hold this pointer, which may soon dangle. They must not be read
    // again before rebuildOrder has cleared them.
    if (inOrder(listener)) _orderDirty = true;
    _needsRelease = true;
    // Kept as the last step, since the release may destroy the listener. Inside a delivery the
    // outermost dispatch does this instead.
    if (_depth == 0) releaseRemoved();
}

void EventDispatcher::releaseRemoved() {
    // Reset first: a release below can lead to another unregister, which sets the flag again and
    // runs this method in a nested call.
    _needsRelease = false;
    std::vector<EventListener*> dead;
    // A partition rather than a remove, because the removed pointers must survive at the tail to
    // be released: A, B (removed), C becomes A, C, then B. Being stable, it also keeps
    // registration order.
    auto keep = std::stable_partition(_listeners.begin(), _listeners.end(),
                                      [](const EventListener* l) { return l->_registered; });
    dead.assign(keep, _listeners.end());
    _listeners.erase(keep, _listeners.end());
    // Both lists are rid of the dead before the first release, so a nested call sees only valid
    // pointers and cannot release one of them twice.
    std::erase_if(_customListeners, [](const EventListener* l) { return !l->_registered; });
    // Releasing may destroy nodes captured by callbacks, which may remove further listeners.
    for (EventListener* l : dead) {
        l->_held = false;
        l->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) { unregister(listener); }

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    // Collected first and with references, because unregister can shrink _listeners and destroy
    // listeners while the matches are being worked through.
    std::vector<RefPtr<EventListener>> matching;
    for (EventListener* l : _listeners)
        if (l->_registered && l->_type == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(l)->getEventName() == name)
            matching.emplace_back(l);
    for (auto& l : matching) unregister(l.get());
}

void EventDispatcher::removeAllEventListeners() {
    // Held while we go: releasing one listener may destroy nodes that remove others.
    std::vector<RefPtr<EventListener>> all(_listeners.begin(), _listeners.end());
    for (auto& l : all) unregister(l.get());
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    if (std::vector<EventListener*>* own = listenersOf(target)) {
        // A copy with references: the node's own list is given back on the next line, and a
        // release may remove or destroy others of these listeners.
        std::vector<RefPtr<EventListener>> list(own->begin(), own->end());
        // With the entry gone, unregister finds no list for the node and need not search and erase
        // the listeners one at a time.
        forgetListenersOf(target);
        for (auto& l : list) unregister(l.get());
    }
    if (recursive)
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    // Pausing marks the listeners present now. One added to the node later starts unpaused, and
    // fixed-priority listeners are not affected.
    if (std::vector<EventListener*>* list = listenersOf(target))
        for (EventListener* l : *list) l->_paused = true;
    if (recursive)
        for (Node* child : target->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    // Pauses are not counted: a single resume undoes however many came before it.
    if (std::vector<EventListener*>* list = listenersOf(target))
        for (EventListener* l : *list) l->_paused = false;
    if (recursive)
        for (Node* child : target->getChildren()) resumeEventListenersForTarget(child, true);
}

bool EventDispatcher::hasEventListenersForTarget(const Node* target) const {
    return listenersOf(target) != nullptr;
}

size_t EventDispatcher::getListenerCount() const {
    // Removed listeners can wait in _listeners for their release, so its size may be larger than
    // the true count.
    return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                             [](const EventListener* l) { return l->_registered; }));
}

// --- order ----------------------------------------------------------------------------------

void EventDispatcher::rebuildOrder() {
    // Earlier in a list means asked first: negative fixed priorities, then the scene's nodes, then
    // positive ones. With -5, 1 and a node's listener the order is -5, the node, 1. Listeners of
    // nodes outside the running scene get no place.
    _oneByOne.clear();
    _allAtOnce.clear();
    _keyboard.clear();
    for (EventListener* l : _fixed)
        if (l->_fixedPriority < 0) addToOrder(l);
    if (!_nodeListeners.empty())
        if (Scene* scene = Director::getInstance()->getRunningScene()) collectSceneGraph(scene);
    for (EventListener* l : _fixed)
        if (l->_fixedPriority > 0) addToOrder(l);
    _orderDirty = false;
    ++_orderRebuilds;
}

void EventDispatcher::addToOrder(EventListener* listener) {
    // Custom listeners also sit in _fixed and so pass through here, but they are delivered from
    // their own list.
    switch (listener->_type) {
        case EventListener::Type::TOUCH_ONE_BY_ONE: _oneByOne.push_back(listener); break;
        case EventListener::Type::TOUCH_ALL_AT_ONCE: _allAtOnce.push_back(listener); break;
        case EventListener::Type::KEYBOARD: _keyboard.push_back(listener); break;
        case EventListener::Type::CUSTOM: break;
    }
}

void EventDispatcher::sceneGraphChanged(const Node* node) {
    // Tested first, as it saves the walk through the subtree when a rebuild is due anyway.
    if (_orderDirty) return;
    // A subtree without listeners cannot alter the order, so changes to it cost no rebuild. A null
    // node marks the order dirty without any check.
    if (!node || (!_nodeListeners.empty() && holdsListener(node))) _orderDirty = true;
}

bool EventDispatcher::holdsListener(const Node* node) const {
    // Depth-first, ending at the first listener found; the full subtree is walked only when it
    // holds none.
    if (listenersOf(node)) return true;
    for (const Node* c : node->getChildren())
        if (holdsListener(c)) return true;
    return false;
}

// Reverse drawing order: children of z >= 0 from the top down, the node, then its negative-z
// children from the top down.
void EventDispatcher::collectSceneGraph(Node* node) {
    // Relies on the children being sorted by ascending z. For z of -1, 0 and 2 the visits are 2,
    // 0, the node itself, then -1; the index i carries over from the first loop to the second.
    const std::vector<Node*>& kids = node->getChildren();
    size_t i = kids.size();
    while (i > 0 && kids[i - 1]->getLocalZOrder() >= 0) collectSceneGraph(kids[--i]);
    // Several listeners on one node keep the order in which they were added.
    if (const std::vector<EventListener*>* list = listenersOf(node))
        for (EventListener* l : *list) addToOrder(l);
    while (i > 0) collectSceneGraph(kids[--i]);
}

bool EventDispatcher::canHear(const EventListener* l) const {
    // A listener on a node is silent while that node is not running; a fixed-priority one has no
    // node to ask.
    return l->_registered && l->_enabled && !l->_paused && (!l->_node || l->_node->isRunning());
}

bool EventDispatcher::acceptsTouches(const EventListener* l) const {
    // Visibility counts only for taking a touch. The moves and end of a touch already claimed one
    // by one need canHear alone, so hiding a node in mid-touch does not cost it the end.
    return canHear(l) && (!l->_node || l->_node->isVisibleInTree());
}

// --- custom events --------------------------------------------------------------------------

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // Callbacks may raise further events from here; _depth counts the nesting.
    EventCustom event(name, userData);
    ++_depth;
    // Listeners added meanwhile are appended past `count` and wait for the next event.
    const size_t count = _customListeners.size();
    // Walked by index because a callback that adds a listener can reallocate the vector. It cannot
    // shrink below count meanwhile, as releaseRemoved waits for _depth 0.
    for (size_t i = 0; i < count && !event.isStopped(); ++i) {
        EventListener* l = _customListeners[i];
        if (!canHear(l)) continue;
        auto* custom = static_cast<EventListenerCustom*>(l);
        if (!sameName(custom->getEventName(), name)) continue;
        event.setCurrentTarget(l->_node);
        custom->invoke(&event);
    }
    --_depth;
    // Only the outermost dispatch releases; an outer loop could still be using the removed
    // listeners.
    if (_depth == 0 && _needsRelease) releaseRemoved();
}

// --- queued input ---------------------------------------------------------------------------

void EventDispatcher::queueTouchBegan(int id, const Vec2& location) {
    // The last two fields are fillers for a touch, which deliverTouch does not read.
    _queue.push_back({QueuedInput::Kind::TOUCH, EventTouch::EventCode::BEGAN, id, location,
                      EventKeyboard::KeyCode::KEY_NONE, false});
}

void EventDispatcher::queueTouchMoved(int id, const Vec2& location) {
    _queue.push_back({QueuedInput::Kind::TOUCH, EventTouch::EventCode::MOVED, id, location,
                      EventKeyboard::KeyCode::KEY_NONE, false});
}

void EventDispatcher::queueTouchEnded(int id, const Vec2& location) {
    _queue.push_back({QueuedInput::Kind::TOUCH, EventTouch::EventCode::ENDED, id, location,
                      EventKeyboard::KeyCode::KEY_NONE, false});
}

void EventDispatcher::queueTouchCancelled(int id, const Vec2& location) {
    _queue.push_back({QueuedInput::Kind::TOUCH, EventTouch::EventCode::CANCELLED, id, location,
                      EventKeyboard::KeyCode::KEY_NONE, false});
}

void EventDispatcher::queueKeyPressed(EventKeyboard::KeyCode code) {
    // For a key the touch code, id and location are fillers; deliverKey reads only the code and
    // the pressed flag.
    _queue.push_back({QueuedInput::Kind::KEY, EventTouch::EventCode::BEGAN, 0, Vec2::ZERO, code, true});
}

void EventDispatcher::queueKeyReleased(EventKeyboard::KeyCode code) {
    _queue.push_back({QueuedInput::Kind::KEY, EventTouch::EventCode::BEGAN, 0, Vec2::ZERO, code, false});
}

void EventDispatcher::dispatchQueued() {
    // Called from inside a callback this does nothing, and the input stays queued for a later
    // call. Running on would swap the list being walked.
    if (_depth > 0 || _queue.empty()) return;
    // A callback may drop the last outside reference to the dispatcher; this one keeps it alive to
    // the end of the loop.
    RefPtr<EventDispatcher> keep(this);
    // Input queued by callbacks lands in the emptied _queue and waits for the next call. The two
    // vectors trade places, so their storage is reused.
    _processing.swap(_queue);
    // Touches go before keys whatever the order of arrival: key A, touch 1, key B is delivered as
    // touch 1, A, B.
    for (QueuedInput::Kind kind : {QueuedInput::Kind::TOUCH, QueuedInput::Kind::KEY}) {
        for (const QueuedInput& input : _processing) {
            if (input.kind != kind) continue;
            // Checked before each input, since the callbacks of the previous one may have added,
            // removed or moved listeners.
            if (_orderDirty) rebuildOrder();
            if (kind == QueuedInput::Kind::TOUCH)
                deliverTouch(input);
            else
                deliverKey(input);
        }
    }
    _processing.clear();
}

// --- touches --------------------------------------------------------------------------------

Touch* EventDispatcher::findTouch(int id) const {
    for (Touch* t : _activeTouches)
        if (t->getID() == id) return t;
    return nullptr;
}

Touch* EventDispatcher::beginTouch(int id, const Vec2& location) {
    Touch* touch = nullptr;
    if (!_touchPool.empty()) {
        touch = _touchPool.back();
        _touchPool.pop_back();
        touch->setTouchInfo(id, location);
    } else {
        touch = Touch::create(id, location);
        // The reference the dispatcher owns; it stays with the touch as it moves between the
        // active list and the pool.
        touch->retain();
    }
    // A touch from the pool still carries the mark of its previous use.
    touch->_claimed = false;
    _activeTouches.push_back(touch);
    return touch;
}

void EventDispatcher::endTouch(Touch* touch) {
    // A claimer that was skipped (paused, or reordered below a swallower) must not keep it.
    for (EventListener* l : _listeners) std::erase(l->_claimedTouches, touch);
    std::erase(_activeTouches, touch);
    // A count of 1 is the dispatcher's own reference, so nobody else would see the touch change
    // when beginTouch reuses it.
    if (touch->getReferenceCount() == 1)
        _touchPool.push_back(touch);
    else
        touch->release();  // someone kept it; it goes its own way
}

void EventDispatcher::deliverTouch(const QueuedInput& input) {
    Touch* touch = findTouch(input.id);
    if (input.touchCode == EventTouch::EventCode::BEGAN) {
        if (touch) {  // a second touch-down for a finger that never lifted
            QueuedInput cancel = input;
            cancel.touchCode = EventTouch::EventCode::CANCELLED;
            // Cancelled where the finger was last seen, not where the new touch-down is.
            cancel.location = touch->getLocation();
            // Recurses once only, as a cancel does not enter this branch. It also retires the old
            // touch, so the id is free for the new one.
            deliverTouch(cancel);
            // The cancel may have released removed listeners, which would leave dangling pointers
            // in the order lists used below.
            if (_orderDirty) rebuildOrder();
        }
        touch = beginTouch(input.id, input.location);
    } else {
        if (!touch) return;  // no touch-down was seen for this finger
        touch->moveTo(input.location);
    }

    _touchList.clear();
    // One touch per event, also for the all-at-once listeners: two fingers moving give two events.
    _touchList.push_back(touch);
    EventTouch event(input.touchCode, _touchList);
    ++_depth;
    // True means the touch was swallowed or the event stopped, and then the all-at-once listeners
    // do not hear of it.
    if (!deliverOneByOne(event, touch)) deliverAllAtOnce(event);
    --_depth;
    if (input.touchCode == EventTouch::EventCode::ENDED ||
        input.touchCode == EventTouch::EventCode::CANCELLED)
        endTouch(touch);
    if (_depth == 0 && _needsRelease) releaseRemoved();
}

bool EventDispatcher::deliverOneByOne(EventTouch& event, Touch* touch) {
    const EventTouch::EventCode code = event.getEventCode();
    // Past its touch-down a touch goes to its claimers only: none, when nobody ever claimed it.
    if (code != EventTouch::EventCode::BEGAN && !touch->_claimed) return false;
    for (size_t i = 0; i < _oneByOne.size(); ++i) {
        EventListener* base = _oneByOne[i];
        // An earlier callback in this same delivery may have removed the listener.
        if (!base->_registered) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (code == EventTouch::EventCode::BEGAN) {
            if (!acceptsTouches(l) || !l->onTouchBegan) continue;
            event.setCurrentTarget(l->_node);
            bool claimed = l->onTouchBegan(touch, &event);
            // The callback may have removed its own listener; then no claim is recorded, though a
            // swallowing one still ends the delivery.
            if (claimed && l->_registered) {
                l->_claimedTouches.push_back(touch);
                touch->_claimed = true;
            }
            // Swallowing takes a claim as well. If A claims without swallowing and B below it
            // claims and swallows, both get the touch, and a listener C after them does not.
            if (claimed && l->isSwallowTouches()) return true;
        } else {
            auto& claims = l->_claimedTouches;
            auto it = std::find(claims.begin(), claims.end(), touch);
            if (it == claims.end()) continue;
            // The claim ends before canHear is asked, so a paused claimer loses it too, without a
            // callback.
            if (code != EventTouch::EventCode::MOVED) claims.erase(it);
            if (!canHear(l)) continue;
            event.setCurrentTarget(l->_node);
            const auto& callback = code == EventTouch::EventCode::MOVED ? l->onTouchMoved
                                   : code == EventTouch::EventCode::ENDED ? l->onTouchEnded
                                                                          : l->onTouchCancelled;
            if (callback) callback(touch, &event);
            // Holds even without a callback for this phase. A claimer that cannot hear was passed
            // over above and does not swallow.
            if (l->isSwallowTouches()) return true;
        }
        if (event.isStopped()) return true;
    }
    return false;
}

void EventDispatcher::deliverAllAtOnce(EventTouch& event) {
    for (size_t i = 0; i < _allAtOnce.size(); ++i) {
        EventListener* base = _allAtOnce[i];
        // There are no claims here: each event is tested afresh, so a listener that becomes
        // visible in mid-touch may first hear a move.
        if (!acceptsTouches(base)) continue;
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
        // Points into the listener, which stays held during the delivery; this spares copying the
        // callback. Each event code below sets it before it is read.
        const EventListenerTouchAllAtOnce::TouchesCallback* callback = nullptr;
        switch (event.getEventCode()) {
            case EventTouch::EventCode::BEGAN: callback = &l->onTouchesBegan; break;
            case EventTouch::EventCode::MOVED: callback = &l->onTouchesMoved; break;
            case EventTouch::EventCode::ENDED: callback = &l->onTouchesEnded; break;
            case EventTouch::EventCode::CANCELLED: callback = &l->onTouchesCancelled; break;
        }
        if (!*callback) continue;
        event.setCurrentTarget(l->_node);
        (*callback)(_touchList, &event);
        if (event.isStopped()) return;
    }
}

// --- keys -----------------------------------------------------------------------------------

void EventDispatcher::deliverKey(const QueuedInput& input) {
    EventKeyboard event(input.key, input.pressed);
    ++_depth;
    // A key goes to each keyboard listener that can hear until one stops it; unlike a touch it
    // also reaches listeners on hidden nodes.
    for (size_t i = 0; i < _keyboard.size() && !event.isStopped(); ++i) {
        EventListener* base = _keyboard[i];
        if (!canHear(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        const auto& callback = input.pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!callback) continue;
        event.setCurrentTarget(l->_node);
        callback(input.key, &event);
    }
    --_depth;
    if (_depth == 0 && _needsRelease) releaseRemoved();
}

}  // namespace engine
