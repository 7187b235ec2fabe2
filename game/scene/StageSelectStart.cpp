// The stage map's stage-information pop-up and the stage start: the stamina check, the power
// check with its under-powered dialog, and the start proper, which records the stamina cost,
// resets the run record, rolls the stage's rewards and switches to the loading screen.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Braid/BraidData.h"
#include "common/ClickSound.h"
#include "common/File/JsonSave.h"
#include "common/TextEncoding.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/FightLogicManager.h"
#include "common/quantitative/LevelData.h"
#include "common/quantitative/RewardRoll.h"
#include "engine/2d/Layer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "scene/GoodsInfoLayer.h"
#include "scene/SceneManager.h"
#include "scene/StageMapHelpers.h"
#include "scene/StageMapTables.h"
#include "scene/StageSelectLayer.h"
#include "scene/TipsLayer.h"

using engine::Node;
using engine::ui::Button;
using engine::ui::seek;

namespace {

constexpr const char* kMissionTable = "configs/template/stage_mission.json";
constexpr const char* kEndTable = "configs/template/stage_end.json";
constexpr const char* kShortfallTable = "configs/template/Fightdecline_decline.json";
constexpr const char* kAttackPicture = "NewUI/Attack.png";
constexpr const char* kStarSeparator = "|";
// One "0" mark per mission, joined by the separator above. levelInformationShow writes it to the
// settings when the saved text does not split into exactly three marks.
constexpr const char* kNoStars = "0|0|0";
constexpr int kCampaignMode = 0;
constexpr int kPropButtons = 3;
constexpr float kPropButtonScale = 0.6f;
constexpr float kPreviewScale = 0.6f;
constexpr float kEndTextFontSize = 13.f;
constexpr float kAttackButtonRaise = 15.f;
constexpr int kDialogZOrder = 1;
constexpr int kGoodsPopupZOrder = 2;
// Mission kind 6 is a clearance time, shown as minutes and seconds.
constexpr int kTimeMission = 6;
// At most this stage index, the power check always passes.
constexpr int kLastUncheckedStage = 2;
// Reward rows: gold, energy, and a third of its own item only when there are exactly three.
constexpr int kGoldItem = 0;
constexpr int kEnergyItem = 1;
constexpr size_t kRowsWithThirdReward = 3;

// Per mission: its text, its star marks to hide and the mark shown when the star is earned.
struct MissionSlot {
    const char* text;
    // The earned mark is among these as well, so hiding all three first also removes a mark left
    // by a stage opened earlier on the same panel.
    const char* hidden[3];
    const char* earned;
};
// Entry j belongs to mission j of the stage row. The widget names run the other way: the first
// mission goes into "Text_3_Copy_Copy" and the third into "Text_3".
constexpr MissionSlot kMissionSlots[JsonReader::stageAllData::kMissions] = {
    {"Text_3_Copy_Copy", {"x_boos_4", "x_boos_9", "x_boos_1"}, "x_boos_9"},
    {"Text_3_Copy", {"x_boos_5", "x_boos_8", "x_boos_2"}, "x_boos_8"},
    {"Text_3", {"x_boos_6", "x_boos_7", "x_boos_3"}, "x_boos_7"},
};

// The first "x" of the text replaced by the value; a text without "x" stays as it is.
std::string replaceFirstX(std::string text, const std::string& value) {
    const size_t at = text.find('x');
    if (at != std::string::npos) text.replace(at, 1, value);
    return text;
}

// Kind 6 takes its target as seconds: 95 becomes "1:35" and 65 becomes "1:05", the seconds padded
// to two digits. Other kinds give the plain number.
std::string missionValue(int kind, int target) {
    if (kind != kTimeMission) return std::to_string(target);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", target / 60, target % 60);
    return buffer;
}

// Splits at each separator and keeps empty parts: "1|0|1" gives three parts, "1|0|" also three
// with the last one empty, and a text without a separator comes back as one part.
std::vector<std::string> splitStars(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t bar = text.find(kStarSeparator, from);
        // When no separator is left, bar is npos and the length is far too large; substr cuts it
        // at the end of the text, which yields the last part.
        parts.push_back(text.substr(from, bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return parts;
}

void setText(Node* panel, const char* name, const std::string& text) {
    if (auto* label = seek<engine::ui::Text>(panel, name)) label->setString(text);
}

// Separate from setText because these labels are TextAtlas widgets, a different type for seek.
void setAtlas(Node* panel, const char* name, const std::string& text) {
    if (auto* label = seek<engine::ui::TextAtlas>(panel, name)) label->setString(text);
}

// Takes null so that the result of a seek can be passed on without a check at each call.
void setShown(Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

// The cast is unchecked, so only tables whose rows are registered as stateMissisonData may be
// named here. Callers test for null, the result for an id without a row.
const JsonReader::stateMissisonData* tableRow(const char* table, int id) {
    return static_cast<const JsonReader::stateMissisonData*>(
        JsonReader::getInstance()->getDataByFileNameAndId(table, id));
}

}  // namespace

// Stage indexes start at 0 and table ids at 1, so index 0 reads row 1. Callers test the result for
// null in addition to the assertion here.
const JsonReader::stageAllData* StageSelectLayer::stageRow(int index) const {
    const auto* row = static_cast<const JsonReader::stageAllData*>(
        JsonReader::getInstance()->getDataByFileNameAndId(kStageTable, index + 1));
    ENGINE_ASSERT(row != nullptr, "The stage table has no row for this stage");
    return row;
}

// Works on the stage in curLevel, which must be set before the call; the argument only selects the
// panel. The texts come from levelInformationShow, while this method handles visibility, buttons,
// item pictures, the boss figure and touch blocking.
void StageSelectLayer::popupBoxShow(bool boss) {
    playClickSound();
    UserInfo* user = UserInfo::getInstance();
    const int index = user->curLevel;
    popupContainer->setVisible(true);
    setShown(normalPanel, !boss);
    setShown(bossPanel, boss);
    const bool newest = index == user->getIntegerKeyInfo(userkey::kHighestLevel);
    setShown(seek<Node>(bossPanel, "x_boos_0000_5"), newest);
    setShown(seek<Node>(normalPanel, "x_potong_0000_8"), newest);

    Node* panel = boss ? bossPanel : normalPanel;
    if (auto* start = seek<Button>(panel, "Button_1"))
        start->addClickEventListener([this](engine::Ref* sender) { starTouchEvent(sender); });
    // The two layouts name their close button differently, and each panel's button is remembered
    // in its own field.
    auto* close = seek<Button>(panel, boss ? "Button_2" : "Button_37");
    if (close != nullptr)
        close->addClickEventListener([this](engine::Ref* sender) { popupBoxCloseTouchEvent(sender); });
    (boss ? bossCloseButton : normalCloseButton) = close;

    const std::vector<_LevelOutputToPropsInfo> props = getLevelOutputToPropsJsonInfo(kCampaignMode, index);
    for (int i = 0; i < kPropButtons; ++i) {
        auto* button = seek<Button>(panel, ("itemBtn_" + std::to_string(i + 1)).c_str());
        if (button == nullptr) continue;
        std::string picture;
        // The buttons are reused from stage to stage, so each one is either hidden or fully set up
        // again. With two item rows the third button (i = 2) is hidden, as is one whose item has
        // no picture.
        if (i >= static_cast<int>(props.size()) || !stagemap::goodsPicture(props[i].item, picture)) {
            button->setVisible(false);
            continue;
        }
        button->loadTextures(picture, picture, picture, engine::ui::TextureResType::PLIST);
        button->setVisible(true);
        // The tag is the position in the stage's item list; outputPropsClick reads the same list
        // again and uses the tag as its index.
        button->setTag(i);
        button->addClickEventListener([this](engine::Ref* sender) { outputPropsClick(sender); });
        button->setScale(kPropButtonScale);
    }

    if (boss) {
        // A boss stage without a preview row still opens its panel, just without a figure.
        if (const stagemap::BossPreview* row = stagemap::bossPreview(index)) {
            engine::Armature* preview = engine::Armature::create(row->armature);
            // popupBoxCloseTouchEvent finds the figure by this name to remove it.
            preview->setName(kBossArmatureName);
            preview->setScale(kPreviewScale);
            preview->setPosition(row->position);
            preview->getAnimation()->play(row->movement);
            if (row->switchesMovement)
                preview->getAnimation()->setMovementEventCallFunc(
                    [this](engine::Armature* armature, engine::MovementEventType type, const std::string& name) {
                        boss7AnimationEvent(armature, type, name);
                    });
            Node* under = seek<Node>(bossPanel, "Panel_1");
            // One level above "Panel_1" so that the figure is drawn in front of it; without that
            // panel the level is 1.
            bossPanel->addChild(preview, (under ? under->getLocalZOrder() : 0) + 1);
        }
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return onTouchBegan(); };
    // Together with onTouchBegan claiming every touch, this keeps touches that reach the container
    // from going on to the map behind it.
    listener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, popupContainer);
    containerListener = listener;
}

// Looks up every row it needs before it changes anything, so a false result leaves the panel,
// recommendedPower and the run record as they were. Mission rows are needed for boss stages only.
bool StageSelectLayer::levelInformationShow(int index, bool boss) {
    const JsonReader::stageAllData* row = stageRow(index);
    if (row == nullptr) return false;
    const JsonReader::stateMissisonData* end = tableRow(kEndTable, row->endKind);
    ENGINE_ASSERT(end != nullptr, "The end-text table has no row for this stage");
    if (end == nullptr) return false;
    const JsonReader::stateMissisonData* missions[JsonReader::stageAllData::kMissions] = {};
    if (boss) {
        for (int j = 0; j < JsonReader::stageAllData::kMissions; ++j) {
            missions[j] = tableRow(kMissionTable, row->missionKinds[j]);
            ENGINE_ASSERT(missions[j] != nullptr, "The mission table has no row for a mission of this stage");
            if (missions[j] == nullptr) return false;
        }
    }

    // Kept for isFightEnough and startAnyway, so this method has to run for a stage before its
    // start button is used.
    recommendedPower = row->recommendedPower;
    LevelData* run = LevelData::getInstance();
    // Emptied for normal stages too, so they do not inherit the missions of a boss stage opened
    // before; the boss branch appends its three below.
    run->missionDone.clear();
    run->missionKinds.clear();
    run->stageEndId = row->endKind;
    const std::string endText = replaceFirstX(end->text, std::to_string(row->endValue));
    const std::string power = std::to_string(row->recommendedPower);
    const std::string cost = std::to_string(row->staminaCost);

    if (!boss) {
        setAtlas(normalPanel, "AtlasLabel_1", power);
        setText(normalPanel, "Text_55", cost);
        setText(normalPanel, "Text_1", row->name);
        // On this panel "Text_3" is the stage description, while on the boss panel the same name
        // holds the third mission.
        setText(normalPanel, "Text_3", row->description);
        setText(normalPanel, "Text_2", endText);
        if (auto* label = seek<engine::ui::Text>(normalPanel, "Text_2")) label->setFontSize(kEndTextFontSize);
        return true;
    }

    setAtlas(bossPanel, "AtlasLabel_1", power);
    setText(bossPanel, "Text_7", cost);
    setText(bossPanel, "Text_1", row->name);
    setText(bossPanel, "Text_2", endText);
    if (auto* label = seek<engine::ui::Text>(bossPanel, "Text_2")) label->setFontSize(kEndTextFontSize);

    UserInfo* user = UserInfo::getInstance();
    char key[64];
    // kLevelStar serves as the format string and must hold exactly one integer conversion, for the
    // stage index.
    std::snprintf(key, sizeof key, userkey::kLevelStar, index);
    std::vector<std::string> stars = splitStars(user->getStringKeyInfo(key));
    // The loops below index three marks, so any other count is replaced by zeros, in the settings
    // as well as here. A saved "1|0", for example, has two parts and becomes "0|0|0".
    if (stars.size() != JsonReader::stageAllData::kMissions) {
        user->setStringUserInfo(key, kNoStars);
        stars.assign(JsonReader::stageAllData::kMissions, "0");
    }
    for (int j = 0; j < JsonReader::stageAllData::kMissions; ++j) {
        const MissionSlot& slot = kMissionSlots[j];
        setText(bossPanel, slot.text,
                replaceFirstX(missions[j]->text, missionValue(row->missionKinds[j], row->missionTargets[j])));
        run->missionKinds.push_back(row->missionKinds[j]);
        run->missionDone.push_back(stars[j]);
        for (const char* mark : slot.hidden) setShown(seek<Node>(bossPanel, mark), false);
    }
    // Only the exact text "1" counts as earned. For "1|0|1" this shows "x_boos_9" and "x_boos_7"
    // and leaves "x_boos_8" hidden.
    for (int j = 0; j < JsonReader::stageAllData::kMissions; ++j)
        if (stars[j] == "1") setShown(seek<Node>(bossPanel, kMissionSlots[j].earned), true);
    return true;
}

void StageSelectLayer::popupBoxCloseTouchEvent(engine::Ref*) {
    if (!checkBtnEnable()) return;
    doOperationDelay();
    popupContainer->setVisible(false);
    setShown(normalPanel, false);
    if (normalPanel != nullptr) normalPanel->stopAllActions();
    if (containerListener != nullptr) containerListener->setSwallowTouches(false);
    // The figure has to leave the panel before its animation data is dropped below, since it plays
    // from that data.
    if (Node* preview = bossPanel ? bossPanel->getChildByName(kBossArmatureName) : nullptr)
        preview->removeFromParentAndCleanup(true);
    // Relies on curLevel still being the stage that was opened; a stage without an animation file
    // gives null and skips the removal.
    if (const char* file = stagemap::bossAnimationFile(UserInfo::getInstance()->curLevel)) {
        engine::ArmatureDataManager* animations = engine::ArmatureDataManager::getInstance();
        if (animations->isLoaded(file)) animations->removeArmatureFileInfo(file);
    }
}

void StageSelectLayer::starTouchEvent(engine::Ref*) {
    if (!checkBtnEnable()) return;
    doOperationDelay();
    playClickSound();
    consumeTiLiJudge();
    UserInfo* user = UserInfo::getInstance();
    if (user->getJiaoxueJindu() == kFirstStageStep)
        user->setJiaoxueJindu(kFirstStageStep + 1);
    else if (user->getJiaoxueJindu() == kSecondStageStep)
        user->setJiaoxueJindu(kSecondStageStep + 1);
}

// Takes no stamina, only compares it with the cost and hands the cost to startStage. The outcome
// is a stamina tip, a direct start, or the power dialog with its choice.
void StageSelectLayer::consumeTiLiJudge() {
    if (leaving) return;
    UserInfo* user = UserInfo::getInstance();
    const JsonReader::stageAllData* row = stageRow(user->curLevel);
    if (row == nullptr) return;
    const int cost = row->staminaCost;
    // Stamina equal to the cost is enough: at a cost of 5, a player with 5 goes on and one with 4
    // gets the tip.
    if (user->getIntegerKeyInfo(userkey::kStaminaNum) < cost) {
        if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(kStaminaTip), {})) addChild(box, kDialogZOrder);
        return;
    }
    leaving = true;
    if (isFightEnough()) {
        startStage(cost);
        return;
    }
    // The player stays on the map while the dialog is open, so the flag shared with barActions has
    // to be released again.
    leaving = false;
    const std::string text = GBKToUTF8(kPowerTip);
    // The first callback starts the stage with the cost checked above, captured by value. The
    // other two both lead to the hangar.
    TipsLayer* dialog = TipsLayer::create(text, [this, cost] { startAnyway(cost); }, [] {
        StageSelectLayer::goToHangarFromDialog();
    }, [] { StageSelectLayer::goToHangarFromDialog(); });
    if (dialog == nullptr) return;
    addChild(dialog, kDialogZOrder);
    Button* ok = dialog->getButton(TipsLayer::kOkButton);
    Button* cancel = dialog->getButton(TipsLayer::kCancelButton);
    if (ok != nullptr && cancel != nullptr) {
        ok->loadTextures(kAttackPicture, kAttackPicture, kAttackPicture, engine::ui::TextureResType::LOCAL);
        // Placed relative to the cancel button: with cancel at y = 100 this one goes to y = 115.
        ok->setPositionY(cancel->getPosition().y + kAttackButtonRaise);
    }
}

// Beyond the unchecked stages, equal power passes: 1000 against a recommended 1000 gives 0, while
// 999 leaves a shortfall of 1 and fails.
bool StageSelectLayer::isFightEnough() const {
    if (UserInfo::getInstance()->curLevel <= kLastUncheckedStage) return true;
    return recommendedPower - selectedPower() <= 0;
}

// Rolls all rewards before play begins and stores them in the run record. The scene switch must
// stay last, since it may take this screen away.
void StageSelectLayer::startStage(int cost) {
    UserInfo* user = UserInfo::getInstance();
    user->setGameMode(kCampaignMode);
    user->setShowLanchingAnim(false);
    user->levelTiliCost = cost;
    LevelData* run = LevelData::getInstance();
    // The rolls below append to this record, so the reset has to come before them.
    run->resetData();
    BraidData::getInstance()->resetData();

    const std::vector<_LevelOutputToGoldInfo> gold = getLevelOutputToGoldJsonInfo(kCampaignMode, user->curLevel);
    ENGINE_ASSERT(gold.size() >= 2, "A stage has fewer than two currency reward rows");
    const int items[] = {kGoldItem, kEnergyItem};
    // The first two rows get their item numbers by position, gold then energy; the item named in
    // the row itself is not read.
    for (size_t i = 0; i < gold.size() && i < std::size(items); ++i)
        run->currencyOutputs.push_back({items[i], rollAmount(engine::random01(), gold[i].minimum, gold[i].maximum)});
    // With four rows, for example, only the first two are rolled; a third reward needs exactly
    // three.
    if (gold.size() == kRowsWithThirdReward) {
        const _LevelOutputToGoldInfo& third = gold[kRowsWithThirdReward - 1];
        run->currencyOutputs.push_back({third.item, rollAmount(engine::random01(), third.minimum, third.maximum)});
    }
    for (const _LevelOutputToPropsInfo& prop : getLevelOutputToPropsJsonInfo(kCampaignMode, user->curLevel)) {
        if (prop.rollMark != 0) continue;
        // The first draw decides whether the item drops and the second sets the amount. At a
        // chance of 0.3, a draw of 0.25 drops it and a draw of 0.3 does not.
        if (engine::random01() < prop.chance)
            run->propOutputs.push_back({prop.item, rollAmount(engine::random01(), prop.minimum, prop.maximum)});
    }
    SceneManager::shareSceneManager()->runScene(SCENE_LOADING, kNone);
}

void StageSelectLayer::startAnyway(int cost) {
    // Computed before the start because it reads members of this screen, which may no longer exist
    // once startStage returns.
    const int shortfall = recommendedPower - selectedPower();
    startStage(cost);
    // The switch may already have taken the map away: nothing below touches it. The mark is set
    // after the switch to loading, which clears it on every other switch.
    FightLogicManager* fight = Singleton<FightLogicManager>::Ptr();
    fight->setIsChangeFight(true);
    JsonReader::RowList* rows = JsonReader::getInstance()->getJsonByFileName(kShortfallTable);
    if (rows == nullptr) return;
    for (JsonReader::baseData* base : *rows) {
        auto* row = static_cast<JsonReader::FightDeclineData*>(base);
        // The lower bound is included and the upper one is not, so with bands 0-100 and 100-200 a
        // shortfall of 100 falls in the second. The first matching row wins, and without a match
        // no row is set.
        if (row->lowerBound <= shortfall && shortfall < row->upperBound) {
            fight->setChangeFightObj(row);
            return;
        }
    }
}

void StageSelectLayer::goToHangarFromDialog() {
    SceneManager* scenes = SceneManager::shareSceneManager();
    // Set before the switch, so the manager already holds the stage map as this value when the
    // hangar scene is started.
    scenes->setProSceneType(SCENE_STAGE_SELECT);
    scenes->runScene(SCENE_INTENSIFY, kNone);
}

void StageSelectLayer::outputPropsClick(engine::Ref* sender) {
    if (!checkBtnEnable()) return;
    doOperationDelay();
    auto* button = dynamic_cast<Button*>(sender);
    if (button == nullptr) return;
    // The list is fetched again instead of being kept from the opening of the pop-up; both calls
    // use curLevel, so the button tags still fit it.
    const std::vector<_LevelOutputToPropsInfo> props =
        getLevelOutputToPropsJsonInfo(kCampaignMode, UserInfo::getInstance()->curLevel);
    const int at = button->getTag();
    if (at < 0 || at >= static_cast<int>(props.size())) return;
    if (GoodsInfoLayer* info = GoodsInfoLayer::create(props[at].item)) addChild(info, kGoodsPopupZOrder);
}
