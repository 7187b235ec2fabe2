/*
 * Sets up a text panel with two wired buttons and rate-limits its submits with a flag that a
 * one-shot timer clears. init only names the folder and registers the picture; the widgets are
 * looked up in loadFinishCallBack, which must run before a submit can succeed.
 */
#include "scene/KefuLayer.h"

#include "bridge/JavaRequests.h"
#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "scene/SidePanelFrame.h"

namespace {

constexpr int kExpectedLoads = 1;
constexpr uint8_t kDimOpacity = 50;
constexpr int kLayoutZOrder = 1;
constexpr const char* kCooldownKey = "KefuLayer.tijiaoCD";

void toast(const char* text) { systemToast(GBKToUTF8(text)); }

}  // namespace

bool KefuLayer::init() {
    if (!LayerBase::init()) return false;
    setNum(kExpectedLoads);
    setSearchPath(kFolder);
    addReource(RESOURCE_SHEET, kPictureFile);
    return true;
}

void KefuLayer::loadFinishCallBack() {
    addSidePanelFrame(this, kDimOpacity, [this] { closeClickEvent(nullptr); });
    engine::Node* layout = layout::addCentredLayout(this, kLayoutFile, kLayoutZOrder);
    if (auto* submit = engine::ui::seek<engine::ui::Button>(layout, kSubmitButton))
        submit->addClickEventListener([this](engine::Ref* sender) { okClickEvent(sender); });
    if (auto* close = engine::ui::seek<engine::ui::Button>(layout, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });
    textField = engine::ui::seek<engine::ui::TextField>(layout, kTextField);
    coolingDown = false;
}

void KefuLayer::okClickEvent(engine::Ref*) {
    // The cool-down is tested before the text, so a submit during it gets the too-frequent toast
    // even when the field is empty.
    if (coolingDown) {
        toast(kTooFrequentToast);
        return;
    }
    if (textField == nullptr || textField->getString().empty()) {
        toast(kEmptyToast);
        return;
    }
    textField->setString("");
    coolingDown = true;
    // An empty submit returns earlier and costs no cool-down. After an accepted one, tijiaoCD
    // clears the flag 30 s later and submits work again.
    scheduleOnce([this](float dt) { tijiaoCD(dt); }, kCooldownSeconds, kCooldownKey);
}

void KefuLayer::closeClickEvent(engine::Ref*) {
    playClickSound();
    removeFromParentAndCleanup(true);
}

void KefuLayer::tijiaoCD(float) { coolingDown = false; }
