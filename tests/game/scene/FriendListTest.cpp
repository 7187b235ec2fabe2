/*
 * Drives the friend list from both sides: replies and online reports arrive through the doNative
 * calls, taps go to the callbacks of rows and pop-ups, and results are read back from the scroll
 * view, the user's stored keys and the request log. A reply redraws the view with request rows
 * first and friend rows after them, so row pointers must be fetched again after a redraw. Answers
 * and deletions leave that redraw to the next frame, which is why some tests look at the rows both
 * before and after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/EventKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/scene/FriendFixture.h"
#include "scene/FriendInfo.h"
#include "scene/FriendList.h"
#include "scene/FriendRequestNode.h"
#include "scene/FriendSearchAndAdd.h"
#include "scene/FriendYaoqing.h"
#include "scene/GIvedTiliLayer.h"

namespace {

using Args = std::vector<std::vector<std::string>>;

class FriendListTest : public friendtest::FriendTest {
protected:
    FriendList* open() {
        FriendList* list = FriendList::create();
        screen()->addChild(list, 11);
        step();
        return list;
    }
    // The rows of the scroll view from the top: "r<id>" a request row, "f<id>" a friend row.
    static std::vector<std::string> rows(FriendList* list) {
        // Y grows upwards, so sorting by the negated position puts the top row first; the stable
        // sort keeps rows at equal height in child order. The request buttons are children of the
        // same view, and the two casts leave them out.
        std::vector<std::pair<float, std::string>> found;
        for (engine::Node* child : list->getScrollView()->getChildren()) {
            if (auto* request = dynamic_cast<FriendRequestNode*>(child))
                found.emplace_back(-child->getPositionY(), "r" + std::to_string(request->getUserId()));
            if (auto* row = dynamic_cast<FriendInfo*>(child))
                found.emplace_back(-child->getPositionY(), "f" + std::to_string(row->getInfo().userId));
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        for (const auto& row : found) names.push_back(row.second);
        return names;
    }
    // Only direct children of the scroll view count; a button nested inside a row would not be
    // found.
    static bool inView(FriendList* list, engine::Node* node) {
        const auto& children = list->getScrollView()->getChildren();
        return std::find(children.begin(), children.end(), node) != children.end();
    }
    // Gives the first row in child order when an id has several, and null when it has none.
    static FriendRequestNode* requestRow(FriendList* list, int userId) {
        for (engine::Node* child : list->getScrollView()->getChildren())
            if (auto* row = dynamic_cast<FriendRequestNode*>(child); row && row->getUserId() == userId)
                return row;
        return nullptr;
    }
};

TEST_F(FriendListTest, OpeningAsksForTheListAndDrawsNothingUntilAReply) {
    // A request is already held before the list opens, so the empty view below shows that drawing
    // waits for the reply, not that there was nothing to draw.
    user()->saveFriendRequest(9);
    FriendList* list = open();
    EXPECT_EQ(FriendList::getCurInstance(), list);
    EXPECT_EQ(FriendList::getInstance(), list) << "the open list, not a second one";
    EXPECT_EQ(target(), USER_INFO_LAYER_FRIEND_LIST);
    EXPECT_EQ(requests("checkSendedPowerCount").size(), 1u);
    EXPECT_EQ(requests("getFriendList").size(), 1u);
    EXPECT_TRUE(rows(list).empty());

    list->doNativeFriendInfo({});
    EXPECT_EQ(rows(list), std::vector<std::string>{"r9"});
    user()->removeUserFromFirendRequestVector(9);
    list->doNativeFriendInfo({});
    EXPECT_TRUE(rows(list).empty());
    // The redraw takes its height from the requests known from the previous drawing and only then
    // reads the current ones. One request was known, so room for one row remains although none is
    // drawn; the next redraw counts 0. The inner height is also at least the view's own height,
    // hence the max.
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerContainerSize().height,
                    std::max(FriendList::kRowHeight, list->getScrollView()->getContentSize().height))
        << "the height still counts the request held before the redraw";
    list->doNativeFriendInfo({});
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerContainerSize().height,
                    list->getScrollView()->getContentSize().height);
}

TEST_F(FriendListTest, ARedrawPutsTheRequestsFirstThenTheFriendsOneRowApart) {
    FriendList* list = open();
    // The duplicate 9 is deliberate input: each held entry gets its own row, even when the id
    // repeats.
    for (int id : {9, 9, 5}) user()->saveFriendRequest(id);
    list->doNativeFriendInfo({profile(1, "Ann", 100), profile(2, "Bo", 200)});
    EXPECT_EQ(rows(list), (std::vector<std::string>{"r9", "r9", "r5", "f1", "f2"}));
    // Five rows are drawn, but the height allows for 0 known requests + 2 friends = 2 rows.
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerContainerSize().height,
                    std::max(2.f * FriendList::kRowHeight, list->getScrollView()->getContentSize().height))
        << "the height counts the requests held before the redraw read them";
    JavaRequestLog::clear();
    // Adding a confirmed friend redraws at once, now with 3 known requests + 3 friends = 6 rows.
    list->addConfirmFiredToShowList(profile(3, "Cy"));
    EXPECT_EQ(rows(list), (std::vector<std::string>{"r9", "r9", "r5", "f1", "f2", "f3"}));
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerContainerSize().height,
                    std::max(6.f * FriendList::kRowHeight, list->getScrollView()->getContentSize().height));
    // The log was cleared just before, so these three come from this redraw alone: it asks again
    // about every friend shown, and not about the senders of requests.
    EXPECT_EQ(requests("checkUserOnLine"), (Args{{"1"}, {"2"}, {"3"}}));

    engine::ui::ScrollView* view = list->getScrollView();
    const engine::Size inner = view->getInnerContainerSize();
    int slot = 0;
    std::vector<engine::Node*> drawn;
    for (engine::Node* child : view->getChildren())
        if (dynamic_cast<FriendRequestNode*>(child) || dynamic_cast<FriendInfo*>(child)) drawn.push_back(child);
    for (engine::Node* row : drawn) {
        EXPECT_FLOAT_EQ(row->getPositionX(), inner.width / 2.f);
        // The first row's centre lies 19 below the top and each further one 38 lower: slot 2 is at
        // height - 19 - 76 = height - 95. Child order serves as slot order here, so rows must be
        // added from the top down.
        EXPECT_FLOAT_EQ(row->getPositionY(), inner.height - 19.f - 38.f * static_cast<float>(slot++));
    }
    // The request row's buttons sit in the view beside the rows, at the row's place.
    FriendRequestNode* first = requestRow(list, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(inView(list, first->getAcceptButton()));
    EXPECT_TRUE(inView(list, first->getRefuseButton()));
    EXPECT_EQ(first->getAcceptButton()->getLocalZOrder(), 1);
}

TEST_F(FriendListTest, AnsweringARequestRemovesItsButtonsWithTheRowAndEveryEntryOfTheId) {
    FriendList* list = open();
    for (int id : {9, 9, 5}) user()->saveFriendRequest(id);
    list->doNativeFriendInfo({profile(1)});
    FriendRequestNode* row = requestRow(list, 9);
    ASSERT_NE(row, nullptr);
    // The references keep the buttons alive after the list drops them, so that their parents can
    // still be read.
    engine::RefPtr<engine::ui::Button> accept(row->getAcceptButton());
    engine::RefPtr<engine::ui::Button> refuse(row->getRefuseButton());
    engine::RefPtr<engine::ui::Button> other(requestRow(list, 5)->getAcceptButton());

    row->btnReceiveCallBack(accept.get());
    // The arguments are the sender's id and the answer, "1" to accept and "0" to refuse.
    EXPECT_EQ(requests("confirmOfFriendRequest"), (Args{{"9", "1"}}));
    // The buttons lived in the view apart from the row; a second tap on one of them would
    // reach the freed row, so they go with it.
    EXPECT_EQ(accept->getParent(), nullptr);
    EXPECT_EQ(refuse->getParent(), nullptr);
    EXPECT_TRUE(inView(list, other.get())) << "other rows keep theirs";
    EXPECT_EQ(user()->getAllFriendRequest(), std::list<int>{5}) << "both entries of 9";
    // Only the tapped row goes at once. The second row of 9 has lost its stored entry but stays
    // visible until the redraw in the next step.
    EXPECT_EQ(rows(list), (std::vector<std::string>{"r9", "r5", "f1"})) << "until the next frame";
    step();
    EXPECT_EQ(rows(list), (std::vector<std::string>{"r5", "f1"}));

    // The step has rebuilt the rows, so the row of 5 is looked up anew.
    FriendRequestNode* left = requestRow(list, 5);
    left->btnRefuseCallBack(left->getRefuseButton());
    EXPECT_EQ(requests("confirmOfFriendRequest").back(), (std::vector<std::string>{"5", "0"}));
    step();
    EXPECT_EQ(rows(list), std::vector<std::string>{"f1"});
}

TEST_F(FriendListTest, OnlineReportsShowTheInviteOnTheFirstRowOfAFriendNotInvitedYet) {
    FriendList* list = open();
    // Stored before the drawing, this key marks friend 2 as already invited.
    user()->setBoolUserInfo(userKeyFor(userkey::kYaoqingFriend, 2).c_str(), true);
    list->doNativeFriendInfo({profile(1), profile(1), profile(2)});
    list->doNativeShowYaoqingBtn(1);
    // Friend 1 has two rows, and the repeated report must not move on to the second one. Friend 8,
    // reported below, has no row, so that report changes nothing.
    list->doNativeShowYaoqingBtn(1);
    list->doNativeShowYaoqingBtn(2);
    list->doNativeShowYaoqingBtn(8);
    const auto& shown = list->getShownFriendRows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0]->getInviteNode(), nullptr);
    EXPECT_EQ(shown[0]->getInviteNode()->getParent(), shown[0]);
    EXPECT_EQ(shown[1]->getInviteNode(), nullptr) << "the second row of the same friend";
    EXPECT_EQ(shown[2]->getInviteNode(), nullptr) << "already invited";
    // While the invite is showing, both buttons are disabled but the give button keeps its bright
    // look. A button that is dimmed as well means that stamina was already given, as the next test
    // shows.
    EXPECT_FALSE(shown[0]->getGiveButton()->isEnabled());
    EXPECT_FALSE(shown[0]->getTouchButton()->isEnabled());
    EXPECT_TRUE(shown[0]->getGiveButton()->isBright());

    // The invite belongs to the row object and is not restored by a redraw; it takes a new online
    // report to bring it back.
    list->doNativeFriendInfo({profile(1)});
    EXPECT_EQ(list->getShownFriendRows()[0]->getInviteNode(), nullptr) << "a new drawing, new rows";
}

TEST_F(FriendListTest, GivingStaminaHoldsForTheDayAndANewServerDayClearsItAfterTheFirstDrawing) {
    FriendList* list = open();
    list->doNativeFriendInfo({profile(1), profile(2)});
    const int stamina = user()->getIntegerKeyInfo(userkey::kStaminaNum);
    FriendInfo* row = list->getShownFriendRows()[0];
    row->giveTiliTouchCallBack(row->getGiveButton());
    EXPECT_EQ(requests("sendPower"), (Args{{"1"}}));
    // The gift is stored under a key made from the friend's id, which is how rows built later know
    // of it.
    EXPECT_TRUE(flag(userkey::kSendFriend, 1));
    EXPECT_FALSE(row->getGiveButton()->isEnabled());
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kStaminaNum), stamina) << "the giver keeps theirs";

    list->doNativeFriendInfo({profile(1), profile(2)});
    EXPECT_FALSE(list->getShownFriendRows()[0]->getGiveButton()->isEnabled()) << "across redraws";
    EXPECT_FALSE(list->getShownFriendRows()[0]->getGiveButton()->isBright());
    EXPECT_TRUE(list->getShownFriendRows()[1]->getGiveButton()->isEnabled());

    user()->setBoolUserInfo(userKeyFor(userkey::kYaoqingFriend, 2).c_str(), true);
    // With this key set, a drawing builds its rows first and afterwards clears the gift and
    // invitation keys together with this one. The first drawing therefore still shows friend 1 as
    // served, and only the second one enables the button. Clearing before building would change
    // what the first drawing shows.
    user()->setBoolUserInfo(userkey::kRuolianwangNeedUpdate, true);
    list->doNativeFriendInfo({profile(1), profile(2)});
    EXPECT_FALSE(list->getShownFriendRows()[0]->getGiveButton()->isEnabled())
        << "built from the old keys";
    EXPECT_FALSE(flag(userkey::kSendFriend, 1));
    EXPECT_FALSE(flag(userkey::kYaoqingFriend, 2));
    EXPECT_FALSE(user()->getboolKeyInfo(userkey::kRuolianwangNeedUpdate));
    list->doNativeFriendInfo({profile(1), profile(2)});
    EXPECT_TRUE(list->getShownFriendRows()[0]->getGiveButton()->isEnabled());
}

TEST_F(FriendListTest, TheInvitationIsMarkedAtTheTapAndAConfirmationFreesTheRowAgain) {
    user()->setIntegerUserInfo(userkey::kYaoqingGoldAble, 1000);
    FriendList* list = open();
    list->doNativeFriendInfo({profile(1), profile(2)});
    FriendInfo* row = list->getShownFriendRows()[0];
    // The gift comes first so that the give button is already disabled and dimmed; the checks
    // after the confirmation depend on that starting state.
    row->giveTiliTouchCallBack(nullptr);
    list->doNativeShowYaoqingBtn(1);
    list->doNativeShowYaoqingBtn(2);
    row = list->getShownFriendRows()[0];

    row->yaoqingTouchCallBack(nullptr);
    FriendYaoqing* popup = FriendYaoqing::getInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), list);
    EXPECT_EQ(popup->getLocalZOrder(), FriendInfo::kInvitationZOrder);
    EXPECT_EQ(list->getInvitingRow(), row);
    // The key is written when the pop-up opens, before either of its buttons is pressed, so
    // confirming is not what uses up the invitation.
    EXPECT_TRUE(flag(userkey::kYaoqingFriend, 1)) << "at the tap";
    popup->okBtnCallBack(nullptr);
    EXPECT_EQ(row->getInviteNode(), nullptr);
    // Confirming takes the invite off and enables both buttons without consulting the gift key,
    // and it leaves the brightness alone. That is how the button ends up enabled and dim at once.
    EXPECT_TRUE(row->getGiveButton()->isEnabled()) << "tappable although dimmed";
    EXPECT_FALSE(row->getGiveButton()->isBright());
    EXPECT_TRUE(row->getTouchButton()->isEnabled());
    // The request goes out on confirming, with the friend's id as its only argument.
    EXPECT_EQ(requests("yaoqingShangxian"), (Args{{"1"}}));

    FriendInfo* other = list->getShownFriendRows()[1];
    other->yaoqingTouchCallBack(nullptr);
    FriendYaoqing::getInstance()->cancalBtnCallBack(nullptr);
    EXPECT_TRUE(flag(userkey::kYaoqingFriend, 2)) << "a cancelled invitation counts too";
    // After the redraw friend 2 is the only friend row, hence index 0. The online report finds the
    // stored key and shows no invite.
    list->doNativeFriendInfo({profile(2)});
    list->doNativeShowYaoqingBtn(2);
    EXPECT_EQ(list->getShownFriendRows()[0]->getInviteNode(), nullptr);
}

TEST_F(FriendListTest, TheGiftsBadgeIsOneAtMostAndItsButtonsOpenTheirPopUps) {
    FriendList* list = open();
    list->addXiaoxiTanhao();
    list->addXiaoxiTanhao();
    list->addXiaoxiTanhao();
    ASSERT_EQ(list->getInboxButton()->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(list->getInboxButton()->getChildren()[0]->getPositionX(), FriendList::kBadgeX);
    EXPECT_FLOAT_EQ(list->getInboxButton()->getChildren()[0]->getPositionY(), FriendList::kBadgeY);
    // One removal is enough to empty the button after three additions, so the repeated calls left
    // no badges stacked underneath.
    list->deleteXiaoxiTanhao();
    EXPECT_EQ(list->getInboxButton()->getChildrenCount(), 0u);

    ASSERT_TRUE(clickWidget(FriendList::kSearchButton, list->getLayout()));
    ASSERT_NE(FriendSearchAndAdd::getInstance(), nullptr);
    EXPECT_EQ(FriendSearchAndAdd::getInstance()->getParent(), list);
    // Opening the pop-up leaves the answer target on the list. Closing it sets the target to none
    // although the list itself is still open.
    EXPECT_EQ(target(), USER_INFO_LAYER_FRIEND_LIST);
    FriendSearchAndAdd::getInstance()->cancalBtnCallBack(nullptr);
    EXPECT_EQ(target(), USER_INFO_LAYER_NONE) << "closing a pop-up of the list";
    ASSERT_TRUE(clickWidget(FriendList::kInboxButton, list->getLayout()));
    ASSERT_NE(GIvedTiliLayer::getInstance(), nullptr);
    // This pop-up hangs under the list's layout, whereas the search pop-up is a child of the list
    // itself.
    EXPECT_EQ(GIvedTiliLayer::getInstance()->getParent(), list->getLayout());
}

TEST_F(FriendListTest, DeletingAFriendRedrawsOnTheNextFrameAndTheBackKeyCloses) {
    FriendList* list = open();
    list->doNativeFriendInfo({profile(1), profile(2)});
    list->deleteFriendCallBack(8);
    EXPECT_FALSE(list->getFreshFriendShow()) << "no record of the id";
    list->deleteFriendCallBack(1);
    EXPECT_TRUE(list->getFreshFriendShow());
    // The deletion only sets the flag. The old rows stay until the step redraws the view without
    // friend 1 and lowers the flag again.
    EXPECT_EQ(rows(list), (std::vector<std::string>{"f1", "f2"}));
    step();
    EXPECT_EQ(rows(list), std::vector<std::string>{"f2"});
    EXPECT_FALSE(list->getFreshFriendShow());

    tap(engine::Vec2{5.f, 5.f});
    // A tap near the corner does not reach the screen beneath, so the open list holds touches back
    // even away from its rows.
    EXPECT_EQ(screenTouches(), 0);
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    // Closing must clear the current instance as well as the target, since getInstance() hands out
    // the open list when there is one.
    EXPECT_EQ(FriendList::getCurInstance(), nullptr);
    EXPECT_EQ(target(), USER_INFO_LAYER_NONE);
    EXPECT_EQ(user()->getKeyEventCount(), 1);
}

}  // namespace
