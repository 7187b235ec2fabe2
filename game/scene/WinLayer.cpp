/*
 * Turns the outcome of a finished battle into stored results and a built result screen, in one
 * pass that starts in scene() and runs through loadFinishCallBack(). The player record and the
 * run's counters are the shared state: the steps read the current and the highest stage index from
 * the record, and raiseProgress() can change both. Work that depends on the stage just played
 * therefore comes before it. The win and failure branches each load a layout into layoutRoot, and
 * later steps look up nodes in it by name. After the build, the button handlers lead on to other
 * scenes.
 */
#include "scene/WinLayer.h"

#include "bridge/AttributionKit.h"
#include "common/AudioManager.h"
#include "common/LayoutLookup.h"
#include "common/OnceEvent.h"
#include "common/SaturatingMath.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerTask.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"

namespace {

using engine::ui::Button;

constexpr const char* kStageTable = "configs/template/stage_stage.json";
constexpr const char* kGlowSprite = "jiesuan_cc675404361300000143ee6b4f6b";
constexpr const char* kBestScoreText = "Highest ever score:";
constexpr int kLastNormalPage = 30;  // the newest stage index that a win can still raise
constexpr int kOfferSwitchFrom = 2;  // "highestLevle" above this turns the offer switch on
constexpr int kPagePlaces = 8;
// Tutorial steps of the result screen.
constexpr int kStepBossResult = -36;
constexpr int kStepAfterBoss = -35;
constexpr int kStepNormalResult = -44;
constexpr int kStepDone = -25;
// The failure layouts: their fixed number, the shift of their message and of the score row.
constexpr int kBossFailNumber = 288;
constexpr int kNormalFailNumber = 500;
constexpr float kMessageDown = 25.f;
constexpr float kBossMessageRight = 30.f;
constexpr float kNormalMessageRight = 10.f;
constexpr float kScoreRowLeft = 50.f;
constexpr const char* kScoreRowSprite = "jiesuan_0017_4";

// Task triggers (list, kind) of every result, and by "highestLevle" before a win.
struct TaskTrigger {
    LayerTaskType type;
    int kind;
};
constexpr TaskTrigger kEveryResult[] = {{TASK_DAILY, 1},        {TASK_ACHIEVEMENT, 16},
                                        {TASK_ACHIEVEMENT, 17}, {TASK_ACHIEVEMENT, 18},
                                        {TASK_ACHIEVEMENT, 19}, {TASK_ACHIEVEMENT, 20}};
struct HighestTrigger {
    int highest;
    TaskTrigger trigger;
};
constexpr HighestTrigger kWinByHighest[] = {
    {7, {TASK_ACHIEVEMENT, 28}}, {15, {TASK_ACHIEVEMENT, 29}}, {23, {TASK_ACHIEVEMENT, 30}},
    {31, {TASK_ACHIEVEMENT, 31}}, {0, {TASK_NORMAL, 0}},       {1, {TASK_NORMAL, 1}},
    {2, {TASK_NORMAL, 4}},       {3, {TASK_NORMAL, 5}},        {4, {TASK_NORMAL, 6}},
    {7, {TASK_NORMAL, 14}}};

// The timeline is attached to the root before it is started, then plays once from frame 0 without
// looping. Both pointers are used unchecked, so `file` must name a layout that loads.
engine::Node* loadLayout(const char* file) {
    engine::ActionTimeline* timeline = nullptr;
    engine::Node* root = engine::LayoutReader::createNodeAndTimeline(file, timeline);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    return root;
}

void showNumber(engine::Node* parent, const char* name, int value) {
    if (auto* label = layout::find<engine::ui::TextAtlas>(parent, name))
        label->setString(std::to_string(value));
}

void showNamed(engine::Node* root, const char* name, bool visible) {
    if (auto* node = layout::find<engine::Node>(root, name)) node->setVisible(visible);
}

}  // namespace

// create() takes no outcome, so the layer starts as a win by default; setShowTouchEvent() then
// sets the real one and builds. The layer is handed to its scene before the build starts.
engine::Scene* WinLayer::scene(int result) {
    WinLayer* layer = WinLayer::create();
    engine::Scene* scene = sceneHolding(layer);
    if (layer != nullptr) layer->setShowTouchEvent(result);
    return scene;
}

// Any value other than 0 counts as a loss, so 2 is stored as 1. The call runs the whole build,
// payments included, so it belongs once to each screen.
void WinLayer::setShowTouchEvent(int result) {
    resultType = result == kWon ? kWon : kLost;
    loadFinishCallBack();
}

// Stages come in pages of 8, with a boss at places 1, 4 and 7: index 12 is place 4 of the second
// page (12 % 8 = 4), so it is a boss stage, while 13 gives 5 and is not. Indexes outside the
// campaign are never boss stages.
bool WinLayer::isBossIndex(int stageIndex) {
    if (stageIndex < 0 || stageIndex >= UserInfo::kCampaignStages) return false;
    const int place = stageIndex % kPagePlaces;
    return place == 1 || place == 4 || place == 7;
}

void WinLayer::loadFinishCallBack() {
    // The battle's results (tasks, score, progress, rewards, unlocks) are stored together, in
    // one commit: all of them or none.
    engine::UserDefault::Batch results;
    UserInfo* user = UserInfo::getInstance();
    SumTask();
    AudioManager::getInstance()->playEffect(kResultSound, false, 1.f, 0.f, 1.f);

    const int stage = user->curLevel;
    // Stage indexes count from 0 and table ids from 1, so stage 0 reads row 1. The pointer is kept
    // for the mission panel, since curLevel may already name another stage when the panel is
    // filled.
    const auto* row = static_cast<const JsonReader::stageAllData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(kStageTable, stage + 1));
    // A damaged table leaves the missions unjudged and the panel empty; the rest goes on.
    ENGINE_ASSERT(row != nullptr, "WinLayer: no stage row for the current stage");
    bossStage = isBossIndex(stage);

    judgeMissions(row);
    if (won()) unlockPlanes();
    if (won())
        buildWin();
    else
        buildFail();
    fillMissionPanel(row);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    layoutRoot->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(layoutRoot);

    // Checked after the build, so the result that turns the switch on shows no offer itself:
    // winning stage 2 for the first time raises the highest index from 2 to 3, and offers can
    // begin with the next result.
    if (!user->getIsLevelAllow() && user->getIntegerKeyInfo(userkey::kHighestLevel) > kOfferSwitchFrom)
        user->setIsLevelAllow(true);
}

int WinLayer::SumScore() {
    LevelData* run = LevelData::getInstance();
    const int parts[] = {run->getScoreEnemy(),      run->getScoreGem(),       run->getScoreCombo(),
                         run->getScoreComboExtra(), run->getScorePTDrive(), run->getScoreHuanjing()};
    // Parts come from the battle's counters; a sum past the int range stops at its end.
    int total = 0;
    for (int part : parts) total = saturatingSum(total, part);
    UserInfo* user = UserInfo::getInstance();
    const std::string key = userKeyFor(userkey::kLevelHighest, user->curLevel);
    // Only a strictly higher total is written; an equal one leaves the store alone. The score of a
    // loss counts as well. judgeMissions() reads the best score back after this call, so a new
    // record shows as the best.
    if (total > user->getIntegerKeyInfo(key.c_str())) user->setIntegerUserInfo(key.c_str(), total);
    return total;
}

void WinLayer::SumTask() {
    TaskData* tasks = TaskData::getInstance();
    for (const TaskTrigger& t : kEveryResult) tasks->triggerTask(t.type, t.kind, 1, false);
    if (!won()) return;
    const int highest = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kHighestLevel);
    // The loop goes on after a match because one index can have several entries: with a highest
    // index of 7 both achievement 28 and normal task 14 are triggered.
    for (const HighestTrigger& h : kWinByHighest) {
        if (h.highest == highest) tasks->triggerTask(h.trigger.type, h.trigger.kind, 1, false);
    }
    tasks->resetData();
}

void WinLayer::buildWin() {
    UserInfo* user = UserInfo::getInstance();
    // The cost may exceed what is left; 3 stamina minus a cost of 5 is stored as 0, not -2.
    const int stamina = user->getIntegerKeyInfo(userkey::kStaminaNum) - user->levelTiliCost;
    user->setIntegerUserInfo(userkey::kStaminaNum, stamina < 0 ? 0 : stamina);

    layoutRoot = loadLayout(bossStage ? kBossWinLayout : kNormalWinLayout);
    showNumber(layoutRoot, kScoreLabel, totalScore);
    if (bossStage) {
        if (auto* text = layout::find<engine::ui::Text>(layoutRoot, "Text_1")) {
            const std::string line = kBestScoreText + std::to_string(bestScore);
            text->setString(GBKToUTF8(line.c_str()));
        }
    } else {
        showNamed(layoutRoot, "Text_3", false);
    }
    bindButtons();
    if (auto* glow = layout::find<engine::Sprite>(layoutRoot, kGlowSprite))
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // Stars are stored under the key of the current stage, so this has to come before
    // raiseProgress(), which can move curLevel on to the next stage.
    if (bossStage) showStars();
    payRewards();
    raiseProgress();

    // After the first boss the overlay's quest dialog covers the screen once the root is centred;
    // the stored step moves on while the step in memory stays for the overlay.
    const int step = user->getJiaoxueJindu();
    if (bossStage && step == kStepBossResult) {
        user->setIntegerUserInfo(userkey::kTutorialStep, kStepAfterBoss);
        if (LayerJiaoXue* overlay = LayerJiaoXue::create()) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            // The overlay is a child of the root, whose origin lies at the screen's centre, so
            // half the visible size is taken off to bring it back to the corner.
            overlay->setPosition(-visible.width / 2.f, -visible.height / 2.f);
            layoutRoot->addChild(overlay);
        }
    } else if (!bossStage && step == kStepNormalResult) {
        user->setJiaoxueJindu(kStepDone);
        user->setIntegerUserInfo(userkey::kTutorialStep, kStepDone);
    }
    pushForWin();
}

void WinLayer::buildFail() {
    UserInfo* user = UserInfo::getInstance();
    layoutRoot = loadLayout(bossStage ? kBossFailLayout : kNormalFailLayout);
    auto* message = engine::ui::find<engine::ui::Text>(layoutRoot, bossStage ? "Text_9" : "Text_3");
    if (message != nullptr) {
        const float right = bossStage ? kBossMessageRight : kNormalMessageRight;
        message->setPosition(message->getPositionX() + right, message->getPositionY() - kMessageDown);
        message->setString(GBKToUTF8(kFailMessage));
    }
    showNumber(layoutRoot, kScoreLabel, bossStage ? kBossFailNumber : kNormalFailNumber);
    bindButtons();
    for (const char* name : {kScoreRowSprite, kScoreLabel}) {
        if (auto* node = layout::find<engine::Node>(layoutRoot, name))
            node->setPositionX(node->getPositionX() - kScoreRowLeft);
    }
    pushForFail();
    trackEventOnce(userKeyFor(userkey::kMessionLose, user->curLevel));
}

// A win keeps Button_1 and a failure keeps Button_2 as the way to the stage map. Button_3 is
// hidden in both cases. A failure also needs a hangar button, taken from the layout or created.
void WinLayer::bindButtons() {
    auto* first = layout::find<Button>(layoutRoot, "Button_1");
    auto* second = layout::find<Button>(layoutRoot, "Button_2");
    auto* third = layout::find<Button>(layoutRoot, "Button_3");
    if (third) third->setVisible(false);
    auto toMap = [this](engine::Ref* sender) { toStageMapClick(sender); };
    if (won()) {
        if (first) first->addClickEventListener(toMap);
        if (second) second->setVisible(false);
        return;
    }
    if (first) first->setVisible(false);
    if (second) second->addClickEventListener(toMap);

    auto toHangar = [this](engine::Ref* sender) { toHangarClick(sender); };
    if (auto* hangar = engine::ui::find<Button>(layoutRoot, kHangarButton)) {
        hangar->setVisible(true);
        hangar->addClickEventListener(toHangar);
        return;
    }
    auto* hangar = Button::create(kHangarButtonFrame, kHangarButtonFrame, kHangarButtonFrame,
                                  engine::ui::TextureResType::PLIST);
    // The root's origin sits at the screen's centre, so negating x mirrors the button: a map
    // button at x = 120 puts the hangar button at -120, at the same height.
    if (second) hangar->setPosition(-second->getPositionX(), second->getPositionY());
    hangar->addClickEventListener(toHangar);
    hangar->setName(kHangarButton);
    layoutRoot->addChild(hangar);
}

void WinLayer::showStars() {
    LevelData* run = LevelData::getInstance();
    // The three slots are joined into a string such as "1|0|1". When missionMet is false or there
    // are fewer than three entries, the stars stored earlier stay.
    if (run->missionMet && run->missionDone.size() >= 3) {
        const std::string stars =
            run->missionDone[0] + "|" + run->missionDone[1] + "|" + run->missionDone[2];
        UserInfo::getInstance()->setStringUserInfo(
            userKeyFor(userkey::kLevelStar, UserInfo::getInstance()->curLevel).c_str(), stars);
    }
    int earned = 0;
    for (size_t i = 0; i < 3; ++i) {
        const bool star = i < run->missionDone.size() && run->missionDone[i] == "1";
        showNamed(layoutRoot, kStarSprites[i], false);
        showNamed(layoutRoot, kStarEffects[i], false);
        if (star) {
            showNamed(layoutRoot, kStarSprites[i], true);
            ++earned;
        }
    }
    for (int i = 0; i < earned; ++i) showNamed(layoutRoot, kStarEffects[i], true);
}

void WinLayer::raiseProgress() {
    UserInfo* user = UserInfo::getInstance();
    // Stage 31 leaves both indexes alone, so the highest index stops at 31: winning stage 30
    // raises it once more, and no later win does.
    if (user->curLevel > kLastNormalPage) return;
    const int highest = user->getIntegerKeyInfo(userkey::kHighestLevel);
    // Replaying an older stage opens nothing; it just moves the current stage to the newest one,
    // for example from 5 to 12.
    if (user->curLevel != highest) {
        user->curLevel = highest;
        return;
    }
    user->curLevel = highest + 1;
    user->setIntegerUserInfo(userkey::kHighestLevel, highest + 1);
    AttributionKit::trackEvent(userKeyFor(userkey::kMessionVictory, highest + 1), "1");
}

void WinLayer::toStageMapClick(engine::Ref*) {
    SceneManager::shareSceneManager()->runScene(SCENE_STAGE_SELECT, -1);
}

void WinLayer::toHangarClick(engine::Ref*) {
    UserInfo* user = UserInfo::getInstance();
    if (user->getJiaoxueJindu() == kStepNormalResult) {
        user->setJiaoxueJindu(kStepDone);
        user->setIntegerUserInfo(userkey::kTutorialStep, kStepDone);
    }
    // The step is read again here; after the branch above it is -25, so one click moves the
    // tutorial by one step at most.
    if (user->getJiaoxueJindu() == kStepBossResult) user->setJiaoxueJindu(kStepAfterBoss);
    SceneManager* scenes = SceneManager::shareSceneManager();
    scenes->setProSceneType(SCENE_PLANE_SELECT);
    scenes->runScene(SCENE_INTENSIFY, -1);
}
