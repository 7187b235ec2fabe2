/*
 * Checks the player-data store together with the settings store beneath it. The tests write
 * through UserInfo or straight into the settings, then load, relaunch or close the stores, and
 * compare what both sides hold. Closing drops both singletons, so a value read afterwards has come
 * from saved data and not from memory. Creating the UserInfo instance is enough to write the
 * first-run values, while readUserData fills the state derived from them. Tests whose result
 * depends on the date pin the engine clock first.
 */
#include "common/UserInfo.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bridge/JavaRequests.h"
#include "common/File/JsonSave.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/QuantTables.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "UserInfoTestFixture.h"

namespace {

using usertest::UserInfoTest;

// No load is called here: getInstance alone must leave the first-run values in the settings.
TEST_F(UserInfoTest, FirstLaunchWritesTheFirstRunValues) {
    UserInfo::getInstance();
    engine::UserDefault* s = settings();
    EXPECT_TRUE(s->getBoolForKey("init"));
    EXPECT_EQ(s->getIntegerForKey("gold_num"), 3000);
    EXPECT_EQ(s->getIntegerForKey("energy_num"), 1000);
    EXPECT_EQ(s->getIntegerForKey("diamond_num"), 200);
    EXPECT_EQ(s->getIntegerForKey("bisha_num"), 5);
    EXPECT_EQ(s->getIntegerForKey("cibao_num"), 5);
    EXPECT_EQ(s->getIntegerForKey("stamina_num"), 100);
    EXPECT_EQ(s->getIntegerForKey("life_num"), 2);
    EXPECT_EQ(s->getIntegerForKey("jiangli_laser_count"), 2);
    EXPECT_EQ(s->getIntegerForKey("jiangli_meter_count"), 2);
    EXPECT_EQ(s->getIntegerForKey("BEIBAO_SIZE"), 45);
    EXPECT_EQ(s->getIntegerForKey("zhanli_highest"), 100);
    EXPECT_EQ(s->getIntegerForKey("jiaoxuejieduan"), -50);
    EXPECT_TRUE(s->getBoolForKey("bgMusicEnable"));
    EXPECT_TRUE(s->getBoolForKey("effectMusicEnable"));
    EXPECT_TRUE(s->getBoolForKey("braidFirstAppear"));
    // The getters return a fallback for an absent key, so an empty or zero value proves nothing by
    // itself. hasKey, and the "unset" fallback on the next line, tell a stored empty value from a
    // missing one.
    EXPECT_TRUE(s->hasKey("gameverson"));
    EXPECT_EQ(s->getStringForKey("gameverson", "unset"), "");
    EXPECT_TRUE(s->hasKey("userName"));
    EXPECT_TRUE(s->hasKey("pay_total"));
    EXPECT_TRUE(s->hasKey("highestLevle"));
    EXPECT_TRUE(s->hasKey("openLockBool"));
    for (int n = 0; n < 4; ++n) {
        // The fallback is the opposite of the expected value: false for n = 0, where true is
        // expected, and true for n = 1 to 3, where false is expected. A key that was not written
        // therefore fails the check.
        EXPECT_EQ(s->getBoolForKey(userKeyFor("planeState_%d", n).c_str(), n != 0), n == 0) << n;
        EXPECT_EQ(s->getBoolForKey(userKeyFor("wingState_%d", n).c_str(), n != 0), n == 0) << n;
        EXPECT_EQ(s->getIntegerForKey(userKeyFor("planeEnchantlvl_%d", n).c_str()), -1) << n;
        EXPECT_EQ(s->getIntegerForKey(userKeyFor("wingEnchantlvl_%d", n).c_str()), -1) << n;
        EXPECT_TRUE(s->hasKey(userKeyFor("planeEvolvelvl_%d", n).c_str())) << n;
        EXPECT_TRUE(s->hasKey(userKeyFor("challengeKillEnemy_0_%d", n).c_str())) << n;
    }
    // Stages are numbered from 0, so the 32 star records run from levelStar_New_0 to
    // levelStar_New_31.
    for (int stage = 0; stage < 32; ++stage)
        EXPECT_EQ(s->getStringForKey(userKeyFor("levelStar_New_%d", stage).c_str()), "0|0|0") << stage;
}

// Two kinds of damage are ruled out: overwriting a value the player has changed, and putting back
// a first-run key that is gone.
TEST_F(UserInfoTest, SecondLaunchWritesNoFirstRunValueAgain) {
    UserInfo* user = UserInfo::getInstance();
    user->setIntegerUserInfo("gold_num", 7);
    user->setStringUserInfo("levelStar_New_3", "1|0|1");
    // With the key removed, a first-run pass at the relaunch would show itself by writing 100 here
    // again.
    settings()->deleteValueForKey("zhanli_highest");

    relaunch();
    EXPECT_EQ(settings()->getIntegerForKey("gold_num"), 7);
    EXPECT_EQ(settings()->getStringForKey("levelStar_New_3"), "1|0|1");
    EXPECT_FALSE(settings()->hasKey("zhanli_highest"));
}

// The "init" mark decides whether the first-run values are written, so it has to be the last of
// them. If it came first, an interrupted run would leave the remaining values unset for good.
TEST_F(UserInfoTest, AFirstRunCutShortIsRedoneAtTheNextLaunch) {
    UserInfo::getInstance();
    // As if the process died before the last first-run writes: the done mark is written last.
    settings()->deleteValueForKey("init");
    // A zero stands in the store under an existing key, so the 3000 expected below also shows that
    // the repeated run overwrites values instead of filling gaps only.
    settings()->setIntegerForKey("gold_num", 0);
    relaunch();
    EXPECT_EQ(settings()->getIntegerForKey("gold_num"), 3000);
    EXPECT_TRUE(settings()->getBoolForKey("init"));
}

// The setters and the currency methods are followed by no explicit save, so each of them has to
// reach the settings store by itself.
TEST_F(UserInfoTest, EveryWriteIsDurable) {
    UserInfo* user = UserInfo::getInstance();
    user->readUserData();
    user->setBoolUserInfo("chufa_learn", true);
    user->setIntegerUserInfo("highestLevle", 4);
    user->setFloatUserInfo("pay_total", 12.5f);
    user->setStringUserInfo("userName", "Ace");
    // The sums start from the first-run amounts: 3000 - 1000 = 2000 gold, 1000 + 25 = 1025 energy,
    // 200 - 500 = -300 diamonds.
    user->addUserGold(-1000);
    user->addUserEnergy(25);
    user->addUserDiamond(-500);
    EXPECT_EQ(user->getUserGold(), 2000);
    EXPECT_EQ(user->getUserEnergy(), 1025);
    EXPECT_EQ(user->getUserDiamond(), -300);  // no floor

    // From here settings() opens a new store, so the checks below see just what was saved before
    // the close.
    closeStores();
    EXPECT_TRUE(settings()->getBoolForKey("chufa_learn"));
    EXPECT_EQ(settings()->getIntegerForKey("highestLevle"), 4);
    EXPECT_FLOAT_EQ(settings()->getFloatForKey("pay_total"), 12.5f);
    EXPECT_EQ(settings()->getStringForKey("userName"), "Ace");
    EXPECT_EQ(settings()->getIntegerForKey("gold_num"), 2000);
    EXPECT_EQ(settings()->getIntegerForKey("energy_num"), 1025);
    EXPECT_EQ(settings()->getIntegerForKey("diamond_num"), -300);
    // The two values the load itself writes are durable too.
    EXPECT_EQ(settings()->getIntegerForKey("ganen_show_state"), 1);
    EXPECT_EQ(settings()->getIntegerForKey("yaoqing_gold_able", -1), 1000);

    // The UserInfo instance is new as well; its gold, stage and lesson flag must come back from
    // the settings, not from the object that set them.
    UserInfo* again = UserInfo::getInstance();
    again->readUserData();
    EXPECT_EQ(again->getUserGold(), 2000);
    EXPECT_EQ(again->curLevel, 4);
    EXPECT_TRUE(again->chufaLearn);
}

// A purchase result or reward can arrive before the title screen loads the saved state: it
// adds to the saved totals, and every mirrored value reads as saved.
TEST_F(UserInfoTest, CreditsAndReadsBeforeTheTitleScreenSeeTheSavedValues) {
    // This first launch has to come before the direct writes. It stores the "init" mark; without
    // it the relaunch below would run the first-run pass and replace the 5000 gold with 3000.
    UserInfo::getInstance();
    settings()->setIntegerForKey("gold_num", 5000);
    settings()->setIntegerForKey("diamond_num", 90);
    settings()->setIntegerForKey("energy_num", 40);
    settings()->setIntegerForKey("bisha_num", 7);
    settings()->setIntegerForKey("highestLevle", 6);
    settings()->setStringForKey("gameverson", "4");
    settings()->setFloatForKey("pay_total", 30.f);

    // These values were written past UserInfo, so only a new instance can pick them up. Nothing
    // calls readUserData before the credits, which makes getInstance responsible for reading the
    // saved values.
    UserInfo* user = relaunch();  // no screen has run
    user->addUserGold(10);
    user->addUserDiamond(-20);
    // 5000 + 10 = 5010 and 90 - 20 = 70. A sum started from an unloaded zero would give 10 and -20
    // and wipe out the player's balance.
    EXPECT_EQ(settings()->getIntegerForKey("gold_num"), 5010);
    EXPECT_EQ(settings()->getIntegerForKey("diamond_num"), 70);
    EXPECT_EQ(user->getUserEnergy(), 40);
    EXPECT_EQ(user->bishaNum, 7);
    EXPECT_EQ(user->curLevel, 6);
    EXPECT_EQ(user->gameVerson, "4");
    EXPECT_EQ(user->getPayTotal(), 30);

    // The title screen's load then finds the credit already stored.
    user->readUserData();
    // The load must neither add the credit a second time nor bring back the 5000 from before it.
    EXPECT_EQ(user->getUserGold(), 5010);
    EXPECT_EQ(user->getUserDiamond(), 70);
}

TEST_F(UserInfoTest, CurrencySumsStopAtTheEndsOfTheIntRange) {
    UserInfo* user = UserInfo::getInstance();
    user->readUserData();
    // 3000 plus the largest int does not fit in an int, and signed overflow is undefined in C++,
    // so the sum has to be held at the limit.
    user->addUserGold(std::numeric_limits<int>::max());  // a damaged table or reply
    EXPECT_EQ(user->getUserGold(), std::numeric_limits<int>::max());
    // 200 plus the smallest int still fits, being 200 above the lower end. The following -1000 is
    // what crosses it and must stop there.
    user->addUserDiamond(std::numeric_limits<int>::min());
    user->addUserDiamond(-1000);
    EXPECT_EQ(user->getUserDiamond(), std::numeric_limits<int>::min());
    // The limited sum is also what gets stored, not just what the getter shows.
    closeStores();
    EXPECT_EQ(settings()->getIntegerForKey("gold_num"), std::numeric_limits<int>::max());
}

TEST_F(UserInfoTest, LoadingFillsTheMemoryState) {
    UserInfo* user = UserInfo::getInstance();
    user->setIntegerUserInfo("pre_jinru_day", 41);
    // The number at the end of the key is the index in isJinruLevel: entry 2 becomes true while
    // entry 3, whose key is not set here, stays false.
    user->setBoolUserInfo("isJinru_level_2", true);
    user->setIntegerUserInfo("ganen_show_state", 5);
    // Cleared just before the load, so the first logged call below belongs to the load and not to
    // the launch.
    JavaRequestLog::clear();
    user->readUserData();

    // The load asks the Java side for the server log-in (a request that goes nowhere here).
    ASSERT_FALSE(JavaRequestLog::calls().empty());
    EXPECT_EQ(JavaRequestLog::calls().front().method, "netServerLogIn");

    EXPECT_EQ(user->getUserGold(), 3000);
    EXPECT_EQ(user->bishaNum, 5);
    EXPECT_EQ(user->lifeNum, 2);
    // The first-run teaching progress of -50 is what puts the player in guided mode.
    EXPECT_EQ(user->getJiaoxueJindu(), -50);
    EXPECT_EQ(user->getJiaoxueMode(), JIAOXUE_MODE_GUIDED);
    EXPECT_EQ(user->dailyTaskDay, 41);
    EXPECT_TRUE(user->isJinruLevel[2]);
    EXPECT_FALSE(user->isJinruLevel[3]);
    EXPECT_EQ(user->planePrice[2], 688);
    EXPECT_EQ(user->wingPrice[0], 58);
    EXPECT_FLOAT_EQ(user->barrageInterval, 0.1f);
    EXPECT_TRUE(user->getAllowShowBuyConfirmation());
    EXPECT_TRUE(user->getDuanwuLayerShow());
    EXPECT_EQ(user->shenmiTimeText, "00:00:00");
    // The start time comes from the engine clock, cut to whole seconds, so a test that pins that
    // clock controls it.
    EXPECT_EQ(user->shenmiStartTime, static_cast<int>(engine::Clock::getInstance().nowSeconds()));
    // The highest stage of a first-run save is too low for the offer switch; setting it to 3
    // further down turns the switch on.
    EXPECT_FALSE(user->getIsLevelAllow());
    EXPECT_EQ(user->getIntegerKeyInfo("ganen_show_state"), 5);  // only 0 and 1 advance
    // A first-run save holds the empty version, which is loaded as it is.
    EXPECT_EQ(user->gameVerson, "");
    // Every plane and wing plane not owned shows evolution stage 1.
    for (int n = 1; n < 4; ++n) {
        EXPECT_EQ(user->getIntegerKeyInfo(userKeyFor("planeEvolvelvl_%d", n).c_str()), 1) << n;
        EXPECT_EQ(user->getIntegerKeyInfo(userKeyFor("wingEvolvelvl_%d", n).c_str()), 1) << n;
    }
    // Plane 0 is owned from the first run, so the load leaves its stored stage at 0 instead of
    // raising it to 1.
    EXPECT_EQ(user->getIntegerKeyInfo("planeEvolvelvl_0"), 0);
    // Only pair 0 is owned, and it is not counted.
    EXPECT_EQ(user->getJizuNoBuyCount(), 3);

    // Both halves of pair 2 are set, so it counts as bought. Of pairs 1 to 3 that leaves 1 and 3,
    // hence the count of 2 below.
    user->setBoolUserInfo("planeState_2", true);
    user->setBoolUserInfo("wingState_2", true);
    user->setIntegerUserInfo("highestLevle", 3);
    // An absent version key loads as "1.0.0", while the stored empty string above stayed empty.
    // The load has to tell the two apart.
    settings()->deleteValueForKey("gameverson");
    user->readUserData();
    EXPECT_EQ(user->getJizuNoBuyCount(), 2);
    EXPECT_TRUE(user->getIsLevelAllow());
    EXPECT_EQ(user->curLevel, 3);
    EXPECT_EQ(user->gameVerson, "1.0.0");
}

// The bounds are read from the configuration instead of being written here, so the test keeps
// holding when the table changes.
TEST_F(UserInfoTest, ConsumerGroupFollowsThePushConfigurationBounds) {
    const _PushConfigInfo push = getPushConfigInfo();
    const int bound0 = push.values[0];
    const int bound1 = push.values[1];
    // The groups are only meaningful with the bounds in order; the expected values below rely on
    // it.
    ASSERT_LE(bound0, bound1);
    struct Case {
        int payTotal;
        int group;
    };
    // Both bounds are inclusive at the top. With bounds 10 and 50, a total of 10 gives group 0, 11
    // and 50 give group 1, and 51 gives group 2. If the bounds are equal, group 1 is empty, so one
    // above the first bound is already group 2.
    const Case cases[] = {{bound0, 0}, {bound0 + 1, bound1 > bound0 ? 1 : 2}, {bound1, bound1 > bound0 ? 1 : 0},
                          {bound1 + 1, 2}};
    UserInfo* user = UserInfo::getInstance();
    for (const Case& c : cases) {
        user->setFloatUserInfo("pay_total", static_cast<float>(c.payTotal));
        user->readUserData();
        EXPECT_EQ(user->getPayTotal(), c.payTotal);
        EXPECT_EQ(user->getGonsumerGroups(), c.group) << "pay total " << c.payTotal;
    }
}

// Converting a float outside the int range to int is undefined in C++, so the load must limit the
// total before the conversion. The limited total then still sorts into the highest group.
TEST_F(UserInfoTest, AStoredPayTotalPastTheIntRangeReadsAsItsEnd) {
    UserInfo* user = UserInfo::getInstance();
    user->setFloatUserInfo("pay_total", 1e30f);  // a damaged store
    user->readUserData();
    EXPECT_EQ(user->getPayTotal(), std::numeric_limits<int>::max());
    EXPECT_EQ(user->getGonsumerGroups(), 2);
}

// Selection copies level and evolution out of a row of the level-up table: the current row for an
// owned plane, the last row for one not owned.
TEST_F(UserInfoTest, SelectingAPlaneLoadsItsLevelRow) {
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    UserInfo* user = UserInfo::getInstance();
    user->readUserData();
    ASSERT_NE(levels->getCurPlaneObj(0), nullptr) << "the shipped level-up table has fighter rows";

    // An owned plane stands on its current row: the second one here.
    const int second = levels->getFirstKeyByPlaneType(0) + 1;
    // getDefineByTag returns the settings key under which the current row id of a plane is kept.
    // Storing the id there moves plane 0 to that row, as the id check below confirms.
    user->setIntegerUserInfo(levels->getDefineByTag(0), second);
    user->setCurPlaneInfo(0);
    const PlaneLevelUpLogicManager::Row* row = levels->getCurPlaneObj(0);
    EXPECT_EQ(row->id, second);
    EXPECT_EQ(user->curPlaneType, 0);
    EXPECT_TRUE(user->curPlaneOwned);
    EXPECT_EQ(user->curPlaneLevel, row->level);
    EXPECT_EQ(user->curPlaneEvolve, PlaneLevelUpLogicManager::evolutionStageOf(*row));

    // A wing plane not owned shows its last row, its full form.
    user->setCurWingInfo(2);
    // In the level-up table the wing planes follow the four fighters, so wing 2 is plane type 4 +
    // 2 = 6.
    const PlaneLevelUpLogicManager::Row* last = levels->getMaxObjByPlaneType(6);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(user->curWingType, 2);
    EXPECT_FALSE(user->curWingOwned);
    EXPECT_EQ(user->curWingLevel, last->level);
    EXPECT_EQ(user->curWingEvolve, last->evolutionStage);

    // A bad type is reported and changes nothing.
    engine::resetAssertFailureCount();
    // Types run from 0 to 3, so 4 is just past the end and -1 just before the start. Each call
    // reports once, and the earlier selections, plane 0 and wing 2, remain.
    user->setCurPlaneInfo(4);
    user->setCurWingInfo(-1);
    EXPECT_EQ(engine::assertFailureCount(), 2);
    EXPECT_EQ(user->curPlaneType, 0);
    EXPECT_EQ(user->curWingType, 2);
}

// The second argument is a comma-separated list of codes: 1000 allows the push and 1001 the
// purchase confirmation.
TEST_F(UserInfoTest, ServerSwitchCodes) {
    struct Case {
        const char* codes;
        bool push;
        bool confirmation;
    };
    // Each call sets both switches anew, so a code left out turns its switch off, and the order of
    // the cases does not matter. A leading space, an empty piece, a word or a number too large for
    // an int must not stop the codes around it: "99999999999999,1000" still allows the push.
    const Case cases[] = {
        {"x", false, false},           {"1001", false, true}, {"", false, false},
        {"1000,1001", true, true},     {"7,1000,", true, false}, {" 1001,abc", false, true},
        {"99999999999999,1000", true, false},
    };
    UserInfo* user = UserInfo::getInstance();
    user->readUserData();
    for (const Case& c : cases) {
        user->setGameSwitchFromServer("x", c.codes);
        EXPECT_EQ(user->getAllowShowPush(), c.push) << c.codes;
        EXPECT_EQ(user->getAllowShowBuyConfirmation(), c.confirmation) << c.codes;
    }
    // Null strings act like an empty list. The last case left the push allowed, so the false below
    // is the work of this call.
    user->setGameSwitchFromServer(nullptr, nullptr);
    EXPECT_FALSE(user->getAllowShowPush());
}

// The arguments are day, then month. Both are stored and compared at the next report to decide
// whether a new day has begun.
TEST_F(UserInfoTest, InvitationAllowanceResetsOncePerReportedDay) {
    UserInfo* user = UserInfo::getInstance();
    user->updateRuolianwang(3, 7);
    EXPECT_EQ(user->getIntegerKeyInfo("yaoqing_gold_able"), 1000);
    EXPECT_TRUE(user->getboolKeyInfo("isneedUpdate_ruolianwang"));
    EXPECT_EQ(user->getIntegerKeyInfo("ruolianwang_day"), 3);
    EXPECT_EQ(user->getIntegerKeyInfo("ruolianwang_month"), 7);

    // Values a reset would not leave behind: if the repeated report did reset, the allowance would
    // return to 1000 and the flag to true.
    user->setIntegerUserInfo("yaoqing_gold_able", 200);
    user->setBoolUserInfo("isneedUpdate_ruolianwang", false);
    user->updateRuolianwang(3, 7);  // the same day: nothing
    EXPECT_EQ(user->getIntegerKeyInfo("yaoqing_gold_able"), 200);
    EXPECT_FALSE(user->getboolKeyInfo("isneedUpdate_ruolianwang"));
    // The day number is unchanged and only the month differs, so comparing the day alone would
    // miss this reset.
    user->updateRuolianwang(3, 8);
    EXPECT_EQ(user->getIntegerKeyInfo("yaoqing_gold_able"), 1000);
}

// Requests keep their order of arrival and may repeat. Removing an id drops both of its entries,
// and removing an id that is not listed changes nothing.
TEST_F(UserInfoTest, FriendRequestsLiveInMemory) {
    UserInfo* user = UserInfo::getInstance();
    user->saveFriendRequest(5);
    user->saveFriendRequest(9);
    user->saveFriendRequest(5);
    EXPECT_EQ(user->getAllFriendRequest(), (std::list<int>{5, 9, 5}));
    user->removeUserFromFirendRequestVector(5);
    EXPECT_EQ(user->getAllFriendRequest(), (std::list<int>{9}));
    user->removeUserFromFirendRequestVector(42);
    EXPECT_EQ(user->getAllFriendRequest().size(), 1u);
}

// Noon of a local calendar day.
double localNoon(int year, int month, int day) {
    // std::tm counts years from 1900 and months from 0, so 19 June 2026 becomes year 126, month 5,
    // day 19.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // -1 lets mktime work out whether daylight saving applies. Noon is far enough from midnight
    // that an hour's shift cannot change the date.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

// The festival is open only when the server switch is on and the local date is in range. Payments
// and their multiple depend on the same condition.
TEST_F(UserInfoTest, FestivalRunsFrom19To25June) {
    UserInfo* user = UserInfo::getInstance();
    user->readUserData();
    struct Case {
        int month;
        int day;
        bool open;
    };
    // Both ends of the range are inside. 20 May and 22 July have day numbers between 19 and 25, so
    // they fail on the month alone.
    const Case cases[] = {{6, 19, true}, {6, 25, true}, {6, 26, false}, {6, 18, false}, {5, 20, false}, {7, 22, false}};
    user->set_activity_switch_duanwu(true);
    for (const Case& c : cases) {
        engine::Clock::getInstance().setFixed(localNoon(2026, c.month, c.day));
        EXPECT_EQ(user->isActivityDuanwuOpening(), c.open) << c.month << "/" << c.day;
    }
    // The last open day, so the switch is the only thing that closes the festival here.
    engine::Clock::getInstance().setFixed(localNoon(2026, 6, 25));
    user->set_activity_switch_duanwu(false);
    EXPECT_FALSE(user->isActivityDuanwuOpening());
    user->addDuanwuPay(100.f);  // closed: nothing
    EXPECT_FLOAT_EQ(user->getDuanwuPay(), 0.f);

    user->set_activity_switch_duanwu(true);
    // The multiple follows the sum, not the single payment: 30 gives 1, and a second 30 brings the
    // sum to 60 and the multiple to 3.
    user->addDuanwuPay(30.f);
    EXPECT_EQ(user->getDuanwuPayMultiple(), 1);
    user->addDuanwuPay(30.f);
    EXPECT_EQ(user->getDuanwuPayMultiple(), 3);
    EXPECT_FLOAT_EQ(user->getFloatKeyInfo("activity_duanwu_pay"), 60.f);
    // One day past the end the multiple is back to 1, in spite of the 60 already paid.
    engine::Clock::getInstance().setFixed(localNoon(2026, 6, 26));
    EXPECT_EQ(user->getDuanwuPayMultiple(), 1);
}

// A level-up table with fighter rows only, registered under the shipped name. The level-up
// manager is one per process, so this runs in a fresh child process of its own.
class UserInfoWithoutLevelRowsTest : public testkit::EngineTest {
protected:
    // The "threadsafe" style starts the test program again for the child instead of only forking,
    // so the child does not inherit singletons that earlier tests created. This fixture also
    // leaves out the shipped level-up table, which UserInfoTest would register.
    void SetUp() override {
        testkit::EngineTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// Checks in the child process; the first failed check ends it with a message and code 1.
#define CHILD_CHECK(cond)                                        \
    do {                                                         \
        if (!(cond)) {                                           \
            std::fprintf(stderr, "child check failed: %s\n", #cond); \
            std::exit(1);                                        \
        }                                                        \
    } while (0)

// The two rows are both fighter rows, so the load shows level 3 from row 1 while wing 0 stays at
// zero. Wing level 7 and evolution 2 are then set by hand. Selecting wing 1 reports the missing
// row and changes type and ownership, but keeps 7 and 2. getPlaneQuant gives zeros for type 4, the
// first wing, and attack 40 from row 1 for type 0.
TEST_F(UserInfoWithoutLevelRowsTest, AMissingLevelRowKeepsTheShownValues) {
    // The parent sees only the child's exit code and error output, so a failed EXPECT in the child
    // would go unnoticed. CHILD_CHECK exits with 1 instead, and code 0 is reached only after the
    // last check.
    EXPECT_EXIT(
        {
            engine::FileUtils::getInstance()->addSearchPath(writablePath(), true);
            tempDir().write(PlaneLevelUpLogicManager::kLevelUpTableFile,
                            R"([["id","level","cost","amount","power","evo","tag","c7","attack","c9","c10","star"],)"
                            R"([1,3,0,10,50,"",0,0,40,0.2,900,1],[2,4,0,10,60,"",0,0,44,0.2,900,""]])");
            JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile,
                                                     usertest::kLevelUpTableId);
            UserInfo* user = UserInfo::getInstance();
            user->readUserData();
            CHILD_CHECK(user->curPlaneLevel == 3);
            CHILD_CHECK(user->curWingType == 0 && user->curWingLevel == 0 && user->curWingEvolve == 0);

            user->curWingLevel = 7;
            user->curWingEvolve = 2;
            engine::resetAssertFailureCount();
            user->setCurWingInfo(1);
            CHILD_CHECK(engine::assertFailureCount() > 0);
            CHILD_CHECK(user->curWingType == 1 && !user->curWingOwned);
            CHILD_CHECK(user->curWingLevel == 7 && user->curWingEvolve == 2);

            _PlaneQuant wing = getPlaneQuant(4, 0, 0);
            CHILD_CHECK(wing.level == 0 && wing.attack == 0.f && wing.fireInterval == 0.f);
            CHILD_CHECK(getPlaneQuant(0, 0, 0).attack == 40.f);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

#undef CHILD_CHECK

}  // namespace
