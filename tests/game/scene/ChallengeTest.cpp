// The challenge lobby's run set-up, the assist picker, the result screen's settlement and the
// ranking's own entry.
#include <gtest/gtest.h>

#include <climits>

#include "BagFixture.h"
#include "Braid/LogicManager.h"
#include "common/File/JsonReader.h"
#include "common/LayoutLookup.h"
#include "common/quantitative/LevelData.h"
#include "scene/ChallengeLayer.h"
#include "scene/ChallengeWinLayer.h"
#include "scene/LayerNickNameEdit.h"
#include "scene/LayerReward.h"
#include "scene/PaiHang.h"
#include "scene/PaihangJangliBoxLayer.h"
#include "scene/SceneManager.h"
#include "scene/SingleRankInfo.h"
#include "scene/ZhuZhanFriendInfo.h"
#include "scene/ZhuZhanLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

// Adds one for each matching call, counted since the log was last cleared, so a test that wants a
// count for one step clears the log just before it.
size_t requestsOf(const std::string& method) {
    size_t n = 0;
    for (const KitCall& call : JavaRequestLog::calls()) n += call.method == method;
    return n;
}

// A missing label gives "?" and not an empty string, because some tests expect a label that exists
// and is empty; the two cases must not look alike.
std::string textOf(engine::Node* root, const char* name) {
    auto* text = layout::find<engine::ui::Text>(root, name);
    return text ? text->getString() : "?";
}

// The same lookup for digit labels, which are a different widget class and would not be found by
// textOf.
std::string atlasOf(engine::Node* root, const char* name) {
    auto* label = layout::find<engine::ui::TextAtlas>(root, name);
    return label ? label->getString() : "?";
}

// The ranking's rows on show, top first.
std::vector<SingleRankInfo*> shownRankRows(PaiHang* ranking) {
    std::vector<SingleRankInfo*> rows;
    // Child order is taken as the order on show, and children of other classes are skipped, so an
    // index into the result is the row's position from the top.
    for (engine::Node* child : ranking->getScrollView()->getChildren())
        if (auto* row = dynamic_cast<SingleRankInfo*>(child)) rows.push_back(row);
    return rows;
}

// Adds openers for the result screen, the ranking and the lobby to the bag fixture. The first two
// write the singletons their screen reads before they create it, and all three hang the layer on
// screen(), so one test can open several screens in turn.
class ChallengeTest : public bagtest::BagTest {
protected:
    // A settled-ready result screen of a run of this score on tier 0, nickname set.
    ChallengeWinLayer* openResult(int score, int tier = 0) {
        UserInfo* user = UserInfo::getInstance();
        // Tier and run data have to be in place before create(), because the screen fills its
        // labels on arrival, and for a player without a name it also settles the run there.
        user->challengeTier = tier;
        LevelData* run = LevelData::getInstance();
        run->resetData();
        // Both amounts are the figures that the gold and energy labels show on arrival. Settling
        // writes the computed reward into the run data afterwards, for example 215 into entry 0
        // for a score of 2000.
        run->currencyOutputs = {{0, 100}, {1, 100}};
        run->setScoreEnemy(score);
        auto* result = ChallengeWinLayer::create();
        screen()->addChild(result);
        return result;
    }
    PaiHang* openRanking() {
        // The ranking tests build on this player: id 77, name "Me" and a best score of 500 on tier
        // 0. The position expected in a list follows from comparing its scores with 500.
        UserInfo* user = UserInfo::getInstance();
        user->challengeTier = 0;
        setIntKey(userkey::kUserId, 77);
        user->setStringUserInfo(userkey::kUserName, "Me");
        setIntKey(userKeyFor(userkey::kChallengeHighest, 0), 500);
        auto* ranking = PaiHang::create();
        screen()->addChild(ranking);
        return ranking;
    }
    ChallengeLayer* openLobby() {
        auto* lobby = ChallengeLayer::create();
        screen()->addChild(lobby);
        return lobby;
    }
};

TEST_F(ChallengeTest, SortieChargesTenStaminaOnceAndNeedsTen) {
    // 9 is one short of the price and 10 is exactly enough, so the pair pins the limit from both
    // sides.
    struct Case { int stamina; int left; bool started; };
    // The started run leaves the test's scene: it comes last.
    for (const Case c : {Case{9, 9, false}, Case{10, 0, true}}) {
        UserInfo::getInstance()->setGameMode(0);
        ChallengeLayer* lobby = openLobby();
        // After the bar's stamina catch-up.
        setIntKey(userkey::kStaminaNum, c.stamina);
        // With 10 stamina the first call takes it to 0 and makes the lobby busy, and the second
        // must change nothing. With 9 both calls are refused, and neither the busy flag nor the
        // game mode moves.
        lobby->startGame();
        lobby->startGame();
        EXPECT_EQ(intKey(userkey::kStaminaNum), c.left) << c.stamina;
        EXPECT_EQ(lobby->isBusy(), c.started);
        EXPECT_EQ(UserInfo::getInstance()->getGameMode(), c.started ? 1 : 0);
        if (c.started) {
            EXPECT_EQ(LevelData::getInstance()->currencyOutputs.size(), 2u);
        }
        // A refused start leaves the lobby in place, so it is taken away by hand before the next
        // case opens its own.
        if (!c.started) lobby->removeFromParent();
    }
}

TEST_F(ChallengeTest, PickerListsLargestIdFirstWithCappedAssistValues) {
    // Rows run from the largest id down, so these two friends are the last rows: index 14 with
    // five earlier assists and index 13 with one. Together with row 0, which has no count set,
    // they cover a capped, a counted and a plain value.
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

    // Row 2 is chosen and dropped again before row 3 is chosen, so the assist count checked after
    // OK must come from the selection that was standing at that moment.
    picker->selectRow(rows[2]);
    picker->selectRow(rows[2]);
    EXPECT_EQ(picker->getSelectedRow(), nullptr) << "a second tap deselects";
    picker->selectRow(rows[3]);
    // Read now, because OK closes the picker and its rows can no longer be relied on afterwards.
    const int chosen = rows[3]->getTag();
    // Written after the lobby has opened, as in the sortie test. The 40 left at the end shows that
    // OK starts the run at the same price of 10.
    setIntKey(userkey::kStaminaNum, 50);
    picker->okBtnCallBack(nullptr);  // the run starts: the lobby's scene goes
    EXPECT_EQ(intKey(userKeyFor(userkey::kZhuzhanCount, chosen)), 1);
    EXPECT_TRUE(UserInfo::getInstance()->zhuzhanSelected);
    EXPECT_EQ(ZhuZhanLayer::getOpen(), nullptr);
    EXPECT_EQ(intKey(userkey::kStaminaNum), 40);
}

TEST_F(ChallengeTest, ResultRewardsAndClock) {
    // The expected figures fit a base of 200 gold plus 7.5 per 1000 points and a base of 100
    // energy plus 3.75 per 1000, with the fraction dropped. For 1000 points that is 207.5 and
    // 103.75, giving 207 and 103; for 10000 it is 275 and 137.5, giving 275 and 137.
    EXPECT_EQ(ChallengeWinLayer::goldForScore(0), 200);
    EXPECT_EQ(ChallengeWinLayer::energyForScore(0), 100);
    EXPECT_EQ(ChallengeWinLayer::goldForScore(1000), 207);
    EXPECT_EQ(ChallengeWinLayer::energyForScore(1000), 103);
    EXPECT_EQ(ChallengeWinLayer::goldForScore(10000), 275);
    EXPECT_EQ(ChallengeWinLayer::energyForScore(10000), 137);
    EXPECT_EQ(ChallengeWinLayer::clockText(59), "00:59");
    EXPECT_EQ(ChallengeWinLayer::clockText(60), "01:00");
    // Minutes are not carried over into hours: 6000 seconds are 100 minutes, and the first field
    // simply grows to three digits.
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
    // The stored combo equals the run's 30 and has to stay, while the stored kill count of 11 is
    // beaten by 12. Time and highest score have no value written here and take the run's 90 and
    // 1000.
    setIntKey(userKeyFor(userkey::kChallengeCombo, 0), 30);
    setIntKey(userKeyFor(userkey::kChallengeKillEnemy, 0), 11);
    const int gold = user->getUserGold();
    int counted = 0;
    JsonReader::GetInstance()->regisiterFile(LogicManager::kSceneObjTable, 7);
    LogicManager::getInstance()->addLogic(4, [&counted](logicParam*) { ++counted; });
    // Stops the test if the logic was not registered, since the check below that it has been
    // erased would then pass without showing anything.
    ASSERT_TRUE(LogicManager::getInstance()->hasLogic(4));
    auto* result = ChallengeWinLayer::create();
    screen()->addChild(result);
    result->onTouchBegan(nullptr, nullptr);
    // The second touch finds the run settled. A second settlement would show as 414 gold instead
    // of 207, or as a second run of the counting logic.
    result->onTouchBegan(nullptr, nullptr);
    EXPECT_EQ(user->getUserGold(), gold + 207) << "paid once";
    EXPECT_EQ(counted, 1);
    EXPECT_FALSE(LogicManager::getInstance()->hasLogic(4)) << "erased after the settlement";
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeCombo, 0)), 30);
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeKillEnemy, 0)), 12);
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeGameTime, 0)), 90);
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeHighest, 0)), 1000);
    EXPECT_EQ(result->getStage(), ChallengeWinLayer::kSettled);
}

TEST_F(ChallengeTest, AnUnlistedPlayerAfterTheLastPlaceTheServerSendsStopsAtTheEndOfTheIntRange) {
    PaiHang* ranking = openRanking();
    // The only place sent is already the largest int. The player's 500 ranks after the 900, so the
    // next place would overflow; it stays at INT_MAX instead. The list keeps the length the server
    // sent, which is why "Me" ends up as its single row.
    ranking->nativeRankInfo({{0, 1, INT_MAX, "A", 900, 0}});
    ASSERT_EQ(ranking->getWorldList().size(), 1u);
    EXPECT_EQ(ranking->getWorldList()[0].nick_name, "Me");
    EXPECT_EQ(ranking->getWorldList()[0].rankIndex, INT_MAX);
    const std::vector<SingleRankInfo*> rows = shownRankRows(ranking);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_NE(rows[0]->getPlaceText(), nullptr);
    // The text is normally one more than the index, as index 13 shows "14" in the striped-rows
    // test, so this addition has to stop at the limit as well.
    EXPECT_EQ(rows[0]->getPlaceText()->getString(), "2147483647") << "the shown place stops there too";
}

TEST_F(ChallengeTest, WorldRankingPutsThePlayerIn) {
    PaiHang* ranking = openRanking();
    // 500 falls between 900 and 400, so the player takes index 1, and the list still has three
    // rows.
    ranking->nativeRankInfo({{0, 1, 0, "A", 900, 0}, {0, 2, 1, "B", 400, 0}, {0, 3, 2, "C", 300, 0}});
    ASSERT_EQ(ranking->getWorldList().size(), 3u);
    EXPECT_EQ(ranking->getWorldList()[1], (_PlayerInfo{0, 77, 1, "Me", 500, 0}));
    // This row already carries the player's id 77 under a different name. The list must end up
    // with one entry for that id, shown under the locally stored name.
    ranking->nativeRankInfo({{0, 77, 4, "Other", 900, 0}});
    ASSERT_EQ(ranking->getWorldList().size(), 1u) << "the only row, under another name";
    EXPECT_EQ(ranking->getWorldList()[0].userId, 77);
    EXPECT_EQ(ranking->getWorldList()[0].nick_name, "Me");

    // Asking for a profile switches the buttons off until an answer comes. None is sent here, so
    // the step past the time-out is what switches them on again.
    ranking->askProfile(ranking->getWorldList()[0]);
    EXPECT_FALSE(ranking->getBtnEnable());
    stepSeconds(PaiHang::kTimeOutSeconds + 0.5f);
    EXPECT_TRUE(ranking->getBtnEnable()) << "no answer keeps close off only for a while";
}

}  // namespace

namespace {

TEST_F(ChallengeTest, InviteButtonsFollowTheDayAndTheConfirmation) {
    UserInfo* user = UserInfo::getInstance();
    // Invited yesterday; a new server day clears it before the online checks.
    user->setBoolUserInfo(userKeyFor(userkey::kYaoqingFriend, ZhuZhanLayer::kSampleFirstId).c_str(), true);
    user->setBoolUserInfo(userkey::kRuolianwangNeedUpdate, true);
    openLobby()->sortieTouchEvent(nullptr);
    ZhuZhanLayer* picker = ZhuZhanLayer::getOpen();
    ASSERT_NE(picker, nullptr);
    int shown = 0;
    for (ZhuZhanFriendInfo* row : picker->getShownRows()) {
        // The ten lowest ids go through the online check: they show the invite button and cannot
        // be picked yet. The rows above them can be picked at once and offer no invitation.
        const bool lowTen = row->getTag() < ZhuZhanLayer::kSampleFirstId + ZhuZhanLayer::kOnlineChecks;
        EXPECT_EQ(row->getInviteButton()->isVisible(), lowTen) << row->getTag();
        EXPECT_EQ(row->getTouchButton()->isEnabled(), !lowTen) << row->getTag();
        shown += row->getInviteButton()->isVisible();
    }
    EXPECT_EQ(shown, 10);

    // The last row has the lowest id, so it is one of those still waiting for an invitation, and
    // the same friend whose invitation from yesterday was cleared above.
    ZhuZhanFriendInfo* row = picker->getShownRows().back();
    row->yaoqingTouchCallBack(nullptr);
    EXPECT_EQ(picker->getInvitingRow(), row);
    EXPECT_TRUE(user->getboolKeyInfo(userKeyFor(userkey::kYaoqingFriend, row->getTag()).c_str()));
    // Inviting runs in two steps. The touch stores the invitation and makes this the picker's
    // inviting row; the confirmation then enables the row and takes its invite button away, so
    // getInviteButton() returns null from here on.
    row->yaoqingOkCallBack();
    EXPECT_TRUE(row->getTouchButton()->isEnabled());
    EXPECT_EQ(row->getInviteButton(), nullptr);

    picker->cancleBtnCallBack(nullptr);
    EXPECT_EQ(ZhuZhanLayer::getOpen(), nullptr);
    EXPECT_FALSE(user->zhuzhanSelected) << "cancel leaves the flag clear";
    EXPECT_EQ(SceneManager::shareSceneManager()->getUserInfoShowLayer(), USER_INFO_LAYER_NONE);
}

TEST_F(ChallengeTest, LobbyShowsTierAndTopPlayers) {
    UserInfo::getInstance()->challengeTier = 1;
    ChallengeLayer* lobby = openLobby();
    EXPECT_EQ(lobby->getTierText()->getString(), "Elementary");
    engine::Node* titles = layout::find<engine::Node>(lobby->getRoot(), ChallengeLayer::kTitleGroup);
    // Checks each title and not just the expected one, so a second title left visible would fail
    // as well.
    for (const char* title : ChallengeLayer::kTierTitles)
        EXPECT_EQ(layout::find<engine::Node>(titles, title)->isVisible(), std::string(title) == "tiaozhan_0000_3");

    engine::Node* first = layout::find<engine::Node>(lobby->getRoot(), "tiaozhanpaihangjiemian_29");
    engine::Node* second = layout::find<engine::Node>(lobby->getRoot(), "tiaozhanpaihangjiemian_27");
    engine::Node* third = layout::find<engine::Node>(lobby->getRoot(), "tiaozhanpaihangjiemian_28");
    // Read before the names are filled in, so the comparison does not depend on what text the
    // layout happens to hold.
    const std::string laidOut = textOf(first, "Text_22");
    // Four players for the three rows checked here. The first has no name, and the others must
    // still land in their own rows instead of moving up by one.
    lobby->setTopUserShow({{0, 1, 0, "", 900, 0}, {0, 2, 1, "Bo", 800, 0}, {0, 3, 2, "Cy", 700, 0},
                           {0, 4, 3, "Di", 600, 0}});
    EXPECT_EQ(textOf(first, "Text_22"), laidOut) << "an empty name leaves the row as laid out";
    EXPECT_EQ(textOf(second, "Text_22_Copy"), "Bo");
    EXPECT_EQ(atlasOf(second, "AtlasLabel_19_Copy_Copy"), "800");
    EXPECT_EQ(textOf(third, "Text_22_Copy_Copy"), "Cy");

    // A tier number outside the known ones must still open the lobby, with an empty tier text.
    UserInfo::getInstance()->challengeTier = 7;
    ChallengeLayer* odd = openLobby();
    EXPECT_EQ(odd->getTierText()->getString(), "") << "a tier without a text row";
}

TEST_F(ChallengeTest, ResultAsksForANameSubmitsANewBestAndDropsGoodsIntoAFullBag) {
    UserInfo* user = UserInfo::getInstance();
    // Without a name the result screen takes its other path: on arrival it opens the name pop-up
    // and settles at once, without waiting for a touch.
    user->setStringUserInfo(userkey::kUserName, "");
    setSlots({{bagtest::kChip, 1}});
    // One occupied slot in a bag of size one makes the bag full, so the count must still be 1
    // after the settlement.
    setIntKey(userkey::kBagSize, 1);
    LevelData::getInstance()->propOutputs = {{bagtest::kCrystal, 2}};
    const int gold = user->getUserGold();
    ChallengeWinLayer* result = openResult(2000, 1);
    LayerNickNameEdit* edit = LayerNickNameEdit::getCurInstance();
    ASSERT_NE(edit, nullptr) << "no name on arrival";
    // Compares the most recent request, so the submission must also be the last thing sent to the
    // Java side on arrival.
    EXPECT_EQ(JavaRequestLog::calls().back(), (KitCall{"submitScore", {"3", "2000", "0"}}));
    EXPECT_EQ(textOf(result->getRoot(), ChallengeWinLayer::kBestText), "");
    // The pop-up holds every touch until the Java side answers, if it ever does: the run is
    // settled on arrival, and no second pop-up covers the first.
    EXPECT_EQ(result->getStage(), ChallengeWinLayer::kSettled);
    EXPECT_EQ(user->getUserGold(), gold + 215);
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeHighest, 1)), 2000);
    EXPECT_EQ(bag::count(), 1) << "a full bag takes nothing";
    EXPECT_TRUE(result->getReturnButton()->isVisible());
    // The label was filled before the settlement and keeps its 100, while the run data now holds
    // the paid amount: 200 plus 15 for 2000 points.
    EXPECT_EQ(atlasOf(result->getRoot(), ChallengeWinLayer::kGoldLabel), "100") << "arrival amounts stay";
    EXPECT_EQ(LevelData::getInstance()->currencyOutputs[0].amount, 215);
    int popups = 0;
    for (engine::Node* child : result->getChildren()) popups += dynamic_cast<LayerNickNameEdit*>(child) != nullptr;
    EXPECT_EQ(popups, 1);
    // The run was settled on arrival, so a touch that would otherwise settle it must not pay a
    // second time.
    result->onTouchBegan(nullptr, nullptr);
    EXPECT_EQ(user->getUserGold(), gold + 215) << "paid once";

    // The player closes the pop-up without a name; the way out is open.
    EXPECT_TRUE(clickWidget(LayerNickNameEdit::kCloseButton, edit));
    EXPECT_EQ(LayerNickNameEdit::getCurInstance(), nullptr);
    EXPECT_EQ(user->getStringKeyInfo(userkey::kUserName), "");
    EXPECT_TRUE(clickWidget(ChallengeWinLayer::kReturnButton, result->getRoot()));
}

TEST_F(ChallengeTest, TheReturnButtonStaysHiddenUntilTheRunIsSettledAndLeavingPays) {
    UserInfo* user = UserInfo::getInstance();
    user->setStringUserInfo(userkey::kUserName, "Ace");
    const int gold = user->getUserGold();
    ChallengeWinLayer* result = openResult(1000);
    EXPECT_FALSE(result->getReturnButton()->isVisible());
    // The press must be refused and must also have no effect, so the stage and the gold are
    // checked right after it.
    EXPECT_FALSE(clickWidget(ChallengeWinLayer::kReturnButton, result->getRoot())) << "a hidden button takes no press";
    EXPECT_EQ(result->getStage(), ChallengeWinLayer::kBuilt);
    EXPECT_EQ(user->getUserGold(), gold);
    result->onTouchBegan(nullptr, nullptr);
    EXPECT_TRUE(result->getReturnButton()->isVisible());
    EXPECT_EQ(user->getUserGold(), gold + 207);

    // Leaving by the handler before any touch still settles first.
    ChallengeWinLayer* unsettled = openResult(1000, 2);
    unsettled->fanhuiTouchEvent(nullptr);
    EXPECT_EQ(user->getUserGold(), gold + 207 + 207);
    EXPECT_EQ(intKey(userKeyFor(userkey::kChallengeHighest, 2)), 1000);
    EXPECT_EQ(unsettled->getStage(), ChallengeWinLayer::kSettled);
}

TEST_F(ChallengeTest, TheResultFillsEveryFigureFromTheRunOverTheLayoutsDigits) {
    UserInfo* user = UserInfo::getInstance();
    user->setStringUserInfo(userkey::kUserName, "Me");
    // The duration is read from the user info and not from the run data, so the reset inside
    // openResult() leaves it alone. 75 seconds show as 01:15.
    user->battleSeconds = 75;
    ChallengeWinLayer* result = openResult(1234);
    struct Figure {
        const char* label;
        const char* shown;
    };
    // The player has a name and no touch is sent, so the run is still unsettled. That is why gold
    // and energy show the run's 100 and the records are still 0 despite a score of 1234.
    const Figure figures[] = {
        {ChallengeWinLayer::kScoreLabel, "1234"},
        {ChallengeWinLayer::kDurationLabel, "01:15"},
        {ChallengeWinLayer::kGoldLabel, "100"},
        {ChallengeWinLayer::kEnergyLabel, "100"},
        {"AtlasLabel_2", "0"},  // the records as the run arrived
        {"AtlasLabel_2_Copy_Copy", "0"},
        {"AtlasLabel_2_Copy_Copy_Copy", "0"},
    };
    for (const Figure& f : figures) EXPECT_EQ(atlasOf(result->getRoot(), f.label), f.shown) << f.label;
}

TEST_F(ChallengeTest, FriendRankingAloneAndRowTapsWaitForTheProfile) {
    PaiHang* ranking = openRanking();
    ranking->setTypeOfList(PaiHang::kFriend);
    // An empty friend list still yields one row, the player's own, so the ranking is not blank for
    // someone without friends.
    ranking->nativeFriendListInfo({});
    std::vector<SingleRankInfo*> rows = shownRankRows(ranking);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->getRow().nick_name, "Me");
    // First place is shown by its medal, and the number is hidden in exchange.
    EXPECT_FALSE(rows[0]->getPlaceText()->isVisible());
    EXPECT_TRUE(layout::find<engine::Node>(rows[0]->getRoot(), SingleRankInfo::kMedals[0])->isVisible());
    EXPECT_NE(rows[0]->getSelfBar(), nullptr);

    // Opening the ranking may have sent requests of its own; clearing the log leaves only those of
    // the two taps.
    JavaRequestLog::clear();
    rows[0]->listElementTouchEvent(nullptr);
    // The first tap's profile is still on its way, so this one must not send another request.
    rows[0]->listElementTouchEvent(nullptr);
    EXPECT_EQ(requestsOf("getUserInfo"), 1u);
    ranking->cancleTouchEvent(nullptr);
    EXPECT_EQ(PaiHang::getInstance(), ranking) << "close waits for the profile";
    _UserShowInfo profile;
    profile.userId = 77;
    // The answer is what ends the wait: the buttons come back on without the time-out having to
    // run.
    ranking->addSingleUserInfoShow(profile);
    EXPECT_TRUE(ranking->getBtnEnable());
}

TEST_F(ChallengeTest, WorldRankingShowsFifteenStripedRowsAndTimesOutWithoutAList) {
    PaiHang* ranking = openRanking();
    std::vector<_PlayerInfo> rows;
    // Scores fall by 40 from 1000 to 240, and the ids run from 100 to 119, so none of the rows is
    // the player's 77 and the place has to be found by score.
    for (int i = 0; i < 20; ++i) rows.push_back({0, 100 + i, i, "P" + std::to_string(i), 1000 - 40 * i, 0});
    ranking->nativeRankInfo(rows);
    const std::vector<SingleRankInfo*> shown = shownRankRows(ranking);
    ASSERT_EQ(shown.size(), 15u);
    // 1000 - 40 * 13 = 480 is the first score not above the best of 500.
    EXPECT_EQ(shown[13]->getRow(), (_PlayerInfo{0, 77, 13, "Me", 500, 0}));
    EXPECT_EQ(textOf(shown[13]->getRoot(), "Text_4"), "14");
    EXPECT_TRUE(layout::find<engine::Node>(shown[2]->getRoot(), SingleRankInfo::kMedals[2])->isVisible());
    // The stripe lies on rows 0, 2, 4 and so on, and the inserted player's row at index 13 follows
    // the same pattern as the rest.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(layout::find<engine::Node>(shown[i]->getRoot(), SingleRankInfo::kStripe)->isVisible(), i % 2 == 0);

    // The friend tab has no list: the time-out closes the pop-up.
    PaiHang* waiting = openRanking();
    waiting->setTypeOfList(PaiHang::kFriend);
    // Waiting for a list ends differently from waiting for a profile: with nothing to show, the
    // whole pop-up goes and a toast is left, whereas a missing profile just switches the buttons
    // back on.
    stepSeconds(PaiHang::kTimeOutSeconds + 0.5f);
    EXPECT_EQ(PaiHang::getInstance(), nullptr);
    EXPECT_FALSE(JavaRequestLog::toasts().empty());
}

TEST_F(ChallengeTest, RewardNoticeListsTheTableAndBoxesThePaidReward) {
    UserInfo::getInstance()->challengeTier = 0;
    auto* notice = LayerReward::create();
    screen()->addChild(notice);
    EXPECT_TRUE(notice->getLoadingLabel()->isVisible());
    // Taken before the callbacks, so the payment is checked as a difference and the starting
    // balance does not matter.
    const int diamonds = UserInfo::getInstance()->getUserDiamond();
    // The second argument is the player's own reward: 1000 and 50 appear in the box later, and 20
    // is paid out as diamonds. The third is the table, with places separated by # and each written
    // as the place, a colon and three amounts.
    notice->paihangRewardCallback(0, "1000;50;20", "1:5000;200;100#2:4000;150;80#3:1;2;3#4:1;2;3");
    EXPECT_FALSE(notice->getLoadingLabel()->isVisible());
    engine::Node* first = notice->getListView()->getChildByTag(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first, "Text_37"), "第1名");
    EXPECT_EQ(textOf(first, "Text_38"), "5000");
    EXPECT_EQ(textOf(first, "Text_38_Copy_Copy"), "100");
    // Tags count from 0, so tag 4 is the fifth row. The table sent has four places, which leaves
    // this row laid out with empty texts.
    engine::Node* fifth = notice->getListView()->getChildByTag(4);
    ASSERT_NE(fifth, nullptr) << "a short table still lays out five rows";
    EXPECT_EQ(textOf(fifth, "Text_38"), "");

    // Reported twice on purpose: the diamonds must rise by 20 and not by 40, and the second report
    // must not put another box over the first.
    notice->paihangRewardSubmitCallback(true);
    notice->paihangRewardSubmitCallback(true);
    EXPECT_EQ(UserInfo::getInstance()->getUserDiamond(), diamonds + 20);
    int boxes = 0;
    PaihangJangliBoxLayer* box = nullptr;
    for (engine::Node* child : notice->getChildren())
        if (auto* b = dynamic_cast<PaihangJangliBoxLayer*>(child)) {
            box = b;
            ++boxes;
        }
    EXPECT_EQ(boxes, 1) << "one box for the one payment";
    ASSERT_NE(box, nullptr);
    engine::Node* amounts = layout::find<engine::Node>(box->getRoot(), "Node_2");
    // The place handed in above was 0 and shows here as 1, so places are counted from zero in the
    // callback and from one on screen.
    EXPECT_EQ(atlasOf(amounts, "AtlasLabel_2"), "1");
    EXPECT_EQ(textOf(amounts, "Text_1"), "X1000");
    EXPECT_EQ(textOf(amounts, "Text_1_Copy"), "X50");
}

}  // namespace
