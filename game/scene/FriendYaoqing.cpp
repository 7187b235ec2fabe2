/*
 * Pays an invitation's gold and carries the news from the pop-up to the row and then to the Java
 * side. openOn builds and places the pop-up and hands it a source callback; init snapshots the
 * allowance to decide whether OK works; okBtnCallBack does the payment and starts the delayed
 * close. The row is looked up through the callback only at OK, so no row pointer is held while the
 * pop-up waits. Both ways out, cancel and the delay, end in close().
 */
#include "scene/FriendYaoqing.h"

#include <string>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/SceneManager.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::ui::Button;

constexpr int kNoticeZOrder = 0;
constexpr float kNoticeLabelScale = 2.f;

void disable(Button* button) {
    if (button) button->setEnabled(false);
}

}  // namespace

FriendYaoqing* FriendYaoqing::s_instance = nullptr;

FriendYaoqing* FriendYaoqing::openOn(engine::Node* opener, int zOrder, InvitingRowSource source) {
    FriendYaoqing* popup = FriendYaoqing::create();
    if (popup == nullptr) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The pop-up's origin goes to the screen centre. The visible origin is added because the
    // visible area need not start at (0, 0).
    popup->setPosition(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);
    opener->addChild(popup, zOrder);
    popup->setInvitingRowSource(std::move(source));
    return popup;
}

FriendYaoqing::~FriendYaoqing() {
    if (s_instance == this) s_instance = nullptr;
}

bool FriendYaoqing::init() {
    if (!LayerBase::init()) return false;
    s_instance = this;
    allowance = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kYaoqingGoldAble);
    layout::swallowTouches(this);
    addBackKeyListener([this] { cancalBtnCallBack(nullptr); });

    layoutRoot = engine::LayoutReader::createNode(kLayoutFile);
    addChild(layoutRoot);
    if (auto* cancel = layout::find<Button>(layoutRoot, kCancelButton))
        cancel->addClickEventListener([this](engine::Ref* sender) { cancalBtnCallBack(sender); });
    if (auto* ok = layout::find<Button>(layoutRoot, kOkButton)) {
        ok->addClickEventListener([this](engine::Ref* sender) { okBtnCallBack(sender); });
        // okBtnCallBack subtracts 50 without looking at the allowance again, so this disabled
        // button is what keeps the stored value from going negative: 49 left would become -1.
        if (allowance < kInvitationGold) {
            ok->setEnabled(false);
            ok->setBright(false);
        }
    }
    if (auto* text = layout::find<engine::ui::Text>(layoutRoot, kAllowanceText))
        text->setString(std::to_string(allowance));
    return true;
}

void FriendYaoqing::cancalBtnCallBack(engine::Ref*) { close(); }

void FriendYaoqing::okBtnCallBack(engine::Ref*) {
    // The pop-up lives on for one more second, so both buttons go off first; a second tap on OK
    // would pay another 50.
    disable(layout::find<Button>(layoutRoot, kCancelButton));
    disable(layout::find<Button>(layoutRoot, kOkButton));
    UserInfo* user = UserInfo::getInstance();
    user->addUserGold(kInvitationGold);
    // Taken from the stored value, not from the allowance field read in init. With 120 stored, 70
    // is written back.
    const int left = user->getIntegerKeyInfo(userkey::kYaoqingGoldAble) - kInvitationGold;
    user->setIntegerUserInfo(userkey::kYaoqingGoldAble, left);
    if (TopNodeManager* bar = TopNodeManager::getCurInstance())
        bar->setGoldText(std::to_string(user->getUserGold()).c_str());
    layoutRoot->setVisible(false);

    InvitingRow* row = invitingRow ? invitingRow() : nullptr;
    // The id is read before the row's callback runs, so nothing the callback does to the row can
    // affect what the Java side is told.
    const int invited = row ? row->getInvitedUserId() : kNoInvitingRow;
    if (row) row->yaoqingOkCallBack();

    engine::Node* notice = engine::LayoutReader::createNode(kNoticeFile);
    addChild(notice, kNoticeZOrder);
    if (auto* label = layout::find<engine::Node>(notice, kNoticeLabel))
        label->setScale(kNoticeLabelScale);
    // The action runs on the pop-up itself. If the back key closes it earlier, the clean-up stops
    // the action and the captured pointer is not used afterwards.
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelaySeconds),
                                       engine::CallFunc::create([this] { close(); })));
    yaoqingShangxian(invited);
}

// Removal comes last because it may destroy this object; no member may be touched after it.
void FriendYaoqing::close() {
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
    if (s_instance == this) s_instance = nullptr;
    removeFromParentAndCleanup(true);
}
