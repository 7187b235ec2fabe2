// What the autopilot sees of the running screens and how it touches them: the running scene's
// type and screen, the name of an overlay pushed over a battle, and presses of shown buttons by
// name, as a finger would (a touch down and up at the button's centre, delivered at the start
// of the next frame to whatever is top-most there).
#pragma once

#include <string_view>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Types.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

namespace host {

// The scene type of the running scene (its tag); -1 for an overlay or none.
int runningType(const engine::Director* director);

// The screen of a scene the scene manager built (its child 1), when it is a T.
template <class T>
T* screenOf(const engine::Director* director) {
    const engine::Scene* scene = director->getRunningScene();
    return scene != nullptr ? dynamic_cast<T*>(scene->getChildAt(1)) : nullptr;
}

// The name of the running scene: its scene type's, or for an overlay pushed over a battle the
// overlay's ("Revive", "HelpBox", ...); "none" without a scene.
const char* sceneName(const engine::Scene* scene);

// Presses the first button below `root` (depth-first) that the path or name names and that a
// touch would reach now: shown with every ancestor, enabled, listening, inside its clipping
// containers. False (nothing queued) when there is none.
bool pressShown(engine::Node* root, std::string_view pathOrName);
// Presses that widget when a touch would reach it now (as above); false otherwise.
bool pressWidget(engine::ui::Widget* widget);
// Whether such a button is there to press.
bool isShown(engine::Node* root, std::string_view pathOrName);
// A tap (down and up) at a point of the screen.
void tapAt(const engine::Vec2& point);
// A tap at the centre of the screen.
void tapCentre();

}  // namespace host
