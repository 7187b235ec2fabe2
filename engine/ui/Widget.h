// The base of the UI widgets: a node that can take touches and report them, with the enabled,
// bright and highlighted states, click and touch-event listeners, and cloning.
//
// Touch rules. A widget takes a touch only when it and every ancestor are visible, it is in the
// running scene, enabled and touch-enabled, the touch lands inside its content rectangle and
// inside every clipping container above it. Touches come through a one-by-one listener with
// scene-graph priority, registered while touch is enabled (it dies with the node and comes back
// when the node enters a scene again); with swallowing on (the default) a claimed touch reaches
// nothing below the widget.
//
// A claimed touch reports BEGAN, then MOVED for each move (the widget stays highlighted only
// while the finger is inside it), then ENDED when it lifts while highlighted — followed by the
// click listener — or CANCELED when it lifts outside or the system cancels it. Each phase is
// also offered to the nearest widget ancestor (interceptTouchEvent), so that scroll and page
// views can take over a drag that started on one of their children; a container that takes
// the drag un-highlights the child, whose release then reports CANCELED.
#pragma once

#include <functional>
#include <memory>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

namespace engine::ui {

class Widget : public Node {
public:
    using ClickCallback = std::function<void(Ref*)>;
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- states -----------------------------------------------------------------------------
    // A disabled widget takes no touches (its look turns to the disabled picture where it has
    // one); enabling and brightness are independent.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Not bright means dimmed.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    BrightStyle getBrightStyle() const { return _brightStyle; }
    void setBrightStyle(BrightStyle style);
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // --- touches ----------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Whether this widget's touches are offered to its widget ancestors (on by default).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // One listener of each kind; a new one replaces the old (an empty one removes it).
    void addClickEventListener(ClickCallback callback);
    void addTouchEventListener(TouchCallback callback);

    // Whether the world point lies in the content rectangle (tested in the widget's own space,
    // so rotation and scale count).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping container above the widget contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether a touch-down on the widget would be taken now (running, visible with every
    // ancestor, enabled, touch-enabled with its listener registered).
    bool isClickable() const;
    // The nearest ancestor that is a widget (plain nodes in between are skipped).
    Widget* getWidgetParent() const;

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Handlers the touch listener calls.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant's touch phase; the base passes it on to its own widget ancestor.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    // --- copies -----------------------------------------------------------------------------
    // A new widget of the same kind with the same node properties, states and listeners, and
    // clones of its widget children (plain-node children are not copied).
    Widget* clone() const;

    // --- sizing -----------------------------------------------------------------------------
    // While on (the default for picture widgets), loading a picture sets the content size to
    // the picture's; setting a content size by hand turns it off.
    virtual void ignoreContentAdaptWithSize(bool ignore) { _ignoreSize = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;

    void onEnter() override;

    Widget();

protected:
    virtual Widget* createCloneInstance() const;
    // Copies what is particular to the subclass from `model` (called by clone()).
    virtual void copySpecialProperties(const Widget* model) {}
    void copyProperties(const Widget* model);
    // Adds clones of the model's widget children (containers clone their content instead).
    virtual void copyClonedChildren(const Widget* model);
    // The enabled / bright / highlighted state changed.
    virtual void onPressStateChanged() {}

    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    void dispatchTouchEvent(TouchEventType event);
    // ENDED, then the click listener.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // Sets the content size from a picture while content adapts to pictures.
    void adaptSizeTo(const Size& pictureSize);
    void registerTouchListener();

    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    BrightStyle _brightStyle = BrightStyle::NORMAL;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = false;
    bool _hitted = false;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    // Shared so that a listener can be held through its own call (it may replace itself)
    // without copying it.
    std::shared_ptr<const ClickCallback> _clickCallback;
    std::shared_ptr<const TouchCallback> _touchCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
};

}  // namespace engine::ui
