/*
 * Scrolls by moving a single inner container behind a clipping view; children added to the view go
 * into that container. The container's lowest position shows the top and right of the content, its
 * highest the bottom and left. Either a finger or an auto-scroll moves it: a press stops the
 * auto-scroll, and a release outside the limits starts one back. Touches on the view itself and
 * those passed on by child widgets end in the same press, move and release handlers.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine::ui {

ScrollView* ScrollView::create() { return makeAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _clippingEnabled = true;
    _inner = Layout::create();
    if (!_inner) return false;
    // The base version is named because this class's own addChild() would try to put the container
    // inside itself.
    Node::addChild(_inner, 0);
    setTouchEnabled(true);
    return true;
}

// --- inner container ------------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Null while Layout::init() is still running. Setting the container's size again keeps it at
    // least as large as the view. It grows with the view but does not shrink back: after heights
    // of 300 and then 200 it is still 300 high.
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    Size s{std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height)};
    _inner->setContentSize(s);
    // Puts the content's top at the view's top, so any change of size loses the scroll position. A
    // view 200 high with a container 500 high gives y = -300.
    _inner->setPosition(0.f, _contentSize.height - s.height);
}

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { _inner->setPosition(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

Vec2 ScrollView::minInnerPosition() const {
    const Size& in = _inner->getContentSize();
    return {std::min(0.f, _contentSize.width - in.width),
            std::min(0.f, _contentSize.height - in.height)};
}

// Slack widens the allowed range by the same amount at both ends; zero slack gives the strict
// limits.
Vec2 ScrollView::clampInner(const Vec2& p, const Vec2& slack) const {
    Vec2 lo = minInnerPosition() - slack, hi = maxInnerPosition() + slack;
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

bool ScrollView::canScrollX() const {
    return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
}

bool ScrollView::canScrollY() const {
    return _direction == Direction::VERTICAL || _direction == Direction::BOTH;
}

void ScrollView::jumpToTop() {
    // As in the other jumps, a running auto-scroll is stopped first, or its next update would
    // overwrite the new position.
    stopAutoScroll();
    _inner->setPositionY(minInnerPosition().y);
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    _inner->setPositionY(maxInnerPosition().y);
}

void ScrollView::jumpToLeft() {
    stopAutoScroll();
    // Moving the container right uncovers its left side, so left is the highest x and right the
    // lowest.
    _inner->setPositionX(maxInnerPosition().x);
}

void ScrollView::jumpToRight() {
    stopAutoScroll();
    _inner->setPositionX(minInnerPosition().x);
}

void ScrollView::jumpToTopLeft() {
    stopAutoScroll();
    _inner->setPosition(maxInnerPosition().x, minInnerPosition().y);
}

void ScrollView::scrollToTop(float seconds, bool) {
    startAutoScroll({_inner->getPositionX(), minInnerPosition().y}, seconds);
}

void ScrollView::scrollToBottom(float seconds, bool) {
    startAutoScroll({_inner->getPositionX(), maxInnerPosition().y}, seconds);
}

void ScrollView::scrollToLeft(float seconds, bool) {
    startAutoScroll({maxInnerPosition().x, _inner->getPositionY()}, seconds);
}

void ScrollView::scrollToRight(float seconds, bool) {
    startAutoScroll({minInnerPosition().x, _inner->getPositionY()}, seconds);
}

// --- auto-scroll ----------------------------------------------------------------------------

void ScrollView::startAutoScroll(const Vec2& target, float seconds) {
    // Starts from wherever the container is now, so replacing a running scroll causes no jump.
    _autoStart = _inner->getPosition();
    _autoTarget = target;
    _autoElapsed = 0.f;
    _autoDuration = std::max(seconds, 0.f);
    // Zero or negative seconds finish at once, which also keeps update() from dividing by zero.
    // The end is still reported, as after a timed scroll.
    if (_autoDuration <= 0.f) {
        stopAutoScroll();
        _inner->setPosition(target);
        onAutoScrollEnded();
        return;
    }
    _autoScrolling = true;
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    _autoScrolling = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!_autoScrolling) {
        unscheduleUpdate();
        return;
    }
    _autoElapsed += dt;
    float t = std::min(1.f, _autoElapsed / _autoDuration);
    // Moves at constant speed: 0.2 s into a 0.3 s scroll, two thirds of the way is done. The last
    // step sets the target itself, so rounding leaves no offset.
    _inner->setPosition(t >= 1.f ? _autoTarget : _autoStart + (_autoTarget - _autoStart) * t);
    if (t >= 1.f) {
        // The end handler may drop the last outside reference to this view. Stopping comes before
        // the handler so that a new scroll started there is not cancelled.
        RefPtr<ScrollView> keep(this);
        stopAutoScroll();
        onAutoScrollEnded();
    }
}

// --- children -------------------------------------------------------------------------------

void ScrollView::addToInner(Node* child, int z, const std::string* name, const int* tag) {
    if (!child) return;
    // At most one of name and tag is expected; the name wins if both are given.
    if (name)
        _inner->addChild(child, z, *name);
    else if (tag)
        _inner->addChild(child, z, *tag);
    else
        _inner->addChild(child, z);
}

void ScrollView::addChild(Node* child) {
    // The z-order is read before addToInner() can check for null, hence the test here.
    addToInner(child, child ? child->getLocalZOrder() : 0, nullptr, nullptr);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    addToInner(child, localZOrder, nullptr, nullptr);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    addToInner(child, localZOrder, nullptr, &tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    addToInner(child, localZOrder, &name, nullptr);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container itself cannot be removed this way, since nearly everything here uses it
    // without a check. Other nodes may sit in the container or directly on the view, so the parent
    // decides which removal runs.
    if (!child || child == _inner) return;
    if (child->getParent() == _inner)
        _inner->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _inner->removeAllChildrenWithCleanup(cleanup);
}

Node* ScrollView::getContentByName(std::string_view name) const {
    // Looks at the container's direct children only and returns the first match.
    for (Node* c : _inner->getChildren())
        if (c->getName() == name) return c;
    return nullptr;
}

// --- touches --------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // Listeners run by the base handler may release this view, which is still used afterwards; the
    // other touch handlers hold a reference for the same reason.
    RefPtr<ScrollView> keep(this);
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchCancelled(touch, event);
    // A cancelled touch ends the drag like a lifted finger, so content pulled past its limits
    // still glides back.
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    RefPtr<ScrollView> keep(this);
    // A view that is hidden, disabled or closed to touches does not scroll, but the event still
    // goes on to the base class below.
    if (_touchEnabled && isVisibleInTree() && _enabled) {
        switch (event) {
            case TouchEventType::BEGAN:
                _interceptTookOver = false;
                // The press is recorded even though the child may keep the touch. If the view
                // takes over later, its first move covers the whole distance since the press.
                handlePressLogic(touch);
                dispatchTouchEvent(TouchEventType::BEGAN);
                break;
            case TouchEventType::MOVED:
                // Small movements stay with the child, so a slightly shaky tap still works. Once
                // the finger has gone far enough, the view keeps the drag until the touch ends,
                // even if the finger comes back.
                if (!_interceptTookOver && sender->getTouchBeganPosition().distance(
                                               touch->getLocation()) > kChildFocusCancelOffset)
                    _interceptTookOver = true;
                if (_interceptTookOver) {
                    sender->setHighlighted(false);
                    handleMoveLogic(touch);
                    dispatchTouchEvent(TouchEventType::MOVED);
                }
                break;
            case TouchEventType::ENDED:
            case TouchEventType::CANCELED:
                _interceptTookOver = false;
                handleReleaseLogic(touch);
                dispatchTouchEvent(event);
                break;
        }
    }
    Layout::interceptTouchEvent(event, sender, touch);
}

void ScrollView::handlePressLogic(Touch* touch) {
    stopAutoScroll();
    _dragging = true;
    // Measured in the view's own space, which stays put while the container moves.
    _pressLocal = _lastLocal = convertToNodeSpace(touch->getLocation());
}

void ScrollView::handleMoveLogic(Touch* touch) {
    if (!_dragging) return;
    Vec2 now = convertToNodeSpace(touch->getLocation());
    Vec2 delta = now - _lastLocal;
    _lastLocal = now;
    Vec2 p = _inner->getPosition();
    if (canScrollX()) p.x += delta.x;
    if (canScrollY()) p.y += delta.y;
    // With bouncing on, the content can be pulled past its limits by a share of the view's size;
    // otherwise it stops right at them.
    Vec2 slack = _bounceEnabled
                     ? Vec2{_contentSize.width, _contentSize.height} * kBounceOverscrollFactor
                     : Vec2::ZERO;
    _inner->setPosition(clampInner(p, slack));
}

void ScrollView::handleReleaseLogic(Touch*) {
    if (!_dragging) return;
    _dragging = false;
    Vec2 p = _inner->getPosition();
    Vec2 inside = clampInner(p, Vec2::ZERO);
    // If the lowest y is -300 and the drag ended at -340, the content glides back to -300. Within
    // the limits nothing starts, so no end of scroll is reported.
    if (inside != p) startAutoScroll(inside, kBounceBackSeconds);
}

// --- copies ---------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    if (auto* m = dynamic_cast<const ScrollView*>(model)) {
        _direction = m->_direction;
        _bounceEnabled = m->_bounceEnabled;
        _inertiaEnabled = m->_inertiaEnabled;
        _scrollBarEnabled = m->_scrollBarEnabled;
        setInnerContainerSize(m->getInnerContainerSize());
        // Must follow the size, because setInnerContainerSize() moves the container back to the
        // top.
        setInnerContainerPosition(m->getInnerContainerPosition());
    }
}

void ScrollView::copyClonedChildren(const Widget* model) {
    auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) return;
    for (Node* child : m->_inner->getChildren()) {
        // Only widgets can be cloned, so plain nodes in the model's container are left out.
        // addChild() puts each clone into this view's own container.
        if (auto* w = dynamic_cast<Widget*>(child)) {
            if (Widget* c = w->clone()) addChild(c, c->getLocalZOrder());
        }
    }
}

}  // namespace engine::ui
