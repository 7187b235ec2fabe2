// The stage map: the 32 campaign stages on four pages of eight, with their looks (locked,
// current, newest, cleared, boss), the dotted paths between them and the chests beside them;
// the stage-information pop-up with the stamina and power checks that start a stage; the
// bottom buttons to the hangar, the hub and the bonus stages.
//
// Life of the screen:
//   1. built at once by scene() (loadFinishCallBack), on the page of the current stage;
//   2. the scene manager then hands over the stage to open (setShowTouchEvent), which is opened
//      at once when it is a stage index 0-31;
//   3. it leaves through a bottom button or a stage start; the leaving flag, once set, is never
//      cleared (but by a failed power check), since a scene switch follows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/LayerBase.h"
#include "common/File/JsonReader.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Ref.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiTypes.h"
#include "scene/MenuBarActions.h"

namespace engine {
class Scene;
class LayerColor;
class EventListenerTouchOneByOne;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

class StageSelectLayer : public LayerBase {
public:
    static constexpr int kNone = -1;
    static constexpr int kStagesPerPage = 8;
    static constexpr int kStageCount = 32;
    static constexpr int kPageCount = 4;

    static constexpr const char* kLayoutFile = "xuanguanjiemian.csb";
    // The stage rows (stamina cost, recommended power, missions), by stage index + 1.
    static constexpr const char* kStageTable = "configs/template/stage_stage.json";
    static constexpr const char* kNormalPanelFile = "xuanguan_tankuang_putong.csb";
    static constexpr const char* kBossPanelFile = "xuanguan_tankuang_boss.csb";
    static constexpr const char* kChestPopupFile = "xuanguan_baoxiang.csb";
    static constexpr const char* kPageViewName = "PageView_1";
    static constexpr const char* kDotFrame = "xuanguanjiemian_0013_11.png";
    static constexpr const char* kBossArmatureName = "bossArmature";
    static constexpr const char* kLockedTip = "This stage is still locked.";
    static constexpr const char* kStaminaTip = MenuBarActions::kStaminaTip;
    static constexpr const char* kPowerTip = "You don't have enough power.\n\nGo to upgrade now?";
    static constexpr const char* kChestSprite = "Sprite_";
    static constexpr int kChestSprites = 8;

    // Tags in the pop-up container.
    static constexpr int kBossPanelTag = 3;
    static constexpr int kNormalPanelTag = 4;
    static constexpr int kChestPopupTag = 5;
    static constexpr int kBackgroundMoveTag = 909;
    static constexpr float kBackgroundStep = 30.f;
    static constexpr float kLockSeconds = MenuBarActions::kLockSeconds;
    // Tutorial steps of the map: the first and the second stage are to be started.
    static constexpr int kFirstStageStep = -49;
    static constexpr int kSecondStageStep = -37;

    // A new scene holding a new screen, built at once; the screen is the scene's child 1.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(StageSelectLayer)
    // Tells the pending boss-file load that the screen is gone.
    ~StageSelectLayer() override;

    bool init() override;
    void loadFinishCallBack() override;
    // Claims every touch; moves and ends do nothing (no listener of the screen calls them).
    bool onTouchBegan();
    void onTouchMoved() {}
    void onTouchEnded() {}

    // Stores the stage to open; once the screen is built a stage index 0-31 is opened at once
    // (turnAndShowPop), anything else opens nothing.
    void setShowTouchEvent(int index);
    int getShowTouchEvent() const { return showTouchEvent; }

    // Boss stages: place 1, 4 or 7 on their page, for indexes 0-31 only.
    static bool checkIsBossLevel(int index);
    // The look of one stage and its chest, and the dotted path to the stage before it.
    void initLevelState(int index);
    // Turns to the stage's page and opens the stage as a tap would, without the tap checks.
    // An index outside 0-31 opens nothing.
    void turnAndShowPop(int index);
    void refreshPageBtnShow();
    void bgAutoMoveCheckTimer(float dt);

    void LevelBtnTouchEvent(engine::Ref* sender);
    void exportJsonAsyncCallback(float percent);
    void levelViewTouchEventListener(engine::Ref* sender, engine::ui::TouchEventType type);
    void pageTurningEventCallback(engine::Ref* sender, engine::ui::PageView::EventType type);
    void leftPageTouchEvent(engine::Ref* sender);
    void rightPageTouchEvent(engine::Ref* sender);
    void qianghuaTouchEvent(engine::Ref* sender);
    void backTouchEvent(engine::Ref* sender);
    void jiangliBtnTouchEvent(engine::Ref* sender);
    void boss7AnimationEvent(engine::Armature* armature, engine::MovementEventType type,
                             const std::string& movementName);
    // The back key once takeBackKey let it through: closes the normal pop-up, else leaves.
    void onBackKey();

    // The stage-information pop-up and the stage start.
    void popupBoxShow(bool boss);
    // Fills the panel; false (reported, nothing shown) when the stage, end-text or a mission row
    // is missing.
    bool levelInformationShow(int index, bool boss);
    void popupBoxCloseTouchEvent(engine::Ref* sender);
    void starTouchEvent(engine::Ref* sender);
    void consumeTiLiJudge();
    bool isFightEnough() const;
    void outputPropsClick(engine::Ref* sender);

    // The chests.
    void openChest(engine::ui::Button* button, int chestNumber);
    void claimChest(engine::Node* popup, int chestNumber);

    // The 0.2 s re-click lock and the tip box, shared with the bar's buttons (MenuBarActions).
    void showTipBox(const char* text, std::function<void()> callback) {
        barActions.showTipBox(text, std::move(callback));
    }
    bool checkBtnEnable() const { return barActions.checkBtnEnable(); }
    void doOperationDelay() { barActions.doOperationDelay(); }
    MenuBarActions& getBarActions() { return barActions; }

    engine::Node* getRoot() const { return root; }
    engine::ui::PageView* getPageView() const { return pageView; }
    engine::LayerColor* getPopupContainer() const { return popupContainer; }
    engine::Node* getNormalPanel() const { return normalPanel; }
    engine::Node* getBossPanel() const { return bossPanel; }
    engine::Node* getBackground() const { return background; }
    const engine::Vec2& getBackgroundStart() const { return backgroundStart; }
    engine::ui::Button* getStageButton(int index) const;
    engine::Node* getStageNode(int index) const;
    int getShownPageIndex() const { return shownPageIndex; }
    bool isLeaving() const { return leaving; }
    bool areStageTapsArmed() const { return stageTapsArmed; }
    int getRecommendedPower() const { return recommendedPower; }

private:
    void buildBackKey();
    void buildPageView();
    void buildStages();
    void buildPowerDisplay();
    void buildButtons();
    void buildHeaderAndBar();
    void buildPopupContainer();
    void openOnCurrentPage();
    void restoreKeptPages();
    void buildTutorial();
    // Steps 3 on of a stage tap.
    void openStage(int index);
    void makeCurrent(int index);
    void drawPath(int index);
    void showChest(int index);
    // The power of the selected fighter and wing plane.
    int selectedPower() const;
    // Start sequence; the stamina is only recorded.
    void startStage(int cost);
    void startAnyway(int cost);
    // Captures nothing: the dialog's cancel and challenge buttons outlive no screen.
    static void goToHangarFromDialog();
    const JsonReader::stageAllData* stageRow(int index) const;

    int showTouchEvent = kNone;
    bool built = false;
    engine::Node* root = nullptr;
    engine::LayerColor* popupContainer = nullptr;
    engine::EventListenerTouchOneByOne* containerListener = nullptr;
    engine::Node* normalPanel = nullptr;
    engine::Node* bossPanel = nullptr;
    engine::ui::Button* normalCloseButton = nullptr;
    engine::ui::Button* bossCloseButton = nullptr;
    engine::ui::Button* leftPageButton = nullptr;
    engine::ui::Button* rightPageButton = nullptr;
    engine::Node* leftArrow = nullptr;
    engine::Node* rightArrow = nullptr;
    engine::Node* background = nullptr;
    engine::Vec2 backgroundStart;
    float backgroundStep = kBackgroundStep;
    engine::ui::PageView* pageView = nullptr;
    engine::Vec2 touchStartPoint;
    int shownPageIndex = 0;
    std::vector<engine::ui::Button*> stageButtons;
    std::vector<engine::Node*> stageNodes;
    // Pages taken out of the view while the opening page settles, in their order.
    std::vector<engine::RefPtr<engine::ui::Widget>> keptPages;
    bool leaving = false;
    // The lock, the tip box and the bar's handlers; reads `leaving`, so it comes after it.
    MenuBarActions barActions{this, leaving};
    bool stageTapsArmed = true;
    int recommendedPower = 0;
    // False once the screen is destroyed; the boss-file load may complete after that.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
