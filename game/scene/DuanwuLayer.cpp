/*
 * Shows the festival payment panel over a dimmed frame. The text is computed once, in init, from
 * the amount UserInfo holds, so a payment made while the panel is open does not change it. The
 * close button and the frame's callback share one handler.
 */
#include "scene/DuanwuLayer.h"

#include <cstdio>

#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "scene/SidePanelFrame.h"

namespace {
constexpr uint8_t kDimOpacity = 180;
constexpr int kLayoutZOrder = 1;
constexpr size_t kTextBytes = 256;
}  // namespace

bool DuanwuLayer::init() {
    if (!engine::Layer::init()) return false;
    addSidePanelFrame(this, kDimOpacity, [this] { closeClickEvent(nullptr); });
    engine::Node* layout = engine::LayoutReader::createNode(kLayoutFile);
    addChild(layout, kLayoutZOrder);
    if (auto* close = engine::ui::seek<engine::ui::Button>(layout, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });
    layout::setText(layout, kPayText, payText(UserInfo::getInstance()->getDuanwuPay()));
    return true;
}

void DuanwuLayer::closeClickEvent(engine::Ref*) {
    playClickSound();
    // Kept last, because removal can destroy the panel.
    removeFromParentAndCleanup(true);
}

// Exactly 60 already counts as the privilege; 45.5 prints 45.5 paid and 14.5 missing.
std::string DuanwuLayer::payText(float paid) {
    if (paid >= kPrivilegeYuan) return GBKToUTF8(kPrivilegeText);
    char text[kTextBytes];
    std::snprintf(text, sizeof text, kMissingFormat, paid, kPrivilegeYuan - paid);
    return GBKToUTF8(text);
}
