// The Java side's replies: each reaches its screen only while that screen is shown, reads its
// records field by field and treats null arguments as empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "bridge/JavaBridge.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "scene/ChallengeLayer.h"
#include "scene/FriendList.h"
#include "scene/FriendInfo.h"
#include "scene/FriendSearchAndAdd.h"
#include "scene/GIvedTiliLayer.h"
#include "scene/LayerNickNameEdit.h"
#include "scene/LayerReward.h"
#include "scene/LogoLayer.h"
#include "scene/PaiHang.h"
#include "scene/SceneManager.h"
#include "scene/SingleUserInfo.h"

namespace {

using bridgetest::BridgeTest;

// Calls the exported Java_com_qorvane_RQManager functions directly, with strings, arrays and
// records built in a fake JNI, and reads the outcome back from the open screens, the stored user
// data and the log of requests sent to Java. Which screens a test opens first decides what a reply
// can reach, so the order of open and reply is part of each case. The user info layer held by
// SceneManager is a second switch, used for single profiles. Several tests push a limit from both
// sides or send a good value after a bad one, to show that the bad one left nothing behind.
constexpr const char* kStringSig = "Ljava/lang/String;";

// The profile cards the search pop-up shows.
long cardCount(engine::Node* search) {
    const auto& children = search->getChildren();
    // Counts by dynamic type because the pop-up has other kinds of children too, and a cast that
    // fails gives null.
    return std::count_if(children.begin(), children.end(), [](engine::Node* child) {
        return dynamic_cast<SingleUserInfo*>(child) != nullptr;
    });
}

// Defines the three Java record classes that the replies read and offers builders for them. Field
// names and signatures here have to agree with what the bridge looks up, since a mismatch would
// show as a wrong value or a JNI misuse.
class BridgeCallbacksTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The address of the returned reference is kept, so a class must stay in place while the
        // next ones are defined.
        rankClass = &jni.defineClass("com/qorvane/UserRankInfo", {{"matchId", "I"},
                                                                  {"userId", "I"},
                                                                  {"rankIndex", "I"},
                                                                  {"nick_name", kStringSig},
                                                                  {"score", "I"},
                                                                  {"userType", "I"}});
        friendClass = &jni.defineClass("com/qorvane/FriendShowInfo", {{"userId", "I"},
                                                                      {"nick_name", kStringSig},
                                                                      {"planeId", "I"},
                                                                      {"planeLvl", "I"},
                                                                      {"wingid", "I"},
                                                                      {"wingLvl", "I"},
                                                                      {"zhanli", "I"}});
        randomClass =
            &jni.defineClass("com/qorvane/RandomFriendsInfo",
                             {{"userId", "I"}, {"nick_name", kStringSig}, {"zhanli", "I"}});
        // The layer sits in a shared object that outlives a test, so it is reset on both sides: a
        // value left behind would route the next test's profiles to a screen.
        SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
    }
    void TearDown() override {
        SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
        BridgeTest::TearDown();
        // Runs for each test of this fixture and after the base teardown, so a wrong JNI call
        // fails a test even where the test body has no expectation for it.
        EXPECT_EQ(jni.misuses(), 0);
    }

    // Sets three of the six fields; matchId, rankIndex and userType keep the fake's defaults.
    jobject rankRow(int userId, const std::u16string& name, int score) {
        jobject row = jni.newObject(*rankClass);
        jni.setInt(row, "userId", userId);
        jni.setInt(row, "score", score);
        jni.setRef(row, "nick_name", jni.newString(name));
        return row;
    }
    // Leaves planeId, wingid and wingLvl unset. The fixed 12 and 3400 differ from each other and
    // from zero, so a field read into the wrong place shows up when whole records are compared.
    jobject profile(int userId, const std::u16string& name) {
        jobject row = jni.newObject(*friendClass);
        jni.setInt(row, "userId", userId);
        jni.setInt(row, "planeLvl", 12);
        jni.setInt(row, "zhanli", 3400);
        jni.setRef(row, "nick_name", jni.newString(name));
        return row;
    }
    jobjectArray rankRows() {
        return jni.newArray(*rankClass, {rankRow(5, u"Ann", 900), rankRow(6, u"Bo", 800)});
    }
    jstring str(const std::u16string& text) { return jni.newString(text); }

    // Set in SetUp and not owned here; the builders dereference them, so they can't be used before
    // it.
    const fakejni::Class* rankClass = nullptr;
    const fakejni::Class* friendClass = nullptr;
    const fakejni::Class* randomClass = nullptr;
};

TEST_F(BridgeCallbacksTest, RepliesForScreensThatAreNotShownChangeNothing) {
    // Every screen-bound reply, once with no screen shown and once with the screen open.
    JNIEnv* env = jni.env();
    Java_com_qorvane_RQManager_rankListShow(env, nullptr, rankRows());
    Java_com_qorvane_RQManager_friendRankListShow(env, nullptr, rankRows());
    Java_com_qorvane_RQManager_topRankUserShow(env, nullptr, rankRows());
    Java_com_qorvane_RQManager_allFriendInfoShow(env, nullptr,
                                                 jni.newArray(*friendClass, {profile(1, u"F")}));
    Java_com_qorvane_RQManager_checkSendedPowerCount(env, nullptr);
    Java_com_qorvane_RQManager_showGivedPower(env, nullptr, 3, str(u"a"), str(u"b"));
    Java_com_qorvane_RQManager_rankNickNameCallBack(env, nullptr, str(u"Suggested"));
    // Code 0 is the accepting answer, so the empty user name checked below shows that even an
    // accepted name is not stored without its screen.
    Java_com_qorvane_RQManager_nickNameUpdateCallBack(env, nullptr, str(u"Taken"), 0);
    Java_com_qorvane_RQManager_addExchangeRewardCallback(env, nullptr, str(u"1:500"));
    Java_com_qorvane_RQManager_rankPriceCallback(env, nullptr, 0, str(u"1;2;3"), str(u""));
    Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(env, nullptr, JNI_TRUE);
    Java_com_qorvane_RQManager_the360LoginCallback(env, nullptr);
    EXPECT_EQ(PaiHang::getInstance(), nullptr);
    EXPECT_EQ(FriendList::getCurInstance(), nullptr) << "no friend list is created";
    EXPECT_EQ(user()->getStringKeyInfo(userkey::kUserName), "");

    // The same replies now have somewhere to go, which proves that the first round was ignored for
    // lack of a screen and not because the data was unreadable.
    PaiHang* ranking = open<PaiHang>();
    ChallengeLayer* lobby = open<ChallengeLayer>();
    FriendList* friends = open<FriendList>();
    GIvedTiliLayer* inbox = open<GIvedTiliLayer>();
    Java_com_qorvane_RQManager_rankListShow(env, nullptr, rankRows());
    Java_com_qorvane_RQManager_topRankUserShow(env, nullptr, rankRows());
    Java_com_qorvane_RQManager_allFriendInfoShow(env, nullptr,
                                                 jni.newArray(*friendClass, {profile(1, u"F")}));
    Java_com_qorvane_RQManager_checkSendedPowerCount(env, nullptr);
    Java_com_qorvane_RQManager_showGivedPower(env, nullptr, 3, str(u"a"), str(u"b"));
    // Two rows go in and two are kept, but the second is no longer Bo: its name is empty because
    // the player's entry took that place.
    ASSERT_EQ(ranking->getWorldList().size(), 2u);
    EXPECT_EQ(ranking->getWorldList()[1].nick_name, "") << "the player's own entry on the last row";
    EXPECT_EQ(lobby->getTopUsers().size(), 2u);
    ASSERT_EQ(friends->getFriends().size(), 1u);
    EXPECT_EQ(friends->getFriends()[0].zhanli, 3400);
    EXPECT_EQ(friends->getInboxButton()->getChildrenCount(), 1u) << "the gifts badge";
    // Id 1 is the friend listed just above, and status 0 gives that row its invite node.
    Java_com_qorvane_RQManager_checkUserOnLine(env, nullptr, 1, 0);
    ASSERT_EQ(friends->getShownFriendRows().size(), 1u);
    EXPECT_NE(friends->getShownFriendRows()[0]->getInviteNode(), nullptr);
    Java_com_qorvane_RQManager_deleteXiaoxiTanhao(env, nullptr);
    EXPECT_EQ(friends->getInboxButton()->getChildrenCount(), 0u);
    // A single 3 also shows that the gift sent before the inbox was open was not held back and
    // delivered later.
    ASSERT_EQ(inbox->getSenderIds(), std::vector<int>{3});

    // Closing has to clear the instance pointers, because the last reply looks the ranking up
    // again and would otherwise reach a destroyed screen.
    closeScreens();
    EXPECT_EQ(PaiHang::getInstance(), nullptr);
    EXPECT_EQ(FriendList::getCurInstance(), nullptr);
    Java_com_qorvane_RQManager_rankListShow(env, nullptr, rankRows());  // finds nothing
}

TEST_F(BridgeCallbacksTest, NullArgumentsReadAsEmpty) {
    JNIEnv* env = jni.env();
    PaiHang* ranking = open<PaiHang>();
    FriendSearchAndAdd* search = open<FriendSearchAndAdd>();
    GIvedTiliLayer* inbox = open<GIvedTiliLayer>();
    LogoLayer* title = open<LogoLayer>();
    const int gold = user()->getUserGold();

    // Fills the list first, so that finding it empty after the null shows it was replaced and not
    // merely never filled.
    Java_com_qorvane_RQManager_rankListShow(env, nullptr, rankRows());
    Java_com_qorvane_RQManager_rankListShow(env, nullptr, nullptr);
    EXPECT_TRUE(ranking->getWorldList().empty()) << "a null list is an empty list";
    // One null element and one object of the wrong class: neither becomes a recommendation, and
    // reading fields from the wrong class would count as a misuse in TearDown.
    Java_com_qorvane_RQManager_theFriendsOfRandom(
        env, nullptr, jni.newArray(*randomClass, {nullptr, jni.newObject(*rankClass)}));
    EXPECT_TRUE(search->getRecommended().empty());
    Java_com_qorvane_RQManager_showGivedPower(env, nullptr, 3, nullptr, str(u"b"));
    Java_com_qorvane_RQManager_showGivedPower(env, nullptr, 3, str(u"a"), nullptr);
    EXPECT_TRUE(inbox->getRows().empty()) << "both texts must be present";
    // The title screen is open, so the null text is what keeps the gold unchanged here, not an
    // absent screen.
    Java_com_qorvane_RQManager_addExchangeRewardCallback(env, nullptr, nullptr);
    EXPECT_EQ(user()->getUserGold(), gold);
    Java_com_qorvane_RQManager_theServerDateCallback(env, nullptr, nullptr);
    EXPECT_EQ(user()->getServerDate(), "");
    // Nothing is expected afterwards; the call has to return with both texts null and without a
    // JNI misuse.
    Java_com_qorvane_RQManager_theSwitchStatusCallback2(env, nullptr, nullptr, nullptr);
    // Routes the profile to the open ranking. With the layer left at none the reply would be
    // ignored anyway and the null would not be tested.
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_RANKING);
    Java_com_qorvane_RQManager_doUserInfoCallBack(env, nullptr, nullptr);
    EXPECT_FALSE(ranking->getShownProfile().has_value());
    (void)title;
}

TEST_F(BridgeCallbacksTest, ProfileAnswersGoWhereTheUserInfoLayerSays) {
    PaiHang* ranking = open<PaiHang>();
    FriendSearchAndAdd* search = open<FriendSearchAndAdd>();
    FriendList* friends = open<FriendList>();
    // One layer value and the screens that should take the profile; at most one flag is set in
    // each case.
    struct Case {
        UserInfoLayer layer;
        bool ranking, search, friends;
    };
    // The assist picker and a value outside the named layers both reach none of the three screens,
    // the same as no layer at all.
    const Case cases[] = {
        {USER_INFO_LAYER_NONE, false, false, false},
        {USER_INFO_LAYER_RANKING, true, false, false},
        {USER_INFO_LAYER_FRIEND_SEARCH, false, true, false},
        {USER_INFO_LAYER_FRIEND_LIST, false, false, true},
        {USER_INFO_LAYER_ASSIST_PICKER, false, false, false},
        {static_cast<UserInfoLayer>(9), false, false, false},
    };
    int userId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layer));
        SceneManager::shareSceneManager()->setUserInfoShowLayer(c.layer);
        // Each case gets its own id, 101 to 106, because the screens stay open and keep what
        // earlier cases gave them.
        ++userId;
        // Cards are told apart by number, not by id, so the count is taken just before the reply
        // and compared with one more.
        const long cards = cardCount(search);
        Java_com_qorvane_RQManager_doUserInfoCallBack(jni.env(), nullptr, profile(userId, u"P"));
        // Has to compare the id as well: the ranking still holds profile 102 while the later cases
        // run, so a mere presence check would pass wrongly.
        EXPECT_EQ(
            ranking->getShownProfile().has_value() && ranking->getShownProfile()->userId == userId,
            c.ranking);
        EXPECT_EQ(cardCount(search) == cards + 1, c.search);
        EXPECT_EQ(!friends->getFriends().empty() && friends->getFriends().back().userId == userId,
                  c.friends);
    }
    // 104 comes from the fourth case, the friend list. That it is still last shows 105 and 106
    // were not appended. The zeros are the fields that profile() leaves unset.
    const _UserShowInfo expected{104, "P", 0, 12, 0, 0, 3400, ""};
    EXPECT_EQ(friends->getFriends().back(), expected);
}

TEST_F(BridgeCallbacksTest, PlayerDataReplies) {
    JNIEnv* env = jni.env();
    Java_com_qorvane_RQManager_setNativeUserId(env, nullptr, 42);
    Java_com_qorvane_RQManager_setNativeUserId(env, nullptr, 7);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kUserId), 42) << "an id once set stays";

    Java_com_qorvane_RQManager_friendAddNotice(env, nullptr, 9);
    Java_com_qorvane_RQManager_friendAddNotice(env, nullptr, 9);
    // The same id twice gives two entries, so requests are kept in order of arrival without
    // removing duplicates.
    EXPECT_EQ(user()->getAllFriendRequest(), (std::list<int>{9, 9}));

    Java_com_qorvane_RQManager_theServerDayCallback(env, nullptr, str(u"17"));
    EXPECT_EQ(user()->getServerDay(), "17");
    Java_com_qorvane_RQManager_theSwitchStatusCallback2(env, nullptr, str(u"x"), str(u"1000,1001"));
    EXPECT_TRUE(user()->getAllowShowPush());
    EXPECT_TRUE(user()->getAllowShowBuyConfirmation());

    const int gold = user()->getUserGold();
    Java_com_qorvane_RQManager_taskCheckCallBack(env, nullptr, 1, 2, 3, 4);
    EXPECT_EQ(user()->getUserGold(), gold);
    // The log covers the whole test, so none of the replies above may send a request back to Java
    // either.
    EXPECT_TRUE(JavaRequestLog::calls().empty());
}

TEST_F(BridgeCallbacksTest, WhatTheJavaSideSendsIsBounded) {
    JNIEnv* env = jni.env();
    // No player id below 1 is stored; a real one still is.
    Java_com_qorvane_RQManager_setNativeUserId(env, nullptr, -5);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kUserId), 0);
    // The refused -5 must not count as the id that is already set, or the first-id-stays rule
    // would lock the real player out.
    Java_com_qorvane_RQManager_setNativeUserId(env, nullptr, 42);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kUserId), 42);

    // Friend notices past 200 are dropped.
    for (int i = 0; i < 250; ++i) Java_com_qorvane_RQManager_friendAddNotice(env, nullptr, 1000 + i);
    // Ids 1000 to 1249 are sent and the first 200 stay, so the last one kept is 1000 + 199 = 1199.
    // Dropping the oldest instead would end in 1249.
    const std::list<int> requests = user()->getAllFriendRequest();
    ASSERT_EQ(requests.size(), 200u);
    EXPECT_EQ(requests.back(), 1199);

    // A friend list answer is read up to 1000 friends; single profiles stop there too.
    FriendList* friends = open<FriendList>();
    std::vector<jobject> many;
    // One more than the limit, with ids 0 to 1000.
    for (int i = 0; i < 1001; ++i) many.push_back(profile(i, u"F"));
    Java_com_qorvane_RQManager_allFriendInfoShow(env, nullptr, jni.newArray(*friendClass, many));
    EXPECT_EQ(friends->getFriends().size(), 1000u);
    // Needed for the next profile to be routed to the friend list at all; only then does the
    // unchanged size show that the limit held.
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_FRIEND_LIST);
    Java_com_qorvane_RQManager_doUserInfoCallBack(env, nullptr, profile(5000, u"G"));
    EXPECT_EQ(friends->getFriends().size(), 1000u);

    // Stamina gifts past 50 in one opening are dropped, so claim all adds at most 100.
    GIvedTiliLayer* inbox = open<GIvedTiliLayer>();
    for (int i = 0; i < 60; ++i) Java_com_qorvane_RQManager_showGivedPower(env, nullptr, i, str(u"a"), str(u"b"));
    EXPECT_EQ(inbox->getRows().size(), 50u);
    // Starts at 99 so the sum shows the whole gain: 50 kept gifts at 2 stamina each give 99 + 100
    // = 199. All 60 gifts would have given 219.
    user()->setIntegerUserInfo(userkey::kStaminaNum, 99);
    inbox->okBtnCallBack(nullptr);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kStaminaNum), 199);

    // A text longer than any the Java side means reads as none.
    Java_com_qorvane_RQManager_theServerDateCallback(env, nullptr, str(std::u16string(65537, u'7')));
    // Ends like the null date in NullArgumentsReadAsEmpty: an overlong text is dropped whole, not
    // cut to a shorter one.
    EXPECT_EQ(user()->getServerDate(), "");
}

TEST_F(BridgeCallbacksTest, ANicknameLongerThan64UnitsIsNeitherSuggestedNorStored) {
    JNIEnv* env = jni.env();
    LayerNickNameEdit* box = open<LayerNickNameEdit>();  // on the scene, which cleans it up
    // The two lengths sit on either side of the limit: 64 units pass and 65 don't.
    const std::u16string longest(64, u'N');
    const std::u16string tooLong(65, u'N');
    Java_com_qorvane_RQManager_rankNickNameCallBack(env, nullptr, str(u"Falcon"));
    // Sent after a good suggestion, so the field shows that the long one neither replaces nor
    // clears what is there.
    Java_com_qorvane_RQManager_rankNickNameCallBack(env, nullptr, str(tooLong));
    EXPECT_EQ(box->getTextField()->getString(), "Falcon") << "the long suggestion is dropped";
    // Code 0 would accept the name, but the overlong text reads as none, so the field is emptied
    // as for a refusal.
    Java_com_qorvane_RQManager_nickNameUpdateCallBack(env, nullptr, str(tooLong), 0);
    EXPECT_EQ(user()->getStringKeyInfo(userkey::kUserName), "") << "counts as refused";
    EXPECT_EQ(box->getTextField()->getString(), "");
    Java_com_qorvane_RQManager_nickNameUpdateCallBack(env, nullptr, str(longest), 0);
    // Each N is one UTF-16 unit and one byte in the stored string, so both lengths are 64.
    EXPECT_EQ(user()->getStringKeyInfo(userkey::kUserName), std::string(64, 'N'));
}

TEST_F(BridgeCallbacksTest, ExchangeRewardIsCreditedOnTheTitleScreen) {
    open<LogoLayer>();
    const int gold = user()->getUserGold();
    const int diamonds = user()->getUserDiamond();
    // Entries are separated by semicolons and read as kind and amount. 4:10 changes neither
    // balance checked here, abc has no amount and is skipped without stopping the rest, 1:+50 adds
    // 50 gold with its sign accepted, and 3:7:9 adds 7 diamonds and ignores the 9.
    Java_com_qorvane_RQManager_addExchangeRewardCallback(jni.env(), nullptr,
                                                         str(u"4:10;abc;1:+50;3:7:9"));
    EXPECT_EQ(user()->getUserGold(), gold + 50);
    EXPECT_EQ(user()->getUserDiamond(), diamonds + 7);
}

TEST_F(BridgeCallbacksTest, NicknameAnswers) {
    JNIEnv* env = jni.env();
    // On the scene, which cleans it up: its layout's timeline holds it until then.
    LayerNickNameEdit* box = open<LayerNickNameEdit>();
    Java_com_qorvane_RQManager_rankNickNameCallBack(env, nullptr, str(u"Falcon"));
    EXPECT_EQ(box->getTextField()->getString(), "Falcon");
    // Any stored name would have to come from this reply, so the two checks separate its effects:
    // code 3 clears the box and leaves the user data alone.
    Java_com_qorvane_RQManager_nickNameUpdateCallBack(env, nullptr, str(u"Falcon"), 3);
    EXPECT_EQ(box->getTextField()->getString(), "") << "a refused name empties the field";
    EXPECT_EQ(user()->getStringKeyInfo(userkey::kUserName), "");
    Java_com_qorvane_RQManager_nickNameUpdateCallBack(env, nullptr, nullptr, 0);
    EXPECT_EQ(user()->getStringKeyInfo(userkey::kUserName), "") << "no name to store";

    Java_com_qorvane_RQManager_nickNameUpdateCallBack(env, nullptr, str(u"Falcon"), 0);
    EXPECT_EQ(user()->getStringKeyInfo(userkey::kUserName), "Falcon");
    // Stops the test before back() is called on an empty log, which would be undefined.
    ASSERT_FALSE(JavaRequestLog::calls().empty());
    EXPECT_EQ(JavaRequestLog::calls().back().method, "updateUserInfo");
    EXPECT_EQ(JavaRequestLog::calls().back().args[3].substr(0, 2), "0|") << "previous name";
}

TEST_F(BridgeCallbacksTest, ARankingRewardIsPaidOncePerAnnouncedReward) {
    JNIEnv* env = jni.env();
    LayerReward* notice = open<LayerReward>();
    const int gold = user()->getUserGold();
    const int energy = user()->getUserEnergy();
    // A confirmation on its own pays nothing, because the amounts come from an earlier
    // rankPriceCallback.
    Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(env, nullptr, JNI_TRUE);
    EXPECT_EQ(user()->getUserGold(), gold) << "no reward announced";

    // The place arrives counted from 0 and is shown counted from 1. The first text holds the
    // amounts paid later, 1000 gold and 50 energy among them; announcing them sends the submit
    // request but credits nothing yet.
    Java_com_qorvane_RQManager_rankPriceCallback(env, nullptr, 0, str(u"1000;50;20"),
                                                 str(u"1:5000;200;100#2:1;2;3"));
    EXPECT_EQ(notice->getPlace(), 1);
    EXPECT_EQ(JavaRequestLog::calls().back(), (KitCall{"getPaiHangRewardSubmit", {"2"}}));
    // A failed submit pays nothing but keeps the reward pending, since the next confirmation still
    // pays it.
    Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(env, nullptr, JNI_FALSE);
    EXPECT_EQ(user()->getUserGold(), gold);
    Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(env, nullptr, JNI_TRUE);
    // The first confirmation uses the reward up, so this repeat adds nothing: gold rises by 1000,
    // not 2000.
    Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(env, nullptr, JNI_TRUE);
    EXPECT_EQ(user()->getUserGold(), gold + 1000);
    EXPECT_EQ(user()->getUserEnergy(), energy + 50);
}

TEST_F(BridgeCallbacksTest, ARankingRewardNeitherDebitsNorWrapsABalance) {
    JNIEnv* env = jni.env();
    LayerReward* notice = open<LayerReward>();
    // Puts gold exactly at the top of the range, where adding a credit would wrap and taking a
    // debit would be plain to see.
    user()->addUserGold(INT_MAX - user()->getUserGold());
    const int energy = user()->getUserEnergy();
    const int diamonds = user()->getUserDiamond();
    // The last place the Java side can name, a debit in the gold part and an amount that would
    // pass the int range.
    Java_com_qorvane_RQManager_rankPriceCallback(env, nullptr, INT_MAX, str(u"-2147483648;-5;2147483647"),
                                                 str(u""));
    // Adding one to the place, as for index 0 above, would overflow here, so the place stays at
    // INT_MAX.
    EXPECT_EQ(notice->getPlace(), INT_MAX);
    Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(env, nullptr, JNI_TRUE);
    // The negative gold and energy parts leave their balances as they were, while the valid
    // diamond part of the same text is still credited, up to INT_MAX and no further.
    EXPECT_EQ(user()->getUserGold(), INT_MAX);
    EXPECT_EQ(user()->getUserEnergy(), energy);
    EXPECT_EQ(user()->getUserDiamond(), INT_MAX) << "from " << diamonds;
}

TEST_F(BridgeCallbacksTest, AnExchangeCodeKeepsItsDebit) {
    open<LogoLayer>();
    const int gold = user()->getUserGold();
    // Unlike a ranking reward, an exchange entry with a negative amount is applied: kind 1 with
    // -30 lowers gold by 30. A shared rule that ignores negatives in both paths would break this.
    Java_com_qorvane_RQManager_addExchangeRewardCallback(jni.env(), nullptr, str(u"1:-30"));
    EXPECT_EQ(user()->getUserGold(), gold - 30);
}

}  // namespace
