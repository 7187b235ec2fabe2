/*
 * Builds the mystery-offer menu and passes a purchase on to PushManager. init() puts up the frame,
 * the layout, the button handlers and a countdown label, which a repeating timer refreshes from
 * UserInfo::shenmiTimeText; the time itself is not computed here. The three buy handlers differ
 * only in the pack number they give to buyPack().
 */
#include "scene/ShenmiMain.h"

#include <iterator>

#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelAtlas.h"
#include "offers/PushManager.h"
#include "scene/SidePanelFrame.h"

namespace {

constexpr uint8_t kDimOpacity = 180;
constexpr const char* kTimerKey = "ShenmiMain.shenmiTimer";
// Countdown glyphs, as the hub's power digits.
constexpr int kDigitWidth = 10;
constexpr int kDigitHeight = 14;
constexpr bool kOfferUnusedFlag = true;
constexpr bool kOfferTaskTip = true;

}  // namespace

bool ShenmiMain::init() {
    if (!engine::Layer::init()) return false;
    // The frame goes in before the layout because its dim layer has the same z-order, 0; the order
    // of adding keeps the layout on top.
    addSidePanelFrame(this, kDimOpacity, [this] { closeClickEvent(nullptr); });
    engine::Node* layout = layout::addCentredLayout(this, kLayoutFile, 0);
    layout->setTag(kLayoutTag);
    void (ShenmiMain::*const buys[])(engine::Ref*) = {&ShenmiMain::shenmi0BuyClickEvent, &ShenmiMain::shenmi1BuyClickEvent,
                                                      &ShenmiMain::shenmi2BuyClickEvent};
    // buys[i] belongs to kBuyButtons[i], so both lists must keep the same order. The lambda copies
    // the handler because the array is gone once init() returns.
    for (size_t i = 0; i < std::size(buys); ++i) {
        if (auto* buy = engine::ui::seek<engine::ui::Button>(layout, kBuyButtons[i]))
            buy->addClickEventListener([this, handler = buys[i]](engine::Ref* sender) { (this->*handler)(sender); });
    }
    if (auto* close = engine::ui::seek<engine::ui::Button>(layout, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });

    UserInfo* user = UserInfo::getInstance();
    countdown = engine::LabelAtlas::create(user->shenmiTimeText, kDigitsFile, kDigitWidth, kDigitHeight, '0');
    if (engine::Node* text = engine::ui::seek<engine::Node>(layout, kCountdownText)) {
        countdown->setPosition(text->getPosition());
        // The position and the parent are read before the removal, which detaches the placeholder
        // text and may free it.
        engine::Node* parent = text->getParent();
        text->removeFromParent();
        parent->addChild(countdown);
    } else {
        layout->addChild(countdown);
    }
    schedule([this](float dt) { shenmiTimer(dt); }, kTimerSeconds, kTimerKey);

    if (engine::Node* mark = engine::ui::seek<engine::Node>(layout, user->shenmiOpen ? kOpenMark : kClosedMark))
        mark->setVisible(false);
    return true;
}

void ShenmiMain::shenmi0BuyClickEvent(engine::Ref*) { buyPack(0); }
void ShenmiMain::shenmi1BuyClickEvent(engine::Ref*) { buyPack(1); }
void ShenmiMain::shenmi2BuyClickEvent(engine::Ref*) { buyPack(kSetPack); }

void ShenmiMain::buyPack(int pack) {
    UserInfo* user = UserInfo::getInstance();
    if (!user->shenmiOpen) return;
    // With a count of 0, pack 2 is refused while packs 0 and 1 still open.
    if (pack == kSetPack && user->getJizuNoBuyCount() <= 0) return;
    engine::Node* parent = getParent();
    if (parent == nullptr) return;
    // The offer is attached to the menu's parent, not to the menu, so it outlives the removal
    // below.
    PushManager::getInstance()->showMysteryGift(pack, parent, kOfferZOrder, kOfferUnusedFlag, kOfferTaskTip);
    removeFromParentAndCleanup(true);
}

void ShenmiMain::closeClickEvent(engine::Ref*) {
    playClickSound();
    removeFromParentAndCleanup(true);
}

void ShenmiMain::shenmiTimer(float) {
    if (countdown != nullptr) countdown->setString(UserInfo::getInstance()->shenmiTimeText);
}
