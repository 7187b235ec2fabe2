/*
 * Calls the handlers of a MenuBarActions object on a test screen and checks what they leave
 * behind: layers added to the screen with their z-orders, click sounds, and the values shown in
 * the bar. The fixture builds the object anew for each test and shares its leaving flag with it.
 * Tests that need a bar call installBar first, after which TopNodeManager::getCurInstance returns
 * it. Calls made in a row fall inside the 0.2 s lock, so a test that wants a second action steps
 * time by 0.25 s in between.
 */
#include <gtest/gtest.h>

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextAtlas.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/BagLayer.h"
#include "scene/LayerMall.h"
#include "scene/MenuBarActions.h"
#include "scene/SetLayer.h"
#include "scene/TaskLayer.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

// The helpers look at the screen's direct children, so a test sees a pop-up only if it was added
// to the screen itself.
class MenuBarActionsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Needs the screen, so the base SetUp runs first. The flag is passed as the fixture's
        // member, which lets a test raise it after construction and still have the object see it.
        actions = std::make_unique<MenuBarActions>(screen(), leaving);
    }
    void TearDown() override {
        // The bar is held by a static instance, so it is removed while the actions object and the
        // screen it hangs on still exist. This also runs after tests that never installed a bar or
        // have already deleted it.
        TopNodeManager::doDelete();
        actions.reset();
        ScreenTest::TearDown();
    }

    int tipBoxes() const {
        int boxes = 0;
        // dynamic_cast gives null for a child of another type, which then adds 0.
        for (engine::Node* child : screen()->getChildren()) boxes += dynamic_cast<TipsLayer*>(child) ? 1 : 0;
        return boxes;
    }
    // Returns plain pointers that own nothing. They go stale once a bag closes, so a test collects
    // them again after opening another one.
    std::vector<BagLayer*> bagsOnScreen() const {
        std::vector<BagLayer*> bags;
        for (engine::Node* child : screen()->getChildren())
            if (auto* bag = dynamic_cast<BagLayer*>(child)) bags.push_back(bag);
        return bags;
    }
    // Reads the label out of the header layout, so it checks the text on the node itself. Needs
    // installBar first, because header is null until then.
    std::string headerLabel(const char* name) const {
        return engine::ui::seek<engine::ui::TextAtlas>(header, name)->getString();
    }
    LayerMall* shopOnScreen() const {
        for (engine::Node* child : screen()->getChildren())
            if (auto* shop = dynamic_cast<LayerMall*>(child)) return shop;
        return nullptr;
    }
    // Puts three nodes on the screen: a bottom area that supplies the anchor, the header with the
    // labels, and an empty host. A second call points header and host at new nodes, and this
    // helper does not take the earlier ones off.
    void installBar() {
        engine::Node* area = engine::LayoutReader::createNode("test_bottom_area.csb");
        screen()->addChild(area);
        header = engine::LayoutReader::createNode("test_header.csb");
        screen()->addChild(header);
        host = engine::Node::create();
        screen()->addChild(host);
        actions->installBar(header, host, engine::ui::seek<engine::Node>(area, "Node_anchor"), 0.f,
                            0.f);
    }

    bool leaving = false;
    std::unique_ptr<MenuBarActions> actions;
    engine::Node* header = nullptr;
    engine::Node* host = nullptr;
};

// Times from the first tap: the tap at 0.1 s is refused and the one at 0.25 s passes. The refused
// tap must not restart the lock, or it would last until 0.3 s and the check at 0.25 s would fail.
TEST_F(MenuBarActionsTest, TheLockLetsOneActionThroughPerFifthOfASecond) {
    actions->doFriendClick(nullptr);
    actions->doFriendClick(nullptr);
    EXPECT_EQ(tipBoxes(), 1) << "two quick taps open one box";
    EXPECT_EQ(effectsPlayed(MenuBarActions::kClickSound), 1);

    stepSeconds(0.1f);
    // A different button from the first two taps, so this shows that the buttons share one lock.
    actions->doTiliClick(nullptr);
    EXPECT_EQ(tipBoxes(), 1);
    stepSeconds(0.15f);
    EXPECT_TRUE(actions->checkBtnEnable());
    actions->doTiliClick(nullptr);
    EXPECT_EQ(tipBoxes(), 2);

    // Each guarded action restarts the 0.2 s.
    stepSeconds(0.1f);
    // Restarts the lock 0.1 s after the last tap. At 0.25 s from that tap, only 0.15 s have passed
    // since the restart, so the lock still holds; 0.1 s later it is open.
    actions->doOperationDelay();
    stepSeconds(0.15f);
    EXPECT_FALSE(actions->checkBtnEnable());
    stepSeconds(0.1f);
    EXPECT_TRUE(actions->checkBtnEnable());
}

TEST_F(MenuBarActionsTest, NothingActsWhileTheScreenIsLeaving) {
    // Raised after the object was built, so the taps below show that the flag is read at the time
    // of the tap.
    leaving = true;
    actions->doFriendClick(nullptr);
    actions->doTiliClick(nullptr);
    actions->doShopClick(nullptr);
    actions->doSettingClick(nullptr);
    EXPECT_EQ(SetLayer::getInstance(), nullptr);
    EXPECT_EQ(tipBoxes(), 0);
    EXPECT_EQ(shopOnScreen(), nullptr);
    // A refused tap makes no sound either.
    EXPECT_EQ(effectsPlayed(MenuBarActions::kClickSound), 0);
    actions->showTipBox("Locked", nullptr);
    EXPECT_EQ(tipBoxes(), 1) << "the tip box is not guarded";
}

TEST_F(MenuBarActionsTest, TheSettingsButtonOpensTheSettingsOnTheScreen) {
    actions->doSettingClick(nullptr);
    SetLayer* settings = SetLayer::getInstance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getParent(), screen());
    EXPECT_EQ(settings->getLocalZOrder(), MenuBarActions::kPopupZOrder);
    EXPECT_EQ(effectsPlayed(MenuBarActions::kClickSound), 1);
    // Closed by hand because the instance is static, and the test of the leaving screen expects to
    // find none.
    settings->closeTouchEvent(nullptr);
}

TEST_F(MenuBarActionsTest, TheTaskButtonOpensTheTaskScreenAsTheCurrentOne) {
    actions->doTaskClick(nullptr);
    actions->doTaskClick(nullptr);
    TaskLayer* tasks = TaskLayer::getCurInstance();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->getParent(), screen());
    EXPECT_EQ(tasks->getLocalZOrder(), MenuBarActions::kPopupZOrder);
    int screens = 0;
    for (engine::Node* child : screen()->getChildren()) screens += dynamic_cast<TaskLayer*>(child) ? 1 : 0;
    EXPECT_EQ(screens, 1) << "two quick taps open one task screen";

    // Closing it, with or without a bar, only asks the bar for its task mark.
    installBar();
    tasks->closeClickEvent(nullptr);
    EXPECT_EQ(TaskLayer::getCurInstance(), nullptr);
    // Lets the lock run out so that a second task screen can open. The bar is then deleted before
    // that screen closes, which covers the close without a bar.
    stepSeconds(0.25f);
    actions->doTaskClick(nullptr);
    TopNodeManager::doDelete();
    TaskLayer::getCurInstance()->closeClickEvent(nullptr);
}

// The close callback is called directly and the shop stays on the screen, so the same callback can
// run once with a bar and once without.
TEST_F(MenuBarActionsTest, ClosingTheShopRefreshesTheBar) {
    installBar();
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), screen());

    actions->doShopShowPropClick(nullptr);
    LayerMall* shop = shopOnScreen();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(LayerMall::getCurInstance(), shop);
    EXPECT_EQ(shop->getLocalZOrder(), MenuBarActions::kShopZOrder);
    EXPECT_TRUE(shop->isPropsPageShown());

    UserInfo* user = UserInfo::getInstance();
    // The store changes after the bar was built, so the labels match only if the callback reads it
    // again. Gold is added to an unknown balance and is therefore compared with the store; stamina
    // is set outright, so 42 can be written down.
    user->addUserGold(500);
    user->setIntegerUserInfo(userkey::kStaminaNum, 42);
    ASSERT_TRUE(shop->getCloseCallBack());
    shop->getCloseCallBack()();
    EXPECT_EQ(bar->getTxtGold()->getString(), std::to_string(user->getUserGold()));
    EXPECT_EQ(bar->getTxtTili()->getString(), "42");

    // Once the bar is gone the callback has nothing to refresh.
    TopNodeManager::doDelete();
    shop->getCloseCallBack()();
}

TEST_F(MenuBarActionsTest, TheBagButtonOpensTheBagAndClosingItRefreshesTheBar) {
    installBar();
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    // Both tests that click a bottom button make this call first.
    bar->bottomClickEvent(nullptr);
    ASSERT_TRUE(clickWidget("Button_3", bar->getBottomBar()));
    ASSERT_TRUE(clickWidget("Button_3", bar->getBottomBar()));
    std::vector<BagLayer*> bags = bagsOnScreen();
    ASSERT_EQ(bags.size(), 1u) << "two quick taps open one bag";
    EXPECT_EQ(bags[0]->getLocalZOrder(), MenuBarActions::kPopupZOrder);
    EXPECT_EQ(effectsPlayed(MenuBarActions::kClickSound), 1);

    // Nothing bought in the bag: the bar still shows what the store holds when it closes.
    UserInfo* user = UserInfo::getInstance();
    user->addUserGold(500);
    user->addUserEnergy(30);
    user->addUserDiamond(7);
    user->setIntegerUserInfo(userkey::kStaminaNum, 42);
    ASSERT_TRUE(clickWidget(BagLayer::kCloseButton, bags[0]->getLayout()));
    EXPECT_TRUE(bagsOnScreen().empty());
    EXPECT_EQ(headerLabel(TopNodeManager::kGoldLabel), std::to_string(user->getUserGold()));
    EXPECT_EQ(headerLabel(TopNodeManager::kEnergyLabel), std::to_string(user->getUserEnergy()));
    EXPECT_EQ(headerLabel(TopNodeManager::kDiamondLabel), std::to_string(user->getUserDiamond()));
    EXPECT_EQ(bar->getTxtTili()->getString(), "42");

    // A bag that closes after the bar is gone finds no bar to refresh.
    stepSeconds(0.25f);
    actions->doBagClick(nullptr);
    // Collected again because the bag from the first half has closed and its pointer is no longer
    // valid.
    bags = bagsOnScreen();
    ASSERT_EQ(bags.size(), 1u);
    TopNodeManager::doDelete();
    step();
    ASSERT_TRUE(clickWidget(BagLayer::kCloseButton, bags[0]->getLayout()));
    EXPECT_TRUE(bagsOnScreen().empty());
}

// Goes through a click on the bar's own button, so it also covers the callbacks that installBar
// hands over.
TEST_F(MenuBarActionsTest, TheInstalledBarHandsItsBottomButtonsToTheScreen) {
    installBar();
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    bar->bottomClickEvent(nullptr);
    ASSERT_TRUE(clickWidget("Button_4", bar->getBottomBar()));
    EXPECT_EQ(tipBoxes(), 1) << "friends: the not-available box";

    // A second screen's bar replaces the first.
    installBar();
    EXPECT_NE(TopNodeManager::getCurInstance(), nullptr);
    EXPECT_EQ(TopNodeManager::getCurInstance()->getParent(), screen());
}

}  // namespace
