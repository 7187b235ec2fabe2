/*
 * Builds the tier select in one pass, then sends the player on to the challenge lobby or back to
 * the plane select. kProgressTiers drives the first two tiers in three places, the dimming at
 * build time, closedTierText and the tap handler, so a changed threshold reaches all of them.
 * Dimming is purely visual: the buttons stay bound, and a tap reads the stored progress afresh.
 * The busy flag, also handed to barActions, is raised before each scene change made here, so a
 * later tap or back press starts no second one.
 */
#include "scene/ChallengeMainLayer.h"

#include <iterator>

#include "common/AudioManager.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "scene/ExitDialogKey.h"
#include "scene/LayerJiaoXue.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"

namespace {

using engine::ui::Button;

constexpr bool kEffectLoop = false;
constexpr float kEffectPitch = 1.f;
constexpr float kEffectPan = 0.f;
constexpr float kEffectGain = 1.f;

// The tiers that open with campaign progress: open while "highestLevle" is above the threshold.
struct ProgressTier {
    // The highest stored level that still keeps the tier closed, as the checks use <=: with 4
    // here, level 4 is closed and level 5 is open.
    int aboveHighest;
    const char* closedText;
};
constexpr ProgressTier kProgressTiers[] = {
    {4, "Clear Stage 5 to unlock!"},  // newcomer
    {7, "Clear Stage 8 to unlock!"},  // elementary
};
// Indexes into kTierPictures, whose first two entries belong to the rows of kProgressTiers in the
// same order.
constexpr int kMiddlePicture = 2;
constexpr int kExpertPicture = 3;

void playEffect(const char* file) {
    AudioManager::getInstance()->playEffect(file, kEffectLoop, kEffectPitch, kEffectPan, kEffectGain);
}

int highestLevel() { return UserInfo::getInstance()->getIntegerKeyInfo(userkey::kHighestLevel); }

// A picture the layout lacks is skipped. Stopping its actions freezes any animation, so a closed
// tier looks still as well as faded.
void dim(engine::Node* picture) {
    if (picture == nullptr) return;
    picture->setOpacity(ChallengeMainLayer::kClosedOpacity);
    picture->stopAllActions();
}

}  // namespace

engine::Scene* ChallengeMainLayer::scene() { return sceneHolding(ChallengeMainLayer::create()); }

bool ChallengeMainLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void ChallengeMainLayer::loadFinishCallBack() {
    busy = false;
    UserInfo* user = UserInfo::getInstance();
    // A full screen: the back key acts as its back button and never counts as a pop-up's.
    if (user->getIntegerKeyInfo(userkey::kTutorialStep) != kNoKeysTutorialValue)
        addExitDialogKeyListener(this, [this] { backTouchEvent(nullptr); });

    root = layout::addCentredLayout(this, kLayoutFile, 0);

    // Ties a named button to a member function and skips a name the layout lacks. The click
    // closure copies the member pointer, so it stays valid after bind itself has gone out of
    // scope.
    const auto bind = [this](const char* name, void (ChallengeMainLayer::*handler)(engine::Ref*)) {
        if (auto* button = layout::find<Button>(root, name))
            button->addClickEventListener([this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    };
    bind(kNewcomerButton, &ChallengeMainLayer::newComerTouchEvent);
    bind(kElementaryButton, &ChallengeMainLayer::elementaryTouchEvent);
    bind(kMiddleButton, &ChallengeMainLayer::middleTouchEvent);
    bind(kExpertButton, &ChallengeMainLayer::expertTouchEvent);
    bind(kBackButton, &ChallengeMainLayer::backTouchEvent);

    engine::Node* header = layout::find<engine::Node>(root, kHeader);
    if (header) {
        header->stopAllActions();
        engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kHeaderFile);
        header->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    // The feedback button stays hidden: the screen never shows it.
    if (auto* feedback = layout::find<engine::Node>(root, kFeedbackButton)) feedback->setVisible(false);

    // An empty 40 by 40 node for the shared bar to use, placed 10 units right of and above the
    // holder when the layout has one.
    auto* bottomAnchor = engine::Node::create();
    bottomAnchor->setContentSize(engine::Size{kBottomAnchorSide, kBottomAnchorSide});
    root->addChild(bottomAnchor, kBottomAnchorZOrder);
    if (engine::Node* holder = layout::find<engine::Node>(root, kBottomHolder)) {
        bottomAnchor->setPosition(holder->getPosition() +
                                  engine::Vec2{kBottomAnchorOffset, kBottomAnchorOffset});
        holder->setLocalZOrder(kBottomHolderZOrder);
    }
    barActions.setShopZOrder(kShopZOrder);
    barActions.installBar(header, bottomAnchor, layout::find<engine::Node>(root, kBottomArea), 0.f,
                          0.f);

    const int highest = highestLevel();
    // With a highest level of 5, row 0 gives 5 <= 4, false, and newcomer stays bright; row 1 gives
    // 5 <= 7, true, and elementary is dimmed.
    for (size_t tier = 0; tier < std::size(kProgressTiers); ++tier) {
        if (highest <= kProgressTiers[tier].aboveHighest)
            dim(layout::find<engine::Node>(root, kTierPictures[tier]));
    }
    dim(layout::find<engine::Node>(root, kTierPictures[kMiddlePicture]));
    dim(layout::find<engine::Node>(root, kTierPictures[kExpertPicture]));

    // The flag is only read here, so the introduction returns on each visit until other code sets
    // it.
    if (!user->getboolKeyInfo(userkey::kChufaWujin)) {
        user->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
        if (LayerJiaoXue* intro = LayerJiaoXue::create()) {
            addChild(intro);
            intro->pushChufa(CHUFA_WUJIN);
        }
    }
}

// The range check must come before the table lookup, since tiers 2 and 3 have no row. Tier 1 at
// level 7 gives the Stage 8 text, at level 8 null.
const char* ChallengeMainLayer::closedTierText(int tier) {
    if (tier < 0 || tier >= static_cast<int>(std::size(kProgressTiers))) return kNotAvailableText;
    const ProgressTier& row = kProgressTiers[tier];
    return highestLevel() <= row.aboveHighest ? row.closedText : nullptr;
}

void ChallengeMainLayer::newComerTouchEvent(engine::Ref*) { progressTierTouched(0); }
void ChallengeMainLayer::elementaryTouchEvent(engine::Ref*) { progressTierTouched(1); }
void ChallengeMainLayer::middleTouchEvent(engine::Ref*) { closedTierTouched(); }
void ChallengeMainLayer::expertTouchEvent(engine::Ref*) { closedTierTouched(); }

// The tier must be a valid row of kProgressTiers, as it is used unchecked; the two callers pass 0
// and 1.
void ChallengeMainLayer::progressTierTouched(int tier) {
    const ProgressTier& row = kProgressTiers[tier];
    // A closed tier says so even while the screen is leaving.
    if (highestLevel() <= row.aboveHighest) {
        barActions.showTipBox(row.closedText, nullptr);
        return;
    }
    if (busy) return;
    busy = true;
    // Stored before the scene change because later screens read it: the result screen builds its
    // record keys from this value.
    UserInfo::getInstance()->challengeTier = tier;
    playEffect(kGoSound);
    SceneManager::shareSceneManager()->runScene(SCENE_CHALLENGE, -1);
}

// Unlike a closed progress tier, these two stay silent once a scene change has begun.
void ChallengeMainLayer::closedTierTouched() {
    if (!busy) barActions.showTipBox(kNotAvailableText, nullptr);
}

// The sender is unused, which lets the back key call this with null.
void ChallengeMainLayer::backTouchEvent(engine::Ref*) {
    if (busy) return;
    busy = true;
    playEffect(kBackSound);
    SceneManager::shareSceneManager()->runScene(SCENE_PLANE_SELECT, -1);
}
