// The tutorial battle and the story parts in a battle layer: the opening story leads into the
// steering lesson, the overlay drives steering, fire, waves and wing planes through -44, a
// boss resumes when its story part ends, and the first-pickup and mirage introductions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/AttributionKit.h"
#include "common/File/JsonSave.h"
#include "common/Singleton.h"
#include "common/UserInfoKeys.h"
#include "enemyPlane/Enemy.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"
#include "game/plane/PlayerSideFixture.h"
#include "engine/2d/SpriteFrameCache.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerJuqing.h"
#include "game/scene/BareBattleLayer.h"

namespace {

using engine::Vec2;

const Vec2 kAnywhere{240.f, 600.f};
constexpr float kSlide = LayerJiaoXue::kSlideSeconds + 0.1f;

class StoryBoss : public Enemy {
public:
    ENGINE_CREATE_FUNC(StoryBoss)
    void resumeMove() override { ++resumed; }
    int resumed = 0;
};

class TutorialBattleTest : public playertest::PlayerSideTest {
protected:
    void SetUp() override {
        PlayerSideTest::SetUp();
        // The win switches scenes; the fixture's layer must outlive its scene.
        keptLayer.reset(layer);
        Singleton<JsonSave>::Ptr()->clear();
        AttributionKit::reset();
        engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        plane = makePlane(0);
        battle = BareBattleLayer::create();
        layer->addChild(battle);
        user()->curLevel = 0;
    }
    void TearDown() override {
        Singleton<JsonSave>::Ptr()->clear();
        AttributionKit::reset();
        PlayerSideTest::TearDown();
        keptLayer.reset();
    }

    static UserInfo* user() { return UserInfo::getInstance(); }
    static int tutorialStep() { return user()->getJiaoxueJindu(); }
    EnemyManager* waves() { return battle->getEnemyManager(); }
    void touch() {
        touchBegan(kAnywhere);
        touchEnded(kAnywhere);
    }
    // Touches through the story until its current part has ended and the battle went on.
    void playStoryPart() {
        LayerJuqing* story = battle->getJuqingLayer();
        ASSERT_NE(story, nullptr);
        for (int i = 0; i < 100 && story->isVisible(); ++i) {
            touch();
            stepSeconds(0.4f);
        }
        ASSERT_FALSE(story->isVisible());
        step();
        EXPECT_FALSE(story->getIsOver()) << "cleared by the battle layer";
    }
    void storyTable(const std::vector<std::string>& rows) {
        std::string text = "[\n[\"text\", \"phase\", \"speaker\"]";
        for (const std::string& row : rows) text += ",\n" + row;
        tempDir().write("configs/level/levelDuihua_" + std::to_string(user()->curLevel + 1) + ".json", text + "\n]");
    }
    WingPlane* wingsInBattle() const {
        for (engine::Node* child : battle->getChildren()) {
            if (auto* wings = dynamic_cast<WingPlane*>(child)) return wings;
        }
        return nullptr;
    }
    LayerJiaoXue* lesson() const { return dynamic_cast<LayerJiaoXue*>(battle->getChildByTag(MainGameLayer::kJiaoxueTag)); }

    engine::RefPtr<engine::Layer> keptLayer;
    Plane* plane = nullptr;
    MainGameLayer* battle = nullptr;
};

TEST_F(TutorialBattleTest, TheFirstStageTeachesSteeringTheHitPointAndTheWingPlanesThenEnds) {
    user()->setJiaoxueJindu(JIAOXUE_STEERING);
    user()->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
    battle->showJuqing();
    ASSERT_NE(battle->getJuqingLayer(), nullptr);
    EXPECT_EQ(battle->getJuqingLayer()->getLocalZOrder(), MainGameLayer::kJuqingZOrder);
    playStoryPart();

    // The opening story's end brings in the steering lesson, with the plane held.
    LayerJiaoXue* overlay = lesson();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(battle->getBgStopped());
    EXPECT_FALSE(battle->getPlaneMoveState());
    EXPECT_EQ(overlay->getState(), HIDE_OR_SHOW_ENDING);
    EXPECT_FALSE(waves()->isUpdating());
    // A drag while the dialog slides in changes nothing (the battle reports every drag).
    overlay->addNeedShowNode(plane);
    overlay->hideTheJiaoxue();
    stepSeconds(kSlide);
    EXPECT_EQ(overlay->getState(), HIDE_OR_SHOW_WAITING);
    EXPECT_TRUE(battle->getPlaneMoveState());
    ASSERT_NE(overlay->getChildByTag(LayerJiaoXue::kSwipeHintTag), nullptr);
    const int before = tutorialStep();
    EXPECT_EQ(before, JIAOXUE_STEERING);

    // The first drag after the slide: the hint goes, the dialog leaves 2 s later.
    overlay->hideTheJiaoxue();
    overlay->hideTheJiaoxue();
    EXPECT_EQ(overlay->getChildByTag(LayerJiaoXue::kSwipeHintTag), nullptr);
    stepSeconds(2.f);
    EXPECT_EQ(tutorialStep(), JIAOXUE_STEERING);
    stepSeconds(kSlide);
    EXPECT_EQ(tutorialStep(), JIAOXUE_HIT_POINT);
    EXPECT_FALSE(battle->getPlaneMoveState());
    EXPECT_TRUE(overlay->getMask()->isVisible());
    auto* collide = dynamic_cast<engine::Sprite*>(overlay->getChildByName(LayerJiaoXue::kCollideName));
    ASSERT_NE(collide, nullptr);
    EXPECT_EQ(collide->getBlendFunc(), (engine::BlendFunc{engine::blend::DST_ALPHA, engine::blend::ONE}));
    const Vec2 hitPoint = overlay->convertToNodeSpace(plane->getPlanePosition(true));
    EXPECT_NEAR(collide->getPositionX(), hitPoint.x, 1e-3f);
    EXPECT_NEAR(collide->getPositionY(), hitPoint.y, 1e-3f);

    // Any touch starts fire and the waves.
    stepSeconds(kSlide);
    touch();
    EXPECT_EQ(tutorialStep(), JIAOXUE_WINGMEN);
    EXPECT_TRUE(waves()->isUpdating());
    stepSeconds(kSlide);
    EXPECT_TRUE(battle->getPlaneMoveState());
    EXPECT_FALSE(overlay->getMask()->isVisible());
    EXPECT_FALSE(collide->isVisible());
    EXPECT_FALSE(battle->getBgStopped());

    // The wave director holds the third row and asks for the wing-plane prompt.
    overlay->resumeDuihua();
    EXPECT_TRUE(battle->getBgStopped());
    touch();  // before the dialog is in: nothing
    EXPECT_FALSE(overlay->isWaitTouch());
    EXPECT_EQ(wingsInBattle(), nullptr);
    stepSeconds(kSlide);
    EXPECT_FALSE(battle->getPlaneMoveState());
    EXPECT_TRUE(overlay->getNextHint()->isVisible());
    touch();
    stepSeconds(kSlide);
    WingPlane* wings = wingsInBattle();
    ASSERT_NE(wings, nullptr);
    EXPECT_EQ(WingPlane::getCurInstance(), wings);
    EXPECT_EQ(wings->getLocalZOrder(), 9);
    EXPECT_EQ(tutorialStep(), JIAOXUE_WINGMEN);
    stepSeconds(1.f);
    EXPECT_EQ(tutorialStep(), JIAOXUE_BATTLE_END);
    EXPECT_TRUE(waves()->getUpdateSwitch());
    EXPECT_TRUE(battle->getPlaneMoveState());
    EXPECT_FALSE(battle->getBgStopped());

    // The first win plays the stage's closing story 3 s later; its end moves the tutorial on,
    // and 1 s later the plane flies off to the result.
    battle->showWinAfterDelay(1.f);
    stepSeconds(3.1f);
    playStoryPart();
    EXPECT_EQ(tutorialStep(), JIAOXUE_HANGAR_BUTTON);
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_MAIN_GAME);
    stepSeconds(1.1f);
    EXPECT_FALSE(battle->getPlaneMoveState());
    stepSeconds(4.f);
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_WIN);
    // The result screen sends its own stage events; of the tutorial's, only the first.
    std::vector<std::string> guideEvents;
    for (const auto& event : AttributionKit::trackedEvents())
        if (event.first.rfind("guide_", 0) == 0) guideEvents.push_back(event.first);
    EXPECT_EQ(guideEvents, std::vector<std::string>{"guide_2"});
}

// A fighter whose hit sprite has no frame (its sheet is missing) still gets the hit-point prompt,
// only without the marker over its hit point.
TEST_F(TutorialBattleTest, TheHitPointPromptComesWithoutItsMarkerWhenTheHitSpriteHasNoFrame) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    Plane* bare = makePlane(0);
    ASSERT_NE(bare->getHurtSprite(), nullptr);
    ASSERT_EQ(bare->getHurtSprite()->getSpriteFrame(), nullptr);
    user()->setJiaoxueJindu(JIAOXUE_HIT_POINT);
    user()->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
    LayerJiaoXue* overlay = LayerJiaoXue::create();
    ASSERT_NE(overlay, nullptr);
    battle->addChild(overlay);
    overlay->addNeedShowNode(bare);
    overlay->resumeDuihua();
    EXPECT_TRUE(overlay->isWaitTouch());
    EXPECT_EQ(overlay->getChildByName(LayerJiaoXue::kCollideName), nullptr);
}

TEST_F(TutorialBattleTest, TheOverlaysOwnClosingPromptEndsTheStageToo) {
    user()->setJiaoxueJindu(JIAOXUE_BATTLE_END);
    user()->isJinruLevel[0] = true;  // won before: no closing story this time
    auto* overlay = LayerJiaoXue::create();
    battle->addChild(overlay, overlay->getLocalZOrder(), MainGameLayer::kJiaoxueTag);
    overlay->resumeDuihua();
    stepSeconds(kSlide);
    touch();
    EXPECT_EQ(tutorialStep(), JIAOXUE_HANGAR_BUTTON);
    stepSeconds(kSlide + 1.f + 4.f);  // the delay, then the plane flies off
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_WIN);
}

TEST_F(TutorialBattleTest, TheBossResumesWhenItsStoryPartEnds) {
    user()->setJiaoxueJindu(JIAOXUE_DONE);
    storyTable({R"(["Here they come.", 0, 0])", R"(["You will not pass!", 1, 2])", R"(["Down.", 2, 0])"});
    StoryBoss* boss = StoryBoss::create();
    boss->setEnemyType(29);
    battle->addChild(boss);
    waves()->addEnemy(boss);

    battle->showJuqing();
    playStoryPart();
    EXPECT_EQ(lesson(), nullptr) << "no lesson past the tutorial";
    EXPECT_TRUE(waves()->isUpdating());

    // The boss reaches its story point.
    waves()->setCurBoss(boss);
    battle->getJuqingLayer()->setJieduan(1);
    battle->showJuqing();
    EXPECT_TRUE(battle->getJuqingLayer()->isVisible());
    stepSeconds(0.5f);
    EXPECT_EQ(boss->resumed, 0) << "held while its lines show";
    playStoryPart();
    EXPECT_EQ(boss->resumed, 1);
    stepSeconds(0.5f);
    EXPECT_EQ(boss->resumed, 1);

    // A stage without a story goes on at once; a boss gone from the battle is not called.
    user()->curLevel = 30;
    battle->showJuqing();
    EXPECT_EQ(boss->resumed, 2);
    waves()->removeEnemy(boss);
    battle->showJuqing();
    EXPECT_EQ(boss->resumed, 2);
}

TEST_F(TutorialBattleTest, OnlyStoryBossesResumeAndTheFirstOnesStoryLeadsToTheStrikeIntroduction) {
    user()->setJiaoxueJindu(JIAOXUE_DONE);
    user()->curLevel = 30;  // no story: the parts go on at once
    StoryBoss* boss = StoryBoss::create();
    battle->addChild(boss);
    waves()->addEnemy(boss);
    waves()->setCurBoss(boss);
    for (const int type : {0, 27, 34, 46, 50}) {
        boss->setEnemyType(type);
        battle->StartWithoutJuQing(1);
    }
    EXPECT_EQ(boss->resumed, 0) << "not a story boss";
    for (const int type : {28, 29, 30, 31, 32, 33, 47, 48, 49}) {
        boss->setEnemyType(type);
        battle->StartWithoutJuQing(1);
    }
    EXPECT_EQ(boss->resumed, 9);
    stepSeconds(1.2f);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    EXPECT_EQ(running->getChildByTag(LayerJiaoXue::kChufaTag), nullptr) << "no introduction without the story";

    // The first boss's story part ends: 1 s later the battle pauses under the strike guide.
    engine::Node* bishaGroup = engine::Node::create();
    bishaGroup->setPosition(60.f, 150.f);
    engine::ui::Button* button = engine::ui::Button::create();
    button->setName("Button_1");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({90.f, 90.f});
    bishaGroup->addChild(button);
    battle->addChild(bishaGroup);
    battle->setBishaNode(bishaGroup);
    bishaGroup->setVisible(false);
    user()->curLevel = 0;
    storyTable({R"(["Here they come.", 0, 0])", R"(["Here it is.", 1, 2])", R"(["Down.", 2, 0])"});
    boss->setEnemyType(28);
    battle->showJuqing();
    playStoryPart();
    battle->getJuqingLayer()->setJieduan(1);
    battle->showJuqing();
    playStoryPart();
    EXPECT_EQ(boss->resumed, 10);
    stepSeconds(1.2f);
    engine::Scene* pause = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(pause, running);
    auto* guide = dynamic_cast<LayerJiaoXue*>(pause->getChildByTag(LayerJiaoXue::kChufaTag));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(user()->getJiaoxueMode(), JIAOXUE_MODE_INTRODUCTION);

    // Its copy of the strike button fires the strike and shows the skill buttons for good.
    engine::ui::Button* copy = nullptr;
    for (engine::Node* child : guide->getChildren())
        for (engine::Node* inner : child->getChildren())
            if (auto* found = dynamic_cast<engine::ui::Button*>(inner)) copy = found;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent()->getPosition(), bishaGroup->getPosition());
    ASSERT_TRUE(copy->isClickable());
    tap(copy->convertToWorldSpace({45.f, 45.f}));
    step();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
    EXPECT_TRUE(bishaGroup->isVisible());
    EXPECT_TRUE(user()->getboolKeyInfo(userkey::kChufaBomb));
    EXPECT_EQ(user()->getJiaoxueMode(), JIAOXUE_MODE_GUIDED);
    ASSERT_FALSE(AttributionKit::trackedEvents().empty());
    EXPECT_EQ(AttributionKit::trackedEvents().back().first, "guide_7");
}

TEST_F(TutorialBattleTest, TheFirstPickupIntroductionHoldsTheBattleUntilThePauseCloses) {
    user()->setJiaoxueJindu(JIAOXUE_WINGMEN);
    user()->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
    auto* overlay = LayerJiaoXue::create();
    battle->addChild(overlay, overlay->getLocalZOrder(), LayerJiaoXue::kChufaTag);
    overlay->pushChufa(CHUFA_DAOJU);
    battle->setPlaneMoveState(false);
    EXPECT_EQ(overlay->getDialog()->getNumberOfRunningActions(), 0u) << "shows nothing";
    EXPECT_TRUE(overlay->getText()->getString().empty());

    overlay->chufaBtnCallBack(nullptr);  // the battle's pause overlay closed
    EXPECT_EQ(battle->getChildByTag(LayerJiaoXue::kChufaTag), nullptr);
    EXPECT_TRUE(waves()->getUpdateSwitch());
    EXPECT_TRUE(battle->getPlaneMoveState());
    EXPECT_TRUE(user()->getboolKeyInfo(userkey::kChufaDaoju));
    EXPECT_EQ(user()->getJiaoxueMode(), JIAOXUE_MODE_GUIDED);
    ASSERT_EQ(AttributionKit::trackedEvents().size(), 1u);
    EXPECT_EQ(AttributionKit::trackedEvents()[0].first, "guide_3");
}

TEST_F(TutorialBattleTest, TheMirageIntroductionStartsTheWavesAndTheBombOnePointsAtItsButton) {
    user()->setJiaoxueJindu(JIAOXUE_DONE);
    user()->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
    auto* mirage = LayerJiaoXue::create();
    battle->addChild(mirage);
    const engine::RefPtr<LayerJiaoXue> held(mirage);  // looked at after it removed itself
    mirage->pushChufa(CHUFA_HUANJING);
    stepSeconds(kSlide);
    ASSERT_TRUE(clickWidget("Button_2", mirage->getDialog()));
    stepSeconds(kSlide);
    EXPECT_TRUE(waves()->isUpdating());
    EXPECT_EQ(mirage->getParent(), nullptr);
    EXPECT_TRUE(user()->getboolKeyInfo(userkey::kChufaHuanjing));

    user()->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
    auto* bomb = LayerJiaoXue::create();
    battle->addChild(bomb);
    bomb->pushChufa(CHUFA_BOMB);
    engine::Node* copy = engine::Node::create();
    bomb->addChild(copy, 1);
    bomb->addNeedShowNode(copy);
    bomb->showNeedShowBtn();
    EXPECT_NEAR(bomb->getArrow()->getPositionX(), 45.f, 1e-3f);
    EXPECT_NEAR(bomb->getArrow()->getPositionY(), 180.f, 1e-3f);
    EXPECT_EQ(copy->getLocalZOrder(), LayerJiaoXue::kLiftedZOrder);
    bomb->chufaBtnCallBack(nullptr);  // the battle's own button closes it
    EXPECT_NE(bomb->getParent(), nullptr);
}

}  // namespace
