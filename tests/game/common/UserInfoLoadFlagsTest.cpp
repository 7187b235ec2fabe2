// Flags the player-data load derives from the stored state: the thank-you offer's show state
// and the offer switch.
#include <gtest/gtest.h>

#include "UserInfoTestFixture.h"
#include "common/UserInfo.h"

namespace {

using usertest::UserInfoTest;

TEST_F(UserInfoTest, EachLoadStepsTheThankYouShowStateUpToTwo) {
    struct Case {
        int stored;
        int afterLoad;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {5, 5}, {3, 3}, {-1, -1}};
    UserInfo* user = UserInfo::getInstance();
    for (const Case& c : cases) {
        user->setIntegerUserInfo("ganen_show_state", c.stored);
        user->readUserData();
        EXPECT_EQ(user->getIntegerKeyInfo("ganen_show_state"), c.afterLoad) << "stored " << c.stored;
    }

    // Launch after launch from a fresh save: 0, then 1, then 2 for good.
    user->setIntegerUserInfo("ganen_show_state", 0);
    int seen[4] = {};
    for (int& value : seen) {
        user->readUserData();
        value = user->getIntegerKeyInfo("ganen_show_state");
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 2);
    EXPECT_EQ(seen[3], 2);
}

TEST_F(UserInfoTest, TheOfferSwitchNeedsAHighestStageAboveTwo) {
    struct Case {
        int highest;
        bool allowed;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {31, true}};
    UserInfo* user = UserInfo::getInstance();
    for (const Case& c : cases) {
        user->setIntegerUserInfo("highestLevle", c.highest);
        user->setIsLevelAllow(!c.allowed);  // the load sets it either way
        user->readUserData();
        EXPECT_EQ(user->getIsLevelAllow(), c.allowed) << "highest stage " << c.highest;
        EXPECT_EQ(user->curLevel, c.highest);
    }
}

}  // namespace
