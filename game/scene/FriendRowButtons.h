// What the friend list's two row kinds share: the row layout and moving a row's button out of
// the row into the list's scroll view, where it sits above the rows.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine::ui {
class ScrollView;
}

namespace friendrow {

inline constexpr const char* kLayoutFile = "haoyoujiemian_jiedian.csb";
inline constexpr int kMovedButtonZOrder = 1;

// Takes the button out of its parent (cleanup runs), puts it into the view at the row's
// position plus its own, and binds the click handler again. Nothing for a null button.
void moveIntoView(engine::ui::Widget* button, const engine::Node& row, engine::ui::ScrollView* view,
                  std::function<void(engine::Ref*)> onClick);

}  // namespace friendrow
