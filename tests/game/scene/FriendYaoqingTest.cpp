/*
 * Checks the invitation pop-up, in which OK moves 50 gold from a stored allowance to the player,
 * tells the inviting row and closes the pop-up after a delay, while cancel closes it at once and
 * pays nothing. The pop-up gets its row from a source callback, and `open` installs one that
 * returns the given row or null. Results are read from the stored user info, the top bar, the
 * request log and the row's own counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LayoutLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scene/FriendFixture.h"
#include "scene/FriendYaoqing.h"

namespace {

using Args = std::vector<std::vector<std::string>>;

// Counts its confirmations, so a test can see that OK told the row exactly once.
struct Row : InvitingRow {
    int id = 0;
    int confirmations = 0;
    int getInvitedUserId() const override { return id; }
    void yaoqingOkCallBack() override { ++confirmations; }
};

class FriendYaoqingTest : public friendtest::FriendTest {
protected:
    // The source keeps the raw pointer, so a row passed here must outlive the pop-up's use of it.
    // Null stands for no inviting row.
    FriendYaoqing* open(InvitingRow* row) {
        FriendYaoqing* popup = FriendYaoqing::create();
        screen()->addChild(popup, 2);
        popup->setInvitingRowSource([row] { return row; });
        step();
        return popup;
    }
    static engine::ui::Button* button(FriendYaoqing* popup, const char* name) {
        return layout::find<engine::ui::Button>(popup->getLayout(), name);
    }
    // Reads the stored value, not the label, so it shows what the pop-up really saved.
    static int allowance() { return user()->getIntegerKeyInfo(userkey::kYaoqingGoldAble); }
};

TEST_F(FriendYaoqingTest, ConfirmingPaysFromTheAllowanceTellsTheRowAndClosesASecondLater) {
    user()->setIntegerUserInfo(userkey::kYaoqingGoldAble, 1000);
    showBar();
    Row row;
    row.id = 12;
    const int gold = user()->getUserGold();
    FriendYaoqing* popup = open(&row);
    EXPECT_EQ(layout::find<engine::ui::Text>(popup->getLayout(), FriendYaoqing::kAllowanceText)->getString(),
              "1000");
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_FRIEND_LIST);
    popup->okBtnCallBack(nullptr);
    EXPECT_EQ(user()->getUserGold(), gold + 50) << "at once";
    EXPECT_EQ(allowance(), 950);
    EXPECT_EQ(barGold(), std::to_string(gold + 50));
    // The pop-up is still alive here, but hidden and with both buttons off, so a tap during the
    // wait cannot pay a second time.
    EXPECT_FALSE(popup->getLayout()->isVisible());
    EXPECT_FALSE(button(popup, FriendYaoqing::kOkButton)->isEnabled());
    EXPECT_FALSE(button(popup, FriendYaoqing::kCancelButton)->isEnabled());
    EXPECT_EQ(row.confirmations, 1);
    EXPECT_EQ(requests("yaoqingShangxian"), (Args{{"12"}}));

    // 0.9 s and then 1.1 s in total enclose the one-second delay. The user info layer is reset by
    // the closing, not by OK.
    stepSeconds(0.9f);
    EXPECT_EQ(FriendYaoqing::getInstance(), popup);
    EXPECT_EQ(target(), USER_INFO_LAYER_FRIEND_LIST);
    stepSeconds(0.2f);
    EXPECT_EQ(FriendYaoqing::getInstance(), nullptr);
    EXPECT_EQ(target(), USER_INFO_LAYER_NONE);

    // The second pop-up starts from the stored 950 and takes another 50.
    open(&row)->okBtnCallBack(nullptr);
    EXPECT_EQ(allowance(), 900) << "two invitations in a day";
}

TEST_F(FriendYaoqingTest, BelowFiftyLeftOkIsOffAndCancelStillCloses) {
    struct Case {
        int allowance;
        bool okUsable;
    };
    // 50 is the exact price of one invitation and still works; 49 is the first value that does
    // not. No row is needed because OK is not pressed.
    for (const Case c : {Case{50, true}, Case{49, false}, Case{40, false}, Case{0, false}}) {
        SCOPED_TRACE(c.allowance);
        user()->setIntegerUserInfo(userkey::kYaoqingGoldAble, c.allowance);
        FriendYaoqing* popup = open(nullptr);
        EXPECT_EQ(button(popup, FriendYaoqing::kOkButton)->isEnabled(), c.okUsable);
        EXPECT_EQ(button(popup, FriendYaoqing::kOkButton)->isBright(), c.okUsable);
        ASSERT_TRUE(clickWidget(FriendYaoqing::kCancelButton, popup->getLayout()));
        EXPECT_EQ(FriendYaoqing::getInstance(), nullptr);
        EXPECT_EQ(allowance(), c.allowance);
    }
}

TEST_F(FriendYaoqingTest, WithNoInvitingRowAtOkTheGoldIsStillPaidAndNobodyIsNamed) {
    user()->setIntegerUserInfo(userkey::kYaoqingGoldAble, 1000);
    const int gold = user()->getUserGold();
    open(nullptr)->okBtnCallBack(nullptr);
    EXPECT_EQ(user()->getUserGold(), gold + 50);
    EXPECT_EQ(allowance(), 950);
    // With a null row the request is still sent, with -1 in place of the user id.
    EXPECT_EQ(requests("yaoqingShangxian"), (Args{{"-1"}}));
}

}  // namespace
