// The hub's daily sign-in pop-up: a ladder of seven rewards, of which the next one can be
// claimed once per calendar day. Claiming pays the step's reward, records the day and moves the
// ladder on (after the seventh step it starts again); while a claim is open the pop-up can only
// be left by claiming. The hub restarts the ladder when a day was missed
// (PlaneSelectLayer::setDenglujiangli).
#pragma once

#include "common/LayerBase.h"

namespace engine::ui {
class Button;
}

class LayerDengLuJiangLi : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "denglujiangli.csb";
    static constexpr const char* kClaimButton = "Button_74";
    static constexpr const char* kCloseButton = "Button_2";
    // The marks of the claimed steps: this prefix and the step 0-6.
    static constexpr const char* kStepMarkPrefix = "denglu_";
    static constexpr int kSteps = 7;
    static constexpr int kChargeReward = 2;

    // Null on failure; the hub adds it at z-order 1.
    ENGINE_CREATE_FUNC(LayerDengLuJiangLi)
    bool init() override;
    void loadFinishCallBack() override;

    // Pays the current step, stores today as the last claim and the next step, tells the hub
    // and closes. No click sound.
    void lingquCallback(engine::Ref* sender);
    // Closes; no sound.
    void guanbiCallback(engine::Ref* sender);

    int getCurrentStep() const { return currentStep; }
    engine::Node* getLayout() const { return root; }
    engine::ui::Button* getClaimButton() const { return claimButton; }
    engine::ui::Button* getCloseButton() const { return closeButton; }

private:
    engine::Node* root = nullptr;
    int currentStep = 0;
    engine::ui::Button* claimButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
};
