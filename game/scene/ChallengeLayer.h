// The challenge lobby: the tier's title and text, the tier ranking's three best players as the
// Java side reports them, shortcuts to the hangar and to three goods, the shared bar, and the
// sortie button that opens the battle-assist picker. startGame, called by the picker's OK, is
// the one place where a challenge run is set up: 10 stamina paid on departure, game mode 1, an
// empty run record holding the arrival rewards (100 gold, 100 energy), then the loading scene.
//
// Once the lobby has started a scene change (hangar, tier select or a run) it is busy for the
// rest of its life and takes no second one.
#pragma once

#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"
#include "scene/MenuBarActions.h"

namespace engine {
class Scene;
namespace ui {
class Text;
}
}  // namespace engine

class ChallengeLayer : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "tiaozhan.csb";
    static constexpr const char* kHeaderLayout = "common_tongyongshangkuang.csb";
    static constexpr const char* kPanel = "tiaozhanpaihangjiemian_26";
    static constexpr const char* kTopBarNode = "ProjectNode_8";
    static constexpr const char* kHeaderNode = "ProjectNode_14";
    static constexpr const char* kBottomArea = "ProjectNode_16";
    static constexpr const char* kBottomAnchor = "tiaozhanpaihangjiemian_5";
    static constexpr const char* kTierText = "Text_5";
    static constexpr const char* kTitleGroup = "tiaozhanpaihangjiemian_33";
    static constexpr const char* kTierTitles[] = {"tiaozhanpaihangjiemian_43", "tiaozhan_0000_3",
                                                  "tiaozhan_0001_2", "tiaozhan_0002_1"};
    static constexpr int kStaminaCost = 10;
    static constexpr int kChallengeMode = 1;
    static constexpr int kArrivalGold = 100;
    static constexpr int kArrivalEnergy = 100;
    static constexpr int kPickerZOrder = 1;
    static constexpr int kGoodsZOrder = 2;
    static constexpr int kFeedbackZOrder = 11;
    // The tutorial step during which the lobby takes no keys.
    static constexpr int kTutorialNoKeys = 9;
    static constexpr const char* kNoStamina = MenuBarActions::kStaminaTip;
    static constexpr const char* kBackSound = "audio/eft_ui_back.ogg";
    static constexpr const char* kMusic = "audio/bg_ui.mp3";

    // A new scene holding a new lobby, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(ChallengeLayer)
    ~ChallengeLayer() override;

    bool init() override;
    void loadFinishCallBack() override;

    // The lobby while it exists; null (with an assertion) otherwise.
    static ChallengeLayer* getInstance();
    static void setCurInstance(ChallengeLayer* layer) { instance = layer; }

    // The Java side's top ranking rows for the lobby (defined in ChallengeLayerTopUsers.cpp);
    // an empty list changes nothing.
    void setTopUserShow(std::vector<_PlayerInfo> rows);
    // Fills the three player rows from the first three rows of the list.
    void topUserInfoShow(std::vector<_PlayerInfo> rows);
    const std::vector<_PlayerInfo>& getTopUsers() const { return topUsers; }
    // Asks the Java side for the tier's top list (tiers 0 and 1 only).
    void getTopUserInfo();

    // Sets up and starts a challenge run; nothing while busy, a message box below 10 stamina.
    void startGame();

    void equipTouchEvent(engine::Ref* sender);
    void sortieTouchEvent(engine::Ref* sender);
    void backTouchEvent(engine::Ref* sender);
    void paihangTouchEvent(engine::Ref* sender);
    void propTouchEvent(engine::Ref* sender);

    MenuBarActions& getBarActions() { return barActions; }
    bool isBusy() const { return busy; }
    engine::Node* getRoot() const { return root; }
    engine::ui::Text* getTierText() const { return tierText; }

private:
    static ChallengeLayer* instance;

    void showTier();
    void installBar();

    bool busy = false;
    MenuBarActions barActions{this, busy};
    engine::Node* root = nullptr;
    engine::ui::Text* tierText = nullptr;
    std::vector<_PlayerInfo> topUsers;
};
