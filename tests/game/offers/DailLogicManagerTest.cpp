// The dial's draws in numbers (group and prize weights, the forced prize, substitutes of owned
// planes), its data faults, and what each prize type credits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialFixture.h"
#include "scene/BagStorage.h"

namespace {

using dialtest::DialTest;
using dialtest::Group;
using dialtest::Prize;

class DailLogicManagerTest : public DialTest {
protected:
    // Makes the prize of this id the drawn one.
    void drawOnly(int id) {
        setAllGroups(std::to_string(id));
        ASSERT_NE(logic()->getRankGroupData(0.f), nullptr);
        ASSERT_NE(logic()->getRankIdData(0.f), nullptr);
    }
};

TEST_F(DailLogicManagerTest, GroupsAreDrawnByRunningWeightsStrictlyBelow) {
    struct Case {
        double w0, w1, w2;
        float r;
        int group;  // position drawn
    };
    const Case cases[] = {
        {30, 30, 40, 0.f, 0},   {30, 30, 40, 0.2999f, 0}, {30, 30, 40, 0.3f, 1},
        {30, 30, 40, 0.6f, 2},  {30, 30, 40, 1.f, 2},     // 100 is not below 100: the last group
        {30, 30, 30, 0.95f, 2}, {30, 30, 30, 0.9f, 2},    // weights adding up to 90
        {60, 30, 10, 0.59f, 0}, {60, 30, 10, 0.89f, 1},
    };
    for (const Case& c : cases) {
        group(0)->weight = c.w0;
        group(1)->weight = c.w1;
        group(2)->weight = c.w2;
        EXPECT_EQ(logic()->getRankGroupData(c.r), group(static_cast<size_t>(c.group))) << c.r;
        EXPECT_EQ(logic()->getCurGroup(), group(static_cast<size_t>(c.group)));
    }
}

TEST_F(DailLogicManagerTest, AnEmptyGroupTableDrawsNothingAndKeepsTheLastGroup) {
    const Group* last = logic()->getRankGroupData(0.f);
    ASSERT_NE(last, nullptr);
    const JsonReader::RowList rows = *groupList;
    groupList->clear();
    EXPECT_EQ(logic()->getRankGroupData(0.5f), nullptr);
    EXPECT_EQ(logic()->getCurGroup(), last);
    *groupList = rows;
}

TEST_F(DailLogicManagerTest, PrizesAreDrawnAmongTheFirstTenWithTheFirstTakingTheRest) {
    own(userkey::kWingState, 1);  // no forced prize
    // Group 2 lists 4|1|7|5|2|6|9|10|8|15|16|3: the weights of candidates 1 to 9 are
    // 20, 8, 8, 10, 8, 5, 4, 8, 1 (72 together), so prize 4 wins from 72 on.
    logic()->getRankGroupData(0.7f);
    ASSERT_EQ(logic()->getCurGroup(), group(1));
    struct Case {
        float r;
        int id;
    };
    const Case cases[] = {{0.f, 1}, {0.1999f, 1}, {0.2f, 7}, {0.279f, 7}, {0.28f, 5},
                          {0.7f, 8}, {0.715f, 15}, {0.72f, 4}, {0.99f, 4}, {1.f, 4}};
    for (const Case& c : cases) {
        const Prize* drawn = logic()->getRankIdData(c.r);
        ASSERT_NE(drawn, nullptr) << c.r;
        EXPECT_EQ(drawn->id, c.id) << c.r;
        EXPECT_EQ(logic()->getCurData(), drawn);
    }
    // Candidate 0's own weight is never read.
    prize(3)->weight = 99.0;
    EXPECT_EQ(logic()->getRankIdData(0.75f)->id, 4);
}

TEST_F(DailLogicManagerTest, PrizeFourteenIsForcedOnlyAmongTheFirstTenWhileWingOneIsMissing) {
    logic()->getRankGroupData(0.f);  // group 1 lists 14 as its tenth id
    for (float r : {0.f, 0.5f, 1.f}) EXPECT_EQ(logic()->getRankIdData(r)->id, 14) << r;
    logic()->getRankGroupData(0.95f);  // group 3 lists 14 as its eleventh id
    ASSERT_EQ(logic()->getCurGroup(), group(2));
    for (float r : {0.f, 0.5f, 1.f}) EXPECT_NE(logic()->getRankIdData(r)->id, 14) << r;
}

TEST_F(DailLogicManagerTest, OwnedPlanesAreLookedUpAsTheirSubstitutes) {
    struct Case {
        int id;
        const char* key;
        int number;
        int substituteId;  // the row at the substitute position
    };
    const Case cases[] = {{16, userkey::kWingState, 2, 11},
                          {15, userkey::kPlaneState, 2, 12},
                          {17, userkey::kPlaneState, 3, 13},
                          {14, userkey::kWingState, 1, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(logic()->getDataById(c.id)->id, c.id);
        own(c.key, c.number);
        EXPECT_EQ(logic()->getDataById(c.id)->id, c.substituteId);
        own(c.key, c.number, false);
    }
    EXPECT_EQ(logic()->getDataById(99), nullptr);
}

TEST_F(DailLogicManagerTest, DataFaultsAreSkippedOrDrawNothing) {
    // A substitute position past the end of the table keeps the row found.
    prize(3)->kind = DailLogicManager::PRIZE_PLANE_3;
    prizeList->resize(6);
    own(userkey::kPlaneState, 3);
    EXPECT_EQ(logic()->getDataById(4), prize(3));

    // Unknown ids take no part; the first known one is candidate 0.
    setAllGroups("99|1|98|4");
    logic()->getRankGroupData(0.f);
    EXPECT_EQ(logic()->getRankIdData(0.f)->id, 4);
    EXPECT_EQ(logic()->getRankIdData(0.99f)->id, 1);
    // A group without any known prize draws none, and nothing is credited.
    setAllGroups("99|98");
    logic()->getRankGroupData(0.f);
    EXPECT_EQ(logic()->getRankIdData(0.f), nullptr);
    EXPECT_EQ(logic()->getCurData(), nullptr);
    const int before = diamonds();
    logic()->getGift();
    EXPECT_EQ(diamonds(), before);
}

TEST_F(DailLogicManagerTest, APrizeBeforeAnyGroupIsNone) {
    EXPECT_EQ(logic()->getRankIdData(0.f), nullptr);
    EXPECT_EQ(logic()->getCurData(), nullptr);
}

TEST_F(DailLogicManagerTest, EachPrizeTypeIsCredited) {
    UserInfo* user = UserInfo::getInstance();
    own(userkey::kWingState, 1);
    struct Case {
        int id;
        int gold, energy, diamonds, bisha, cibao;
    };
    const Case cases[] = {{1, 500, 0, 0, 0, 0}, {4, 0, 500, 0, 0, 0}, {3, 0, 0, 20, 0, 0},
                          {6, 0, 0, 0, 1, 0},   {7, 0, 0, 0, 0, 1}};
    for (const Case& c : cases) {
        const int gold = user->getUserGold(), energy = user->getUserEnergy(), gems = diamonds();
        const int bisha = intKey(userkey::kBishaNum), cibao = intKey(userkey::kCibaoNum);
        drawOnly(c.id);
        logic()->getGift();
        EXPECT_EQ(user->getUserGold() - gold, c.gold) << c.id;
        EXPECT_EQ(user->getUserEnergy() - energy, c.energy) << c.id;
        EXPECT_EQ(diamonds() - gems, c.diamonds) << c.id;
        EXPECT_EQ(intKey(userkey::kBishaNum) - bisha, c.bisha) << c.id;
        EXPECT_EQ(intKey(userkey::kCibaoNum) - cibao, c.cibao) << c.id;
    }
}

TEST_F(DailLogicManagerTest, APlaneIsGrantedOnceAndPaidOutWhenOwnedByTheCredit) {
    UserInfo* user = UserInfo::getInstance();
    setIntKey(userKeyFor(userkey::kWingEvolveLevel, 2), 3);
    drawOnly(16);
    logic()->getGift();
    EXPECT_TRUE(user->getboolKeyInfo(userKeyFor(userkey::kWingState, 2).c_str()));
    EXPECT_EQ(intKey(userKeyFor(userkey::kWingEvolveLevel, 2)), 0);
    // Drawn while missing, owned by the time it is credited: 888 diamonds instead.
    own(userkey::kWingState, 2, false);
    drawOnly(16);
    own(userkey::kWingState, 2);
    const int gems = diamonds();
    logic()->getGift();
    EXPECT_EQ(diamonds() - gems, 888);

    drawOnly(15);
    own(userkey::kPlaneState, 2);
    const int gold = user->getUserGold();
    logic()->getGift();
    EXPECT_EQ(user->getUserGold() - gold, 50000);
}

TEST_F(DailLogicManagerTest, BagGoodsAreAppendedEvenToAFullBag) {
    setSlots(std::vector<bag::Slot>(45, bag::Slot{bagtest::kMedal, 1}));
    setIntKey(userkey::kBagSize, 45);
    prize(7)->goodsId = bagtest::kPlate;  // prize 8: 5 plates
    drawOnly(8);
    logic()->getGift();
    EXPECT_EQ(bag::count(), 46);
    EXPECT_EQ(bag::readSlot(45), (bag::Slot{bagtest::kPlate, 5}));
}

}  // namespace
