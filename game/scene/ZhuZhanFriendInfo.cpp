/*
 * Builds one candidate row and passes its presses on to the open picker. The record is stored
 * first and then feeds the texts, the tag and the assist value. A press on the touch button asks
 * the picker to select the row. A press on the invite button opens the invitation pop-up and
 * registers the row as the inviting one, so that the pop-up can reach it through the picker on OK.
 */
#include "scene/ZhuZhanFriendInfo.h"

#include <algorithm>
#include <string>

#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "scene/FriendRowButtons.h"
#include "scene/ZhuZhanLayer.h"

namespace {

using engine::ui::Button;

// A frame with no size gives 1, which leaves the scale alone instead of dividing by zero; a frame
// 40 wide stretched to 400 gives 10.
float ratio(float part, float whole) { return whole > 0.f ? part / whole : 1.f; }

}  // namespace

ZhuZhanFriendInfo* ZhuZhanFriendInfo::create(_UserShowInfo record) {
    auto* row = new ZhuZhanFriendInfo();
    if (!row->init(std::move(record))) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

int ZhuZhanFriendInfo::assistValue(const _UserShowInfo& record) {
    const int assists = UserInfo::getInstance()->getIntegerKeyInfo(
        userKeyFor(userkey::kZhuzhanCount, record.userId).c_str());
    // The division comes first and drops the remainder: a power of 10150 gives 101 × 5 = 505, and
    // a stored count of 3 is capped at 2 and adds 200, so 705 in all.
    return record.zhanli / kPowerDivisor * kPowerFactor +
           std::clamp(assists, 0, kAssistBonusCap) * kAssistBonus;
}

void ZhuZhanFriendInfo::showTexts(engine::Node* root) const {
    layout::setText(root, "Text_1", info.nick_name);
    layout::setText(root, "Text_2", std::to_string(info.userId));
    layout::setText(root, "Text_3", std::to_string(info.zhanli));
    layout::setText(root, "Text_4", std::to_string(assistValue(info)));
}

bool ZhuZhanFriendInfo::init(_UserShowInfo record) {
    if (!engine::Node::init()) return false;
    info = std::move(record);
    // The picker compares rows by this tag and builds the assist-count key from it.
    setTag(info.userId);
    engine::Node* root = layout::addLayout(this, kLayoutFile, 0);
    showTexts(root);
    touchButton = Button::create(kTouchFrame, kTouchFrame, kTouchFrame, engine::ui::TextureResType::PLIST);
    const engine::Size size = touchButton->getContentSize();
    touchButton->setScaleX(ratio(kTouchWidth, size.width));
    touchButton->setScaleY(ratio(kTouchHeight, size.height));
    root->addChild(touchButton);
    touchButton->addClickEventListener([this](engine::Ref* sender) { friendTouchCallBack(sender); });
    return true;
}

void ZhuZhanFriendInfo::repushBtnInView(engine::ui::ScrollView* view) {
    friendrow::moveIntoView(touchButton, *this, view,
                            [this](engine::Ref* sender) { friendTouchCallBack(sender); });
}

void ZhuZhanFriendInfo::friendTouchCallBack(engine::Ref*) {
    if (ZhuZhanLayer* picker = ZhuZhanLayer::getOpen()) picker->selectRow(this);
}

void ZhuZhanFriendInfo::yaoqingTouchCallBack(engine::Ref*) {
    ZhuZhanLayer* picker = ZhuZhanLayer::getOpen();
    if (picker == nullptr) return;
    // The picker outlives its pop-ups: it is asked for the row at the moment of OK.
    if (!FriendYaoqing::openOn(picker, kInvitationZOrder,
                               [picker] { return static_cast<InvitingRow*>(picker->getInvitingRow()); }))
        return;
    picker->setInvitingRow(this);
    UserInfo::getInstance()->setBoolUserInfo(userKeyFor(userkey::kYaoqingFriend, info.userId).c_str(), true);
}

void ZhuZhanFriendInfo::addYaoqingBtn() {
    if (inviteButton) {
        inviteButton->setVisible(true);
        inviteButton->setEnabled(true);
    }
    // While the invite is offered the row's touch button stays off; yaoqingOkCallBack turns it on
    // again.
    if (touchButton) touchButton->setEnabled(false);
}

void ZhuZhanFriendInfo::yaoqingOkCallBack() {
    if (touchButton) touchButton->setEnabled(true);
    if (inviteButton) {
        inviteButton->removeFromParentAndCleanup(true);
        // The button has left the view, so the pointer must not be used again; addYaoqingBtn
        // checks it for null.
        inviteButton = nullptr;
    }
}
