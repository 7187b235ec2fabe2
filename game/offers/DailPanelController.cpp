/*
 * Runs the prize dial as a chain of callbacks: scene() queues the textures, loadFinishCallBack
 * builds the layout and fills the slots, startCallBack charges for a spin, getGift moves the
 * highlight, and showClaimPanel credits the prize before getCallBack clears the panel away. The
 * node tags of the slots hold the shown prize ids and are the link between a drawn prize and its
 * place on the dial. The spinning flag stays set from payment to claim, and it holds off a second
 * spin and the back key. frameCount must be back at zero before the next walk starts.
 */
#include "offers/DailPanelController.h"

#include <array>
#include <climits>
#include <cstdio>
#include <string>

#include "common/AudioManager.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "offers/DailLogicManager.h"
#include "offers/PushManager.h"
#include "scene/LayerTask.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"

namespace {

// Stands for one background and two sheets, so it has to agree with the number of addReource calls
// in scene(); another entry in kSheets raises it too.
constexpr int kExpectedLoads = 3;
constexpr const char* kFolder = "NewUI/ChouJiang";
constexpr const char* kBackground = "choujiang_beijing.jpg";
constexpr std::array<const char*, 2> kSheets = {"choujiangjiemian_hetu.png", "choujiang_lingqu_hetu.png"};
constexpr std::array<const char*, 2> kFrameLists = {"choujiangjiemian_hetu.plist", "choujiang_lingqu_hetu.plist"};
constexpr const char* kSlotFormat = "Sprite_%d";
// The walk is scheduled in startCallBack and unscheduled in stopWalk under this one key.
constexpr const char* kWalkKey = "DailPanelController::getGift";
constexpr int kLayoutZOrder = 1;
constexpr int kBoxZOrder = 1;
constexpr int kTopUpZOrder = 2;
constexpr int kClaimZOrder = 0;
constexpr uint8_t kClaimDimOpacity = 200;
constexpr float kClaimDelay = 0.5f;

constexpr const char* kSpinSound = "audio/eft_choujaing_click.ogg";
constexpr const char* kResultSound = "audio/eft_choujiang_result.ogg";
constexpr const char* kBackSound = "audio/eft_ui_back.ogg";

// One spin a day and one in the normal list.
constexpr int kDailySpinKind = 5;
constexpr int kNormalSpinKind = 12;

// The walk's pace: while the frame count before a frame is at most `upTo`, the highlight steps
// when the new count is a multiple of `every`. The last row is where the walk may stop.
struct WalkPace {
    int upTo;
    int every;
};
// The row is chosen by the count before the frame, so the second row handles counts 42 to 81. The
// steps by row are 8 (5 to 40), 14 (42 to 81), 40 (82 to 121), 13 (123 to 159) and 10 (168 to
// 240), 85 in all, and 85 % 12 leaves slot 1. A changed row moves that slot and may call for
// another kWalkFrameLimit.
constexpr std::array<WalkPace, 6> kWalkPace = {{
    {40, 5}, {80, 3}, {120, 1}, {160, 3}, {240, 8}, {INT_MAX, 15},
}};

void playEffect(const char* file) { AudioManager::getInstance()->playEffect(file, false, 1.f, 0.f, 1.f); }

// The buffer fits the indexes getSlot lets through: slot 11 needs nine characters and the
// terminator.
std::string slotName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, kSlotFormat, index);
    return name;
}

engine::ui::Button* button(engine::Node* root, const char* name) {
    return layout::find<engine::ui::Button>(root, name);
}

}  // namespace

DailPanelController* DailPanelController::m_pInstance = nullptr;

engine::Scene* DailPanelController::scene() {
    // A dial still held by a scene that is on its way out is left to it; this scene gets a new one.
    if (m_pInstance != nullptr && m_pInstance->getParent() != nullptr) clearInstance();
    DailPanelController* dial = GetInstance();
    engine::Scene* scene = sceneHolding(dial);
    if (scene == nullptr) return nullptr;
    dial->setNum(kExpectedLoads);
    dial->setSearchPath(kFolder);
    dial->addReource(RESOURCE_TEXTURE, kBackground);
    for (const char* sheet : kSheets) dial->addReource(RESOURCE_SHEET, sheet);
    return scene;
}

// No reference is taken here: the pointer is plain, and the destructor clears it when the dial
// goes away.
DailPanelController* DailPanelController::GetInstance() {
    if (m_pInstance == nullptr) m_pInstance = DailPanelController::create();
    return m_pInstance;
}

DailPanelController::~DailPanelController() {
    // scene() may already have replaced this dial while its old scene still held it. Without the
    // comparison, the late destruction of the old dial would drop the pointer to the new one.
    if (m_pInstance == this) clearInstance();
}

bool DailPanelController::init() { return LayerBase::init(); }

// Claims every touch; with swallowing switched on, the layers beneath the dial do not receive it.
bool DailPanelController::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void DailPanelController::loadFinishCallBack() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) { onBackKey(code); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    // The prize icons are frames of the dial's sheets; they are cached before the slots show
    // them (the search path of the dial's folder is in place by now).
    for (const char* frames : kFrameLists)
        if (engine::FileUtils::getInstance()->isFileExist(frames))
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(frames);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    layoutRoot = engine::LayoutReader::createNode(kLayoutFile);
    layoutRoot->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(layoutRoot, kLayoutZOrder);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    layoutRoot->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);

    if (auto* spin = button(layoutRoot, kSpinButton))
        spin->addClickEventListener([this](engine::Ref* sender) { startCallBack(sender); });
    if (auto* close = button(layoutRoot, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeCallBack(sender); });
    // Comes last because it looks the slots up under layoutRoot and takes their icons from the
    // frames cached above.
    loadRankGroup();
}

// Null before the layout is built, for an index outside 0 to 11, and when the layout has no such
// sprite, so callers test the result.
engine::Node* DailPanelController::getSlot(int index) const {
    if (layoutRoot == nullptr || index < 0 || index >= kSlots) return nullptr;
    return layout::find<engine::Sprite>(layoutRoot, slotName(index).c_str());
}

void DailPanelController::loadRankGroup() {
    DailLogicManager* logic = DailLogicManager::GetInstance();
    const JsonReader::dialGroupData* group = logic->getRankGroupData();
    std::vector<int> ids;
    if (group != nullptr) ids = DailLogicManager::groupIds(*group);
    ENGINE_ASSERT(ids.size() == static_cast<size_t>(kSlots), "DailPanelController: a group should list twelve prizes");
    for (int i = 0; i < kSlots; ++i) {
        auto* slot = static_cast<engine::Sprite*>(getSlot(i));
        if (slot == nullptr) continue;
        // Ids past the twelfth have no slot; a slot without a known prize matches no draw.
        const JsonReader::dialData* prize =
            static_cast<size_t>(i) < ids.size() ? logic->getDataById(ids[static_cast<size_t>(i)]) : nullptr;
        if (prize == nullptr) {
            // Only the tag changes and the slot keeps its picture; the id left from the previous
            // group can then no longer match a draw.
            slot->setTag(kEmptySlotTag);
            continue;
        }
        slot->setSpriteFrame(prize->icon);
        // This is the id of the returned row, which for an owned plane is the substitute and not
        // the id listed in the group. The walk compares it with the drawn row's id.
        slot->setTag(prize->id);
    }
}

engine::Node* DailPanelController::highlight() const {
    return layoutRoot ? layout::find<engine::Sprite>(layoutRoot, kHighlight) : nullptr;
}

// Finds the lowest matching slot, which only proves that the walk can end. With the same prize on
// slots 0 and 5 this returns 0, while the walk meets slot 5 first and stops there.
int DailPanelController::slotOfPrize(int prizeId) const {
    for (int i = 0; i < kSlots; ++i) {
        engine::Node* slot = getSlot(i);
        if (slot != nullptr && slot->getTag() == prizeId) return i;
    }
    return -1;
}

void DailPanelController::setButtonsEnabled(bool enabled) {
    if (auto* spin = button(layoutRoot, kSpinButton)) spin->setEnabled(enabled);
    if (auto* close = button(layoutRoot, kCloseButton)) close->setEnabled(enabled);
}

void DailPanelController::startCallBack(engine::Ref*) {
    // A second call during a spin would charge again and replace the drawn prize under the running
    // walk.
    if (spinning || layoutRoot == nullptr) return;
    playEffect(kSpinSound);
    UserInfo* user = UserInfo::getInstance();
    // With 10 diamonds the spin goes ahead and leaves 0; with 9 the top-up box is offered and
    // nothing is drawn or paid.
    if (user->getUserDiamond() < kSpinPrice) {
        if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(kNoDiamondsText), [this] {
                PushManager::getInstance()->showPushZuanshi(static_cast<float>(kSpinPrice), this, kTopUpZOrder,
                                                            true, true);
            })) {
            addChild(box, kBoxZOrder, kNoDiamondsTag);
        }
        return;
    }
    // The prize is drawn before the spin is paid: a prize that no slot shows could never be
    // reached by the walk, so that spin is refused and costs nothing.
    const JsonReader::dialData* prize = DailLogicManager::GetInstance()->getRankIdData();
    if (prize == nullptr || slotOfPrize(prize->id) < 0) {
        ENGINE_ASSERT(false, "DailPanelController: the drawn prize is on no slot; the spin is refused");
        return;
    }
    user->addUserDiamond(-kSpinPrice);
    spinning = true;
    setButtonsEnabled(false);
    // The frame starts on slot 0, and the first step, on frame 5, takes it to slot 1.
    if (engine::Node* frame = highlight()) {
        if (engine::Node* first = getSlot(0)) frame->setPosition(first->getPosition());
        frame->setVisible(true);
    }
    highlightedSlot = 0;
    // frameCount is not set here: it is zero from its initialiser or from the last stopWalk.
    schedule([this](float dt) { getGift(dt); }, kWalkKey);
    TaskData::getInstance()->triggerTask(TASK_DAILY, kDailySpinKind, 1, true);
    TaskData::getInstance()->triggerTask(TASK_NORMAL, kNormalSpinKind, 1, true);
}

void DailPanelController::stepHighlight() {
    // Wraps from slot 11 to slot 0. The index advances even when a sprite is missing, so the count
    // of steps stays true.
    highlightedSlot = (highlightedSlot + 1) % kSlots;
    engine::Node* frame = highlight();
    engine::Node* slot = getSlot(highlightedSlot);
    if (frame != nullptr && slot != nullptr) frame->setPosition(slot->getPosition());
}

void DailPanelController::getGift(float) {
    if (layoutRoot == nullptr) return;
    if (engine::Node* frame = highlight()) frame->setVisible(true);
    // The old count picks the pace row and the new one decides the step: on frame 42 the old count
    // is 41, which selects the second row, and 42 % 3 is 0, so the highlight moves.
    const int before = frameCount++;
    const size_t last = kWalkPace.size() - 1;
    size_t row = 0;
    while (row < last && before > kWalkPace[row].upTo) ++row;
    if (frameCount % kWalkPace[row].every == 0) {
        stepHighlight();
        // Tags are compared in the last row only, so passing the prize at speed does not end the
        // walk. Slot 2 is reached on frame 255, so a prize on slot 5 is met on frame 255 + 3 * 15
        // = 300.
        if (row == last) {
            const JsonReader::dialData* prize = DailLogicManager::GetInstance()->getCurData();
            engine::Node* slot = getSlot(highlightedSlot);
            if (prize != nullptr && slot != nullptr && slot->getTag() == prize->id) {
                stopWalk();
                return;
            }
        }
    }
    // Every slot has been passed by now: the prize is not on the dial any more.
    if (frameCount >= kWalkFrameLimit) {
        ENGINE_ASSERT(false, "DailPanelController: the walk passed every slot without finding the prize");
        // This exit also leads to the claim panel, so a paid spin still credits the drawn prize.
        stopWalk();
    }
}

// Ends the walk but not the spin: spinning stays set and the buttons stay disabled until
// getCallBack. Resetting highlightedSlot does not move the frame, which remains on the prize
// during the delay.
void DailPanelController::stopWalk() {
    unschedule(kWalkKey);
    frameCount = 0;
    highlightedSlot = 0;
    runAction(engine::Sequence::create(engine::DelayTime::create(kClaimDelay),
                                       engine::CallFunc::create([this] { showClaimPanel(); })));
}

void DailPanelController::showClaimPanel() {
    DailLogicManager* logic = DailLogicManager::GetInstance();
    // The credit comes before the panel is built, so it does not depend on the player pressing the
    // claim button.
    logic->getGift();
    playEffect(kResultSound);
    const JsonReader::dialData* prize = logic->getCurData();
    rewardIcon = layout::frameSprite(prize != nullptr ? prize->icon : std::string());

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    dimLayer = engine::LayerColor::create(engine::Color4B{0, 0, 0, kClaimDimOpacity}, visible.width, visible.height);
    // The layout root was placed at half the visible size, and this offset cancels it: at 720 by
    // 1280 the root is at (360, 640) and the dim layer at (-360, -640).
    dimLayer->setPosition(-visible.width / 2.f, -visible.height / 2.f);

    claimPanel = engine::LayoutReader::createNode(kClaimFile);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kClaimFile);
    claimPanel->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);

    // The three share one z order, so the order of adding sets what covers what: dim layer, then
    // panel, then icon.
    layoutRoot->addChild(dimLayer, kClaimZOrder, kDimTag);
    layoutRoot->addChild(claimPanel, kClaimZOrder, kClaimTag);
    layoutRoot->addChild(rewardIcon, kClaimZOrder, kIconTag);
    if (auto* claim = button(claimPanel, kClaimButton))
        claim->addClickEventListener([this](engine::Ref* sender) { getCallBack(sender); });
}

void DailPanelController::getCallBack(engine::Ref*) {
    // The pointer is null once a claim has been handled, so a repeated click does not draw another
    // group.
    if (claimPanel == nullptr) return;
    // Runs after the credit in showClaimPanel, so a plane just won already counts as owned when
    // the new slots are filled.
    loadRankGroup();
    spinning = false;
    setButtonsEnabled(true);
    for (engine::Node* node : {static_cast<engine::Node*>(dimLayer), claimPanel, static_cast<engine::Node*>(rewardIcon)})
        node->removeFromParentAndCleanup(true);
    dimLayer = nullptr;
    claimPanel = nullptr;
    rewardIcon = nullptr;
}

void DailPanelController::closeCallBack(engine::Ref*) {
    // The flag is not reset in these methods: once the scene change is asked for, further clicks
    // and key presses do nothing.
    if (closing) return;
    closing = true;
    playEffect(kBackSound);
    SceneManager* scenes = SceneManager::shareSceneManager();
    scenes->runScene(scenes->getProSceneTypeForTansuo(), -1);
}

// Since spinning lasts until the claim, the back key cannot leave the dial during the walk, the
// delay or the claim panel.
void DailPanelController::onBackKey(engine::EventKeyboard::KeyCode code) {
    UserInfo* user = UserInfo::getInstance();
    // During a spin the press is neither taken nor counted; a press a pop-up took is still noted.
    if (spinning && user->getKeyEventCount() == user->getKeyEventLastNum()) return;
    if (takeBackKey(code)) closeCallBack(nullptr);
}
