// How a battle ends: the death drop, the cases after the death animation, revive and give-up,
// the staged win after the wave director's signal, the strike and storm with their cooldowns,
// and the friend assist.
#include <gtest/gtest.h>

#include <string>

#include "common/UserInfoKeys.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/BattleRulesFixture.h"
#include "prop/HaoYouZhuZhanShow.h"
#include "scene/LayerJuqing.h"
#include "scene/SceneManager.h"

namespace battletest {
namespace {

// Ends are read from the scene manager: as long as it reports the main game scene, the battle has
// not handed over to a result.
class BattleEndTest : public BattleRulesTest {
protected:
    static SceneType scene() { return SceneManager::shareSceneManager()->getCurScene(); }
};

TEST_F(BattleEndTest, TheDeathDropDependsOnTheLivesLeft) {
    user_()->lifeNum = 2;
    // The counts are static and outlive a battle, so they are cleared before each drop that is
    // counted.
    MainGameLayer::propCountArray.fill(0);
    battle->planeDieDropOut();
    ASSERT_EQ(battle->props.size(), 2u);
    EXPECT_EQ(battle->props[0].type, MainGameLayer::kPropWeaponUpgrades);
    EXPECT_TRUE(battle->gems.empty());
    // Index 0 counts the weapon upgrades and, as the last-life case shows, index 2 the shields.
    EXPECT_EQ(MainGameLayer::propCountArray[0], 2);

    restart();
    // The last life drops more: the same two upgrades, one shield and 17 gems.
    user_()->lifeNum = 1;
    MainGameLayer::propCountArray.fill(0);
    battle->planeDieDropOut();
    int upgrades = 0, shields = 0;
    for (const Drop& d : battle->props) {
        // Each comparison adds 0 or 1, so the order in which the props fall does not matter.
        upgrades += d.type == MainGameLayer::kPropWeaponUpgrades;
        shields += d.type == MainGameLayer::kPropArmor;
    }
    EXPECT_EQ(upgrades, 2);
    EXPECT_EQ(shields, 1);
    int byType[3] = {0, 0, 0};
    for (const Drop& d : battle->gems) {
        ++byType[d.type];
        // Each type falls as one group and every gem carries the group's size: 2 of type 2, 5 of
        // type 1 and 10 of type 0.
        EXPECT_EQ(d.group, d.type == 2 ? 2 : d.type == 1 ? 5 : 10) << "the scatter is that of its group";
    }
    EXPECT_EQ(byType[2], 2);
    EXPECT_EQ(byType[1], 5);
    EXPECT_EQ(byType[0], 10);
    EXPECT_EQ(MainGameLayer::propCountArray[0], 2);
    EXPECT_EQ(MainGameLayer::propCountArray[2], 1);

    restart();
    user_()->setGameMode(2);  // the laser-trap stage drops nothing
    battle->planeDieDropOut();
    EXPECT_TRUE(battle->props.empty());
    EXPECT_TRUE(battle->gems.empty());
}

TEST_F(BattleEndTest, AfterTheDeathTheFirstMatchingCaseApplies) {
    // mode, level, lives and paidRevives are the state at the moment of death; the remaining
    // fields are what must hold once the callback has run.
    struct Case {
        const char* name;
        int mode;
        int level;
        int lives;
        int paidRevives;
        bool alive;       // the plane is back
        int livesAfter;
        bool reviveOffer;
        SceneType sceneAfter;
    };
    // The rows sit on the borders between cases. Level 4 revives for free and level 5 does not;
    // two paid revives still bring the offer and three lose the stage. The challenge row has no
    // lives and no paid revives, which would bring the offer in mode 0, so its end shows that the
    // mode is looked at first.
    const Case cases[] = {
        {"free revive in the first stages", 0, 4, 0, 0, true, 0, false, SCENE_MAIN_GAME},
        {"a life is taken", 0, 5, 1, 0, true, 0, false, SCENE_MAIN_GAME},
        {"challenge ends at once", 1, 5, 0, 0, false, 0, false, SCENE_CHALLENGE_WIN},
        {"revive offered", 0, 5, 0, 2, false, 0, true, SCENE_MAIN_GAME},
        {"after three paid revives the stage is lost", 0, 5, 0, 3, false, 0, false, SCENE_WIN},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) restart();
        first = false;
        UserInfo* user = user_();
        user->setGameMode(c.mode);
        user->curLevel = c.level;
        user->lifeNum = c.lives;
        user->reviveOfferCount = c.paidRevives;
        // Makes the plane dead. No end callback is passed, so the test calls the layer's handler
        // itself instead of waiting for the animation.
        plane->DieAnimation(1.f, nullptr);
        battle->planeDieCallback();
        EXPECT_EQ(!plane->getIsDead(), c.alive);
        EXPECT_EQ(user->lifeNum, c.livesAfter);
        // The row with a life to lose also checks the stored value, because the new number must
        // not wait for the end of the battle.
        if (c.lives == 1) {
            EXPECT_EQ(user->getIntegerKeyInfo(userkey::kLifeNum), 0) << "stored at once";
        }
        EXPECT_EQ(battle->getNeedShowRevive(), c.reviveOffer);
        EXPECT_EQ(scene(), c.sceneAfter);
    }
}

TEST_F(BattleEndTest, TheFirstDeathWithAChosenFriendCostsNoLife) {
    UserInfo* user = user_();
    user->lifeNum = 1;
    // The chosen friend is used up by this death, which is why the one life is still there
    // afterwards.
    user->zhuzhanSelected = true;
    engine::Node* group = engine::Node::create();
    battle->addChild(group);
    // The button and the countdown may be null here; the group is enough to check that the assist
    // widgets are taken down.
    battle->setZhuzhanWidgets(group, nullptr, nullptr);
    plane->DieAnimation(1.f, nullptr);
    battle->planeDieCallback();
    EXPECT_FALSE(user->zhuzhanSelected);
    EXPECT_EQ(user->lifeNum, 1);
    EXPECT_EQ(battle->getZhuzhanNode(), nullptr);
    EXPECT_EQ(group->getParent(), nullptr);
    // The revive puts a new plane into the battle, so the fixture's pointer no longer names the
    // current one and has to be fetched again.
    Plane* own = Plane::getCurInstance();
    ASSERT_NE(own, plane);
    EXPECT_EQ(own->getParent(), battle);
    EXPECT_TRUE(own->haveFanghuzhao());
    EXPECT_EQ(own->getIntensifyCount(), Plane::kRageLevel);

    // The friend was spent on the first death, so this one takes the life: 1 becomes 0.
    own->DieAnimation(1.f, nullptr);
    battle->planeDieCallback();  // the next death takes the ordinary cases
    EXPECT_EQ(user->lifeNum, 0);
}

TEST_F(BattleEndTest, ReviveAndGiveUp) {
    UserInfo* user = user_();
    engine::ui::Text* strikes = engine::ui::Text::create();
    engine::ui::Text* storms = engine::ui::Text::create();
    // Only the two number labels are given; the button groups stay null.
    battle->setSkillWidgets(nullptr, nullptr, strikes, storms);
    user->bishaNum = 1;
    user->cibaoNum = 0;
    plane->DieAnimation(1.f, nullptr);
    // A revive adds one strike and one storm to what is left, 1 to 2 and 0 to 1, stores both and
    // refreshes the label.
    battle->choiceFuhuo();
    EXPECT_FALSE(plane->getIsDead());
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kLifeNum), 2);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kBishaNum), 2);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kCibaoNum), 1);
    EXPECT_EQ(strikes->getString(), "2");
    EXPECT_EQ(battle->getLifeSprites().size(), 2u);

    struct Case {
        int mode;
        SceneType result;
    };
    // The stage mode picks the result: mode 0 ends in the ordinary result scene, modes 2 and 3
    // share the other one.
    for (const Case& c : {Case{0, SCENE_WIN}, Case{2, SCENE_JIANGLI_WIN}, Case{3, SCENE_JIANGLI_WIN}}) {
        SCOPED_TRACE(c.mode);
        restart();
        user_()->setGameMode(c.mode);
        user_()->lifeNum = 2;
        battle->choiceGiveup();
        // The two lives still left are given up too, and the zero is stored straight away.
        EXPECT_EQ(user_()->getIntegerKeyInfo(userkey::kLifeNum), 0);
        EXPECT_FALSE(EnemyManager::getInstance()->getUpdateSwitch());
        // The enemies stop at once but the result waits one second: still the battle at 0.9 s, the
        // result by 1.1 s.
        stepSeconds(0.9f);
        EXPECT_EQ(scene(), SCENE_MAIN_GAME);
        stepSeconds(0.2f);
        EXPECT_EQ(scene(), c.result);
    }
}

TEST_F(BattleEndTest, AWinWaitsItsDelayThenPaysTheComboAndShowsTheResult) {
    // Level files are looked up in the temporary directory as well. None is written for this
    // stage, so its win goes straight on to the result.
    engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    UserInfo* user = user_();
    user->curLevel = 10;
    for (int i = 0; i < 3; ++i) battle->addHitCombo();
    battle->showWinAfterDelay(3.f);  // as the wave director signals when all rows are done
    stepSeconds(2.9f);
    EXPECT_EQ(scene(), SCENE_MAIN_GAME);
    // Recorded while the delay is still running, before the plane leaves.
    EXPECT_TRUE(user->getboolKeyInfo(userKeyFor(userkey::kIsJinruLevel, 10).c_str()));
    // 2.9 + 0.2 = 3.1 s, just past the delay of 3.
    stepSeconds(0.2f);
    EXPECT_FALSE(battle->getPlaneMoveState()) << "the plane flies off";
    stepSeconds(5.f);
    EXPECT_EQ(scene(), SCENE_WIN);
    EXPECT_TRUE(battle->getIsBraidEntered());
    // The three hits are paid as 300 when the battle ends, and the running combo is cleared.
    EXPECT_EQ(LevelData::getInstance()->getScoreCombo(), 300);
    EXPECT_EQ(LevelData::getInstance()->getCurCombo(), 0);

    // A first win of a stage with a story plays the stage-end story first.
    restart();
    engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    user_()->curLevel = 11;
    // The number in the file name is one above curLevel, so stage 11 reads file 12. The first row
    // names the columns; phase 2 marks the line as belonging to the end of the stage.
    tempDir().write("configs/level/levelDuihua_12.json",
                    "[\n[\"text\", \"phase\", \"speaker\"],\n[\"bye\", 2, 0]\n]");
    battle->showWinAfterDelay(3.f);
    stepSeconds(3.2f);
    ASSERT_NE(battle->getJuqingLayer(), nullptr);
    EXPECT_EQ(scene(), SCENE_MAIN_GAME);
    // Unlike the stage without a story, this one is not recorded yet while its story is showing.
    EXPECT_FALSE(user_()->getboolKeyInfo(userKeyFor(userkey::kIsJinruLevel, 11).c_str()));
}

TEST_F(BattleEndTest, TheStrikeAndTheStormSpendAChargeAndCoolDown) {
    UserInfo* user = user_();
    battle->setState(STATE_READY);
    user->bishaNum = 2;
    battle->bishaBtnCallBack(nullptr);
    EXPECT_EQ(battle->strikes, 0) << "only while fighting";

    battle->setState(STATE_FIGHTING);
    battle->bishaBtnCallBack(nullptr);
    // The second press falls into the cooldown and costs nothing: one strike, and 2 charges become
    // 1.
    battle->bishaBtnCallBack(nullptr);
    EXPECT_EQ(battle->strikes, 1);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kBishaNum), 1);
    EXPECT_EQ(LevelData::getInstance()->getUseBishaCount(), 1);
    EXPECT_TRUE(battle->getIsBishaCD());
    // The strike's cooldown is 3 s, so a step of 3.1 s passes its end.
    stepSeconds(3.1f);
    EXPECT_FALSE(battle->getIsBishaCD()) << "no button group: ready when the time is up";
    battle->bishaBtnCallBack(nullptr);
    EXPECT_EQ(battle->strikes, 2);
    stepSeconds(3.1f);
    // The cooldown is over again but both charges are gone, so this press strikes nothing and
    // raises the offer.
    battle->bishaBtnCallBack(nullptr);
    EXPECT_EQ(battle->strikes, 2);
    EXPECT_TRUE(battle->getNeedShowBishaPush()) << "no charge left: the offer";

    // The storm's button group pops for 0.2 s after the 3 s cooldown.
    engine::Node* group = engine::Node::create();
    battle->addChild(group);
    // Replaces the widgets with a storm group alone, because it is the group that adds the pop
    // after the cooldown.
    battle->setSkillWidgets(nullptr, group, nullptr, nullptr);
    user->cibaoNum = 2;
    battle->cibaoBtnCallBack(nullptr);
    // 3.1 s lies between the end of the cooldown at 3 s and the end of the pop at 3.2 s, so the
    // storm still counts as running.
    stepSeconds(3.1f);
    battle->userCiBao();  // an enemy bullet during the pop is not answered
    EXPECT_EQ(battle->storms, 1);
    EXPECT_TRUE(battle->getIsCiBaoRunning());
    stepSeconds(0.2f);
    // At 3.3 s the storm is ready, and this path spends a charge and counts as a use just as the
    // button does.
    battle->userCiBao();
    EXPECT_EQ(battle->storms, 2);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kCibaoNum), 0);
    EXPECT_EQ(LevelData::getInstance()->getUseCibaoCount(), 2);
    // Longer than cooldown and pop together, 3.2 s, so the press fails for want of a charge and
    // not because the storm is running.
    stepSeconds(3.4f);
    battle->cibaoBtnCallBack(nullptr);
    EXPECT_TRUE(battle->getNeedShowCibaoPush());

    // A bought offer reloads the stored charges and presses the button.
    user->setIntegerUserInfo(userkey::kCibaoNum, 6);
    battle->choiceDaojuBuyToCibao();
    EXPECT_EQ(battle->storms, 3);
    EXPECT_EQ(user->cibaoNum, 5);
}

TEST_F(BattleEndTest, TheFriendAssistLastsFifteenSecondsAndBringsTheOwnFighterBack) {
    UserInfo* user = user_();
    // Plane 0 and wing 0 are the player's own choice, which the battle must return to after the
    // assist.
    user->setIntegerUserInfo(userkey::kSelectPlane, 0);
    user->setIntegerUserInfo(userkey::kSelectWing, 0);
    engine::Node* group = engine::Node::create();
    battle->addChild(group);
    engine::ui::Button* button = engine::ui::Button::create();
    group->addChild(button);
    engine::ui::TextAtlas* countdown = engine::ui::TextAtlas::create();
    group->addChild(countdown);
    battle->setZhuzhanWidgets(group, button, countdown);

    battle->zhuzhanBtnCallBack(nullptr);
    int arrivals = 0;
    for (engine::Node* child : battle->getChildren())
        arrivals += dynamic_cast<HaoYouZhuZhanShow*>(child) != nullptr && child->getLocalZOrder() == 17;
    EXPECT_EQ(arrivals, 1) << "the friend's arrival plays over the battle";
    EXPECT_EQ(countdown->getString(), "15");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(plane->getIsGOD()) << "the outgoing plane cannot be hit";
    EXPECT_FALSE(battle->getPlaneMoveState());
    stepSeconds(1.f);
    EXPECT_EQ(countdown->getString(), "14");
    // Four seconds after the press the swap is done: the borrowed plane is the current one,
    // shielded and under control.
    stepSeconds(3.f);
    Plane* borrowed = Plane::getCurInstance();
    ASSERT_NE(borrowed, plane);
    EXPECT_EQ(user->curPlaneType, 1);
    EXPECT_EQ(user->curPlaneLevel, 50);
    EXPECT_TRUE(battle->getPlaneMoveState());
    EXPECT_TRUE(borrowed->haveFanghuzhao());

    // 4 + 10.9 = 14.9 s since the press, so the countdown runs from the press and not from the
    // arrival of the borrowed plane.
    stepSeconds(10.9f);
    EXPECT_EQ(countdown->getString(), "1");
    // At 15.1 s the time is up: the widgets go and control is taken away until the own plane is
    // back.
    stepSeconds(0.2f);
    EXPECT_EQ(battle->getZhuzhanNode(), nullptr);
    EXPECT_FALSE(battle->getPlaneMoveState());
    stepSeconds(4.f);
    // Fetched again, since the swap back puts in another plane; it comes with a shield and at rage
    // level, as after the revive by a friend.
    Plane* own = Plane::getCurInstance();
    ASSERT_NE(own, borrowed);
    EXPECT_EQ(user->curPlaneType, 0);
    EXPECT_TRUE(own->haveFanghuzhao());
    EXPECT_EQ(own->getIntensifyCount(), Plane::kRageLevel);
}

}  // namespace
}  // namespace battletest
