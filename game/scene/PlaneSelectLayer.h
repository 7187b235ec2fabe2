// The hub, the home screen between battles: the selected fighter and its wing planes firing in
// place while the fighter's weapon level loops, the combined power, the shared top and bottom
// bar, and the buttons to the hangar and the stage map. Each build also runs the daily
// bookkeeping (sign-in streak, bonus-stage chances), the one-time update notice, the festival
// icon and the hub's tutorial steps.
//
// Life: the hub lives from scene() until the scene manager replaces its scene; every visit
// builds everything again. Once the hangar or stage-map button has asked for another scene the
// leaving flag stays set and the guarded buttons are dead until the scene goes.
#pragma once

#include "common/LayerBase.h"
#include "scene/MenuBarActions.h"

namespace engine {
class Ref;
class Scene;
namespace ui {
class Button;
}
}  // namespace engine

class Plane;

class PlaneSelectLayer : public LayerBase {
public:
    static constexpr const char* kLayerName = "zhanshi";
    static constexpr const char* kLayoutFile = "zhanshijiemian_1_1.csb";
    static constexpr const char* kMusic = "audio/bg_ui.mp3";
    static constexpr const char* kGotoSound = "audio/eft_ui_goto.ogg";
    static constexpr const char* kChallengeTip = "Not open yet!";
    // Entries of the layout.
    static constexpr const char* kHangarButton = "ProjectNode_1/Button_3";
    static constexpr const char* kStageMapButton = "ProjectNode_1/Button_2";
    static constexpr const char* kChallengeButton = "ProjectNode_1/Button_1";
    static constexpr const char* kButtonBox = "ProjectNode_1";
    static constexpr const char* kHeader = "ProjectNode_6";
    static constexpr const char* kFeedbackButton = "ProjectNode_6/Button_1";
    static constexpr const char* kSignInButton = "Button_45";
    static constexpr const char* kSignInBadge = "ProjectNode_155";
    static constexpr const char* kHiButton = "rlwtb";
    static constexpr const char* kTaskButton = "Button_2";
    static constexpr const char* kHiddenButton = "Button_3";
    static constexpr const char* kTaskBadge = "ProjectNode_19";
    static constexpr const char* kGanenNode = "ProjectNode_156";
    static constexpr const char* kShouchongNode = "ProjectNode_158";
    static constexpr const char* kMysteryNode = "ProjectNode_157";
    static constexpr const char* kPowerPanel = "ProjectNode_18";
    static constexpr const char* kPowerLabel = "AtlasLabel_1";
    static constexpr const char* kUpdateNoticeFile = "gonggao.csb";
    static constexpr const char* kFestivalIconFile = "huodongtubiao_donghua.csb";
    // Names of the nodes the hub makes itself, so that they can be found.
    static constexpr const char* kPowerNumberName = "PlaneSelectLayer_power";
    static constexpr const char* kTaskGlowName = "PlaneSelectLayer_taskGlow";
    static constexpr const char* kUpdateNoticeName = "PlaneSelectLayer_notice";
    static constexpr const char* kFestivalIconName = "PlaneSelectLayer_festival";
    // The task screen opened by the task button.
    static constexpr const char* kTaskScreenName = "taskLayer";
    // The preview's weapon-level loop: 1.2 s a level, 5 s of rage.
    static constexpr float kLevelStepSeconds = 1.2f;
    static constexpr float kRageStepSeconds = 5.f;
    static constexpr float kPreviewRageSeconds = 100.f;
    static constexpr int kPopupZOrder = 1;
    static constexpr int kOfferZOrder = 2;
    static constexpr int kTutorialBoxZOrder = 30;

    ~PlaneSelectLayer() override;
    // A new scene holding a new hub, built at once, with the task badge set.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(PlaneSelectLayer)

    // The base's set-up, then the build at once (the hub queues no resources).
    bool init() override;
    void loadFinishCallBack() override;

    static PlaneSelectLayer* getCurInstance() { return s_curInstance; }

    // The task badge: a daily or normal task waits to be claimed, else an achievement does.
    void refreshTaskTag();
    // Shows or hides the task badge; nothing before the layout exists.
    void showTaskTag(bool show);
    bool isTaskTagShown() const;

    // The preview's weapon-level loop, every frame.
    void bltChangeUpdate(float dt);
    // Once-a-day bookkeeping of a build: the sign-in streak, then the first build of the day.
    void setDenglujiangli();
    void setFirstJinruData();
    // The hub's tutorial steps, by the current step.
    void showJiaoxue();

    // The sign-in pop-up calls this on its parent after a claim: hides the sign-in badge.
    void qiandaoLingquCallback();
    void hideGanenNode();
    void hideShouchongNode();
    // Asks the Java side for the exit dialog.
    void quitGame();

    // Button handlers.
    void qianghuaTouchEvent(engine::Ref* sender);
    void levelBtnTouchEvent(engine::Ref* sender);
    void challengeBtnTouchEvent(engine::Ref* sender);
    void kefuBtnTouchEvent(engine::Ref* sender);
    void duanwuClickEvent(engine::Ref* sender);
    void doQiandaoClick(engine::Ref* sender);
    void hiClickEvent(engine::Ref* sender);
    // Hides the sender's parent (the update notice's full-screen button).
    void closeNode(engine::Ref* sender);
    void doPushGanenClick(engine::Ref* sender);
    void doPushShouchongClick(engine::Ref* sender);

    // The shared bar actions on this hub's leaving flag and 0.2 s lock.
    MenuBarActions& barActions() { return actions; }
    bool checkBtnEnable() const { return actions.checkBtnEnable(); }
    bool isLeaving() const { return leaving; }

    engine::Node* getRoot() const { return root; }
    Plane* getPreviewPlane() const { return previewPlane; }

private:
    static PlaneSelectLayer* s_curInstance;

    void bindLayoutButtons();
    void installTopBar();
    void buildPreview();
    void buildPowerPanel();
    void startPreviewFire();
    void addTaskGlow();
    void showFestivalIcon();
    void showUpdateNotice();
    void bindOfferButtons();
    void hideEntry(const char* path);
    // A button of the layout bound to a handler of the hub; null when the layout lacks it.
    engine::ui::Button* bindButton(const char* path, void (PlaneSelectLayer::*handler)(engine::Ref*));
    // The tutorial overlay over the hangar / stage-map box, pointing at `button`.
    void openTutorialOverlay(engine::ui::Button* button, bool pointAtOnce);
    void openTaskScreen();

    engine::Node* root = nullptr;
    Plane* previewPlane = nullptr;
    float previewTimer = 0.f;
    bool leaving = false;
    MenuBarActions actions{this, leaving};
};
