// The back-key rule of full screens: those that answer the back key with the Java side's exit
// dialog (the title and the intro video) and those that take it as their back button (the
// challenge tier select). They never raise the key-event count themselves: when a
// pop-up above has already taken this press (the count moved on), the first key-up only brings
// the last-handled number up to date.
#pragma once

#include <functional>

namespace engine {
class Node;
}

// Listens for released keys on `target`; the back key (6) and key 7 run `quit` when no pop-up
// has taken the press.
void addExitDialogKeyListener(engine::Node* target, std::function<void()> quit);
// The rule for one released key (engine key code): true when `quit` is to run.
bool takeExitDialogKey(int keyCode);
