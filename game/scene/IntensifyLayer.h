// The hangar: the four fighters and the four wing planes as firing previews in two page views,
// one plane a page, with the info panel of the shown plane, the upgrade and evolve buttons, the
// panel that compares a plane before and after its upgrades, and a screenshot share.
//
// Timing and ownership, in the order a visit runs:
//   1. The build makes all eight previews (each built for the plane made current in the player
//      data just before), shows the fighter view on the current fighter and refreshes the info
//      panel, which makes the shown page's plane current, its preview the published instance
//      and, when owned, the saved battle selection.
//   2. update() steps the preview's weapon level every frame while the previews run.
//   3. An accepted upgrade touch pays, advances the row key and puts an effect layer over the
//      screen; the screen's buttons stay locked until the effect's finish callback, which
//      refreshes the previews and the info panel. A long press repeats the step every 300 ms.
//   4. Leaving restores the saved "selectPlane" / "selectWing" in the player data, whatever page
//      was shown last, and switches to the scene the opener recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/File/JsonReader.h"
#include "common/LayerBase.h"
#include "engine/platform/Value.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class LayerJiaoXue;
class LayerMall;
class PlaneBullet;

class IntensifyLayer : public LayerBase {
public:
    static constexpr int kPages = 4;
    static constexpr int kPreviewTag = 10;
    static constexpr int kPreviewZOrder = 10;
    static constexpr int kTutorialTag = 300;
    // Gap between accepted upgrade touches, and so the long press's repeat.
    static constexpr int64_t kTouchGapMs = 300;
    static constexpr const char* kLevelUpPanelName = "upLayer";
    static constexpr const char* kShotFile = "share_shoot.jpg";
    static constexpr int kSharePlatform = 23;
    // Price of fighter 0 and wing plane 0, owned from the first run: they cannot be bought.
    static constexpr int kUnbuyablePrice = 1000000000;

    // A new scene holding a new screen, built at once; the screen's effect animation and
    // level-up picture are dropped when it goes.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(IntensifyLayer)
    ~IntensifyLayer() override;

    bool init() override;
    void loadFinishCallBack() override;
    // The preview cycle: weapon levels 0 to 3 at 1.2 s each, then the rage level 4 for 5 s.
    void update(float dt) override;

    virtual bool getIsLianXuAble() const { return _isLianXuAble; }
    virtual void setIsLianXuAble(bool able) { _isLianXuAble = able; }

    // --- the screen ---------------------------------------------------------------------
    void viewChangeTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void viewChange();
    void backClickEvent(engine::Ref* sender);
    void leftPageTouchEvent(engine::Ref* sender);
    void rightPageTouchEvent(engine::Ref* sender);
    void pageTurningEventCallback(engine::Ref* sender, engine::ui::PageView::EventType type);
    void planeViewTouchEventListener(engine::Ref* sender, engine::ui::TouchEventType type);
    void wingViewTouchEventListener(engine::Ref* sender, engine::ui::TouchEventType type);

    void initPlanePage();
    void initWingPlanePage();
    void refreshPlaneByPage(int page);
    void refreshWingByPage(int page);
    void doPlaneAction(bool show);
    void doWingAction(bool show);
    void adjustViewZorder();
    void resetBiaoqian();
    void updateChoiceBiaoqian();
    void refreshPageBtnShow();
    void setQianghuaZouguangVisible(bool visible);

    // The shared bar's actions on this screen.
    void showTipBox(const char* text, std::function<void()> callback);
    void doSettingClick(engine::Ref* sender);
    void doTaskClick(engine::Ref* sender);
    void doBagClick(engine::Ref* sender);
    void doFriendClick(engine::Ref* sender);
    void doShopClick(engine::Ref* sender);
    void doShopShowPropClick(engine::Ref* sender);
    void doTiliClick(engine::Ref* sender);
    // The 0.2 s re-click lock.
    bool checkBtnEnable() const { return !_isLeaving && _isBtnReady; }
    void doOperationDelay();
    void intensifyOrderCDTimer(float dt);

    // Bound to no control: the lottery dial, and the shop without its offers.
    void tansuoClickEvent(engine::Ref* sender);
    void giftClickEvent(engine::Ref* sender);

    // --- upgrades and purchases ---------------------------------------------------------
    // Touch handler of the level-up, not-owned and evolve buttons; the long-press timer calls
    // it with no sender and BEGAN.
    void qianghuaClickEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void levelUpCallBack(float dt);
    void saveData(int itemId, int amount);
    void showInfySucceedEffect();
    void showEvolveEffect();

    // --- info panel, level-up panel, share ---------------------------------------------
    void showIntensifyInfo();
    // A cost slot's transparent button: goods open their description pop-up.
    void ClickEvent(engine::Ref* sender);
    // Kind 1 after an evolution, else after level-ups; nothing while no level was gained or a
    // panel is open.
    void showLevelUp(int kind);

    void checkClient(engine::Ref* sender);
    void shareCDTimer(float dt);
    void saveScreenShoot();
    void finishedScreenShoot(engine::Node* flash);
    void shareCallback();
    // Whether the WeChat client is there; the Java side's answer unless replaced (tests).
    void setClientCheck(std::function<bool()> check) { _clientCheck = std::move(check); }

    // --- state, for the screen's neighbours and tests -----------------------------------
    engine::Node* getRootNode() const { return _rootNode; }
    engine::ui::PageView* getPlaneView() const { return _planeView; }
    engine::ui::PageView* getWingView() const { return _wingView; }
    PlaneBullet* getPreviewBullet() const { return _previewBullet; }
    int getViewMode() const { return _viewMode; }
    int getCurPageIndex() const { return _curPageIndex; }
    bool isPreviewRunning() const { return _isPreviewRunning; }
    bool isLeaving() const { return _isLeaving; }
    bool isBtnReady() const { return _isBtnReady; }
    bool isLongPress() const { return _isLongPress; }
    bool isLevelUpPending() const { return _isLevelUpPending; }
    int getLevelUpCount() const { return _levelUpCount; }
    // Levels gained since the level-up panel last closed (each upgrade step adds one).
    void setLevelUpCount(int count) { _levelUpCount = count; }
    bool isShareReady() const { return _isShareReady; }
    float getShotTop() const { return _shotTop; }
    float getShotBottom() const { return _shotBottom; }
    const std::vector<engine::Sprite*>& getPageDots() const { return _pageDots; }
    engine::Sprite* getChoiceDot() const { return _choiceDot; }
    // The info panel ("Node_17" of the info frame).
    engine::Node* getInfoPanel() const;
    // A button of "ProjectNode_4" by name ("Button_1" to "Button_5").
    engine::ui::Button* getButton(const char* name) const;

private:
    // Stops the preview fire and puts the weapon level back to 0.
    void stopPreview();
    // Starts the preview fire of the shown view.
    void startPreview();
    // The view shown, and its page count.
    engine::ui::PageView* shownView() const;
    void bindPageView(engine::ui::PageView*& view, const char* name, const char* failure,
                      void (IntensifyLayer::*touch)(engine::Ref*, engine::ui::TouchEventType));
    // Builds the preview of a page for its plane (made current in the player data just for it)
    // and publishes it when asked.
    void buildPage(int page, bool wing, bool publish);
    void initPages(bool wing);
    // The lock is open and the screen not leaving: closes the lock and plays the click.
    bool takeGuardedAction();
    void refreshBarNumbers();
    // After the bag or the shop closes: the bar's numbers, then the info panel.
    void refreshAfterPopup();
    // The shop on this screen at the z-order, refreshing the screen when it closes.
    LayerMall* openShop(int zOrder);
    void endLongPress();
    // Step and purchase parts of qianghuaClickEvent; false when the touch went no further.
    bool runStep(int tag, bool fromTimer, bool& evolved);
    bool runPurchase(int tag);
    void onEffectFinished(bool evolution);
    void addEffect(bool evolution);
    void fillCostSlots(engine::Node* panel, const JsonReader::planeLevelUpData& row, bool ownedEvolution);
    void showTotalPower();
    // The tutorial overlay of the hangar's guided steps, with the buttons it lets through.
    void addTutorialOverlay(int step);
    // The tutorial overlay on the root (tag 300); null when none is shown.
    LayerJiaoXue* tutorialOverlay() const;
    // Moves a button of "ProjectNode_4" onto the root at the same place on the screen.
    void liftButton(engine::ui::Button* button);

    engine::Node* _rootNode = nullptr;
    engine::ui::PageView* _planeView = nullptr;
    engine::ui::PageView* _wingView = nullptr;
    engine::Node* _buttonBox = nullptr;
    // "Button_1" to "Button_5" of "ProjectNode_4" (the tutorial may move some onto the root).
    engine::ui::Button* _buttons[5] = {};
    engine::Node* _infoFrame = nullptr;
    engine::ui::Button* _leftButton = nullptr;
    engine::ui::Button* _rightButton = nullptr;
    engine::Node* _leftArrow = nullptr;
    engine::Node* _rightArrow = nullptr;
    engine::Node* _fighterMarker = nullptr;
    engine::Node* _wingMarker = nullptr;
    PlaneBullet* _previewBullet = nullptr;
    int _viewMode = 0;
    int _curPageIndex = 0;
    bool _isPreviewRunning = true;
    float _previewTimer = 0.f;
    bool _isLianXuAble = true;
    bool _isLeaving = false;
    bool _isBtnReady = true;
    bool _isLongPress = false;
    int64_t _lastTouchTime = 0;
    int _levelUpCount = 0;
    bool _isLevelUpPending = false;
    bool _isShareReady = true;
    float _shotTop = 0.f;
    float _shotBottom = 0.f;
    std::vector<engine::Sprite*> _pageDots;
    engine::Sprite* _choiceDot = nullptr;
    engine::Sprite* _zouguangSprite = nullptr;
    engine::Node* _powerLabel = nullptr;
    std::function<bool()> _clientCheck;
};

// The share kit's result: state 1 (success) counts a daily share task.
void shareResultHandler(int state, int platformType, const engine::ValueMap& userInfo,
                        const engine::ValueMap& shareResult);
