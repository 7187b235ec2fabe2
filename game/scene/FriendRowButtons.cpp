/*
 * Rehomes a row's button from the row to the scroll view without losing its place on screen.
 */
#include "scene/FriendRowButtons.h"

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"

namespace friendrow {

void moveIntoView(engine::ui::Widget* button, const engine::Node& row, engine::ui::ScrollView* view,
                  std::function<void(engine::Ref*)> onClick) {
    if (button == nullptr || view == nullptr) return;
    // Leaving the parent drops its reference; this one keeps the button alive until the view holds
    // it.
    engine::RefPtr<engine::ui::Widget> keep(button);
    button->removeFromParentAndCleanup(true);
    button->setPosition(row.getPosition() + button->getPosition());
    view->addChild(button, kMovedButtonZOrder);
    button->addClickEventListener(std::move(onClick));
}

}  // namespace friendrow
