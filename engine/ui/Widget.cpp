/*
 * Turns raw touches into presses, clicks and listener calls, and makes copies of widgets. A touch
 * that hits the widget highlights it, is offered to the parent widgets through
 * interceptTouchEvent(), and then goes to the widget's own listener. On release the highlight
 * decides between a click and a cancel, so a parent can call off a click by clearing it. Listeners
 * may release the widget, so the touch handlers hold a reference to it while they run.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Widget::Widget() = default;

Widget::~Widget() {
    // The listener's lambdas hold a plain `this`, so it must leave the dispatcher before the
    // widget is gone.
    if (_touchListener && _touchListener->isRegistered()) {
        if (EventDispatcher* ed = Director::getInstance()->getEventDispatcher())
            ed->removeEventListener(_touchListener.get());
    }
}

Widget* Widget::create() { return makeAutoreleased<Widget>(); }

bool Widget::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// --- states ---------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    // Clearing the highlight means that a press in progress ends as CANCELED, not as a click.
    if (!enabled) _highlighted = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    _bright = bright;
    _brightStyle =
        bright ? (_highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL) : BrightStyle::NONE;
    onPressStateChanged();
}

// NONE changes only the drawn style and leaves the highlight as it was.
void Widget::setBrightStyle(BrightStyle style) {
    _brightStyle = style;
    if (style == BrightStyle::HIGHLIGHT) _highlighted = true;
    if (style == BrightStyle::NORMAL) _highlighted = false;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    // A widget that is not bright keeps its style, but _highlighted still changes, so it can be
    // clicked.
    if (_bright) _brightStyle = highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
    onPressStateChanged();
}

void Widget::setContentSize(const Size& size) {
    // A size set from outside ends automatic sizing; later adaptSizeTo() calls then do nothing.
    _ignoreSize = false;
    Node::setContentSize(size);
}

void Widget::adaptSizeTo(const Size& pictureSize) {
    // Calls Node's version directly, since the override above would clear _ignoreSize.
    if (_ignoreSize) Node::setContentSize(pictureSize);
}

// --- touches --------------------------------------------------------------------------------

void Widget::registerTouchListener() {
    EventDispatcher* ed = Director::getInstance()->getEventDispatcher();
    if (!ed) return;
    // The listener is built once and registered again whenever touches are turned back on.
    if (!_touchListener) {
        EventListenerTouchOneByOne* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _touchListener.reset(l);
    }
    _touchListener->setSwallowTouches(_swallowTouches);
    // onEnter() and setTouchEnabled() can both come here, so this check prevents a second
    // registration.
    if (!_touchListener->isRegistered())
        ed->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (_touchListener && _touchListener->isRegistered()) {
        if (EventDispatcher* ed = Director::getInstance()->getEventDispatcher())
            ed->removeEventListener(_touchListener.get());
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::onEnter() {
    // A cleanup (removal from a parent) drops the listener with the node's others.
    if (_touchEnabled) registerTouchListener();
    Node::onEnter();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // A widget scaled to nothing covers nothing.
    AffineTransform t = getNodeToWorldTransform();
    // A zero determinant has no inverse; a scale of 0 on one axis is enough to cause it.
    if (t.a * t.d - t.b * t.c == 0.f) return false;
    // Testing in the widget's own space takes rotation and scale into account.
    Vec2 p = t.inverse().apply(worldPoint);
    return Rect(0.f, 0.f, _contentSize.width, _contentSize.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Checks all ancestors, not just the nearest: a point cut off by an outer clipping layout
    // counts as outside even if an inner one contains it.
    for (Node* n = _parent; n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

// Tells whether touches can reach the widget at all; position and clipping are not considered.
bool Widget::isClickable() const {
    return isRunning() && isVisibleInTree() && _enabled && _touchEnabled && _touchListener &&
           _touchListener->isRegistered();
}

Widget* Widget::getWidgetParent() const {
    // Steps over plain nodes, so a widget nested inside one still reports to the widget above it.
    for (Node* n = _parent; n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    _hitted = false;
    Vec2 p = touch->getLocation();
    if (isVisibleInTree() && _enabled && _touchEnabled && hitTest(p) &&
        isClippingParentContainsPoint(p))
        _hitted = true;
    // Returning false declines the touch.
    if (!_hitted) return false;
    RefPtr<Widget> keep(this);
    _touchBeganPosition = p;
    // Set before the parents and the listener are told, so both see the pressed state.
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    _touchMovePosition = touch->getLocation();
    // Sliding off the widget drops the highlight and sliding back restores it, so only the
    // finger's last position matters for a click.
    setHighlighted(hitTest(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the parents were told, because a parent may clear the highlight while handling
    // ENDED, which turns the release into a cancel.
    bool highlighted = _highlighted;
    setHighlighted(false);
    if (highlighted && _enabled)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
}

// By default the event is passed on upward with the original sender, so it climbs until a widget
// handles it differently or has propagation off.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    propagateTouchEvent(event, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::addClickEventListener(ClickCallback callback) {
    // An empty function is stored as null, which is what the dispatch code tests. The callback is
    // shared, so clones reuse the same object.
    _clickCallback =
        callback ? std::make_shared<const ClickCallback>(std::move(callback)) : nullptr;
}

void Widget::addTouchEventListener(TouchCallback callback) {
    _touchCallback =
        callback ? std::make_shared<const TouchCallback>(std::move(callback)) : nullptr;
}

void Widget::dispatchTouchEvent(TouchEventType event) {
    // The local pointer keeps the callback alive if it replaces or removes itself while running.
    if (auto callback = _touchCallback) (*callback)(this, event);
}

void Widget::releaseUpEvent() {
    // The ENDED listener may release the widget before the click callback is reached.
    RefPtr<Widget> keep(this);
    dispatchTouchEvent(TouchEventType::ENDED);
    if (auto callback = _clickCallback) (*callback)(this);
}

void Widget::cancelUpEvent() { dispatchTouchEvent(TouchEventType::CANCELED); }

// --- copies ---------------------------------------------------------------------------------

Widget* Widget::createCloneInstance() const { return Widget::create(); }

// Copies the common state first and the subclass's fields last, through copySpecialProperties().
void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setUserData(model->getUserData());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setPosition(model->getPosition());
    // Node's version leaves _ignoreSize alone and skips subclass overrides; the flag is then taken
    // from the model.
    Node::setContentSize(model->getContentSize());
    _ignoreSize = model->_ignoreSize;
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation3D(model->getRotation3D());
    setLocalZOrder(model->getLocalZOrder());
    setVisible(model->isVisible());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    _enabled = model->_enabled;
    _bright = model->_bright;
    _brightStyle = model->_brightStyle;
    _swallowTouches = model->_swallowTouches;
    _propagateTouchEvents = model->_propagateTouchEvents;
    _clickCallback = model->_clickCallback;
    _touchCallback = model->_touchCallback;
    // Comes after _swallowTouches is copied, because registering the listener passes that value
    // on.
    setTouchEnabled(model->_touchEnabled);
    copySpecialProperties(model);
}

// The virtual createCloneInstance() supplies an object of the right class, which is then filled
// in: properties first, children second. A null instance gives a null clone.
Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedChildren(this);
    return copy;
}

void Widget::copyClonedChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        // Only widget children are cloned; plain nodes are left out of the copy.
        if (auto* w = dynamic_cast<Widget*>(child)) {
            // The clone already carries the model's z-order, and passing it on keeps the drawing
            // order.
            if (Widget* c = w->clone()) addChild(c, c->getLocalZOrder());
        }
    }
}

}  // namespace engine::ui
