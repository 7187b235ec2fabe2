// The challenge lobby's run set-up, the assist picker, the result screen's settlement and the
// ranking's own entry.
#include <gtest/gtest.h>

#include "BagFixture.h"
#include "common/quantitative/LevelData.h"
#include "scene/ChallengeLayer.h"
#include "scene/ChallengeWinLayer.h"
#include "scene/PaiHang.h"
#include "scene/ZhuZhanFriendInfo.h"
#include "scene/ZhuZhanLayer.h"

namespace {

class ChallengeTest : public bagtest::BagTest {
protected:
    ChallengeLayer* openLobby() {
        auto* lobby = ChallengeLayer::create();
        screen()->addChild(lobby);
        return lobby;
    }
};

TEST_F(ChallengeTest, SortieChargesTenStaminaOnceAndNeedsTen) {
    struct Case { int stamina; int left; bool started; };
    // The started run leaves the test's scene: it comes last.
    for (const Case c : {Case{9, 9, false}, Case{10, 0, true}}) {
        UserInfo::getInstance()->setGameMode(0);
        ChallengeLayer* lobby = openLobby();
        // After the bar's stamina catch-up.
        setIntKey(userkey::kStaminaNum, c.stamina);
        lobby->startGame();
        lobby->startGame();
        EXPECT_EQ(intKey(userkey::kStaminaNum), c.left) << c.stamina;
        EXPECT_EQ(lobby->isBusy(), c.started);
        EXPECT_EQ(UserInfo::getInstance()->getGameMode(), c.started ? 1 : 0);
        if (c.started) {
            EXPECT_EQ(LevelData::getInstance()->currencyOutputs.size(), 2u);
        }
        if (!c.started) lobby->removeFromParent();
    }
}

TEST_F(ChallengeTest, PickerListsLargestIdFirstWithCappedAssistValues) {
    setIntKey(userKeyFor(userkey::kZhuzhanCount, ZhuZhanLayer::kSampleFirstId), 5);
    setIntKey(userKeyFor(userkey::kZhuzhanCount, ZhuZhanLayer::kSampleFirstId + 1), 1);
    ChallengeLayer* lobby = openLobby();
    lobby->sortieTouchEvent(nullptr);
    ZhuZhanLayer* picker = ZhuZhanLayer::getOpen();
    ASSERT_NE(picker, nullptr);
    const auto& rows = picker->getShownRows();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.front()->getTag(), ZhuZhanLayer::kSampleFirstId + 14);
    EXPECT_EQ(rows.back()->getTag(), ZhuZhanLayer::kSampleFirstId);
    EXPECT_EQ(ZhuZhanFriendInfo::assistValue(rows.back()->getInfo()), 700) << "capped at two assists";
    EXPECT_EQ(ZhuZhanFriendInfo::assistValue(rows[13]->getInfo()), 605);
    EXPECT_EQ(ZhuZhanFriendInfo::assistValue(rows[0]->getInfo()), 570);

    picker->selectRow(rows[2]);
    picker->selectRow(rows[2]);
    EXPECT_EQ(picker->getSelectedRow(), nullptr) << "a second tap deselects";
    picker->selectRow(rows[3]);
    const int chosen = rows[3]->getTag();
    setIntKey(userkey::kStaminaNum, 50);
    picker->okBtnCallBack(nullptr);  // the run starts: the lobby's scene goes
    EXPECT_EQ(intKey(userKeyFor(userkey::kZhuzhanCount, chosen)), 1);
    EXPECT_TRUE(UserInfo::getInstance()->zhuzhanSelected);
    EXPECT_EQ(ZhuZhanLayer::getOpen(), nullptr);
    EXPECT_EQ(intKey(userkey::kStaminaNum), 40);
}

TEST_F(ChallengeTest, ResultRewardsAndClock) {
    EXPECT_EQ(ChallengeWinLayer::goldForScore(0), 200);
    EXPECT_EQ(ChallengeWinLayer::energyForScore(0), 100);
    EXPECT_EQ(ChallengeWinLayer::goldForScore(1000), 207);
    EXPECT_EQ(ChallengeWinLayer::energyForScore(1000), 103);
    EXPECT_EQ(ChallengeWinLayer::goldForScore(10000), 275);
    EXPECT_EQ(ChallengeWinLayer::energyForScore(10000), 137);
    EXPECT_EQ(ChallengeWinLayer::clockText(59), "00:59");
    EXPECT_EQ(ChallengeWinLayer::clockText(60), "01:00");
    EXPECT_EQ(ChallengeWinLayer::clockText(6000), "100:00");
}

TEST_F(ChallengeTest, FirstTouchSettlesOnceAndEqualRecordsStay) {
    UserInfo* user = UserInfo::getInstance();
    user->setStringUserInfo(userkey::kUserName, "Ace");
    user->challengeTier = 0;
    LevelData* run = LevelData::getInstance();
    run->resetData();
    run->currencyOutputs = {{0, 100}, {1, 100}};
    run->setScoreEnemy(1000);
    run->setComboHighest(30);
    run->setEnemyKillCount(12);
    user->battleSeconds = 90;
    setIntKey(userKeyFor(userkey::kChallengeCombo, 0), 30);
    setIntKey(userKeyFor(userkey::kChallengeKillEnemy, 0), 11);
    const int gold = user->getUserGold();
    auto* result = ChallengeWinLayer::create();
    screen()->addChild(result);
    result->onTouchBegan(nullptr, nullptr);
    result->onTouchBegan(nullptr, nullptr);
    EXPECT_EQ(user->getUserGold(), gold + 207) << "paid once";
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeCombo, 0)), 30);
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeKillEnemy, 0)), 12);
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeGameTime, 0)), 90);
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeHighest, 0)), 1000);
    EXPECT_EQ(result->getStage(), ChallengeWinLayer::kSettled);
}

TEST_F(ChallengeTest, WorldRankingPutsThePlayerIn) {
    UserInfo* user = UserInfo::getInstance();
    user->challengeTier = 0;
    setIntKey(userkey::kUserId, 77);
    user->setStringUserInfo(userkey::kUserName, "Me");
    setIntKey(userKeyFor(userkey::kChallengeHighest, 0), 500);
    auto* ranking = PaiHang::create();
    screen()->addChild(ranking);
    ranking->nativeRankInfo({{0, 1, 0, "A", 900, 0}, {0, 2, 1, "B", 400, 0}, {0, 3, 2, "C", 300, 0}});
    ASSERT_EQ(ranking->getWorldList().size(), 3u);
    EXPECT_EQ(ranking->getWorldList()[1], (_PlayerInfo{0, 77, 1, "Me", 500, 0}));
    ranking->nativeRankInfo({{0, 77, 4, "Other", 900, 0}});
    ASSERT_EQ(ranking->getWorldList().size(), 1u) << "the only row, under another name";
    EXPECT_EQ(ranking->getWorldList()[0].userId, 77);
    EXPECT_EQ(ranking->getWorldList()[0].nick_name, "Me");

    ranking->askProfile(ranking->getWorldList()[0]);
    EXPECT_FALSE(ranking->getBtnEnable());
    stepSeconds(PaiHang::kTimeOutSeconds + 0.5f);
    EXPECT_TRUE(ranking->getBtnEnable()) << "no answer keeps close off only for a while";
}

}  // namespace
