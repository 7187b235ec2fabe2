/*
 * Checks when a widget takes a click, in two ways: clickWidget finds it by name, while tap and the
 * touchBegan, touchMoved and touchEnded calls send a touch to a point. The fixture starts a scene,
 * and makeButton adds a button whose listener counts into an int owned by the test. The tests then
 * compare counters, touch phases and clickWidget's result. The parents given to makeButton keep
 * their default position, so a button's position can be read as scene coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "support/EngineFixture.h"

using namespace engine;
using ui::TouchEventType;

namespace {

class ButtonTouchTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    // A 100 x 60 button centred at `at`, counting its clicks.
    ui::Button* makeButton(const std::string& name, const Vec2& at, int& clicks,
                           Node* parent = nullptr) {
        ui::Button* b = ui::Button::create();
        b->setName(name);
        b->setContentSize({100, 60});
        b->setPosition(at);
        // The listener keeps a reference to the caller's counter, so that int must live as long as
        // the button can still be clicked.
        b->addClickEventListener([&clicks](Ref*) { ++clicks; });
        (parent ? parent : scene)->addChild(b);
        return b;
    }

    Scene* scene = nullptr;
};

TEST_F(ButtonTouchTest, ClickNeedsVisibilityOfSelfAndAncestorsEnabledAndTouchEnabled) {
    enum class Block { NONE, HIDDEN, PARENT_HIDDEN, DISABLED, TOUCH_OFF, NOT_IN_SCENE };
    struct Case {
        Block block;
        int clicks;
        const char* why;
    };
    const Case cases[] = {
        {Block::NONE, 1, "plain button"},
        {Block::HIDDEN, 0, "hidden itself"},
        {Block::PARENT_HIDDEN, 0, "an ancestor hidden"},
        {Block::DISABLED, 0, "disabled"},
        {Block::TOUCH_OFF, 0, "touch disabled"},
        {Block::NOT_IN_SCENE, 0, "removed from the scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Node* holder = Node::create();
        // A second owner for the subtree: in the NOT_IN_SCENE case the scene lets go of it, yet
        // clickWidget is still given holder afterwards.
        RefPtr<Node> keep(holder);
        Node* parent = Node::create();
        holder->addChild(parent);
        scene->addChild(holder);
        int clicks = 0;
        ui::Button* b = makeButton("Button_1", {240, 400}, clicks, parent);
        switch (c.block) {
            case Block::NONE:
                break;
            case Block::HIDDEN:
                b->setVisible(false);
                break;
            case Block::PARENT_HIDDEN:
                // holder is the button's grandparent, so this covers the chain of ancestors and
                // not just the direct parent.
                holder->setVisible(false);
                break;
            case Block::DISABLED:
                b->setEnabled(false);
                break;
            case Block::TOUCH_OFF:
                b->setTouchEnabled(false);
                break;
            case Block::NOT_IN_SCENE:
                holder->removeFromParent();
                break;
        }
        EXPECT_EQ(clickWidget("Button_1", holder), c.clicks == 1);
        tap({240, 400});  // a real tap at the same place
        // A plain button is clicked once by name and once by the tap, 2 in all; a blocked one
        // stays at 0 both ways.
        EXPECT_EQ(clicks, 2 * c.clicks);
        // clicks ends with this round, so the button that refers to it has to leave the scene
        // before the next tap at the same spot.
        holder->removeFromParent();
    }
}

TEST_F(ButtonTouchTest, OnlyTheTopButtonClicksWhenItSwallowsBothWhenItDoesNot) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "passing through");
        int below = 0, above = 0;
        ui::Button* under = makeButton("Under", {240, 400}, below);
        ui::Button* over = makeButton("Over", {250, 410}, above);
        over->setSwallowTouches(swallow);
        // The lower button spans x 190..290, y 370..430 and the upper one x 200..300, y 380..440,
        // so (245, 405) lies in both.
        tap({245, 405});
        EXPECT_EQ(above, 1);
        EXPECT_EQ(below, swallow ? 0 : 1);
        // Outside the top button the lower one takes the touch either way.
        tap({195, 375});
        // (195, 375) misses the upper button by 5 on both axes. The count carries on from the
        // first tap: 0 + 1 when swallowed, 1 + 1 when passed through.
        EXPECT_EQ(below, swallow ? 1 : 2);
        EXPECT_EQ(above, 1);
        under->removeFromParent();
        over->removeFromParent();
    }
}

TEST_F(ButtonTouchTest, TouchPhasesAndCancelWhenReleasedOutside) {
    int clicks = 0;
    ui::Button* b = makeButton("Button_1", {240, 400}, clicks);
    std::vector<TouchEventType> phases;
    b->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        EXPECT_EQ(sender, b);
        phases.push_back(t);
    });
    touchBegan({240, 400});
    EXPECT_TRUE(b->isHighlighted());
    touchMoved({250, 405});
    touchEnded({250, 405});
    EXPECT_EQ(phases, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::MOVED,
                                                   TouchEventType::ENDED}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(static_cast<int>(TouchEventType::CANCELED), 3);

    phases.clear();
    touchBegan({240, 400});
    // Far outside x 190..290, y 370..430. The move is still reported as MOVED and drops the
    // highlight; the release there then gives CANCELED and no click.
    touchMoved({400, 700});
    EXPECT_FALSE(b->isHighlighted());
    touchEnded({400, 700});
    EXPECT_EQ(phases, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::MOVED,
                                                   TouchEventType::CANCELED}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTouchTest, ClicksSurviveMovingTheButtonAndCloning) {
    int clicks = 0;
    ui::Button* b = makeButton("Button_1", {240, 400}, clicks);
    b->setTitleText("Go");
    // Removed with cleanup (its listener goes) and added elsewhere: it takes touches again.
    RefPtr<ui::Button> keep(b);
    // keep owns the button while it has no parent; without it the removal could free b before
    // panel takes it.
    b->removeFromParentAndCleanup(true);
    ui::Layout* panel = ui::Layout::create();
    scene->addChild(panel);
    panel->addChild(b);
    EXPECT_TRUE(clickWidget("Button_1"));
    EXPECT_EQ(clicks, 1);

    auto* copy = static_cast<ui::Button*>(b->clone());
    EXPECT_EQ(copy->getTitleText(), "Go");
    EXPECT_EQ(copy->getContentSize(), b->getContentSize());
    // A name and a place of its own: clickWidget finds the copy, whose box x 50..150, y 70..130 is
    // clear of the original.
    copy->setName("Copy");
    copy->setPosition(100, 100);
    scene->addChild(copy);
    EXPECT_TRUE(clickWidget("Copy"));
    EXPECT_EQ(clicks, 2) << "the clone shares the click listener";
}

TEST_F(ButtonTouchTest, ClickByNameOnALenientLayoutAndOnAMenuItem) {
    LayoutNode* root = LayoutReader::createNode("ui/absent.csb");
    root->setPosition(240, 427);
    scene->addChild(root);
    int first = 0, second = 0;
    // This must be the same button that the later getWidget call and clickWidget find under the
    // path, or first would stay at 0.
    root->getWidget<ui::Button>("ProjectNode_1/Button_1")->addClickEventListener([&](Ref*) {
        ++first;
    });
    root->getWidget<ui::Button>("Button_2")->addClickEventListener([&](Ref*) { ++second; });
    for (ui::Button* b : {root->getWidget<ui::Button>("ProjectNode_1/Button_1"),
                          root->getWidget<ui::Button>("Button_2")})
        b->loadTextureNormal("missing.png");
    EXPECT_TRUE(clickWidget("ProjectNode_1/Button_1"));
    EXPECT_TRUE(clickWidget("Button_2"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(clickWidget("Button_404"));

    int picked = 0;
    MenuItemLabel* item = MenuItemLabel::create(Label::createWithSystemFont("Skip", "Arial", 30),
                                                [&](Ref*) { ++picked; });
    item->setName("Skip");
    item->setPosition(190, 373);
    // nullptr ends the item list. With the menu moved to (0, 0) below, the item's own position is
    // also its place in the scene.
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    EXPECT_TRUE(clickWidget("Skip"));
    EXPECT_EQ(picked, 1);
    item->setEnabled(false);
    EXPECT_FALSE(clickWidget("Skip"));
    EXPECT_EQ(picked, 1);
}

}  // namespace
