/*
 * Builds a friend's row from one record and answers its taps. FriendList creates the row,
 * positions it and then has repushBtnInView move the touch button into the scroll view. Rows are
 * rebuilt on every redraw, so gifts given and invitations opened are remembered as per-friend
 * flags in UserInfo, not in the row. An online report leads to addYaoqingBtn, a tap on the invite
 * to the pop-up, and its OK to yaoqingOkCallBack.
 */
#include "scene/FriendInfo.h"

#include <string>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "scene/FriendList.h"
#include "scene/FriendRowButtons.h"
#include "scene/SingleUserInfo.h"

namespace {

using engine::ui::Button;

constexpr int kRowLayoutZOrder = 0;
constexpr int kInviteZOrder = 0;
constexpr int kTouchButtonZOrder = 0;
constexpr float kTouchButtonWidthShare = 0.6f;

void hide(engine::Node* root, const char* name) {
    if (auto* node = layout::find<engine::Node>(root, name)) node->setVisible(false);
}

// A zero or negative whole gives 1, which leaves the scale alone instead of dividing by zero.
float ratio(float part, float whole) { return whole > 0.f ? part / whole : 1.f; }

}  // namespace

FriendInfo* FriendInfo::create(_UserShowInfo record) {
    auto* row = new FriendInfo();
    // A row whose init fails has not been given to autorelease yet, so it is deleted directly.
    if (!row->init(std::move(record))) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool FriendInfo::init(_UserShowInfo record) {
    if (!engine::Node::init()) return false;
    info = std::move(record);
    engine::Node* root = layout::addLayout(this, friendrow::kLayoutFile, kRowLayoutZOrder);
    layout::setText(root, kNameText, info.nick_name);
    layout::setText(root, kIdText, std::to_string(info.userId));
    layout::setText(root, kPowerText, std::to_string(info.zhanli));
    // Request rows use the same layout file; their refuse and accept buttons have no role in a
    // friend's row.
    hide(root, kRefuseButton);
    hide(root, kAcceptButton);

    touchButton = Button::create(kTouchFrame, kTouchFrame, kTouchFrame,
                                 engine::ui::TextureResType::PLIST);
    if (auto* bar = layout::find<engine::Node>(root, kBar)) {
        const engine::Size barSize = bar->getContentSize();
        const engine::Size buttonSize = touchButton->getContentSize();
        // For example, a bar 400 wide and a frame 50 wide give 8 * 0.6 = 4.8, so the button covers
        // 240 of the 400. The height is covered in full.
        touchButton->setScaleX(ratio(barSize.width, buttonSize.width) * kTouchButtonWidthShare);
        touchButton->setScaleY(ratio(barSize.height, buttonSize.height));
    }
    root->addChild(touchButton, kTouchButtonZOrder);
    touchButton->addClickEventListener([this](engine::Ref* sender) { friendTouchCallBack(sender); });

    giveButton = layout::find<Button>(root, kGiveButton);
    if (giveButton) {
        giveButton->setLocalZOrder(kGiveButtonZOrder);
        giveButton->addClickEventListener([this](engine::Ref* sender) { giveTiliTouchCallBack(sender); });
        // giveTiliTouchCallBack sets this flag, so a row rebuilt after a gift starts with the
        // button off.
        if (UserInfo::getInstance()->getboolKeyInfo(userKeyFor(userkey::kSendFriend, info.userId).c_str())) {
            giveButton->setEnabled(false);
            giveButton->setBright(false);
        }
    }
    return true;
}

// The row's position must be set before this call, because the button's new position is computed
// from it. The give button stays inside the row.
void FriendInfo::repushBtnInView(engine::ui::ScrollView* view) {
    friendrow::moveIntoView(touchButton, *this, view,
                            [this](engine::Ref* sender) { friendTouchCallBack(sender); });
}

void FriendInfo::friendTouchCallBack(engine::Ref*) {
    FriendList* list = FriendList::getCurInstance();
    if (list == nullptr || list->getLayout() == nullptr) return;
    SingleUserInfo* card = SingleUserInfo::create(info, true);
    if (card == nullptr) return;
    engine::Node* root = list->getLayout();
    // Converting the world origin into the layout's space puts the card at the world origin,
    // wherever the layout itself stands.
    card->setPosition(root->convertToNodeSpace(engine::Vec2{0.f, 0.f}));
    root->addChild(card);
}

void FriendInfo::giveTiliTouchCallBack(engine::Ref*) {
    // The button goes off before the request is sent, so a second tap cannot send the gift again.
    if (giveButton) {
        giveButton->setEnabled(false);
        giveButton->setBright(false);
    }
    sendPower(info.userId);
    UserInfo::getInstance()->setBoolUserInfo(userKeyFor(userkey::kSendFriend, info.userId).c_str(),
                                             true);
}

void FriendInfo::addYaoqingBtn() {
    // A second online report finds the invite already shown.
    if (inviteNode != nullptr) return;
    inviteNode = engine::LayoutReader::createNode(kInviteFile);
    if (auto* invite = layout::find<Button>(inviteNode, kInviteButton))
        invite->addClickEventListener([this](engine::Ref* sender) { yaoqingTouchCallBack(sender); });
    addChild(inviteNode, kInviteZOrder);
    if (giveButton) giveButton->setEnabled(false);
    if (touchButton) touchButton->setEnabled(false);
}

void FriendInfo::yaoqingTouchCallBack(engine::Ref*) {
    FriendList* list = FriendList::getCurInstance();
    if (list == nullptr) return;
    // The list outlives its pop-ups: it is asked for the row at the moment of OK.
    if (!FriendYaoqing::openOn(list, kInvitationZOrder,
                               [list] { return static_cast<InvitingRow*>(list->getInvitingRow()); }))
        return;
    // Reached only when the pop-up opened. The flag is written now, not at OK, so from here on
    // doNativeShowYaoqingBtn skips this friend.
    list->setInvitingRow(this);
    UserInfo::getInstance()->setBoolUserInfo(userKeyFor(userkey::kYaoqingFriend, info.userId).c_str(),
                                             true);
}

void FriendInfo::yaoqingOkCallBack() {
    if (giveButton) giveButton->setEnabled(true);
    if (touchButton) touchButton->setEnabled(true);
    if (inviteNode) {
        inviteNode->removeFromParentAndCleanup(true);
        // Clearing the pointer avoids a dangling reference and lets addYaoqingBtn build a new
        // invite later.
        inviteNode = nullptr;
    }
}
