/*
 * Builds the challenge lobby and turns its buttons into scene changes or layers on top of it.
 * Loading registers the lobby as the current instance, fills in tier and bar, and starts an entry
 * timeline whose end requests the ranking; topUserInfoShow fills the player rows once a list is
 * there. Handlers that leave for another scene test the busy flag and raise it before the change,
 * while those that only open a layer leave it alone. The sortie button merely opens the picker, so
 * stamina is checked and paid in startGame.
 */
#include "scene/ChallengeLayer.h"

#include <string>

#include "Braid/BraidData.h"
#include "bridge/JavaRequests.h"
#include "common/AudioManager.h"
#include "common/File/JsonSave.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/GoodsInfoLayer.h"
#include "scene/LayerReward.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"
#include "scene/ZhuZhanLayer.h"

namespace {

using engine::ui::Button;

constexpr int kGoldItem = 0;
constexpr int kEnergyItem = 1;
const engine::Size kBottomHostSize{40.f, 40.f};
const engine::Vec2 kBottomHostOffset{10.f, 10.f};
constexpr int kBottomHostZOrder = 11;
constexpr int kBottomAreaZOrder = 111;

// The goods each shortcut shows, by button name.
struct GoodsShortcut {
    const char* button;
    int goodsId;
};
// Used twice: loading binds the buttons by these names, and propTouchEvent finds the goods id by
// the sender's name. A new shortcut needs only a new row.
constexpr GoodsShortcut kGoodsShortcuts[] = {{"Button_4", 0}, {"Button_5", 7}, {"Button_6", 6}};

// The three top-player rows: container, name text, score label.
struct TopRow {
    const char* container;
    const char* name;
    const char* score;
};
// The position in this table is the rank: the first row takes the first player of the list,
// whatever the numbers in the node names suggest.
constexpr TopRow kTopRows[] = {
    {"tiaozhanpaihangjiemian_29", "Text_22", "AtlasLabel_19"},
    {"tiaozhanpaihangjiemian_27", "Text_22_Copy", "AtlasLabel_19_Copy_Copy"},
    {"tiaozhanpaihangjiemian_28", "Text_22_Copy_Copy", "AtlasLabel_19_Copy"},
};

}  // namespace

// A plain pointer that does not own the lobby; the destructor clears it.
ChallengeLayer* ChallengeLayer::instance = nullptr;

engine::Scene* ChallengeLayer::scene() { return sceneHolding(ChallengeLayer::create()); }

// A new lobby can register before the old one is destroyed. The comparison keeps the old one from
// wiping out its successor's entry.
ChallengeLayer::~ChallengeLayer() {
    if (instance == this) setCurInstance(nullptr);
}

bool ChallengeLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void ChallengeLayer::loadFinishCallBack() {
    busy = false;
    setCurInstance(this);
    UserInfo* user = UserInfo::getInstance();
    // The step is read once, while the lobby is built. If it changes later, the listener is
    // neither added nor removed.
    if (user->getIntegerKeyInfo(userkey::kTutorialStep) != kTutorialNoKeys)
        addBackKeyListener([this] { backTouchEvent(nullptr); });

    root = engine::LayoutReader::createNode(kLayoutFile);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(root);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    // The ranking is requested only after the entry animation has reached its last frame.
    timeline->setLastFrameCallFunc([this] { getTopUserInfo(); });

    engine::Node* topBar = layout::find<engine::Node>(root, kTopBarNode);
    engine::Node* panel = layout::find<engine::Node>(root, kPanel);
    // A button that the layout lacks is skipped, so the others still get their handlers.
    const auto bind = [](engine::Node* parent, const char* name, auto handler) {
        if (auto* button = layout::find<Button>(parent, name)) button->addClickEventListener(handler);
    };
    bind(topBar, "Button_9", [this](engine::Ref* s) { equipTouchEvent(s); });
    bind(panel, "Button_3", [this](engine::Ref* s) { sortieTouchEvent(s); });
    bind(topBar, "Button_8", [this](engine::Ref* s) { backTouchEvent(s); });
    bind(topBar, "Button_5", [this](engine::Ref* s) { paihangTouchEvent(s); });
    for (const GoodsShortcut& shortcut : kGoodsShortcuts)
        bind(panel, shortcut.button, [this](engine::Ref* s) { propTouchEvent(s); });

    // Has to be found before showTier, which writes into it.
    tierText = layout::find<engine::ui::Text>(panel, kTierText);
    showTier();
    installBar();
    AudioManager::getInstance()->playBackgroundMusic(kMusic, true);
}

void ChallengeLayer::showTier() {
    const int tier = UserInfo::getInstance()->challengeTier;
    const std::vector<_ChallengeLevelFontInfo> texts = getChallengeLevelFontInfo();
    if (tierText) {
        // The sign is tested before the cast, since a negative tier would turn into a huge index.
        if (tier >= 0 && static_cast<size_t>(tier) < texts.size()) {
            tierText->setString(texts[static_cast<size_t>(tier)].text1);
        } else {
            ENGINE_ASSERT(false, "ChallengeLayer: the tier texts lack a row for the tier; none is shown");
            tierText->setString("");
        }
    }
    engine::Node* titles = layout::find<engine::Node>(root, kTitleGroup);
    if (titles == nullptr) return;
    // Shows the title whose position equals the tier and hides the rest: tier 2 shows the third. A
    // tier outside 0 to 3 leaves all four hidden.
    for (int i = 0; i < static_cast<int>(std::size(kTierTitles)); ++i) {
        if (auto* title = layout::find<engine::Node>(titles, kTierTitles[i])) title->setVisible(i == tier);
    }
}

void ChallengeLayer::installBar() {
    engine::Node* header = layout::find<engine::Node>(root, kHeaderNode);
    if (header) {
        // The feedback button of the header is not offered in the lobby.
        if (auto* feedback = layout::find<Button>(header, "Button_1")) feedback->setVisible(false);
        // Clears whatever the header node was running, so that the timeline started next is the
        // only one driving it.
        header->stopAllActions();
        engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kHeaderLayout);
        header->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    engine::Node* area = layout::find<engine::Node>(root, kBottomArea);
    engine::Node* host = engine::Node::create();
    host->setContentSize(kBottomHostSize);
    // Without the area the host is still created and added, but it stays at its default position.
    if (area) {
        host->setPosition(area->getPosition() + kBottomHostOffset);
        area->setLocalZOrder(kBottomAreaZOrder);
    }
    root->addChild(host, kBottomHostZOrder);
    barActions.installBar(header, host, layout::find<engine::Node>(area, kBottomAnchor), 0.f, 0.f);
}

// A tier without a board sends no request, and the player rows stay as the layout has them.
void ChallengeLayer::getTopUserInfo() {
    const int board = LayerReward::currentBoard();
    if (board != LayerReward::kNoBoard) getTopListUser(board);
}

void ChallengeLayer::topUserInfoShow(std::vector<_PlayerInfo> rows) {
    if (root == nullptr || rows.empty()) return;
    // Keeps the full list, although at most three players are shown.
    topUsers = rows;
    for (size_t i = 0; i < std::size(kTopRows) && i < rows.size(); ++i) {
        const _PlayerInfo& row = rows[i];
        // An entry without a name or user id leaves its row untouched, and the next player still
        // goes into the row of their own rank. Likewise, a list of two does not clear the third
        // row.
        if (row.nick_name.empty() || row.userId == 0) continue;
        engine::Node* container = layout::find<engine::Node>(root, kTopRows[i].container);
        layout::setText(container, kTopRows[i].name, row.nick_name);
        layout::setAtlasText(container, kTopRows[i].score, std::to_string(row.score));
    }
}

void ChallengeLayer::startGame() {
    if (busy) return;
    UserInfo* user = UserInfo::getInstance();
    const int stamina = user->getIntegerKeyInfo(userkey::kStaminaNum);
    // Exactly 10 stamina is enough and leaves 0; with 9 the box appears. The busy flag is still
    // down at this point, so the player can try again later.
    if (stamina < kStaminaCost) {
        if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(kNoStamina), nullptr))
            addChild(box, MenuBarActions::kPopupZOrder);
        return;
    }
    busy = true;
    // Paid on departure, whatever the outcome.
    user->setIntegerUserInfo(userkey::kStaminaNum, stamina - kStaminaCost);
    user->setGameMode(kChallengeMode);
    user->setShowLanchingAnim(true);
    LevelData* run = LevelData::getInstance();
    // Both resets come before the rewards are added, because clearing the run record afterwards
    // would lose them.
    run->resetData();
    BraidData::getInstance()->resetData();
    run->currencyOutputs.push_back({kGoldItem, kArrivalGold});
    run->currencyOutputs.push_back({kEnergyItem, kArrivalEnergy});
    // Comes last, when payment, mode and run record are all in place for the scene that follows.
    SceneManager::shareSceneManager()->runScene(SCENE_LOADING, -1);
}

// Raising the flag first makes a second tap during the change do nothing, and it also blocks the
// back button and the start of a run.
void ChallengeLayer::equipTouchEvent(engine::Ref*) {
    if (busy) return;
    busy = true;
    SceneManager* scenes = SceneManager::shareSceneManager();
    scenes->setProSceneType(SCENE_CHALLENGE);
    scenes->runScene(SCENE_INTENSIFY, -1);
}

// Serves both the button and the back key, which passes null. The sound comes after the busy test,
// so repeated presses stay silent.
void ChallengeLayer::backTouchEvent(engine::Ref*) {
    if (busy) return;
    busy = true;
    AudioManager::getInstance()->playEffect(kBackSound, false, 1.f, 0.f, 1.f);
    SceneManager::shareSceneManager()->runScene(SCENE_CHALLENGE_MAIN, -1);
}

// The lobby's own flag is not tested here; whether the button may act is left to barActions.
void ChallengeLayer::paihangTouchEvent(engine::Ref*) {
    if (barActions.checkBtnEnable()) barActions.doOperationDelay();
}

// The goods layer opens inside the lobby without raising the busy flag, so the other buttons'
// handlers still work once it is gone. A sender whose name is not in the table does nothing.
void ChallengeLayer::propTouchEvent(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) return;
    for (const GoodsShortcut& shortcut : kGoodsShortcuts) {
        if (node->getName() != shortcut.button) continue;
        if (GoodsInfoLayer* info = GoodsInfoLayer::create(shortcut.goodsId)) addChild(info, kGoodsZOrder);
        return;
    }
}

void ChallengeLayer::sortieTouchEvent(engine::Ref*) {
    // Cleared before the picker is created, so a choice from an earlier opening does not carry
    // over.
    UserInfo::getInstance()->zhuzhanSelected = false;
    if (ZhuZhanLayer* picker = ZhuZhanLayer::create()) addChild(picker, kPickerZOrder);
}

// Meant for callers that run while a lobby exists; where the assertion does not stop the program,
// they receive null.
ChallengeLayer* ChallengeLayer::getInstance() {
    ENGINE_ASSERT(instance != nullptr, "The s_instance is nullptr!!");
    return instance;
}
