// The lottery dial screen: twelve prize slots around a spin button. A spin costs 10 diamonds;
// a highlight frame walks from slot to slot, fast at first and then slower, and stops on the
// slot of the prize DailLogicManager drew; half a second later the prize is credited and shown
// on a claim panel, and claiming it draws a new group of prizes for the slots.
//
// The walk is counted in frames (getGift runs once a frame): after 240 frames it has made 85
// steps and stands on slot 1; then it steps every 15 frames and stops on the prize's slot, at
// frame 255 for slot 2 and frame 420 for slot 1 at the latest. A spin is refused, unpaid, when
// the drawn prize is on no slot, and the walk stops at frame 420 whatever happens.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Event;
class LayerColor;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class DailPanelController : public LayerBase {
public:
    static constexpr int kSpinPrice = 10;
    static constexpr int kSlots = 12;
    // Frames after which the walk stops whatever slot it stands on.
    static constexpr int kWalkFrameLimit = 420;
    static constexpr const char* kLayoutFile = "choujiangjiemian.csb";
    static constexpr const char* kClaimFile = "choujiang_lingqu.csb";
    static constexpr const char* kSpinButton = "Button_2";
    static constexpr const char* kCloseButton = "Button_3";
    static constexpr const char* kClaimButton = "Button_1";
    static constexpr const char* kHighlight = "Sprite_Chose";
    static constexpr const char* kNoDiamondsText = "Insufficient gems!";
    static constexpr int kNoDiamondsTag = 11;
    // Children of the layout root while the claim panel is shown.
    static constexpr int kDimTag = 30;
    static constexpr int kIconTag = 31;
    static constexpr int kClaimTag = 32;
    // The tag of a slot that shows no prize.
    static constexpr int kEmptySlotTag = -1;

    // A new scene holding the dial layer, built and filled.
    static engine::Scene* scene();
    // The dial layer, created on first use; a new one after the previous one was destroyed.
    static DailPanelController* GetInstance();
    static void clearInstance() { m_pInstance = nullptr; }
    ENGINE_CREATE_FUNC(DailPanelController)
    ~DailPanelController() override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void loadTexture() {}
    // Builds the screen: touch and back-key listeners, the layout, its buttons, the slots.
    void loadFinishCallBack() override;
    // Draws a group and shows its first twelve prizes on the slots.
    void loadRankGroup();

    void startCallBack(engine::Ref* sender);
    void closeCallBack(engine::Ref* sender);
    void getCallBack(engine::Ref* sender);
    // One frame of the walk.
    void getGift(float dt);

    engine::Node* getLayoutRoot() const { return layoutRoot; }
    engine::Node* getSlot(int index) const;
    // The highlight frame "Sprite_Chose".
    engine::Node* highlight() const;
    int getHighlightedSlot() const { return highlightedSlot; }
    int getFrameCount() const { return frameCount; }
    bool isSpinning() const { return spinning; }
    bool isClaimPanelShown() const { return claimPanel != nullptr; }

private:
    // The slot whose tag is the prize id; -1 when none shows it.
    int slotOfPrize(int prizeId) const;
    void stepHighlight();
    void stopWalk();
    void showClaimPanel();
    void setButtonsEnabled(bool enabled);
    void onBackKey(engine::EventKeyboard::KeyCode code);

    static DailPanelController* m_pInstance;

    int frameCount = 0;
    int highlightedSlot = -1;
    engine::Node* layoutRoot = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    engine::Sprite* rewardIcon = nullptr;
    engine::Node* claimPanel = nullptr;
    bool spinning = false;
    bool closing = false;
};
