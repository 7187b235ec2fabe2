/*
 * Runs the screen on which the player picks one of two bonus stages and a difficulty, and starts
 * the run. A stage button or an entry index leads to startStage, which stores the game mode,
 * resets that stage's difficulty and shows the pop-up; starTouchEvent and consumeTiLiJudge then
 * check chances and stamina before rollRewards fills the run record and the loading screen
 * follows. Game mode and difficulty live in UserInfo, not in the screen, so the mode must be set
 * before difficultyOfMode is used. The leaving flag, shared with the bar actions, goes up before
 * this screen's own switches and is not lowered again.
 */
#include "scene/SceneJiangliGuan.h"

#include <string>

#include "Braid/BraidData.h"
#include "common/AudioManager.h"
#include "common/File/JsonSave.h"
#include "common/LayoutLookup.h"
#include "common/OnceEvent.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "common/quantitative/RewardRoll.h"
#include "engine/2d/Layer.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/LayerJiaoXue.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"

namespace {

using engine::ui::Button;

constexpr uint8_t kPopupOpacity = 230;
constexpr int kHeaderZOrder = 2;
constexpr int kStaminaCost = 1;
// A key into the reward tables, not a game mode: both stages roll with the same value.
constexpr int kRewardTableMode = 0;
constexpr int kGoldRow = 0;
constexpr int kEnergyRow = 1;
// The ids written into the run record. The result screen compares against the same 0 and 1 to
// decide what it pays, so both sides have to change together.
constexpr int kGoldItem = 0;
constexpr int kEnergyItem = 1;
constexpr float kAttackY = -120.f;
constexpr const char* kAttackPicture = "NewUI/Attack.png";
constexpr const char* kHeaderLayout = "common_tongyongshangkuang.csb";
constexpr const char* kHeaderNode = "ProjectNode_7";
// The host of the bar's fold-out bottom bar, and where the bar sits against the anchor.
const engine::Size kBottomHostSize{40.f, 40.f};
const engine::Vec2 kBottomHostOffset{10.f, 10.f};
constexpr int kBottomHostZOrder = 11;
constexpr float kBottomBarDx = 0.f;
constexpr float kBottomBarDy = -5.f;
const engine::Color4B kNoChanceColour{255, 0, 0, 255};
const engine::Color4B kChanceColour{255, 255, 255, 255};
const engine::Vec2 kBackButtonPos{-160.f, -3.4f};
const engine::Vec2 kHangarButtonPos{0.f, 22.3f};

// The stage buttons and what they say: laser trap first, meteor shower second.
constexpr const char* kLaserStage = "ProjectNode_32";
constexpr const char* kMeteorStage = "ProjectNode_34";
constexpr const char* kLaserText = "Drop energy";
constexpr const char* kMeteorText = "Drop gold";
constexpr const char* kLaserStory = "Drop energy.";
constexpr const char* kMeteorStory = "Drop gold.";

void setText(engine::Node* root, const char* name, const char* text) {
    if (auto* label = layout::find<engine::ui::Text>(root, name)) label->setString(GBKToUTF8(text));
}

// Every mode but the laser one maps to the meteor counter, so a caller that may hold another mode
// has to test it first, as starTouchEvent does.
const char* chancesKey(int mode) {
    return mode == SceneJiangliGuan::kLaserMode ? userkey::kLaserBonusCount : userkey::kMeteorBonusCount;
}

}  // namespace

engine::Scene* SceneJiangliGuan::scene() { return sceneHolding(SceneJiangliGuan::create()); }

bool SceneJiangliGuan::init() {
    if (!LayerBase::init()) return false;
    showTouchEvent = kNone;
    loadFinishCallBack();
    return true;
}

// The scene manager calls this after init has built the screen. The indices 0 and 1 are translated
// to the game modes 2 and 3 here; any other index is only stored.
void SceneJiangliGuan::setShowTouchEvent(int index) {
    showTouchEvent = index;
    if (index == kLaserEntry) startStage(kLaserMode);
    if (index == kMeteorEntry) startStage(kMeteorMode);
}

// Claims every touch; with swallowing set on the pop-up's listener, this keeps touches from the
// buttons underneath.
bool SceneJiangliGuan::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void SceneJiangliGuan::loadFinishCallBack() {
    LayerBase::loadFinishCallBack();
    addBackKeyListener([this] { backTouchEvent(nullptr); });
    layoutRoot = layout::addCentredLayout(this, kLayout, 0);

    if (auto* bottom = layout::find<engine::Node>(layoutRoot, "ProjectNode_6")) {
        if (auto* back = layout::find<Button>(bottom, "Button_2")) {
            back->loadTextures("NewUI/return_1.png", "NewUI/return_2.png", "NewUI/return_3.png");
            back->setPosition(kBackButtonPos);
            back->addClickEventListener([this](engine::Ref* s) { backTouchEvent(s); });
        }
        if (auto* hangar = layout::find<Button>(bottom, "Button_1")) {
            hangar->setPosition(kHangarButtonPos);
            hangar->addClickEventListener([this](engine::Ref* s) { qianghuaTouchEvent(s); });
        }
    }
    struct StageButton {
        const char* node;
        const char* text;
        void (SceneJiangliGuan::*handler)(engine::Ref*);
    };
    const StageButton stages[] = {{kLaserStage, kLaserText, &SceneJiangliGuan::laserTouchEvent},
                                  {kMeteorStage, kMeteorText, &SceneJiangliGuan::meterTouchEvent}};
    for (const StageButton& stage : stages) {
        engine::Node* node = layout::find<engine::Node>(layoutRoot, stage.node);
        if (node == nullptr) continue;
        if (auto* button = layout::find<Button>(node, "Button_1")) {
            // Copied because the lambda outlives the local array that `stage` refers to.
            auto handler = stage.handler;
            button->addClickEventListener([this, handler](engine::Ref* s) { (this->*handler)(s); });
        }
        setText(node, "Text_1", stage.text);
    }
    if (auto* header = layout::find<engine::Node>(layoutRoot, kHeaderNode)) {
        header->stopAllActions();
        engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kHeaderLayout);
        header->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        header->setLocalZOrder(kHeaderZOrder);
        if (auto* hidden = layout::find<Button>(header, "Button_1")) hidden->setVisible(false);
    }

    installBar();

    UserInfo* user = UserInfo::getInstance();
    // The introduction is shown on entry for as long as this flag is unset. Its mode is set first,
    // so it is in place when the layer is created.
    if (!user->getboolKeyInfo(userkey::kChufaJiangli)) {
        user->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
        if (LayerJiaoXue* intro = LayerJiaoXue::create()) {
            addChild(intro);
            intro->pushChufa(CHUFA_JIANGLI);
        }
    }
}

void SceneJiangliGuan::installBar() {
    engine::Node* area = layout::find<engine::Node>(layoutRoot, kBottomArea);
    engine::Node* host = engine::Node::create();
    host->setContentSize(kBottomHostSize);
    if (area) host->setPosition(area->getPosition() + kBottomHostOffset);
    layoutRoot->addChild(host, kBottomHostZOrder);
    // The engine keeps no settable order of arrival, so the area keeps its own.
    barActions.installBar(layout::find<engine::Node>(layoutRoot, kHeaderNode), host,
                          layout::find<engine::Node>(area, kBottomAnchor), kBottomBarDx, kBottomBarDy);
}

// Returns a reference into UserInfo, so assigning through it changes the stored level that the
// result screen later reads. The field is picked by the current game mode: call it only after
// setGameMode.
int& SceneJiangliGuan::difficultyOfMode() {
    UserInfo* user = UserInfo::getInstance();
    return user->getGameMode() == kLaserMode ? user->laserTrapLevel : user->meteorShowerLevel;
}

void SceneJiangliGuan::laserTouchEvent(engine::Ref*) { startStage(kLaserMode); }
void SceneJiangliGuan::meterTouchEvent(engine::Ref*) { startStage(kMeteorMode); }

// Common way in for the stage buttons and the entry index. While the re-click lock is closed the
// call does nothing, leaving mode and difficulty as they were.
void SceneJiangliGuan::startStage(int mode) {
    if (!barActions.checkBtnEnable()) return;
    barActions.doOperationDelay();
    UserInfo* user = UserInfo::getInstance();
    user->setGameMode(mode);
    // The mode set just above decides which of the two level fields goes back to easy.
    difficultyOfMode() = kEasy;
    popGuankajieshao();
    setText(popupNode, "Text_1_Copy_Copy", mode == kLaserMode ? kLaserStory : kMeteorStory);
}

// The first call builds the layer, its buttons and its touch listener; later calls only show them
// again. The part below the branch runs each time, since art, count and colour depend on the stage
// and on the chances left.
void SceneJiangliGuan::popGuankajieshao() {
    const int mode = UserInfo::getInstance()->getGameMode();
    if (popupLayer != nullptr) {
        popupLayer->setVisible(true);
        if (popupListener) popupListener->setEnabled(true);
    } else {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        popupLayer = engine::LayerColor::create(engine::Color4B{0, 0, 0, kPopupOpacity}, visible.width,
                                                visible.height);
        popupNode = layout::addCentredLayout(popupLayer, kPopupLayout, 0);
        addChild(popupLayer);

        // Strictly above 7: a highest level of 7 keeps hard closed, 8 opens it.
        const bool hardOpen =
            UserInfo::getInstance()->getIntegerKeyInfo(userkey::kHighestLevel) > kHardFromHighest;
        for (int tag = kEasy; tag <= kHell; ++tag) {
            auto* button = layout::find<Button>(popupNode, kDifficultyButtons[tag]);
            if (button == nullptr) continue;
            button->setTag(tag);
            button->addTouchEventListener(
                [this](engine::Ref* s, engine::ui::TouchEventType t) { gukaTouchEvent(s, t); });
            // Hell fails both tests, so it stays disabled whatever the progress.
            const bool open = tag == kEasy || (tag == kHard && hardOpen);
            button->setEnabled(open);
            button->setBright(open);
            if (tag == kEasy) button->setHighlighted(true);
        }
        if (auto* close = layout::find<Button>(popupNode, "Button_23"))
            close->addClickEventListener([this](engine::Ref*) { popbackGuankajieshao(); });
        attackButton = layout::find<Button>(popupNode, "Button_38");
        if (attackButton) {
            attackButton->loadTextures(kAttackPicture, kAttackPicture, kAttackPicture);
            attackButton->addClickEventListener([this](engine::Ref* s) { starTouchEvent(s); });
            attackButton->setPositionY(kAttackY);
        }
        popupListener = engine::EventListenerTouchOneByOne::create();
        popupListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
        popupListener->setSwallowTouches(true);
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(popupListener, popupLayer);
    }

    const bool laser = mode == kLaserMode;
    if (auto* meteorArt = layout::find<engine::Node>(popupNode, "guankajiangli_0000_20"))
        meteorArt->setVisible(!laser);
    if (auto* laserArt = layout::find<engine::Node>(popupNode, "xingxingxianjing_jiguangmizheng"))
        laserArt->setVisible(laser);
    setText(popupNode, "Text_1_Copy", "Remaining Times");
    setText(popupNode, "Text_1", "Cost Stamina   ");
    // A literal: a change of kStaminaCost has to be repeated here.
    setText(popupNode, "Text_4", "1");
    if (auto* chances = layout::find<engine::ui::Text>(popupNode, kChancesText)) {
        const int left = UserInfo::getInstance()->getIntegerKeyInfo(chancesKey(mode));
        chances->setString(std::to_string(left));
        chances->setTextColor(left <= 0 ? kNoChanceColour : kChanceColour);
    }
}

// A difficulty is chosen at ENDED only. Any other event just sets the button's highlight to match
// the stored difficulty: with easy chosen, a press on hard sets hard to unlit until the release
// selects it.
void SceneJiangliGuan::gukaTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Button*>(sender);
    if (button == nullptr) return;
    int& difficulty = difficultyOfMode();
    if (type != engine::ui::TouchEventType::ENDED) {
        button->setHighlighted(button->getTag() == difficulty);
        return;
    }
    difficulty = button->getTag();
    button->setHighlighted(true);
    // The pair easy and hard: the other one goes back to normal.
    const int other = difficulty == kEasy ? kHard : kEasy;
    if (auto* otherButton = layout::find<Button>(popupNode, kDifficultyButtons[other]))
        otherButton->setHighlighted(false);
}

// Hides rather than removes, so the pop-up can be shown again without a rebuild. The listener goes
// off too: onTouchBegan claims touches without looking at visibility, and left on it would block
// the screen below.
void SceneJiangliGuan::popbackGuankajieshao() {
    if (popupListener) popupListener->setEnabled(false);
    if (popupLayer) popupLayer->setVisible(false);
}

void SceneJiangliGuan::starTouchEvent(engine::Ref*) {
    if (!barActions.checkBtnEnable()) return;
    barActions.doOperationDelay();
    UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    // A count of 0 stops here; 1 is enough. The chance is only checked now and is taken off by the
    // result screen after a win, so a lost run does not use one up.
    if ((mode == kLaserMode || mode == kMeteorMode) && user->getIntegerKeyInfo(chancesKey(mode)) < 1) {
        barActions.showTipBox(kNoChances, nullptr);
        return;
    }
    if (mode == kLaserMode) trackEventOnce(userKeyFor(userkey::kLaserTrapEnter, user->laserTrapLevel));
    if (mode == kMeteorMode) trackEventOnce(userKeyFor(userkey::kMeteorShowerEnter, user->meteorShowerLevel));
    consumeTiLiJudge();
}

void SceneJiangliGuan::consumeTiLiJudge() {
    // This method is public and has no re-click lock of its own; the flag keeps a second call from
    // rolling and switching again.
    if (leaving) return;
    UserInfo* user = UserInfo::getInstance();
    if (user->getIntegerKeyInfo(userkey::kStaminaNum) < kStaminaCost) {
        barActions.showTipBox(kNoStamina, nullptr);
        return;
    }
    leaving = true;
    user->setShowLanchingAnim(false);
    // Charged by the bonus result screen on a win.
    user->levelTiliCost = kStaminaCost;
    // rollRewards appends to the run record, so both resets come before it.
    LevelData::getInstance()->resetData();
    BraidData::getInstance()->resetData();
    rollRewards();
    SceneManager::shareSceneManager()->runScene(SCENE_LOADING, -1);
}

// Rolls the whole reward before the run starts and stores it in LevelData, where the result screen
// finds the currencies after a win. Currency rows depend on the difficulty, prop rows on curLevel.
// A change to the number or order of the random draws shifts every later result: one draw per
// currency row comes first, then two per eligible prop.
void SceneJiangliGuan::rollRewards() {
    UserInfo* user = UserInfo::getInstance();
    LevelData* run = LevelData::getInstance();
    const auto gold = getLevelOutputToGoldJsonInfo(kRewardTableMode, difficultyOfMode());
    const std::pair<size_t, int> rows[] = {{kGoldRow, kGoldItem}, {kEnergyRow, kEnergyItem}};
    for (const auto& [row, item] : rows) {
        // Past the assertion, a short table costs only the missing reward: with one row, gold is
        // rolled and energy left out. The skipped row takes no random number.
        if (row >= gold.size()) {
            ENGINE_ASSERT(false, "SceneJiangliGuan: the bonus reward table lacks a row; it is skipped");
            continue;
        }
        const float r = engine::random01();
        run->currencyOutputs.push_back({item, rollAmount(r, gold[row].minimum, gold[row].maximum)});
    }
    // Unlike the campaign start, the amount is drawn first and every eligible row draws twice.
    for (const _LevelOutputToPropsInfo& prop : getLevelOutputToPropsJsonInfo(kRewardTableMode, user->curLevel)) {
        if (prop.rollMark != 0) continue;
        const int amount = rollAmount(engine::random01(), prop.minimum, prop.maximum);
        // Strictly below: with a chance of 0.25, a draw of 0.2 adds the prop and a draw of 0.25
        // does not.
        if (engine::random01() < prop.chance) run->propOutputs.push_back({prop.item, amount});
    }
}

void SceneJiangliGuan::backTouchEvent(engine::Ref*) {
    if (leaving) return;
    leaving = true;
    AudioManager::getInstance()->playEffect(kBackSound, false, 1.f, 0.f, 1.f);
    SceneManager* scenes = SceneManager::shareSceneManager();
    // hasLeftHub is set by runScene when it switches away from the plane select screen, so a
    // player who has not been there yet goes to the stage map.
    scenes->runScene(scenes->hasLeftHub ? SCENE_PLANE_SELECT : SCENE_STAGE_SELECT, -1);
}

void SceneJiangliGuan::qianghuaTouchEvent(engine::Ref*) {
    if (leaving) return;
    leaving = true;
    SceneManager* scenes = SceneManager::shareSceneManager();
    // Set before runScene, which builds the next screen at once and would otherwise construct it
    // with the old value in place.
    scenes->setProSceneType(SCENE_JIANGLI_GUAN);
    scenes->runScene(SCENE_INTENSIFY, -1);
}
