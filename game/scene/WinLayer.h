// The stage result screen, shown after a campaign stage was won or lost. It does all of the
// result's work while it is built, in this order:
//   1. task progress, the result sound;
//   2. the judgement of the stage's four mission slots (three star missions and the end
//      condition) and the best score;
//   3. after a win, the plane and wing-plane unlocks of stages 4, 7, 12 and 15;
//   4. the layout of the outcome and the stage kind (normal or boss): a win charges the
//      stamina, shows the score, stores a boss stage's stars, pays the rolled currency and prop
//      lists, opens the next stage, advances the tutorial and may show an offer; a failure may
//      show an offer and reports the stage's first failure;
//   5. the mission panel, and the offer switch turned on once "highestLevle" is above 2.
// Its buttons then lead to the stage map, or after a failure also to the hangar.
#pragma once

#include <string>

#include "common/File/JsonReader.h"
#include "common/LayerBase.h"

namespace engine {
class Scene;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

struct _LevelOutput;

class WinLayer : public LayerBase {
public:
    static constexpr int kWon = 0;
    static constexpr int kLost = 1;

    static constexpr const char* kNormalWinLayout = "jiesuan_putongshengli.csb";
    static constexpr const char* kNormalFailLayout = "jiesuan_putongshibai.csb";
    static constexpr const char* kBossWinLayout = "jiesuan_bossshengli.csb";
    static constexpr const char* kBossFailLayout = "jiesuan_bossshibai.csb";
    static constexpr const char* kResultSound = "audio/eft_win.ogg";
    static constexpr const char* kHangarButton = "hangarBtn";
    static constexpr const char* kHangarButtonFrame = "jiesuan_0002_1.png";
    static constexpr const char* kScoreLabel = "AtlasLabel_1";
    static constexpr const char* kGoldLabel = "AtlasLabel_2";
    static constexpr const char* kEnergyLabel = "AtlasLabel_2_Copy";
    static constexpr const char* kGoodsNode = "jiesuan_0019_2";
    static constexpr const char* kBossRewardNode = "Node_1";
    // Star sprites and star effects of slots 0, 1, 2 in the boss win layout.
    static constexpr const char* kStarSprites[3] = {"jiesuan_0015_6_Copy_0_Copy",
                                                    "jiesuan_0015_6_Copy_0", "jiesuan_0015_6"};
    static constexpr const char* kStarEffects[3] = {"ProjectNode_1", "ProjectNode_1_Copy",
                                                    "ProjectNode_1_Copy_Copy"};
    static constexpr const char* kFailMessage =
        "Do not be discouraged!\nTry again after strengthening\nyour equipment!";

    // A new scene holding a new result screen built for `result` (0 won, otherwise lost).
    static engine::Scene* scene(int result);
    ENGINE_CREATE_FUNC(WinLayer)

    // Takes the outcome and builds the screen for it.
    void setShowTouchEvent(int result);
    int getResultType() const { return resultType; }
    bool isBossStage() const { return bossStage; }
    engine::Node* getLayoutRoot() const { return layoutRoot; }

    // True for the boss stage indexes 1, 4, 7, 9, 12, 15, 17, 20, 23, 25, 28 and 31.
    static bool isBossIndex(int stageIndex);

    void loadFinishCallBack() override;
    // The run's total score; stores it under "levelHighest_%d" when it beats the best.
    int SumScore();
    // The task progress of a result.
    void SumTask();
    // A mission's description, and its progress with its bar.
    void setGoldText(engine::ui::Text* text, int kind, int target);
    void setGoldResultText(engine::ui::Text* text, engine::ui::LoadingBar* bar, int kind, int target,
                           int value);
    // Pays one reward: goods into the bag, currencies to the balances.
    void getDropItems(int itemId, int amount);
    // The offer pop-ups after a win and after a failure.
    void pushForWin();
    void pushForFail();

    void toStageMapClick(engine::Ref* sender);
    void toHangarClick(engine::Ref* sender);

private:
    bool won() const { return resultType == kWon; }
    void judgeMissions(const JsonReader::stageAllData* row);
    void unlockPlanes();
    void buildWin();
    void buildFail();
    void showStars();
    // Pays and shows the rolled currency list, then the rolled prop list.
    void payRewards();
    void payReward(engine::Node* parent, const _LevelOutput& reward);
    void raiseProgress();
    void fillMissionPanel(const JsonReader::stageAllData* row);
    void bindButtons();

    int resultType = kWon;
    engine::Node* layoutRoot = nullptr;
    bool bossStage = false;
    int bestScore = 0;
    int totalScore = 0;
};
