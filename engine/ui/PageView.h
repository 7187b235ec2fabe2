// A horizontal row of pages, one view wide each (every page takes the view's size), showing
// one page at a time.
//
// Turning: a drag moves the pages with the finger; on release, a horizontal drag longer than
// the scroll threshold turns one page in its direction (when there is a page there), otherwise
// the view snaps back. Either way the pages glide to the chosen page over
// kDefaultPageScrollSeconds and, once there, the TURNING event is reported — also when the
// page did not change. The threshold is half the view's width unless a custom one is set.
// scrollToPage() glides the same way (0 seconds jumps and reports at once);
// setCurrentPageIndex() jumps without an event. The current index changes as soon as a turn
// or scroll is decided.
#pragma once

#include <functional>

#include "engine/ui/ListView.h"

namespace engine::ui {

class PageView : public ListView {
public:
    enum class EventType { TURNING = 0 };
    using Callback = std::function<void(Ref*, EventType)>;
    static constexpr float kDefaultPageScrollSeconds = 0.3f;
    static constexpr float kDefaultThresholdFactor = 0.5f;

    static PageView* create();
    bool init() override;

    // A null page or one already in the view is ignored.
    void addPage(Widget* page);
    // Indexes past the end append.
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    // An index the view does not have is ignored.
    void removePageAtIndex(ptrdiff_t index);
    void removeAllPages();
    std::vector<Widget*> getPages() const { return getItems(); }
    Widget* getPage(ptrdiff_t index) const { return getItem(index); }
    size_t getPageCount() const { return getItemCount(); }

    // 0 while the view has no pages.
    ptrdiff_t getCurrentPageIndex() const { return _currentPage; }
    // Jumps there at once, without an event; out-of-range indexes are ignored.
    void setCurrentPageIndex(ptrdiff_t index);
    // Glides there and reports TURNING on arrival; out-of-range indexes are ignored.
    void scrollToPage(ptrdiff_t index, float seconds = kDefaultPageScrollSeconds);

    void setCustomScrollThreshold(float threshold);
    float getCustomScrollThreshold() const { return _customThreshold; }
    void setUsingCustomScrollThreshold(bool use) { _usingCustomThreshold = use; }
    bool isUsingCustomScrollThreshold() const { return _usingCustomThreshold; }
    // The drag length that turns a page.
    float getScrollThreshold() const;

    void addEventListener(Callback callback) { _eventCallback = std::move(callback); }

    void doLayout() override;
    void setDirection(Direction) override {}

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;
    void handleMoveLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    void onAutoScrollEnded() override;
    Vec2 pagePosition(ptrdiff_t index) const;

    ptrdiff_t _currentPage = 0;
    float _customThreshold = 0.f;
    bool _usingCustomThreshold = false;
    Callback _eventCallback;
};

}  // namespace engine::ui
