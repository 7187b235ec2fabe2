/*
 * Decides when a released back key may run a screen's own quit action. addExitDialogKeyListener
 * passes each key-up on the target to takeExitDialogKey, which first compares the key-event count
 * with the last-handled number in UserInfo.
 */
#include "scene/ExitDialogKey.h"

#include "common/UserInfo.h"
#include "engine/2d/Node.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"

namespace {

using engine::EventKeyboard;

constexpr EventKeyboard::KeyCode kExitKeys[] = {EventKeyboard::KeyCode::KEY_BACK,
                                                EventKeyboard::KeyCode::KEY_BACKSPACE};

}  // namespace

// With a count of 5 and a last number of 4, any key-up stores 5 and returns false. The next one
// finds 5 and 5, so KEY_BACK or KEY_BACKSPACE returns true.
bool takeExitDialogKey(int keyCode) {
    UserInfo* user = UserInfo::getInstance();
    if (user->getKeyEventCount() != user->getKeyEventLastNum()) {
        user->setKeyEventLastNum(user->getKeyEventCount());
        return false;
    }
    for (EventKeyboard::KeyCode key : kExitKeys) {
        if (keyCode == static_cast<int>(key)) return true;
    }
    return false;
}

void addExitDialogKeyListener(engine::Node* target, std::function<void()> quit) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [](EventKeyboard::KeyCode, engine::Event*) {};
    listener->onKeyReleased = [quit = std::move(quit)](EventKeyboard::KeyCode code, engine::Event*) {
        if (takeExitDialogKey(static_cast<int>(code)) && quit) quit();
    };
    target->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
}
