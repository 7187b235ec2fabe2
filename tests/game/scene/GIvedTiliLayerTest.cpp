/*
 * Exercises the inbox of stamina gifts, which is opened from the friend list, and the assist
 * reward pop-up opened from the inbox. The fixture builds the friend list first, since its inbox
 * button carries the badge that claims take away. Tests add gifts by hand, claim them through the
 * callbacks and compare stamina, gold, row positions and logged requests. A claimed row leaves a
 * null entry in `getRows()`, so the index of a row stays the same for the whole test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LayoutLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/scene/FriendFixture.h"
#include "scene/FriendList.h"
#include "scene/GIvedTiliLayer.h"
#include "scene/ZhuZhanJiangLiLayer.h"

namespace {

using Args = std::vector<std::vector<std::string>>;

class GIvedTiliLayerTest : public friendtest::FriendTest {
protected:
    // The base set-up comes first, as the list is added to the screen right after it.
    void SetUp() override {
        friendtest::FriendTest::SetUp();
        list = FriendList::create();
        screen()->addChild(list, 11);
        step();
    }
    // Goes through the friend list's own callback, the way a player gets there, and fetches the
    // inbox from its static instance.
    GIvedTiliLayer* open() {
        list->addXiaoXiCallBack(nullptr);
        step();
        return GIvedTiliLayer::getInstance();
    }
    // Gifts from these senders, one row each, in order.
    static void gifts(GIvedTiliLayer* inbox, std::initializer_list<int> senders) {
        for (int id : senders) inbox->showGivedTili(id, ("n" + std::to_string(id)).c_str(), "t");
    }
    // `row` counts the gifts ever added, claimed ones included. Ask only for rows still there,
    // because a claimed one is null.
    static engine::ui::Button* claim(GIvedTiliLayer* inbox, size_t row) {
        return layout::find<engine::ui::Button>(inbox->getRows()[row], GIvedTiliLayer::kRowClaimButton);
    }
    static void setStamina(int value) { user()->setIntegerUserInfo(userkey::kStaminaNum, value); }
    static int stamina() { return user()->getIntegerKeyInfo(userkey::kStaminaNum); }
    static float y(GIvedTiliLayer* inbox, size_t row) { return inbox->getRows()[row]->getPositionY(); }
    // The badge is a child node of the inbox button, so having a child at all is taken as showing
    // it.
    bool badge() const { return list->getInboxButton()->getChildrenCount() != 0; }

    FriendList* list = nullptr;
};

TEST_F(GIvedTiliLayerTest, OneSendersGiftsAreClaimedTogetherForOneGift) {
    showBar();
    GIvedTiliLayer* inbox = open();
    EXPECT_EQ(requests("checkSendedPower").size(), 1u);
    // Rows 0 and 2 come from the same sender, 4, with another sender's row between them.
    gifts(inbox, {4, 6, 4, 8});
    EXPECT_EQ(layout::find<engine::ui::Text>(inbox->getRows()[0], "Text_1")->getString(), "n4");
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(inbox->getRows()[k]->getPositionX(), GIvedTiliLayer::kRowX);
        EXPECT_FLOAT_EQ(y(inbox, k), 378.f - 38.41f * static_cast<float>(k));
    }
    list->addXiaoxiTanhao();
    setStamina(50);

    // Claiming row 2 takes row 0 along. Stamina goes from 50 to 52, and a single request names
    // sender 4.
    inbox->lingquBtnCallBack(claim(inbox, 2));
    EXPECT_EQ(inbox->getRows()[0], nullptr);
    EXPECT_EQ(inbox->getRows()[2], nullptr);
    EXPECT_EQ(stamina(), 52) << "2 for the sender, not per row";
    EXPECT_EQ(barStamina(), "52");
    EXPECT_EQ(requests("getPower"), (Args{{"4"}}));
    // Row 1 moved up once (below the first removal), row 3 twice.
    EXPECT_FLOAT_EQ(y(inbox, 1), 378.f - 38.41f + 38.41f);
    // Row 3 started at 262.77 and ends at 339.59, one step below row 1 at 378, so the two rows
    // left close the gaps.
    EXPECT_FLOAT_EQ(y(inbox, 3), 378.f - 3 * 38.41f + 2 * 38.41f);
    EXPECT_TRUE(badge()) << "rows are left";

    // The fifth gift is placed at 378 - 4 * 38.41 = 224.36 although only two rows remain above it.
    gifts(inbox, {4});
    EXPECT_FLOAT_EQ(y(inbox, 4), 378.f - 4 * 38.41f) << "placed by every row ever added";
    // Sender 4 can be claimed again with the new gift, 52 + 2 = 54, and sender 6 in row 1 is left
    // alone.
    inbox->lingquBtnCallBack(claim(inbox, 4));
    EXPECT_NE(inbox->getRows()[1], nullptr);
    EXPECT_EQ(stamina(), 54);
    inbox->lingquBtnCallBack(claim(inbox, 1));
    inbox->lingquBtnCallBack(claim(inbox, 3));
    EXPECT_FALSE(badge()) << "the last row claimed";
}

TEST_F(GIvedTiliLayerTest, NothingIsClaimedAtOneHundredButAClaimBelowMayEndAbove) {
    GIvedTiliLayer* inbox = open();
    gifts(inbox, {1, 2, 3, 4, 5, 6, 7, 8});
    setStamina(100);
    // Both ways of claiming are refused at 100, each with its own toast, and neither sends a
    // request or removes a row.
    inbox->lingquBtnCallBack(claim(inbox, 0));
    inbox->okBtnCallBack(nullptr);
    EXPECT_EQ(stamina(), 100);
    EXPECT_EQ(toasts(), (std::vector<std::string>{GIvedTiliLayer::kFullToast, GIvedTiliLayer::kFullToast}));
    EXPECT_TRUE(requests("getPower").empty());
    EXPECT_NE(inbox->getRows()[0], nullptr);

    // The limit is tested before the gift is added: 99 passes and becomes 101, and the next claim
    // is refused.
    setStamina(99);
    inbox->lingquBtnCallBack(claim(inbox, 0));
    EXPECT_EQ(stamina(), 101) << "no cap on the way up";
    inbox->lingquBtnCallBack(claim(inbox, 1));
    EXPECT_EQ(stamina(), 101) << "full from then on";

    setStamina(90);
    list->addXiaoxiTanhao();
    // Row 0 is gone, so 7 of the 8 rows pay 2 each: 90 + 14 = 104. The requests below start with
    // the "1" of the single claim, followed by one for each remaining row in order.
    inbox->okBtnCallBack(nullptr);
    EXPECT_EQ(stamina(), 104) << "2 for each of the 7 rows left";
    EXPECT_EQ(requests("getPower"), (Args{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}}));
    EXPECT_FALSE(badge());

    list->addXiaoxiTanhao();
    setStamina(30);
    inbox->okBtnCallBack(nullptr);
    EXPECT_EQ(stamina(), 30) << "no row left";
    EXPECT_FALSE(badge()) << "still removed";
}

TEST_F(GIvedTiliLayerTest, TheClaimAllTagIsNoSenderAndClosingResetsTheAnswerTarget) {
    GIvedTiliLayer* inbox = open();
    auto* all = layout::find<engine::ui::Button>(inbox->getLayout(), GIvedTiliLayer::kClaimAllButton);
    EXPECT_EQ(all->getTag(), -1);
    // One sender has the same number as the claim-all button's tag, -1. Were the tag matched as a
    // sender, only that row would pay and stamina would end at 12 instead of 14.
    gifts(inbox, {-1, 5});
    setStamina(10);
    ASSERT_TRUE(clickWidget(GIvedTiliLayer::kClaimAllButton, inbox->getLayout()));
    EXPECT_EQ(stamina(), 14);

    EXPECT_EQ(target(), USER_INFO_LAYER_FRIEND_LIST);
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(GIvedTiliLayer::getInstance(), nullptr);
    EXPECT_EQ(FriendList::getCurInstance(), list) << "one press closes the top-most only";
    EXPECT_EQ(target(), USER_INFO_LAYER_NONE);
}

TEST_F(GIvedTiliLayerTest, TheAssistRewardsPayTheirSumOncePerOpening) {
    showBar();
    GIvedTiliLayer* inbox = open();
    // The badge is put up once, before the loop, so the second opening only checks that it stays
    // off.
    list->addXiaoxiTanhao();
    // Two openings each pay the full sum, so what was paid is remembered by the pop-up and not
    // carried over to the next one.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        inbox->zhuzhanBtnCallBack(nullptr);
        ZhuZhanJiangLiLayer* rewards = ZhuZhanJiangLiLayer::getInstance();
        ASSERT_NE(rewards, nullptr);
        EXPECT_EQ(rewards->getParent(), inbox);
        ASSERT_EQ(rewards->getRows().size(), 15u);
        const float height = rewards->getScrollView()->getInnerContainerSize().height;
        // 15 rows of 37 points need 555. The inner height may be larger, so the first row is
        // measured from the actual value, 22.2 below the top.
        EXPECT_GE(height, 555.f);
        EXPECT_FLOAT_EQ(rewards->getRows()[0]->getPositionY(), height - 0.6f * 37.f);
        EXPECT_EQ(rewards->getRows()[14]->getTag(), 240);

        const int gold = user()->getUserGold();
        rewards->okBtnCallBack(nullptr);
        EXPECT_EQ(user()->getUserGold(), gold + 2550);
        EXPECT_EQ(barGold(), std::to_string(gold + 2550));
        EXPECT_TRUE(rewards->getRows().empty());
        EXPECT_FALSE(badge());
        // Leaves only the toast of the second press in the log; that press finds no rows and pays
        // nothing.
        JavaRequestLog::clear();
        rewards->okBtnCallBack(nullptr);
        EXPECT_EQ(user()->getUserGold(), gold + 2550);
        EXPECT_EQ(toasts(), std::vector<std::string>{ZhuZhanJiangLiLayer::kNoRewardToast});
        stepSeconds(2.1f);
        rewards->cancalBtnCallBack(nullptr);
        EXPECT_EQ(ZhuZhanJiangLiLayer::getInstance(), nullptr);
        step();
    }
}

}  // namespace
