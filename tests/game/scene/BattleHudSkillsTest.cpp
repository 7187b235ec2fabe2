// The HUD's skill buttons of a built battle press the battle's skills: a storm spends a stored
// charge once the fight runs, and the strike button opens the offer when no charge is left.
#include <gtest/gtest.h>

#include "common/UserInfoKeys.h"
#include "game/scene/BattleFixture.h"
#include "offers/PushScene.h"

namespace {

using battletest::BattleTest;

TEST_F(BattleTest, TheHudsSkillButtonsPressTheSkills) {
    user()->setIntegerUserInfo(userkey::kCibaoNum, 2);
    user()->setIntegerUserInfo(userkey::kBishaNum, 0);
    user()->setBoolUserInfo(userkey::kChufaBomb, true);  // the buttons show once introduced
    build();
    stepSeconds(0.7f);
    battle->setCurState(STATE_FIGHTING);
    ASSERT_TRUE(clickWidget("ProjectNode_3/Button_2", battle->getHud()));
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kCibaoNum), 1);
    EXPECT_TRUE(battle->getIsCibaoCD());
    ASSERT_TRUE(clickWidget("ProjectNode_2/Button_1", battle->getHud()));
    step();  // the request opens the strike offer on the next frame
    PushScene* offers = PushScene::getInstance();
    EXPECT_TRUE(offers->isScenePushed());
    EXPECT_EQ(offers->getDaojuKind(), 0);
    offers->doDaojuGiveup();
}

}  // namespace
