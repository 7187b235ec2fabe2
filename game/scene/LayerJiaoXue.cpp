#include "scene/LayerJiaoXue.h"

#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"

bool LayerJiaoXue::init() {
    if (!LayerBase::init()) return false;
    layout::swallowTouches(this);
    layout::addDimLayer(this, kMaskOpacity, kMaskZOrder);
    setLocalZOrder(kOwnZOrder);
    return true;
}

void LayerJiaoXue::addNeedShowBtn(engine::ui::Button* button) {
    if (button != nullptr) needShowBtns.push_back(button);
}

void LayerJiaoXue::addNeedShowNode(engine::Node* node) {
    if (node != nullptr) needShowNodes.push_back(node);
}

void LayerJiaoXue::showNeedShowBtn() {
    for (engine::ui::Button* button : needShowBtns) button->setLocalZOrder(kLiftedZOrder);
    for (engine::Node* node : needShowNodes) node->setLocalZOrder(kLiftedZOrder);
}

void LayerJiaoXue::resumeDuihua() { showNeedShowBtn(); }

void LayerJiaoXue::hideTheJiaoxue() {
    setVisible(false);
    needShowBtns.clear();
    needShowNodes.clear();
    UserInfo* user = UserInfo::getInstance();
    user->setJiaoxueJindu(user->getJiaoxueJindu() + 1);
}

void LayerJiaoXue::pushChufa(Chufa_kind kind) {
    chufaKind = kind;
    if (kind != CHUFA_CHALLENGE) return;
    layout::setText(layout::addCentredLayout(this, kDialogFile, kDialogZOrder), kDialogText,
                    kChallengeText);
}

void LayerJiaoXue::chufaBtnCallBack(engine::Ref*) {
    if (chufaKind != CHUFA_CHALLENGE) return;
    UserInfo* user = UserInfo::getInstance();
    user->setBoolUserInfo(userkey::kChufaWujin, true);
    user->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
    chufaKind = CHUFA_NONE;
    engine::RefPtr<LayerJiaoXue> keep(this);
    removeFromParentAndCleanup(true);
}
