/*
 * Feeds reward texts straight to the title layer and drives its code box, checking the balances in
 * UserInfo, the message box that each text opens, and the requests and toasts in the Java log.
 * Expected messages are pieced together from a heading and one labelled part for each item of a
 * known kind. Both paths start from the logo scene's current layer, so the fixture brings that
 * scene up first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "bridge/JavaRequests.h"
#include "common/TipBoxLayer_OK.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/scene/SceneManagerFixture.h"
#include "scene/DuihuanLayer.h"
#include "scene/LogoLayer.h"

namespace {

const std::string kHeading = "Redeemed,Get Rewards：\n";
const std::string kGold = "    金币：";
const std::string kEnergy = "  能量：";
const std::string kDiamonds = "  钻石：";

class ExchangeCodeTest : public scenetest::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        JavaRequestLog::clear();
        manager()->runScene(SCENE_LOGO, -1);
        step();
        title = LogoLayer::getCurInstance();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // the layer without checking it again.
        ASSERT_NE(title, nullptr);
    }

    // The message of the box the last reward text opened.
    std::string lastMessage() const {
        // The box is found as the newest child of the layer, so this must be read before anything
        // else is added there.
        auto* box = dynamic_cast<TipBoxLayer_OK*>(title->getChildren().back());
        return box != nullptr && box->getMessage() != nullptr ? box->getMessage()->getString()
                                                              : "<no box>";
    }

    LogoLayer* title = nullptr;
};

struct RewardCase {
    const char* text;
    int gold, energy, diamonds;
    std::string message;
};

TEST_F(ExchangeCodeTest, RewardTextsAreCreditedItemByItem) {
    // Items are split at semicolons, and the first colon parts the kind (1 gold, 2 energy, 3
    // diamonds) from the amount. The leading number is credited but the amount is shown as
    // written: "1:100:5" adds 100 and prints "100:5". An empty amount adds nothing yet still
    // prints its label, while an unknown or empty kind prints nothing. Order matters for "1:-20":
    // the earlier rows have added 500 + 50 + 100 + 5 = 655 gold, so the debit is not cut off at 0.
    const RewardCase cases[] = {
        {"1:500;3:20", 500, 0, 20, kGold + "500" + kDiamonds + "20"},
        {"2:100", 0, 100, 0, kEnergy + "100"},
        {"1:+50", 50, 0, 0, kGold + "+50"},
        {"1:100:5", 100, 0, 0, kGold + "100:5"},
        {"4:10;abc;3:7", 0, 0, 7, kDiamonds + "7"},
        {";1:5;2:6", 5, 6, 0, kGold + "5" + kEnergy + "6"},
        {"1:-20", -20, 0, 0, kGold + "-20"},
        {" 3: 4x", 0, 0, 4, kDiamonds + " 4x"},
        {"1:12abc;1:;:9", 12, 0, 0, kGold + "12abc" + kGold},
        {"", 0, 0, 0, ""},
        {"5:1;x", 0, 0, 0, ""},
        // Outside text is shown as it is written, never read as a format.
        {"1:%s%n%d", 0, 0, 0, kGold + "%s%n%d"},
    };
    UserInfo* user = UserInfo::getInstance();
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Balances carry over from one case to the next, so the checks compare differences.
        const int gold = user->getUserGold();
        const int energy = user->getUserEnergy();
        const int diamonds = user->getUserDiamond();
        title->addRewardOfExchange(c.text);
        EXPECT_EQ(user->getUserGold() - gold, c.gold);
        EXPECT_EQ(user->getUserEnergy() - energy, c.energy);
        EXPECT_EQ(user->getUserDiamond() - diamonds, c.diamonds);
        EXPECT_EQ(lastMessage(), kHeading + c.message);
    }
}

TEST_F(ExchangeCodeTest, HugeAmountsSaturateAndANullTextIsEmpty) {
    UserInfo* user = UserInfo::getInstance();
    const int energy = user->getUserEnergy();
    const int diamonds = user->getUserDiamond();
    ASSERT_GE(energy, 0);
    title->addRewardOfExchange("1:99999999999999999999;2:-99999999999999999999");
    EXPECT_EQ(user->getUserGold(), INT_MAX);
    EXPECT_EQ(user->getUserEnergy(), 0) << "a debit past the balance stops at 0";
    EXPECT_EQ(lastMessage(), kHeading + kGold + "99999999999999999999" + kEnergy +
                                 "-99999999999999999999");
    // Gold stands at INT_MAX here, so the sum is 2147483647 - 2147483648 = -1, which is held at 0.
    // The diamond debit follows the same floor, and the expected value allows for a starting
    // balance of 0.
    title->addRewardOfExchange("1:-2147483648;3:-1");
    EXPECT_EQ(user->getUserGold(), 0);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kGoldNum), 0) << "stored as held";
    EXPECT_EQ(user->getUserDiamond(), std::max(0, diamonds - 1));

    const int gold = user->getUserGold();
    title->addRewardOfExchange(nullptr);
    EXPECT_EQ(user->getUserGold(), gold);
    EXPECT_EQ(lastMessage(), kHeading);
}

TEST_F(ExchangeCodeTest, TheBoxSendsOnlyANonEmptyCodeAndOnlyWhenLoggedIn) {
    title->duihuanClickEvent(nullptr);
    auto* box = dynamic_cast<DuihuanLayer*>(title->getChildren().back());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getCodeField(), nullptr);

    box->duihuanClickEvent(nullptr);
    EXPECT_EQ(JavaRequestLog::toasts(), std::vector<std::string>{DuihuanLayer::kNoCodeToast});
    EXPECT_EQ(box->getParent(), title) << "an empty code leaves the box open";

    // This build has no server log-in: the code is not sent and the box closes.
    box->getCodeField()->setString("SPRING-2026");
    box->duihuanClickEvent(nullptr);
    EXPECT_EQ(JavaRequestLog::toasts().back(), DuihuanLayer::kNoNetworkToast);
    // The toast alone would not prove that the code stayed unsent, so the log is searched for the
    // request itself.
    for (const KitCall& call : JavaRequestLog::calls()) EXPECT_NE(call.method, "duiHuanEvent");
    EXPECT_EQ(box->getParent(), nullptr);
}

}  // namespace
