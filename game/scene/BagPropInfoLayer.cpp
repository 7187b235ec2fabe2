/*
 * Shows the goods of one bag slot and carries out a sale or a use directly on the storage. Both
 * actions pass takeAction first, read the slot again, change the user's values and the top bar if
 * there is one, take out a unit where due and end in doClose. The close callback comes before
 * removal, so the opener can redraw from the changed storage. Only the slot index is kept, so the
 * slots must not be reordered while the pop-up is open.
 */
#include "scene/BagPropInfoLayer.h"

#include <string>

#include "bridge/JavaRequests.h"
#include "common/ClickSound.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/BagStorage.h"
#include "scene/GoodsPanel.h"
#include "scene/TopNodeManager.h"

namespace {

void toast(const char* text) { systemToast(GBKToUTF8(text)); }

}  // namespace

BagPropInfoLayer* BagPropInfoLayer::create(int slot) {
    auto* popup = new BagPropInfoLayer();
    if (!popup->init(slot)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool BagPropInfoLayer::init(int bagSlot) {
    if (!LayerBase::init()) return false;
    // Must be set before the panel is built, since the goods record is looked up through it.
    slot = bagSlot;
    // The panel's own callback is routed to the touch handler, which ignores both arguments and
    // closes the pop-up.
    layoutRoot = goodspanel::build(this, bag::goodsRecord(bag::readSlot(slot).id), [this] {
        onTouchEnded(nullptr, nullptr);
    });
    using engine::ui::Button;
    if (auto* text = goodspanel::find<engine::ui::Text>(layoutRoot, goodspanel::kDescriptionText))
        text->setPositionY(text->getPositionY() - kDescriptionDrop);
    if (auto* sell = goodspanel::find<Button>(layoutRoot, goodspanel::kFirstButton)) {
        // The listener is attached although the button is hidden, so visibility alone decides
        // whether the action can be reached by a tap.
        sell->addClickEventListener([this](engine::Ref* sender) { sellClickEvent(sender); });
        sell->setVisible(false);
    }
    if (auto* use = goodspanel::find<Button>(layoutRoot, goodspanel::kSecondButton)) {
        use->addClickEventListener([this](engine::Ref* sender) { useClickEvent(sender); });
        use->setVisible(false);
    }
    if (auto* close = goodspanel::find<Button>(layoutRoot, goodspanel::kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });
    return true;
}

// The flag is shared by both actions and is not cleared again, because each of them ends by
// closing the pop-up. Without it, a second tap could sell or use another unit.
bool BagPropInfoLayer::takeAction() {
    if (busy) return false;
    busy = true;
    playClickSound();
    return true;
}

void BagPropInfoLayer::sellClickEvent(engine::Ref*) {
    if (!takeAction()) return;
    // The record has to be read before removeOneUnit, which may empty the slot and with it the
    // goods id.
    const _GoodsInfo goods = bag::goodsRecord(bag::readSlot(slot).id);
    UserInfo* user = UserInfo::getInstance();
    // The balance is taken before the sale because the bar is given the sum: 500 gold and a price
    // of 80 show 580.
    const int before = user->getUserGold();
    user->addUserGold(goods.price);
    if (TopNodeManager* bar = TopNodeManager::getCurInstance())
        bar->setGoldText(std::to_string(before + goods.price).c_str());
    bag::removeOneUnit(slot);
    toast(kSoldToast);
    doClose();
}

void BagPropInfoLayer::useClickEvent(engine::Ref*) {
    if (!takeAction()) return;
    UserInfo* user = UserInfo::getInstance();
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    // Stays false when stamina is already full or the goods have no use here. The unit is then
    // kept, but the pop-up closes all the same.
    bool consumed = false;
    switch (bag::readSlot(slot).id) {
        case kEnergyGoods: {
            const int before = user->getUserEnergy();
            user->addUserEnergy(kEnergyPerUse);
            if (bar) bar->setEnergyText(std::to_string(before + kEnergyPerUse).c_str());
            toast(kUsedToast);
            consumed = true;
            break;
        }
        case kStaminaGoods:
            // At 99 stamina a unit is spent to gain 1; at 100 it is refused and the message box is
            // requested instead.
            if (user->getIntegerKeyInfo(userkey::kStaminaNum) >= kFullStamina) {
                if (tipBoxCallback) tipBoxCallback(kStaminaFullTip, std::function<void()>());
                break;
            }
            // Stamina is set to full, not raised by a fixed amount.
            user->setIntegerUserInfo(userkey::kStaminaNum, kFullStamina);
            if (bar) bar->setTiliBar(kFullStamina);
            toast(kUsedToast);
            consumed = true;
            break;
        default: break;
    }
    if (consumed) bag::removeOneUnit(slot);
    doClose();
}

void BagPropInfoLayer::closeClickEvent(engine::Ref*) {
    playClickSound();
    doClose();
}

void BagPropInfoLayer::doClose() {
    // Keeps the pop-up valid until the removal below, even if the callback releases it.
    engine::RefPtr<BagPropInfoLayer> self(this);
    if (closeCallback) closeCallback(this);
    removeFromParentAndCleanup(true);
}

bool BagPropInfoLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void BagPropInfoLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

// A tap anywhere outside the panel's buttons closes the pop-up, without a sound.
void BagPropInfoLayer::onTouchEnded(engine::Touch*, engine::Event*) { doClose(); }
