/*
 * Treats the inner container of a scrolling list as a strip of pages, where each page index stands
 * for one container position. The current index leads and the position follows: jumps, glides and
 * layout all work out where the container belongs from the index. A drag moves the container
 * freely, and the release picks an index and glides to it.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine::ui {

PageView* PageView::create() { return makeAutoreleased<PageView>(); }

bool PageView::init() {
    if (!ListView::init()) return false;
    _direction = Direction::HORIZONTAL;
    return true;
}

void PageView::addPage(Widget* page) { insertPage(page, static_cast<int>(getPageCount())); }

void PageView::insertPage(Widget* page, int index) {
    if (!page || getIndex(page) >= 0) return;
    insertCustomItem(page, index);
}

void PageView::removePage(Widget* page) { removePageAtIndex(getIndex(page)); }

void PageView::removePageAtIndex(ptrdiff_t index) { removeItem(index); }

void PageView::removeAllPages() { removeAllItems(); }

Vec2 PageView::pagePosition(ptrdiff_t index) const {
    // With a view 320 wide, page 2 shows when the container is at x = -640.
    return {-static_cast<float>(index) * _contentSize.width, 0.f};
}

void PageView::doLayout() {
    if (!_inner) return;
    prune();
    // Pages take the view's size before the list lays them out, since pagePosition() counts on one
    // view width per page.
    for (auto& page : _items) page->setContentSize(_contentSize);
    ListView::doLayout();
    auto count = static_cast<ptrdiff_t>(_items.size());
    // Removing the last of three pages while it is current moves the index from 2 to 1. No pages
    // is a separate case because clamp needs its upper bound not to be below its lower one.
    _currentPage = count == 0 ? 0 : std::clamp<ptrdiff_t>(_currentPage, 0, count - 1);
    // A running glide is sent to the page's new place, and a drag keeps the position the finger
    // gave it.
    if (_autoScrolling)
        retargetAutoScroll(pagePosition(_currentPage));
    else if (!_dragging)
        _inner->setPosition(pagePosition(_currentPage));
}

void PageView::setCurrentPageIndex(ptrdiff_t index) {
    if (index < 0 || index >= static_cast<ptrdiff_t>(getPageCount())) return;
    // A glide left running would move the container away again on its next update. Stopping it
    // also means its TURNING event is not reported.
    stopAutoScroll();
    _currentPage = index;
    _inner->setPosition(pagePosition(index));
}

void PageView::scrollToPage(ptrdiff_t index, float seconds) {
    if (index < 0 || index >= static_cast<ptrdiff_t>(getPageCount())) return;
    // The index is set first because a scroll of 0 seconds reports before startAutoScroll()
    // returns, and the listener may ask for the current page.
    _currentPage = index;
    startAutoScroll(pagePosition(index), seconds);
}

void PageView::setCustomScrollThreshold(float threshold) {
    _customThreshold = threshold;
    _usingCustomThreshold = true;
}

float PageView::getScrollThreshold() const {
    return _usingCustomThreshold ? _customThreshold : _contentSize.width * kDefaultThresholdFactor;
}

void PageView::handleMoveLogic(Touch* touch) {
    if (!_dragging) return;
    Vec2 now = convertToNodeSpace(touch->getLocation());
    float dx = now.x - _lastLocal.x;
    _lastLocal = now;
    // The pages follow the finger, up to one page past either end.
    float lo = minInnerPosition().x - _contentSize.width, hi = _contentSize.width;
    // With a view 320 wide and a container 960 wide, x may run from -960 to 320.
    _inner->setPositionX(std::clamp(_inner->getPositionX() + dx, lo, hi));
}

void PageView::handleReleaseLogic(Touch* touch) {
    if (!_dragging) return;
    _dragging = false;
    // Measured from the press, not from the container's movement, so a drag held back at either
    // end still counts in full.
    float offset = convertToNodeSpace(touch->getLocation()).x - _pressLocal.x;
    auto count = static_cast<ptrdiff_t>(getPageCount());
    if (count == 0) return;
    ptrdiff_t target = _currentPage;
    float threshold = getScrollThreshold();
    // A finger moving left gives a negative offset and brings the next page. At a threshold of
    // 160, an offset of -200 turns the page, while exactly -160 does not.
    if (offset < -threshold && target + 1 < count)
        ++target;
    else if (offset > threshold && target > 0)
        --target;
    scrollToPage(target, kDefaultPageScrollSeconds);
}

void PageView::onAutoScrollEnded() {
    if (!_eventCallback) return;
    // Called through a copy, since the listener may replace itself with addEventListener().
    Callback callback = _eventCallback;
    callback(this, EventType::TURNING);
}

Widget* PageView::createCloneInstance() const { return PageView::create(); }

void PageView::copySpecialProperties(const Widget* model) {
    ListView::copySpecialProperties(model);
    if (auto* m = dynamic_cast<const PageView*>(model)) {
        _customThreshold = m->_customThreshold;
        _usingCustomThreshold = m->_usingCustomThreshold;
        _eventCallback = m->_eventCallback;
    }
}

void PageView::copyClonedChildren(const Widget* model) {
    ListView::copyClonedChildren(model);
    // The pages must be copied first, because setCurrentPageIndex() ignores an index that has no
    // page yet.
    if (auto* m = dynamic_cast<const PageView*>(model)) setCurrentPageIndex(m->_currentPage);
}

}  // namespace engine::ui
