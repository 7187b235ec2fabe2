/*
 * Fills the shared goods layout and wires the touch that closes the pop-up. build attaches the
 * listener first, then the dimming and the layout above it, then texts and icon. A node missing
 * from the layout is skipped, so callers get the root back even when parts of the panel are
 * absent.
 */
#include "scene/GoodsPanel.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace goodspanel {

namespace {

constexpr uint8_t kDimOpacity = 90;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 1;
// The icon sits this far from the panel's centre, at this scale.
constexpr float kIconOffsetX = -128.f;
constexpr float kIconOffsetY = 60.f;
constexpr float kIconScale = 0.6f;

}  // namespace

engine::Node* build(engine::Layer* popup, const _GoodsInfo& goods, std::function<void()> onTouchEnded) {
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    // Returning true claims the touch; otherwise the end callback would not run and the touch
    // would pass on to what lies below.
    touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touch->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touch->onTouchEnded = [ended = std::move(onTouchEnded)](engine::Touch*, engine::Event*) {
        if (ended) ended();
    };
    // Bound to the pop-up's place in the scene, so buttons drawn above it are offered a touch
    // first, and the listener goes away with the pop-up.
    popup->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, popup);

    layout::addDimLayer(popup, kDimOpacity, kDimZOrder);
    engine::Node* root = layout::addCentredLayout(popup, kLayoutFile, kLayoutZOrder);

    auto* panel = layout::find<engine::Node>(root, kPanel);
    // Texts and icon live inside this panel; without it the bare layout is returned, still
    // closable by touch.
    if (panel == nullptr) return root;
    if (auto* text = layout::find<engine::ui::Text>(panel, kNameText)) text->setString(goods.name);
    if (auto* text = layout::find<engine::ui::Text>(panel, kDescriptionText))
        text->setString(goods.description);
    if (auto* text = layout::find<engine::ui::Text>(panel, kDescription2Text))
        text->setString(goods.description2);
    for (const char* name : {kFirstButton, kSecondButton}) {
        if (auto* button = layout::find<engine::ui::Button>(panel, name)) button->setVisible(false);
    }

    // A goods id the catalogue does not hold has an empty record: empty texts and a blank icon.
    engine::Sprite* icon = layout::frameSprite(goods.icon);
    const engine::Size panelSize = panel->getContentSize();
    // Measured from the panel's lower left corner: a panel of 400 x 300 puts the icon at (72,
    // 210).
    icon->setPosition(panelSize.width / 2.f + kIconOffsetX, panelSize.height / 2.f + kIconOffsetY);
    icon->setScale(kIconScale);
    engine::Node* placeholder = layout::find<engine::Node>(panel, kPlaceholderIcon);
    // The placeholder's z-order is read before it is removed, so the icon takes its place in the
    // drawing order, one step higher.
    panel->addChild(icon, placeholder ? placeholder->getLocalZOrder() + 1 : 0);
    if (placeholder) placeholder->removeFromParent();
    return root;
}

}  // namespace goodspanel
