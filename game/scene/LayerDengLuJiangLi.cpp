/*
 * Builds a reward pop-up whose state comes from the user data: the stored step picks the reward
 * and the marks, and the stored date decides whether the claim or the close button is usable. init
 * calls loadFinishCallBack directly, which reads that data into currentStep and wires both
 * buttons. lingquCallback then pays, writes date and step back, informs the parent and removes the
 * layer.
 */
#include "scene/LayerDengLuJiangLi.h"

#include <string>

#include "common/LayoutLookup.h"
#include "common/TimeHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "scene/PlaneSelectLayer.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::ui::Button;

constexpr uint8_t kDimOpacity = 180;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 1;

// What a step of the ladder pays.
enum class Reward { Gold, Energy, Diamonds, StrikeCharges, StormCharges };
struct LadderStep {
    Reward reward;
    int amount;
};
// The position in the table is the stored step, so reordering rows changes what a player in
// mid-ladder receives next.
constexpr LadderStep kLadder[LayerDengLuJiangLi::kSteps] = {
    {Reward::Gold, 500},
    {Reward::Diamonds, 10},
    {Reward::Energy, 100},
    {Reward::StrikeCharges, LayerDengLuJiangLi::kChargeReward},
    {Reward::StormCharges, LayerDengLuJiangLi::kChargeReward},
    {Reward::Gold, 1000},
    {Reward::Diamonds, 50},
};

void pay(const LadderStep& step) {
    UserInfo* user = UserInfo::getInstance();
    switch (step.reward) {
        case Reward::Gold: user->addUserGold(step.amount); break;
        case Reward::Energy: user->addUserEnergy(step.amount); break;
        case Reward::Diamonds: user->addUserDiamond(step.amount); break;
        // The charge counters are plain fields, so the new total has to be written out separately;
        // with 3 charges, a step of 2 stores 5.
        case Reward::StrikeCharges:
            user->bishaNum += step.amount;
            user->setIntegerUserInfo(userkey::kBishaNum, user->bishaNum);
            break;
        case Reward::StormCharges:
            user->cibaoNum += step.amount;
            user->setIntegerUserInfo(userkey::kCibaoNum, user->cibaoNum);
            break;
    }
}

}  // namespace

bool LayerDengLuJiangLi::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void LayerDengLuJiangLi::loadFinishCallBack() {
    // Taps outside the buttons do nothing; they do not close the pop-up.
    layout::swallowTouches(this);
    layout::addDimLayer(this, kDimOpacity, kDimZOrder);
    // The layout has no opening timeline.
    root = engine::LayoutReader::createNode(kLayoutFile);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(root, kLayoutZOrder);

    claimButton = layout::find<Button>(root, kClaimButton);
    closeButton = layout::find<Button>(root, kCloseButton);
    if (claimButton)
        claimButton->addClickEventListener([this](engine::Ref* sender) { lingquCallback(sender); });
    if (closeButton)
        closeButton->addClickEventListener([this](engine::Ref* sender) { guanbiCallback(sender); });

    UserInfo* user = UserInfo::getInstance();
    const struct tm* now = _GetSystemTimeTM();
    // Both parts are needed because tm_yday restarts each year: a claim on 31 December 2023 is
    // year 123, day 364, and the next day is year 124, day 0.
    const bool claimedToday = now->tm_year == user->preDengluYear && now->tm_yday == user->preDengluDay;
    // While a claim is open the pop-up can only be left by claiming.
    if (claimButton) {
        claimButton->setVisible(!claimedToday);
        claimButton->setEnabled(!claimedToday);
    }
    if (closeButton) {
        closeButton->setVisible(claimedToday);
        closeButton->setEnabled(claimedToday);
    }

    currentStep = user->getIntegerKeyInfo(userkey::kJiangpinLevel);
    // Marks below the current step are shown: step 3 shows denglu_0 to denglu_2, step 0 shows
    // none. Marks the layout lacks are skipped.
    for (int i = 0; i < kSteps; ++i) {
        const std::string name = kStepMarkPrefix + std::to_string(i);
        if (auto* mark = layout::find<engine::Node>(root, name.c_str()))
            mark->setVisible(i < currentStep);
    }
}

void LayerDengLuJiangLi::lingquCallback(engine::Ref*) {
    // A step outside the ladder (damaged data) pays nothing.
    if (currentStep >= 0 && currentStep < kSteps) pay(kLadder[currentStep]);
    // Runs after the payment so that the refreshed numbers include it.
    TopNodeManager::refreshAllNumbers();

    UserInfo* user = UserInfo::getInstance();
    const struct tm* now = _GetSystemTimeTM();
    user->preDengluYear = now->tm_year;
    user->preDengluDay = now->tm_yday;
    user->setIntegerUserInfo(userkey::kPreDengluYear, user->preDengluYear);
    user->setIntegerUserInfo(userkey::kPreDengluDay, user->preDengluDay);

    // Step 5 moves on to 6, while 6 gives 7 and wraps to 0. A stored step above the ladder also
    // returns to 0.
    int next = currentStep + 1;
    if (next > kSteps - 1) next = 0;
    user->setIntegerUserInfo(userkey::kJiangpinLevel, next);
    currentStep = next;

    // The parent is asked for before the removal, which detaches the layer from it. With any other
    // parent the cast gives null and nobody is told.
    if (auto* hub = dynamic_cast<PlaneSelectLayer*>(getParent())) hub->qiandaoLingquCallback();
    // Removal can drop the last reference to this layer; the local one keeps it alive until the
    // handler returns.
    engine::RefPtr<LayerDengLuJiangLi> keep(this);
    removeFromParentAndCleanup(true);
}

void LayerDengLuJiangLi::guanbiCallback(engine::Ref*) {
    engine::RefPtr<LayerDengLuJiangLi> keep(this);
    removeFromParentAndCleanup(true);
}
