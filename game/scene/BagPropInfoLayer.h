// The pop-up the bag opens for one occupied slot: the goods panel of that slot's goods, with
// the two actions on a stack, selling one unit for the goods' price and using one unit of the
// two consumable goods (3 energy, 4 stamina). Both action buttons are hidden when it is built,
// so it shows the goods and closes on its close button or a tap. It has no keyboard listener:
// the back key closes the whole bag, this pop-up with it.
#pragma once

#include <functional>

#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

class BagPropInfoLayer : public LayerBase {
public:
    using CloseCallback = std::function<void(engine::Node*)>;
    using TipBoxCallback = std::function<void(const char*, std::function<void()>)>;

    static constexpr int kEnergyGoods = 3;
    static constexpr int kStaminaGoods = 4;
    static constexpr int kEnergyPerUse = 5000;
    static constexpr int kFullStamina = 100;
    // How far the first description moves down in this pop-up.
    static constexpr float kDescriptionDrop = 20.f;
    static constexpr const char* kSoldToast = "Sold！";
    static constexpr const char* kUsedToast = "Used！";
    static constexpr const char* kStaminaFullTip = "Can't be used,Stamina is full！";

    // Null when initialisation fails. The bag adds it at z-order 2.
    static BagPropInfoLayer* create(int slot);
    bool init(int slot);

    void setCloseCallback(const CloseCallback& callback) { closeCallback = callback; }
    void setTipBoxCallback(const TipBoxCallback& callback) { tipBoxCallback = callback; }

    // Each does nothing once a sell or use has been taken.
    void sellClickEvent(engine::Ref* sender);
    void useClickEvent(engine::Ref* sender);
    void closeClickEvent(engine::Ref* sender);
    // Runs the close callback (with the pop-up), then removes the pop-up.
    void doClose();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    int getSlot() const { return slot; }
    engine::Node* getLayout() const { return layoutRoot; }

private:
    BagPropInfoLayer() = default;
    using LayerBase::init;
    // Sets the busy flag; false when it was already set.
    bool takeAction();

    engine::Node* layoutRoot = nullptr;
    int slot = 0;
    bool busy = false;
    CloseCallback closeCallback;
    TipBoxCallback tipBoxCallback;
};
