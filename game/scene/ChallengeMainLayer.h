// The challenge tier select, the first screen of the endless challenge: four tiers, of which
// newcomer and elementary open with campaign progress ("highestLevle" above 4 and above 7) and
// middle and expert are always closed. Choosing an open tier stores it as the challenge tier and
// opens the lobby; a closed tier only says how to open it. The screen carries the shared bar
// and, until the player has closed it once, the introduction of the challenge mode.
//
// The busy flag is set by the first tier choice or back action and stays set for the life of
// the screen, so that one scene change starts at most.
#pragma once

#include "common/LayerBase.h"
#include "scene/MenuBarActions.h"

namespace engine {
class Scene;
}

class ChallengeMainLayer : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "wujinjiemian.csb";
    static constexpr const char* kHeaderFile = "common_tongyongshangkuang.csb";
    static constexpr const char* kHeader = "ProjectNode_9";
    static constexpr const char* kFeedbackButton = "ProjectNode_9/Button_1";
    static constexpr const char* kBackButton = "Button_13/Button_1";
    static constexpr const char* kBottomHolder = "ProjectNode_13";
    static constexpr const char* kBottomArea = "ProjectNode_13/tiaozhanpaihangjiemian_5";
    static constexpr const char* kNewcomerButton = "wujinguanqia_kongbaianniu";
    static constexpr const char* kElementaryButton = "wujinguanqia_kongbaianniu_Copy";
    static constexpr const char* kMiddleButton = "wujinguanqia_kongbaianniu_Copy_Copy";
    static constexpr const char* kExpertButton = "wujinguanqia_kongbaianniu_Copy_Copy_Copy";
    static constexpr const char* kTierPictures[4] = {"ProjectNode_45", "ProjectNode_49",
                                                     "ProjectNode_52", "ProjectNode_54"};
    static constexpr uint8_t kClosedOpacity = 122;
    static constexpr int kShopZOrder = 11;
    static constexpr int kBottomAnchorZOrder = 11;
    static constexpr int kBottomHolderZOrder = 1111;
    static constexpr float kBottomAnchorSide = 40.f;
    static constexpr float kBottomAnchorOffset = 10.f;
    // With this stored tutorial value the screen does not listen to the keyboard.
    static constexpr int kNoKeysTutorialValue = 8;

    static constexpr const char* kNotAvailableText = "Not available yet！";
    // The text a tier's button shows while the stored progress keeps the tier closed (the
    // last two tiers always); null for an open tier.
    static const char* closedTierText(int tier);
    static constexpr const char* kGoSound = "audio/eft_ui_goto.ogg";
    static constexpr const char* kBackSound = "audio/eft_ui_back.ogg";

    // A new scene holding a new screen, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(ChallengeMainLayer)
    ChallengeMainLayer() : barActions(this, busy) {}

    bool init() override;
    void loadFinishCallBack() override;

    void newComerTouchEvent(engine::Ref* sender);
    void elementaryTouchEvent(engine::Ref* sender);
    void middleTouchEvent(engine::Ref* sender);
    void expertTouchEvent(engine::Ref* sender);
    // Back to the hub; also the back key's action.
    void backTouchEvent(engine::Ref* sender);

    bool isBusy() const { return busy; }
    engine::Node* getLayout() const { return root; }
    // The bar's handlers and the 0.2 s click lock that guards them.
    MenuBarActions& getBarActions() { return barActions; }

private:
    // A tier that opens with campaign progress: newcomer (0) or elementary (1).
    void progressTierTouched(int tier);
    // Middle and expert.
    void closedTierTouched();

    bool busy = false;
    MenuBarActions barActions;
    engine::Node* root = nullptr;
};
