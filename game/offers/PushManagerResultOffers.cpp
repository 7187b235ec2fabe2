/*
 * Opens three offer pop-ups under a node the caller supplies. Two of them first check a switch in
 * the push configuration; the third has no gate. Each ends in the same helper, which hangs an
 * empty named node on the parent and hands it to the manager as the open pop-up.
 */
#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "offers/PushManager.h"

namespace {

// Values of the push configuration's single row.
constexpr int kPhoenixSwitch = 8;
constexpr int kWingmanSetSwitch = 10;
constexpr int kSwitchOn = 1;
constexpr int kLastGroup = 2;

bool switchOn(int value) { return getPushConfigInfo().values[value] == kSwitchOn; }

void openPlaceholder(PushManager* manager, engine::Node* parent, int zOrder, const char* name) {
    if (parent == nullptr) return;
    engine::Node* popup = engine::Node::create();
    popup->setName(name);
    parent->addChild(popup, zOrder);
    manager->openPopup(popup, nullptr, 0);
}

}  // namespace

void PushManager::pushFunc_tuhao(engine::Node* parent, int zOrder, bool, bool, bool force) {
    if (!force && !switchOn(kPhoenixSwitch)) return;
    openPlaceholder(this, parent, zOrder, kTuhaoPopup);
}

void PushManager::pushFunc_jizu(engine::Node* parent, int zOrder, bool, bool, bool force) {
    if (!force && !switchOn(kWingmanSetSwitch)) return;
    const int group = UserInfo::getInstance()->getGonsumerGroups();
    // `force` skips the switch but not this check, so a group outside 0 to 2 opens nothing.
    if (group < 0 || group > kLastGroup) return;
    openPlaceholder(this, parent, zOrder, kJizuPopup);
}

void PushManager::showAcrossLevelGift(engine::Node* parent, int zOrder, bool, bool) {
    openPlaceholder(this, parent, zOrder, kAcrossLevelPopup);
}
