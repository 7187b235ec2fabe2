/*
 * Builds a player's profile card and carries out its friend actions. init() stores the record,
 * wires the three buttons, leaves only the friend button that fits the card, and fills the texts.
 * The delete and add handlers act on showInfo.userId as it is at the time of the tap, so
 * setShowInfoBySelectUserInfo() changes their target as well as the text.
 */
#include "scene/SingleUserInfo.h"

#include <array>

#include "bridge/JavaRequests.h"
#include "common/ConfigurationData.h"
#include "common/LayoutLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/FriendList.h"
#include "scene/LayerTask.h"

namespace {

using engine::ui::Button;

constexpr int kLayoutZOrder = 0;
// Friend requests sent count for daily task kind 8.
constexpr int kFriendRequestTaskKind = 8;
constexpr const char* kLevelSeparator = ": LV";

constexpr std::array<const char*, 4> kPlaneNameKeys = {"chn_plane0_name", "chn_plane1_name",
                                                       "chn_plane2_name", "chn_plane3_name"};
constexpr std::array<const char*, 4> kWingNameKeys = {"chn_wing0_name", "chn_wing1_name",
                                                      "chn_wing2_name", "chn_wing3_name"};

// The configured name of plane `id`; empty for an id outside the table.
std::string planeName(const std::array<const char*, 4>& keys, int id) {
    // Serves the plane and the wing table alike; both hold ids 0 to 3. With id 4 the name is empty
    // and the card reads just ": LV" and the level.
    if (id < 0 || id >= static_cast<int>(keys.size())) return "";
    return ConfigurationData::getInstance()->getValueString(keys[static_cast<size_t>(id)]);
}

void disableAndHide(Button* button) {
    // Accepts null, so callers need not check whether the layout had the button.
    if (button == nullptr) return;
    button->setEnabled(false);
    button->setVisible(false);
}

}  // namespace

SingleUserInfo* SingleUserInfo::create(_UserShowInfo info, bool isFriend) {
    auto* card = new SingleUserInfo();
    if (!card->init(std::move(info), isFriend)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool SingleUserInfo::init(_UserShowInfo info, bool friendCard) {
    if (!engine::Node::init()) return false;
    showInfo = std::move(info);
    isFriend = friendCard;
    layoutRoot = layout::addCentredLayout(this, kLayoutFile, kLayoutZOrder);

    if (auto* close = layout::find<Button>(layoutRoot, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { cancleBtnTouchEvent(sender); });
    deleteButton = layout::find<Button>(layoutRoot, kDeleteButton);
    if (deleteButton)
        deleteButton->addClickEventListener(
            [this](engine::Ref* sender) { friendDeleteTouchEvent(sender); });
    addButton = layout::find<Button>(layoutRoot, kAddButton);
    if (addButton)
        addButton->addClickEventListener([this](engine::Ref* sender) { friendAddTouchEvent(sender); });
    // Both buttons are looked up and wired first, then the one that does not fit is switched off:
    // add for a friend, delete for a stranger.
    disableAndHide(isFriend ? addButton : deleteButton);

    layout::setText(layoutRoot, kNameText, showInfo.nick_name);
    layout::setText(layoutRoot, kIdText, std::to_string(showInfo.userId));
    layout::setText(layoutRoot, kPowerText, std::to_string(showInfo.zhanli));
    // Loaded before the two texts below, because planeName() looks its keys up in
    // ConfigurationData.
    ConfigurationData::getInstance()->loadConfigFile(kPlaneNames);
    layout::setText(layoutRoot, kPlaneText,
            planeName(kPlaneNameKeys, showInfo.planeId) + kLevelSeparator +
                std::to_string(showInfo.planeLvl));
    layout::setText(layoutRoot, kWingText,
            planeName(kWingNameKeys, showInfo.wingid) + kLevelSeparator +
                std::to_string(showInfo.wingLvl));
    layout::swallowTouches(this);
    return true;
}

void SingleUserInfo::setShowInfoBySelectUserInfo(int userId, std::string nickName) {
    // Only the id and the nickname change; power, plane and wing keep the values given to init().
    showInfo.userId = userId;
    showInfo.nick_name = std::move(nickName);
    layout::setText(layoutRoot, kNameText, showInfo.nick_name);
    layout::setText(layoutRoot, kIdText, std::to_string(showInfo.userId));
}

void SingleUserInfo::setAllBtnDisabled() {
    disableAndHide(deleteButton);
    disableAndHide(addButton);
}

void SingleUserInfo::cancleBtnTouchEvent(engine::Ref*) { removeFromParentAndCleanup(true); }

void SingleUserInfo::friendDeleteTouchEvent(engine::Ref*) {
    deleteFriend(showInfo.userId);
    // Only the friend list opens friend cards; a card reached some other way just closes.
    if (FriendList* list = FriendList::getCurInstance()) list->deleteFriendCallBack(showInfo.userId);
    // Removal comes last because it may free the card, and showInfo is still needed above.
    removeFromParentAndCleanup(true);
}

void SingleUserInfo::friendAddTouchEvent(engine::Ref*) {
    addFriendRequest(showInfo.userId);
    // Reports one request as soon as it is sent; whether the other player accepts plays no part.
    TaskData::getInstance()->triggerTask(TASK_DAILY, kFriendRequestTaskKind, 1, true);
    removeFromParentAndCleanup(true);
}
