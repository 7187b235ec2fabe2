/*
 * Drives page, scroll and list views with simulated drags and checks where their inner container
 * ends up. The fixture builds a three-page view and records in turnedTo the page index at each
 * TURNING event; drag sends a whole gesture and then steps time until the page has settled, so a
 * test can read the result straight away. The container's position is what shows the state: page i
 * is in view at x = -400 * i, and the scroll view runs from a negative y at the top to 0 at the
 * bottom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "support/EngineFixture.h"

using namespace engine;
using ui::PageView;
using ui::TouchEventType;

namespace {

class ScrollingWidgetsTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        pages = PageView::create();
        pages->setContentSize({400, 300});
        pages->setPosition(40, 200);  // spans x 40..440, y 200..500
        for (int i = 0; i < 3; ++i) {
            ui::Layout* page = ui::Layout::create();
            page->setName("Page_" + std::to_string(i));
            pages->addPage(page);
        }
        // The index is read inside the event, so turnedTo also shows that it is up to date when
        // the listener runs.
        pages->addEventListener([this](Ref* sender, PageView::EventType type) {
            EXPECT_EQ(sender, pages);
            EXPECT_EQ(type, PageView::EventType::TURNING);
            turnedTo.push_back(static_cast<int>(pages->getCurrentPageIndex()));
        });
        scene->addChild(pages);
    }

    // A drag along y = 350 from x0 to x1 in four moves, then the settle time.
    void drag(float x0, float x1) {
        touchBegan({x0, 350});
        for (int i = 1; i <= 4; ++i)
            touchMoved({x0 + (x1 - x0) * static_cast<float>(i) / 4.f, 350});
        touchEnded({x1, 350});
        // The turn is reported when the page comes to rest, so the wait is the scroll time plus
        // 0.1 s to spare.
        stepSeconds(PageView::kDefaultPageScrollSeconds + 0.1f);
    }

    Scene* scene = nullptr;
    PageView* pages = nullptr;
    std::vector<int> turnedTo;
};

TEST_F(ScrollingWidgetsTest, DragPastTheThresholdTurnsOnePageAndReportsWhenSettled) {
    EXPECT_EQ(pages->getScrollThreshold(), 200.f) << "half the width unless set";
    // The moves pass 337.5, 275, 212.5 and 150; 250 is over the threshold of 200, so page 1
    // settles at x = -400.
    drag(400, 150);  // 250 to the left
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-400, 0));
    EXPECT_EQ(turnedTo, std::vector<int>{1});

    drag(150, 300);  // too short: snaps back, still reports
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(turnedTo, (std::vector<int>{1, 1}));

    pages->setCustomScrollThreshold(40.f);
    // 50 to the right would be too short under the threshold of 200 but passes 40, so the view
    // goes back a page.
    drag(150, 200);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    drag(300, 440);  // nothing before the first page
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, 0));

    // A time of 0 turns the page within the call: index and report are checked without stepping
    // time.
    pages->scrollToPage(2, 0.f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(turnedTo.back(), 2);
    pages->scrollToPage(7);  // out of range: ignored
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
}

TEST_F(ScrollingWidgetsTest, DragStartingOnAButtonTurnsThePageAndCancelsTheButton) {
    ui::Button* button = ui::Button::create();
    button->setContentSize({120, 80});
    button->setPosition(200, 150);  // in page 0's space: world (240, 350)
    int clicks = 0;
    std::vector<TouchEventType> buttonPhases, viewPhases;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    button->addTouchEventListener([&](Ref*, TouchEventType t) { buttonPhases.push_back(t); });
    pages->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        EXPECT_EQ(sender, pages);
        viewPhases.push_back(t);
    });
    pages->getPage(0)->addChild(button);

    // Starts inside the button, which covers x 180..300, y 310..390, and travels 250 to the left,
    // past the threshold of 200. The view sees the gesture from BEGAN to ENDED while the button
    // ends on CANCELED.
    drag(290, 40);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(buttonPhases.back(), TouchEventType::CANCELED);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(viewPhases.front(), TouchEventType::BEGAN);
    EXPECT_EQ(viewPhases.back(), TouchEventType::ENDED);

    // The button is on the page now off-screen: clipped away. Back on its page, a tap clicks.
    EXPECT_FALSE(button->isClippingParentContainsPoint(button->convertToWorldSpace({60, 40})));
    // With page 1 shown, page 0 began at x = 40 - 400 = -360 and the button's centre lay at -160.
    // Setting the index puts it back at 240 without a wait, under the tap.
    pages->setCurrentPageIndex(0);
    tap({240, 350});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollingWidgetsTest, PageEditsKeepTheViewConsistent) {
    ui::Widget* last = pages->getPage(2);
    pages->setCurrentPageIndex(2);
    pages->removePageAtIndex(9);  // not there: ignored
    pages->addPage(last);         // already there: ignored
    EXPECT_EQ(pages->getPageCount(), 3u);
    // last is a plain pointer that owns nothing, so it is not used after the page leaves the view.
    pages->removePage(last);
    EXPECT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1) << "the index follows the pages left";
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-400, 0));
    ui::Layout* front = ui::Layout::create();
    pages->insertPage(front, 0);
    EXPECT_EQ(pages->getPage(0), front);
    EXPECT_EQ(front->getContentSize(), Size(400, 300)) << "pages take the view's size";
    // The page that was second becomes third after the insertion at 0, and sits at 2 * 400.
    EXPECT_EQ(pages->getPage(2)->getPosition(), Vec2(800, 0));
    pages->removeAllPages();
    EXPECT_EQ(pages->getPageCount(), 0u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST_F(ScrollingWidgetsTest, ScrollAndListViewsKeepTheirContainerInBounds) {
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize({200, 300});
    view->setPosition(0, 0);
    scene->addChild(view);
    view->setInnerContainerSize({200, 100});
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 300)) << "never smaller than the view";
    view->setInnerContainerSize({200, 900});
    // The container's y runs from 300 - 900 = -600 at the top to 0 at the bottom.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600)) << "shows the top";
    // Filling and emptying the view acts on the inner container.
    view->addChild(Node::create(), 0, 5);
    view->addChild(Node::create(), 0, "ProjectNode_2");
    EXPECT_EQ(view->getChildrenCount(), 2u);
    EXPECT_EQ(view->getChildByTag(5)->getParent(), view->getInnerContainer());
    view->removeChildByName("ProjectNode_2");
    EXPECT_EQ(view->getChildByName("ProjectNode_2"), nullptr);
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view) << "the container itself stays";
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // Back to y = -600, the start the next drag counts from: 200 up gives -400.
    view->jumpToTop();

    // Dragging up scrolls down the content; without bounce it stops at the bottom edge.
    touchBegan({100, 50});
    touchMoved({100, 250});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    touchMoved({100, 2000});
    touchEnded({100, 2000});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // With bounce it may overshoot and comes back on release.
    view->setBounceEnabled(true);
    touchBegan({100, 100});
    touchMoved({100, 200});
    EXPECT_GT(view->getInnerContainerPosition().y, 0.f);
    touchEnded({100, 200});
    stepSeconds(ui::ScrollView::kBounceBackSeconds + 0.05f);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->removeFromParent();

    ui::ListView* list = ui::ListView::create();
    list->setContentSize({200, 100});
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i) {
        ui::Layout* row = ui::Layout::create();
        row->setContentSize({200, 50});
        list->pushBackCustomItem(row);
    }
    // Three rows of 50 and two margins of 10 make 170. Rows are stacked from the top, so row 0
    // sits at 170 - 50 = 120 and row 2 at 0.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 170));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 120));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 0));
    list->removeItem(5);                   // ignored
    list->getItem(1)->removeFromParent();  // leaves the list too
    EXPECT_EQ(list->getItems().size(), 2u);
    // The row left without a call on the list, so the layout is run before the size is read: 50 +
    // 10 + 50 = 110.
    list->doLayout();
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 110));
    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
    // With no rows the content needs no height, but the container keeps the list's own 100.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100));
}

}  // namespace
