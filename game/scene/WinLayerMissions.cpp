// The stage result's mission judgement and its mission panel.
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "scene/MissionTexts.h"
#include "scene/WinLayer.h"

namespace {

constexpr size_t kEndSlot = 3;
constexpr const char* kStarDone = "1";

// One row of the mission panel: the slot and the names of its description, progress and bar
// ("Node_2/Text_7" is the child "Text_7" of the root's child "Node_2").
struct PanelSlot {
    size_t slot;
    const char* description;
    const char* progress;
    const char* bar;
};
constexpr PanelSlot kNormalPanel[] = {{kEndSlot, "Text_1", "Text_2", "LoadingBar_1"}};
// The description names run against the slots: the plain "Text_4" belongs to slot 2 and each
// further "_Copy" goes one slot down, to slot 0.
constexpr PanelSlot kBossWinPanel[] = {
    {kEndSlot, "Text_2", "Text_3", "LoadingBar_1"},
    {2, "Text_4", "Node_2/Text_7_Copy_Copy", "Node_2/LoadingBar_2"},
    {1, "Text_4_Copy", "Node_2_Copy/Text_7", "Node_2_Copy/LoadingBar_2_Copy"},
    {0, "Text_4_Copy_Copy", "Node_2_Copy_Copy/Text_7_Copy", "Node_2_Copy_Copy/LoadingBar_2_Copy_Copy"}};
constexpr PanelSlot kBossFailPanel[] = {
    {kEndSlot, "Text_1", "Text_2", "LoadingBar_1"},
    {2, "Text_3", "Text_6", "LoadingBar_2"},
    {1, "Text_3_Copy", "Text_6_Copy", "LoadingBar_2_Copy"},
    {0, "Text_3_Copy_Copy", "Text_6_Copy_Copy", "LoadingBar_2_Copy_Copy"}};

struct Mission {
    int kind = 0;
    int target = 0;
};
// The end condition has its own pair of fields; other slots index the row's mission arrays, so
// `slot` must be 0 to 2 or kEndSlot.
Mission missionOf(const JsonReader::stageAllData& row, size_t slot) {
    if (slot == kEndSlot) return {row.endKind, row.endValue};
    return {row.missionKinds[slot], row.missionTargets[slot]};
}

// Taking the table by reference keeps its length in N, so the one-row and four-row panels share
// this code. Names missing from the layout are passed on as null, which the two setters accept.
template <size_t N>
void fill(WinLayer* screen, engine::Node* root, const PanelSlot (&panel)[N],
          const JsonReader::stageAllData& row, bool hideMet) {
    LevelData* run = LevelData::getInstance();
    for (const PanelSlot& p : panel) {
        const Mission m = missionOf(row, p.slot);
        screen->setGoldText(layout::find<engine::ui::Text>(root, p.description), m.kind, m.target);
    }
    for (const PanelSlot& p : panel) {
        const Mission m = missionOf(row, p.slot);
        const int value = p.slot < run->missionValues.size() ? run->missionValues[p.slot] : 0;
        screen->setGoldResultText(layout::find<engine::ui::Text>(root, p.progress),
                                  layout::find<engine::ui::LoadingBar>(root, p.bar), m.kind, m.target,
                                  value);
    }
    if (!hideMet) return;
    for (const PanelSlot& p : panel) {
        const bool met = p.slot < run->missionDone.size() && run->missionDone[p.slot] == kStarDone;
        // The end condition's progress text is hidden in any case, a star slot's only once its
        // mission is met. With missionDone of 1, 0, 1 in slots 0 to 2, slot 1 alone keeps its
        // text. Bars and descriptions stay.
        if (p.slot != kEndSlot && !met) continue;
        if (auto* text = layout::find<engine::ui::Text>(root, p.progress)) text->setVisible(false);
    }
}

}  // namespace

// SumScore() has to run before the best score is read, so that a new record is already in the
// store. A missing stage row skips the checks but not the scoring. bossStage must be set by the
// caller beforehand.
void WinLayer::judgeMissions(const JsonReader::stageAllData* row) {
    LevelData* run = LevelData::getInstance();
    const float outcome = won() ? 1.f : 0.f;
    auto judge = [&](int kind, float value, bool passed) {
        if (row != nullptr) run->levelGoldCheck(row, kind, value, passed);
    };
    // The two outcome kinds pass the result as both value and flag; the measured kinds below pass
    // their number and a flag of false.
    judge(mission::KIND_SURVIVE, outcome, won());
    judge(mission::KIND_KILL_BOSS, outcome, won());
    totalScore = SumScore();
    bestScore = UserInfo::getInstance()->getIntegerKeyInfo(
        userKeyFor(userkey::kLevelHighest, UserInfo::getInstance()->curLevel).c_str());
    judge(mission::KIND_SCORE, static_cast<float>(totalScore), false);
    judge(mission::KIND_GEM_SHARE, mission::share(run->getGemGetCount(), run->getGemCount()), false);
    // The boss of a won boss stage is counted among the kills but not among the enemies.
    const int kills = won() && bossStage ? run->getEnemyKillCount() - 1 : run->getEnemyKillCount();
    // With 40 enemies and the boss all shot down the counter stands at 41, and 41 - 1 gives a
    // share of 40 out of 40.
    judge(mission::KIND_KILL_SHARE, mission::share(kills, run->getEnemyCount()), false);
    judge(mission::KIND_CLEAR_TIME, static_cast<float>(UserInfo::getInstance()->battleSeconds), false);
    judge(mission::KIND_COMBO, static_cast<float>(run->getComboHighest()), false);
}

void WinLayer::fillMissionPanel(const JsonReader::stageAllData* row) {
    if (row == nullptr) return;
    if (!bossStage)
        fill(this, layoutRoot, kNormalPanel, *row, false);
    else if (won())
        fill(this, layoutRoot, kBossWinPanel, *row, true);
    else
        fill(this, layoutRoot, kBossFailPanel, *row, true);
}

void WinLayer::setGoldText(engine::ui::Text* text, int kind, int target) {
    if (text == nullptr) return;
    text->setString(GBKToUTF8(mission::description(kind, target).c_str()));
}

void WinLayer::setGoldResultText(engine::ui::Text* text, engine::ui::LoadingBar* bar, int kind,
                                 int target, int value) {
    const mission::Progress p = mission::progress(kind, target, value, won());
    // Percent and colour are optional: when absent, the bar or the text keeps what the layout gave
    // it. The bar is updated even if the text is missing.
    if (bar != nullptr && p.percent) bar->setPercent(*p.percent);
    if (text == nullptr) return;
    text->setString(GBKToUTF8(p.text.c_str()));
    if (p.colour) text->setTextColor(*p.colour);
}
