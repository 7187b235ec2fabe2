/*
 * Feeds key presses and releases to listeners attached to scene nodes and logs, as strings, who
 * heard what and in which order. Each log entry joins a name, a sign and the key's number, so one
 * vector comparison checks the listeners, the phase, the key and the order together. Queued input
 * reaches its listeners only when a frame is stepped, while custom events are delivered inside the
 * dispatch call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "support/EngineFixture.h"

using namespace engine;
using KeyCode = EventKeyboard::KeyCode;

namespace {

class KeyboardDispatchTest : public testkit::EngineTest {};

// Back and Escape share the value 6, so one switch cannot have a case for both.
TEST_F(KeyboardDispatchTest, BackAndDeleteKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_ESCAPE), 6);
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACKSPACE), 7);
}

TEST_F(KeyboardDispatchTest, EveryListenerHearsEveryReleaseTopMostFirst) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* screen = Node::create();
    Node* popup = Node::create();
    Node* hidden = Node::create();
    scene->addChild(screen, 0);
    scene->addChild(popup, 10);
    popup->addChild(hidden);
    hidden->setVisible(false);  // keys do not care about visibility

    std::vector<std::string> heard;
    // The callbacks run long after this lambda returns, so each keeps its own copy of the name and
    // only the log is shared by reference.
    auto listen = [&](Node* node, const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [&heard, name](KeyCode code, Event*) {
            heard.push_back(name + "+" + std::to_string(static_cast<int>(code)));
        };
        l->onKeyReleased = [&heard, name](KeyCode code, Event*) {
            heard.push_back(name + "-" + std::to_string(static_cast<int>(code)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    };
    // The order of these calls differs from the expected one: hidden is a child of popup and so
    // above it, and popup at z 10 lies above screen at z 0.
    listen(screen, "screen");
    auto* popupListener = listen(popup, "popup");
    listen(hidden, "hidden");

    keyPressed(KeyCode::KEY_BACK);
    keyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(heard, (std::vector<std::string>{"hidden+6", "popup+6", "screen+6", "hidden-6",
                                               "popup-6", "screen-6"}));

    // A pop-up that closes itself on the key: the screen below still hears the same release.
    heard.clear();
    // Swaps the callback on a listener that is already registered. Removing popup takes its child
    // hidden out too, but hidden is on top and has heard this release before popup closes.
    popupListener->onKeyReleased = [&](KeyCode code, Event*) {
        heard.push_back("popup closes");
        popup->removeFromParent();
    };
    keyReleased(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(heard, (std::vector<std::string>{"hidden-7", "popup closes", "screen-7"}));
    heard.clear();
    keyReleased(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(heard, (std::vector<std::string>{"screen-7"}));
}

TEST_F(KeyboardDispatchTest, TouchesOfAFrameGoBeforeItsKeysAndCustomEventsAreImmediate) {
    Scene* scene = Scene::create();
    runScene(scene);
    std::vector<std::string> order;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event*) { order.push_back("key"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    auto* custom = dispatcher()->addCustomEventListener("boom", [&](EventCustom* e) {
        order.push_back(std::string("custom:") + static_cast<const char*>(e->getUserData()));
    });
    ASSERT_NE(custom, nullptr);

    // The key is queued before the touch, and the touch listener is registered after both. The
    // touch still arrives, and arrives first, because the queues are emptied only in step().
    dispatcher()->queueKeyReleased(KeyCode::KEY_BACK);
    dispatcher()->queueTouchBegan(0, {1, 1});
    auto* touches = EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { order.push_back("touch"); };
    dispatcher()->addEventListenerWithFixedPriority(touches, -5);
    char payload[] = "x";
    // The callback reads the payload as a C string. The local array outlives the call, and
    // delivery happens within it, so "custom:x" is logged ahead of the queued input.
    dispatcher()->dispatchCustomEvent("boom", payload);
    dispatcher()->dispatchCustomEvent("other", payload);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"custom:x", "touch", "key"}));

    dispatcher()->removeCustomEventListeners("boom");
    dispatcher()->dispatchCustomEvent("boom", payload);
    EXPECT_EQ(order.size(), 3u);
}

}  // namespace
