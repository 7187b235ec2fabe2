/*
 * Drives the friend search pop-up through its callbacks and checks what comes out: toasts, logged
 * Java requests, the layer set to show user info, and the cards and rows it builds. Requests are
 * only read back from the log, so a test plays the answering side itself by calling
 * `updateSearchInfoShow` or `refreshRecommendView`. The log keeps growing until it is cleared, so
 * expected counts include whatever was sent earlier in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LayoutLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/scene/FriendFixture.h"
#include "scene/FriendSearchAndAdd.h"
#include "scene/SingleUserInfo.h"

namespace {

using Args = std::vector<std::vector<std::string>>;

class FriendSearchAndAddTest : public friendtest::FriendTest {
protected:
    // The own id is stored before the pop-up is created, because the pop-up shows that id and
    // compares searches with it. One frame is run before the test touches anything.
    FriendSearchAndAdd* open(int ownId) {
        user()->setIntegerUserInfo(userkey::kUserId, ownId);
        FriendSearchAndAdd* search = FriendSearchAndAdd::create();
        screen()->addChild(search, 1);
        step();
        return search;
    }
    // Row i gets id 100 + i, name "R" plus i, power 10 * i and an unset sent flag, so row 1 is
    // user 101 with power 10.
    static std::vector<_FriendsOfRandomInfo> players(int count) {
        std::vector<_FriendsOfRandomInfo> list;
        for (int i = 0; i < count; ++i) list.push_back({100 + i, "R" + std::to_string(i), 10 * i, false});
        return list;
    }
    // A row is tagged with its index in the list, and its add button carries the same index. The
    // click handler receives nothing but the button, so that tag must lead it back to the player.
    static engine::ui::Button* addButton(FriendSearchAndAdd* search, int row) {
        return layout::find<engine::ui::Button>(search->getScrollView()->getChildByTag(row),
                                                FriendSearchAndAdd::kRowAddButton);
    }
};

TEST_F(FriendSearchAndAddTest, TheSearchRefusesThePlayersOwnIdHoweverItIsTyped) {
    struct Case {
        int ownId;
        const char* typed;
        const char* toast;  // null: the search is asked
        // The id the request must carry; it is read only when `toast` is null.
        int asked;
    };
    // The text is read as a leading number: spaces, a plus sign and zeros in front are skipped and
    // letters behind are dropped, so "  42abc" means 42. Text without a number counts as 0, which
    // is refused for own id 0 but asked for own id 42. Empty text and a number too large for an id
    // share one toast, while the largest int, 2147483647, is still asked.
    const Case cases[] = {
        {42, "42", FriendSearchAndAdd::kOwnIdToast, 0},
        {42, "0042", FriendSearchAndAdd::kOwnIdToast, 0},
        {42, "  42abc", FriendSearchAndAdd::kOwnIdToast, 0},
        {42, "+42", FriendSearchAndAdd::kOwnIdToast, 0},
        {0, "abc", FriendSearchAndAdd::kOwnIdToast, 0},  // no digits: 0, the id not yet given
        {42, "", FriendSearchAndAdd::kEmptyToast, 0},
        {42, "99999999999", FriendSearchAndAdd::kEmptyToast, 0},  // past any user id
        {42, "7", nullptr, 7},
        {42, "abc", nullptr, 0},
        // Lone surrogates (as the Java side's modified UTF-8, or replaced) are text without a
        // number like any other.
        {42, "\xED\xA0\x80\xED\xB0\x80", nullptr, 0},
        {42, "\xEF\xBF\xBD", nullptr, 0},
        {0, "\xED\xA0\x80", FriendSearchAndAdd::kOwnIdToast, 0},
        {42, "-5", nullptr, -5},
        {0, "2147483647", nullptr, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownId << " '" << c.typed << "'");
        FriendSearchAndAdd* search = open(c.ownId);
        EXPECT_EQ(layout::find<engine::ui::Text>(search, FriendSearchAndAdd::kOwnIdText)->getString(),
                  std::to_string(c.ownId));
        // Start from a layer that is neither the search nor none, so that "unchanged", "set by the
        // search" and "reset by closing" can be told apart.
        SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_FRIEND_LIST);
        // Drops what opening the pop-up sent and what the case before left, so the exact
        // comparisons below see this search alone.
        JavaRequestLog::clear();
        search->getTextField()->setString(c.typed);
        search->searchBtnCallBack(nullptr);
        if (c.toast) {
            EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
            EXPECT_TRUE(requests("getUserInfo").empty());
            EXPECT_EQ(target(), USER_INFO_LAYER_FRIEND_LIST) << "unchanged";
        } else {
            EXPECT_TRUE(toasts().empty());
            EXPECT_EQ(requests("getUserInfo"), (Args{{std::to_string(c.asked)}}));
            EXPECT_EQ(target(), USER_INFO_LAYER_FRIEND_SEARCH);
        }
        // Closing also clears the static instance, which lets the next case start with a new
        // pop-up.
        search->cancalBtnCallBack(nullptr);
        EXPECT_EQ(target(), USER_INFO_LAYER_NONE);
        EXPECT_EQ(FriendSearchAndAdd::getInstance(), nullptr);
    }
}

TEST_F(FriendSearchAndAddTest, EachSearchAnswerAddsAStrangersCardWithTheSearchedId) {
    FriendSearchAndAdd* search = open(42);
    EXPECT_EQ(requests("getRandomFriends").size(), 1u);
    // The typed "0031" becomes 31 while the answers below carry 999. The card has to show 31, so
    // the id comes from the search and only the other data from the answer.
    search->getTextField()->setString("0031");
    search->searchBtnCallBack(nullptr);
    search->updateSearchInfoShow(_UserShowInfo{999, "Ann", 1, 2, 3, 4, 500, ""});
    // The same answer again: it is neither merged with the first card nor does it replace it.
    search->updateSearchInfoShow(_UserShowInfo{999, "Ann", 1, 2, 3, 4, 500, ""});
    std::vector<SingleUserInfo*> cards;
    for (engine::Node* child : search->getChildren())
        if (auto* card = dynamic_cast<SingleUserInfo*>(child)) cards.push_back(card);
    ASSERT_EQ(cards.size(), 2u) << "earlier cards stay";
    EXPECT_EQ(cards[0]->getShowInfo().userId, 31);
    EXPECT_EQ(cards[0]->getShowInfo().nick_name, "Ann");
    EXPECT_EQ(cards[0]->getLocalZOrder(), FriendSearchAndAdd::kCardZOrder);
    EXPECT_TRUE(cards[0]->getAddButton()->isVisible());
    EXPECT_FALSE(cards[0]->getDeleteButton()->isVisible());
}

TEST_F(FriendSearchAndAddTest, RecommendedRowsCountDownFromTheViewsOwnHeight) {
    FriendSearchAndAdd* search = open(42);
    engine::ui::ScrollView* view = search->getScrollView();
    // A fixed size makes the numbers below computable: width 300 puts the rows at x 150, and
    // height 100 is where they start to count down.
    view->setContentSize(engine::Size{300.f, 100.f});
    search->refreshRecommendView({});
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 100.f) << "5 asked, the view's height kept";

    search->refreshRecommendView(players(3));
    // 62 * 3 + 5 = 191, now more than the view's 100, so the asked height is taken.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 62.f * 3 + 5.f);
    for (int i = 0; i < 3; ++i) {
        engine::Node* row = view->getChildByTag(i);
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->getPositionX(), 150.f);
        // Gives 64.5, 2.5 and -59.5. The count starts from the view's height of 100, not from the
        // inner height of 191, which is why the last value is negative.
        EXPECT_FLOAT_EQ(row->getPositionY(), 100.f - 5.f - 62.f * static_cast<float>(i) - 30.5f)
            << "the third row lies below the view's foot";
        EXPECT_EQ(layout::find<engine::ui::Text>(row, FriendSearchAndAdd::kRowNameText)->getString(),
                  "R" + std::to_string(i));
        EXPECT_EQ(layout::find<engine::ui::Text>(row, FriendSearchAndAdd::kRowPowerText)->getString(),
                  std::to_string(10 * i));
        EXPECT_EQ(addButton(search, i)->getTag(), i);
    }
}

TEST_F(FriendSearchAndAddTest, ARecommendedPlayerIsAskedOncePerList) {
    FriendSearchAndAdd* search = open(42);
    search->refreshRecommendView(players(2));
    // The first click sets `requestSent` on row 1, and the second finds it set and sends neither a
    // request nor a toast.
    search->addBtnClickEvent(addButton(search, 1));
    search->addBtnClickEvent(addButton(search, 1));
    EXPECT_EQ(requests("addFriendRequest"), (Args{{"101"}}));
    EXPECT_EQ(toasts(), std::vector<std::string>{FriendSearchAndAdd::kSentToast});
    EXPECT_TRUE(search->getRecommended()[1].requestSent);

    // Neither of these senders names a row: the first is no button, and tag 5 is past the end of a
    // list of two. The request count has to stay at 1.
    search->addBtnClickEvent(search);  // not a button
    auto* stray = engine::ui::Button::create();
    stray->setTag(5);
    search->addBtnClickEvent(stray);  // no such row
    EXPECT_EQ(requests("addFriendRequest").size(), 1u);

    // The refresh builds new rows, so the button is looked up again instead of being kept from
    // before. The log was not cleared, hence 2 requests in total.
    search->refreshRecommendView(players(2));
    search->addBtnClickEvent(addButton(search, 1));
    EXPECT_EQ(requests("addFriendRequest").size(), 2u) << "a new list starts unflagged";
}

}  // namespace
