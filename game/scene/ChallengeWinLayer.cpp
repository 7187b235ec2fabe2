/*
 * Shows the result of a challenge run and pays it out exactly once per screen. Building the screen
 * adds up the score, fills the labels, submits a new best and triggers the run's tasks, but stores
 * no records and pays nothing. That is left to settle, reached from the first touch, the return
 * button or, with no nickname, the end of the build. It runs records, rewards and score reveal in
 * that order, and stage then blocks a repeat. The run's figures come from the shared LevelData and
 * UserInfo, and stored values are kept per challenge tier.
 */
#include "scene/ChallengeWinLayer.h"

#include <cstdio>
#include <string>

#include "Braid/LogicManager.h"
#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/SaturatingMath.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/Ease.h"
#include "engine/action/Fade.h"
#include "engine/action/Scale.h"
#include "engine/action/Spawn.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/BagStorage.h"
#include "scene/GoodsInfoLayer.h"
#include "scene/LayerNickNameEdit.h"
#include "scene/LayerReward.h"
#include "scene/LayerTask.h"
#include "scene/ResourceLoadingLists.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"

namespace {

using engine::ui::Button;

// Item ids of the two currencies. They are compared with output ids and, through the button tags,
// with the tapped icon.
constexpr int kGoldItem = 0;
constexpr int kEnergyItem = 1;
constexpr float kGoldPerPoint = 0.0075f;
constexpr float kGoldBase = 200.f;
constexpr float kEnergyPerPoint = 0.00375f;
constexpr float kEnergyBase = 100.f;
// Only the first three outputs are shown and paid.
constexpr size_t kShownOutputs = 3;
// Both reward rows share their columns: icon centres stand at x = 115, 215 and 315 for indexes 0,
// 1 and 2.
constexpr float kIconX = 115.f;
constexpr float kIconStep = 100.f;
constexpr float kOutputIconY = 245.f;
constexpr float kGoodsIconY = 200.f;
constexpr float kGoodsIconScale = 0.4f;
constexpr float kOutputTextDx = 40.f;
constexpr float kGoodsTextDx = 50.f;
constexpr float kIconFontSize = 20.f;
const engine::Color4B kYellow{255, 255, 0, 255};
const engine::Vec2 kFlarePosition{418.f, 634.f};
constexpr float kMarkScale = 3.f;
constexpr float kMarkFadeSeconds = 0.1f;
constexpr float kMarkScaleSeconds = 0.3f;
constexpr float kMarkElasticPeriod = 0.2f;
constexpr const char* kHiddenNode = "common_jiesuan_0018_3";
constexpr const char* kEliteTitle = "tiaozhanpaihangjiemian_43";
constexpr const char* kEliteTitleFrame = "tiaozhan_0000_3.png";

// The challenge's loading list holds every skeletal animation the battles use, in order.
constexpr int kChallengeMode = 1;
// The counter triggers the settlement feeds, then the ones it clears, in order.
constexpr int kSettledTrigger = 4;
// Trigger 4 is in this list too, so it has to be fed before the list is erased.
constexpr int kErasedTriggers[] = {4, 2, 3, 1};

// The four per-tier records, in the order they are tested.
struct Record {
    // A key format, completed with the current tier by tierKey, so each tier keeps its own record.
    const char* key;
    // A plain function pointer, so the figure is read when the screen asks for it and not when the
    // table is initialised.
    int (*value)();
    engine::Vec2 mark;
    // Null means the general label loop skips the record; the battle time is written separately as
    // a clock.
    const char* label;
};
// The row order matters: recordShown is indexed by it, and its size of four must follow this
// table.
const Record kRecords[] = {
    {userkey::kChallengeGameTime, [] { return UserInfo::getInstance()->battleSeconds; }, {362.f, 483.f},
     nullptr},
    {userkey::kChallengeCombo, [] { return LevelData::getInstance()->getComboHighest(); }, {362.f, 439.f},
     "AtlasLabel_2"},
    {userkey::kChallengeGetGem, [] { return LevelData::getInstance()->getGemGetCount(); }, {362.f, 396.f},
     "AtlasLabel_2_Copy_Copy"},
    {userkey::kChallengeKillEnemy, [] { return LevelData::getInstance()->getEnemyKillCount(); },
     {362.f, 353.f}, "AtlasLabel_2_Copy_Copy_Copy"},
};

struct TierTask {
    LayerTaskType type;
    int kind;
};
// Triggered by a run on either tier. A newcomer run adds kTier0Run and an elementary run adds
// kTier1Run, so each of them triggers five tasks.
constexpr TierTask kEveryRun[] = {{TASK_DAILY, 2}, {TASK_ACHIEVEMENT, 25}, {TASK_ACHIEVEMENT, 26},
                                  {TASK_ACHIEVEMENT, 27}};
constexpr TierTask kTier0Run{TASK_NORMAL, 11};
constexpr TierTask kTier1Run{TASK_NORMAL, 17};

int tier() { return UserInfo::getInstance()->challengeTier; }
std::string tierKey(const char* format) { return userKeyFor(format, tier()); }
int storedInt(const std::string& key) { return UserInfo::getInstance()->getIntegerKeyInfo(key.c_str()); }
bool hasNoName() { return UserInfo::getInstance()->getStringKeyInfo(userkey::kUserName).empty(); }

}  // namespace

engine::Scene* ChallengeWinLayer::scene() { return sceneHolding(ChallengeWinLayer::create()); }

// Minutes run past two digits when needed: 125 seconds give "02:05" and 6000 give "100:00".
std::string ChallengeWinLayer::clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// A score of 1000 gives 7.5 + 200 = 207.5, cut to 207; a score of 0 still earns 200. Even the
// largest int score yields only about 16 million, so the cast back cannot overflow.
int ChallengeWinLayer::goldForScore(int score) {
    return static_cast<int>(static_cast<float>(score) * kGoldPerPoint + kGoldBase);
}

// Half the gold rate and half the base: a score of 1000 gives 3.75 + 100 = 103.75, cut to 103.
int ChallengeWinLayer::energyForScore(int score) {
    return static_cast<int>(static_cast<float>(score) * kEnergyPerPoint + kEnergyBase);
}

bool ChallengeWinLayer::init() {
    if (!LayerBase::init()) return false;
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // The list has no stored length: the loop ends at the first null entry. It drops the battle
    // animations' data before the result screen is built.
    for (int i = 0; const char* file = loadingListEntry(kChallengeMode, 0, i); ++i)
        armatures->removeArmatureFileInfo(file);
    loadFinishCallBack();
    return true;
}

// The order counts here: totalScore, root and returnButton must be set before settle can run,
// which is why the call for a nameless player comes last.
void ChallengeWinLayer::loadFinishCallBack() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    root = layout::addCentredLayout(this, kLayoutFile, 0);
    returnButton = layout::find<Button>(root, kReturnButton);
    if (returnButton) {
        // Hidden until the run is settled, whatever the layout says: a press before the first
        // touch would leave unpaid.
        returnButton->setVisible(false);
        returnButton->addClickEventListener([this](engine::Ref* s) { fanhuiTouchEvent(s); });
    }
    if (engine::Node* hidden = root->findDescendantByName(kHiddenNode)) hidden->setVisible(false);

    LevelData* run = LevelData::getInstance();
    const int parts[] = {run->getScoreEnemy(),      run->getScoreGem(),      run->getScoreCombo(),
                         run->getScoreComboExtra(), run->getScorePTDrive(), run->getScoreHuanjing()};
    totalScore = 0;
    for (int part : parts) totalScore = saturatingSum(totalScore, part);
    layout::setAtlasText(root, kScoreLabel, std::to_string(totalScore));

    // Read before the settlement can overwrite it, so both the text and the score submission below
    // compare with the best from before this run.
    const int best = storedInt(tierKey(userkey::kChallengeHighest));
    // A stored 0 stands for no best yet and leaves the text blank.
    layout::setText(root, kBestText, best == 0 ? std::string() : kBestPrefix + std::to_string(best));
    layout::setAtlasText(root, kDurationLabel, clockText(UserInfo::getInstance()->battleSeconds));
    for (const Record& record : kRecords)
        if (record.label) layout::setAtlasText(root, record.label, std::to_string(record.value()));
    // These are the amounts the run data holds on arrival; the settlement later replaces those of
    // gold and energy with score-based ones.
    for (const _LevelOutput& output : run->currencyOutputs) {
        if (output.itemId == kGoldItem) layout::setAtlasText(root, kGoldLabel, std::to_string(output.amount));
        if (output.itemId == kEnergyItem) layout::setAtlasText(root, kEnergyLabel, std::to_string(output.amount));
    }
    // The elementary tier swaps the title picture. If the frame is not in the cache, the layout's
    // own title stays.
    if (tier() == 1) {
        if (auto* title = layout::find<engine::Sprite>(root, kEliteTitle)) {
            if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kEliteTitleFrame))
                title->setSpriteFrame(frame);
        }
    }
    // Kept in a variable so that opening the pop-up and settling at the end rest on the same
    // answer.
    const bool askName = hasNoName();
    if (askName) {
        if (LayerNickNameEdit* edit = LayerNickNameEdit::create()) addChild(edit, 1);
    }
    const int board = LayerReward::currentBoard();
    // Only a strictly better score is sent, and only when there is a board to send it to;
    // equalling the best sends nothing.
    if (totalScore > best && board != LayerReward::kNoBoard) submitScore(board, totalScore, 0);
    TaskData* tasks = TaskData::getInstance();
    for (const TierTask& task : kEveryRun) tasks->triggerTask(task.type, task.kind, 1, false);
    if (tier() == 0) tasks->triggerTask(kTier0Run.type, kTier0Run.kind, 1, false);
    if (tier() == 1) tasks->triggerTask(kTier1Run.type, kTier1Run.kind, 1, false);
    // The nickname pop-up takes every touch until the Java side accepts a name, which may never
    // happen: the run is settled now rather than waiting for a touch on the screen.
    if (askName) settle();
}

// Each touch that gets here is claimed, but after the first settlement the call returns at once.
bool ChallengeWinLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    settle();
    return true;
}

// Stage changes only at the end of jump_scoreShow, so the three steps belong together: calling the
// payout step on its own would leave the run open to being paid again.
void ChallengeWinLayer::settle() {
    if (stage != kBuilt) return;
    jump_uiLoaderAction();
    jump_dropOutShow();
    jump_scoreShow();
}

// A record needs a strictly greater value: with 30 stored, a combo of 30 changes nothing, while 31
// shows the mark and is saved. recordShown also keeps a second call from stacking another mark on
// the same row.
void ChallengeWinLayer::jump_uiLoaderAction() {
    UserInfo* user = UserInfo::getInstance();
    for (size_t i = 0; i < std::size(kRecords); ++i) {
        const Record& record = kRecords[i];
        const std::string key = tierKey(record.key);
        const int value = record.value();
        if (value <= storedInt(key) || recordShown[i]) continue;
        recordShown[i] = true;
        showXinjilu(record.mark);
        user->setIntegerUserInfo(key.c_str(), value);
    }
}

void ChallengeWinLayer::jump_dropOutShow() { challengeWinDropOutShow(); }

// The tag carries the item id to outputClickEvent, so it must be set to the item and not to the
// column. The icon name is looked up as a sprite frame and serves for both the normal and the
// pressed look; the amount is written textDx to the right of the icon's centre.
void ChallengeWinLayer::addRewardIcon(int index, int itemId, int amount, float y, float scale, float textDx) {
    const std::string icon = bag::goodsRecord(itemId).icon;
    Button* button = Button::create(icon, icon, "", engine::ui::TextureResType::PLIST);
    button->setPosition(kIconX + kIconStep * static_cast<float>(index), y);
    button->setScale(scale);
    button->setTag(itemId);
    button->addClickEventListener([this](engine::Ref* s) { outputClickEvent(s); });
    root->addChild(button, kIconZOrder);
    auto* text = engine::ui::Text::create(std::to_string(amount), "", kIconFontSize);
    text->setTextColor(kYellow);
    text->setPosition(button->getPosition() + engine::Vec2{textDx, 0.f});
    root->addChild(text, kIconZOrder);
}

// Collects gold and energy from both lists and pays each total in one call. With a score of 1000,
// a gold output gives 207, and a 50 gold entry of kind 0 among the goods raises the payment to
// 257.
void ChallengeWinLayer::challengeWinDropOutShow() {
    LevelData* run = LevelData::getInstance();
    int gold = 0;
    int energy = 0;
    for (size_t i = 0; i < run->currencyOutputs.size() && i < kShownOutputs; ++i) {
        // Taken by reference because the score-based amount is written back into the shared run
        // data, replacing what was there.
        _LevelOutput& output = run->currencyOutputs[i];
        if (output.itemId == kGoldItem) {
            output.amount = goldForScore(totalScore);
            gold = saturatingSum(gold, output.amount);
        } else if (output.itemId == kEnergyItem) {
            output.amount = energyForScore(totalScore);
            energy = saturatingSum(energy, output.amount);
        }
        addRewardIcon(static_cast<int>(i), output.itemId, output.amount, kOutputIconY, 1.f, kOutputTextDx);
    }
    // All goods are handled, but only the first three get an icon: a fourth entry can still reach
    // the bag or the totals unseen.
    for (size_t i = 0; i < run->propOutputs.size(); ++i) {
        const _LevelOutput& goods = run->propOutputs[i];
        // Kind 0 entries do not go into the bag; those with the gold or energy id join the totals.
        // Other goods are added only while the bag has room.
        if (bag::goodsRecord(goods.itemId).kind == 0) {
            if (goods.itemId == kGoldItem) gold = saturatingSum(gold, goods.amount);
            if (goods.itemId == kEnergyItem) energy = saturatingSum(energy, goods.amount);
        } else if (bag::count() < bag::size()) {
            bag::append(goods.itemId, goods.amount);
        }
        if (i < kShownOutputs)
            addRewardIcon(static_cast<int>(i), goods.itemId, goods.amount, kGoodsIconY, kGoodsIconScale, kGoodsTextDx);
    }
    UserInfo* user = UserInfo::getInstance();
    if (gold > 0) user->addUserGold(gold);
    if (energy > 0) user->addUserEnergy(energy);
    LogicManager* logic = LogicManager::getInstance();
    // Must come before the erasing loop, whose first entry is this same trigger.
    logic->trigger(kSettledTrigger, 1);
    for (int id : kErasedTriggers) logic->eraseLogic(id);
}

// The last step of the settlement. It saves a strictly better score under the tier's key, reveals
// the return button and closes the run by setting the stage.
void ChallengeWinLayer::jump_scoreShow() {
    layout::setAtlasText(root, kScoreLabel, std::to_string(totalScore));
    const std::string key = tierKey(userkey::kChallengeHighest);
    if (totalScore > storedInt(key)) {
        UserInfo::getInstance()->setIntegerUserInfo(key.c_str(), totalScore);
        engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->getTextureForKey(kFlareTexture);
        // Without the texture in the cache an empty sprite is used, so the position call below has
        // a node to work on.
        engine::Sprite* flare = texture ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
        flare->setPosition(kFlarePosition);
        addChild(flare);
    }
    if (returnButton) returnButton->setVisible(true);
    // One pop-up at a time: the one opened on arrival may still be up.
    if (hasNoName() && LayerNickNameEdit::getCurInstance() == nullptr) {
        if (LayerNickNameEdit* edit = LayerNickNameEdit::create()) addChild(edit, 1);
    }
    stage = kSettled;
}

// The mark starts transparent and three times its size. Spawn runs both actions together: it is
// fully visible after 0.1 s, while the scale springs to 1 over 0.3 s.
void ChallengeWinLayer::showXinjilu(const engine::Vec2& position) {
    engine::Sprite* mark = layout::frameSprite(kRecordMark);
    mark->setPosition(position);
    mark->setOpacity(0);
    mark->setScale(kMarkScale);
    root->addChild(mark);
    mark->runAction(engine::Spawn::create(
        engine::FadeIn::create(kMarkFadeSeconds),
        engine::EaseElasticOut::create(engine::ScaleTo::create(kMarkScaleSeconds, 1.f), kMarkElasticPeriod)));
}

// The button appears only once the settlement has run, so this call to settle normally returns at
// once and just the scene change remains.
void ChallengeWinLayer::fanhuiTouchEvent(engine::Ref*) {
    // Leaving always pays the run.
    settle();
    SceneManager::shareSceneManager()->runScene(SCENE_CHALLENGE, -1);
}

// Reads back the item id stored by addRewardIcon. Gold and energy open no information box.
void ChallengeWinLayer::outputClickEvent(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    const int id = button->getTag();
    if (id == kGoldItem || id == kEnergyItem) return;
    if (GoodsInfoLayer* info = GoodsInfoLayer::create(id)) addChild(info, kGoodsInfoZOrder);
}
