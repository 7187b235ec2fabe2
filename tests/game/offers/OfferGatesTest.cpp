// Which offer a gate or chooser opens: push-config switches, consumer groups, the wingman sets
// still unbought; and the festival plane grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfferFixture.h"
#include <ctime>

#include "engine/base/Clock.h"

namespace {

using offertest::OfferTest;

// Sets switches, consumer group and owned pairs, calls a gate, and compares what opened as one
// pair of offer kind and record id. The choosers that take their random number or group as an
// argument are also called directly, so their bounds can be checked exactly. Pop-ups are closed
// between calls, because opened() would otherwise report the offer of an earlier call. The last
// two tests cover the inputs around the gates: the consumer group worked out from the pay total,
// and the festival grant.
class OfferGatesTest : public OfferTest {
protected:
    // The offer kind and record opened by the call; kind 0 when nothing opened.
    struct Opened {
        int kind;
        int record;
        // Lets EXPECT_EQ compare kind and record in one go.
        bool operator==(const Opened&) const = default;
    };
    Opened opened() const {
        // Kind and record are read only while a pop-up is open, since the manager can keep the
        // record of an earlier offer.
        if (!offers()->hasOpenPopup()) return {0, 0};
        return {offers()->getOfferKind(), offers()->getCurrentRecord() ? offers()->getCurrentRecord()->id : 0};
    }
    // Also called after cases where nothing opened.
    void closeAll() { offers()->pushCloseClickEvent(); }
};

TEST_F(OfferGatesTest, SpecialOfferAndPhoenixGatesFollowTheirSwitches) {
    struct Case {
        const char* name;
        int tehuiSwitch;
        int tuhaoSwitch;
        bool forced;
        int group;
        bool fighter3;
        bool wing3;
        Opened tehui;
        Opened tuhao;
    };
    // A switch counts as on only at exactly 1, and forcing overrides it. The special offer (2, 8)
    // needs a group from 0 to 2, while the other gate opens for group 3 too. That gate moves from
    // record 6 to record 7 only when both halves of pair 3 are owned.
    const std::vector<Case> cases = {
        {"both on", 1, 1, false, 0, false, false, {2, 8}, {3, 6}},
        {"value 2 is not on", 2, 2, false, 0, false, false, {0, 0}, {0, 0}},
        {"off but forced", 0, 0, true, 0, false, false, {2, 8}, {3, 6}},
        {"fighter 3 only", 1, 1, false, 1, true, false, {2, 8}, {3, 6}},
        {"pair 3 owned", 1, 1, false, 2, true, true, {2, 8}, {3, 7}},
        {"group outside 0 to 2", 1, 1, false, 3, false, false, {0, 0}, {3, 6}},
    };
    for (const Case& c : cases) {
        setPushConfig(9, c.tehuiSwitch);
        setPushConfig(8, c.tuhaoSwitch);
        user()->setGonsumerGroups(c.group);
        ownPair(3, c.fighter3, c.wing3);
        // Cleared first, so that finding it true below shows that this call set it.
        offers()->taskTip = false;
        offers()->pushFunc_tehui(runningScene(), 2, false, false, c.forced);
        EXPECT_EQ(opened(), c.tehui) << c.name;
        if (offers()->hasOpenPopup()) {
            EXPECT_TRUE(offers()->taskTip) << c.name;
        }
        closeAll();
        offers()->pushFunc_tuhao(runningScene(), 2, false, false, c.forced);
        EXPECT_EQ(opened(), c.tuhao) << c.name;
        closeAll();
    }
}

TEST_F(OfferGatesTest, TheWingmanSetDrawPrefersTheUnboughtSets) {
    struct Case {
        bool owned[3];
        float r;
        int set;
    };
    // One unbought set is drawn for any r, even 1.0. Two share the range in halves: with sets 0
    // and 2 unbought, 0.49 gives 0 and 0.5 gives 2. With all three bought the draw covers them all
    // again: 0.35 gives 0, 0.36 and 0.7 give 1, 0.71 gives 2.
    const std::vector<Case> cases = {
        {{true, false, true}, 0.0f, 1},   {{true, false, true}, 1.0f, 1},
        {{false, true, false}, 0.49f, 0}, {{false, true, false}, 0.5f, 2},
        {{true, true, true}, 0.35f, 0},   {{true, true, true}, 0.36f, 1},
        {{true, true, true}, 0.7f, 1},    {{true, true, true}, 0.71f, 2},
        {{false, false, false}, 0.2f, 0}, {{false, false, false}, 0.9f, 2},
    };
    for (const Case& c : cases) {
        // Set n belongs to pair n + 1. All three pairs are written each time, so no ownership is
        // left from the case before.
        for (int n = 0; n < 3; ++n) ownPair(n + 1, c.owned[n], c.owned[n]);
        EXPECT_EQ(PushManager::drawWingmanSet(c.r), c.set)
            << c.owned[0] << c.owned[1] << c.owned[2] << " r=" << c.r;
    }
    // A half-owned pair counts as unbought.
    ownPair(1, true, true);
    ownPair(2, true, false);
    ownPair(3, true, true);
    // If the half-owned pair 2 counted as bought, all three would be bought and 0.9 would draw set
    // 2.
    EXPECT_EQ(PushManager::drawWingmanSet(0.9f), 1);
}

TEST_F(OfferGatesTest, TheWingmanGateOpensASetOnlyWhenSwitchedOnOrForced) {
    ownPair(1, true, true);
    ownPair(2, true, true);
    ownPair(3, false, false);
    setPushConfig(10, 0);
    offers()->pushFunc_jizu(runningScene(), 2, false, false, false);
    EXPECT_EQ(opened(), (Opened{0, 0}));
    offers()->taskTip = false;
    offers()->pushFunc_jizu(runningScene(), 2, false, false, true);
    EXPECT_EQ(opened(), (Opened{8, 11})) << "the only unbought set";
    EXPECT_TRUE(offers()->taskTip);
    closeAll();
    setPushConfig(10, 1);
    // Group -1 blocks the gate even though the switch is on and the call is forced.
    user()->setGonsumerGroups(-1);
    offers()->pushFunc_jizu(runningScene(), 2, false, false, true);
    EXPECT_EQ(opened(), (Opened{0, 0}));
}

TEST_F(OfferGatesTest, TheDiamondTopUpChoosesByGroupNeedAndSwitches) {
    struct Case {
        int group;
        float need;
        int switches[4];  // values 3 to 6
        int pack;
    };
    // In group 0 a need of 60 takes pack 2 and 208 takes pack 3; in group 1 the step from pack 1
    // to pack 3 is at 88. A pack switched off gives way to a larger one: group 0 with need 59.5
    // and pack 0 off gets pack 2. Pack 1 is never used for group 0, so with only that one on the
    // result is -1.
    const std::vector<Case> cases = {
        {0, 10.f, {1, 1, 1, 1}, 0},    {0, 59.5f, {0, 1, 1, 1}, 2},  {0, 60.f, {1, 1, 1, 1}, 2},
        {0, 207.9f, {1, 1, 0, 1}, 3},  {0, 208.f, {1, 1, 1, 1}, 3},  {0, 208.f, {1, 1, 1, 0}, -1},
        {0, 10.f, {0, 1, 0, 0}, -1},   {1, 87.9f, {1, 1, 1, 1}, 1},  {1, 88.f, {1, 1, 1, 1}, 3},
        {2, 10.f, {1, 0, 1, 1}, 3},    {2, 10.f, {1, 0, 1, 0}, -1},  {3, 10.f, {1, 1, 1, 1}, -1},
    };
    for (const Case& c : cases) {
        // Pack p is switched by value 3 + p.
        for (int p = 0; p < 4; ++p) setPushConfig(3 + p, c.switches[p]);
        EXPECT_EQ(PushManager::chooseDiamondPack(c.need, c.group), c.pack)
            << "group " << c.group << " need " << c.need;
        // The chooser above was given the group as an argument; the real call takes it from the
        // player.
        user()->setGonsumerGroups(c.group);
        offers()->showPushZuanshi(c.need, runningScene(), 2, true, true);
        // Pack 3, for example, opens kind 7 with record 4.
        const Opened expected = c.pack < 0 ? Opened{0, 0} : Opened{4 + c.pack, 1 + c.pack};
        EXPECT_EQ(opened(), expected);
        closeAll();
    }
    user()->setIsLevelAllow(false);
    offers()->showPushZuanshi(10.f, runningScene(), 2, true, true);
    EXPECT_FALSE(offers()->hasOpenPopup());
}

TEST_F(OfferGatesTest, TheConsumerGroupFollowsThePayTotal) {
    struct Case {
        float payTotal;
        int bound0;
        int group;
    };
    // The total is compared as a whole number and a bound still belongs to the lower group: 0.9
    // counts as 0 and stays in group 0, 100.5 counts as 100 and stays in group 1, and 101 reaches
    // group 2.
    for (const Case& c : {Case{0.f, 0, 0}, Case{0.9f, 0, 0}, Case{30.f, 30, 0}, Case{31.f, 30, 1},
                          Case{100.5f, 30, 1}, Case{101.f, 30, 2}}) {
        // Only the first bound varies; the second stays at the fixture's 100.
        setPushConfig(0, c.bound0);
        user()->setFloatUserInfo(userkey::kPayTotal, c.payTotal);
        // The group is worked out while the player data is read, so the new total shows only after
        // this call.
        user()->readUserData();
        EXPECT_EQ(user()->getGonsumerGroups(), c.group) << c.payTotal;
    }
}

TEST_F(OfferGatesTest, TheFestivalGrantGivesTwoFightersThenOnlyCounts) {
    user()->set_activity_switch_duanwu(false);
    offers()->duanwuBuyTuhao();
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kDuanwuBuyTuhao), 0) << "festival not running";

    std::tm june20{};
    // tm_year counts from 1900 and tm_mon from 0, so month 5 is June.
    june20.tm_year = 126;
    june20.tm_mon = 5;
    june20.tm_mday = 20;
    june20.tm_hour = 12;
    // Leaves it to mktime to decide whether daylight saving time applies.
    june20.tm_isdst = -1;
    engine::Clock::getInstance().setFixed(static_cast<double>(std::mktime(&june20)));
    user()->set_activity_switch_duanwu(true);
    ASSERT_TRUE(user()->isActivityDuanwuOpening());
    ownPair(1, false, false);
    ownPair(2, true, false);
    // Levels other than 0 show which call resets them: the grant of fighter 1 does, the refund for
    // fighter 2 does not.
    user()->setIntegerUserInfo(userKeyFor(userkey::kPlaneEvolveLevel, 1).c_str(), 3);
    user()->setIntegerUserInfo(userKeyFor(userkey::kPlaneEvolveLevel, 2).c_str(), 2);
    const int start = diamonds();

    offers()->duanwuBuyTuhao();
    EXPECT_TRUE(user()->getboolKeyInfo("planeState_1"));
    EXPECT_EQ(user()->getIntegerKeyInfo("planeEvolvelvl_1"), 0);
    EXPECT_EQ(diamonds(), start);
    EXPECT_TRUE(JavaRequestLog::toasts().empty());

    offers()->duanwuBuyTuhao();  // fighter 2 is owned: its price back
    EXPECT_EQ(diamonds(), start + 168);
    EXPECT_EQ(storedDiamonds(), start + 168);
    EXPECT_EQ(user()->getIntegerKeyInfo("planeEvolvelvl_2"), 2);
    EXPECT_EQ(JavaRequestLog::toasts(),
              std::vector<std::string>{"Nether Soul Unlocked，return 168 Diamond！"});

    offers()->duanwuBuyTuhao();
    // The count is 3 and not 4, as the call made before the festival was not counted.
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kDuanwuBuyTuhao), 3);
    EXPECT_EQ(diamonds(), start + 168);
    // Keeps the festival day from carrying over into later tests.
    engine::Clock::getInstance().setFixed(kFixedEpoch);
}

}  // namespace
