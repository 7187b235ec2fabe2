/*
 * Settles a finished bonus run while its screen is being built, and shows the outcome. scene()
 * creates the layer, stores the result and only then builds, because the stored result picks
 * buildWin or buildFail. The win path uses up a chance and the stamina and pays out the currencies
 * LevelData holds; the fail path does none of this. Both read stage and difficulty from UserInfo,
 * where the select screen put them, so these must stay unchanged between the start and the result.
 */
#include "scene/SceneJiangliWin.h"

#include <string>

#include "common/OnceEvent.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/LayoutLookup.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "scene/GoodsInfoLayer.h"
#include "scene/LayerTask.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"

namespace {

using engine::ui::Button;

constexpr int kLaserMode = 2;
constexpr int kGold = 0;
constexpr int kEnergy = 1;
// Also a limit on payment: the loop that shows the rewards is the one that adds them up, so a
// fourth entry would be neither shown nor paid.
constexpr size_t kShownRewards = 3;
constexpr float kRewardX = -43.6f;
constexpr float kRewardY = -28.19f;
constexpr int kRewardZOrder = 1;
constexpr int kGoodsInfoZOrder = 2;
constexpr float kMessageDown = 25.f;
constexpr float kMessageRight = 30.f;
constexpr const char* kGlowSprite = "jiesuan_cc675404361300000143ee6b4f6b";

// Task kinds after a win, by bonus stage: the daily kind, then the normal kind of the easy and
// of the hard difficulty (hell has only the daily one).
struct BonusTasks {
    int daily;
    int easy;
    int hard;
};
constexpr BonusTasks kLaserTasks{3, 7, 15};
constexpr BonusTasks kMeteorTasks{4, 8, 16};
constexpr int kEasy = 0;
constexpr int kHard = 1;

// Any mode other than 2 counts as the meteor shower, here and in the keys chosen with it.
bool laserRun() { return UserInfo::getInstance()->getGameMode() == kLaserMode; }
int difficulty() {
    UserInfo* user = UserInfo::getInstance();
    return laserRun() ? user->laserTrapLevel : user->meteorShowerLevel;
}

void placeAtCentre(engine::Node* root) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root->setPosition(visible.width / 2.f, visible.height / 2.f);
}

}  // namespace

engine::Scene* SceneJiangliWin::scene(int result) {
    SceneJiangliWin* layer = SceneJiangliWin::create();
    engine::Scene* scene = sceneHolding(layer);
    if (layer != nullptr) {
        layer->setShowTouchEvent(result);
        layer->loadFinishCallBack();
    }
    return scene;
}

// To be run once per screen: another call after a win would take a second chance, pay again and
// add a second layout.
void SceneJiangliWin::loadFinishCallBack() {
    if (resultType == kWon)
        buildWin();
    else
        buildFail();
}

// The button names come from the caller because the two layouts use them differently: Button_1 is
// the back button on the win layout and the hangar button on the fail layout.
void SceneJiangliWin::loadLayout(const char* file, const char* back, const char* hangar) {
    layoutRoot = engine::LayoutReader::createNode(file);
    addChild(layoutRoot);
    backButton = layout::find<Button>(layoutRoot, back);
    hangarButton = layout::find<Button>(layoutRoot, hangar);
    if (backButton) backButton->addClickEventListener([this](engine::Ref* s) { fanhuiTouchEvent(s); });
    if (hangarButton) {
        hangarButton->addClickEventListener([this](engine::Ref* s) { qianghuaTouchEvent(s); });
        hangarButton->setVisible(false);
    }
}

void SceneJiangliWin::buildWin() {
    UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    // The second value, 3, is the meteor shower. Other modes trigger no task, though the rest of
    // the method treats them as meteor. An easy laser win triggers daily kind 3 and normal kind 7,
    // a hard one 3 and 15.
    if (mode == kLaserMode || mode == kLaserMode + 1) {
        const BonusTasks& tasks = mode == kLaserMode ? kLaserTasks : kMeteorTasks;
        TaskData* taskData = TaskData::getInstance();
        taskData->triggerTask(TASK_DAILY, tasks.daily, 1, false);
        if (difficulty() == kEasy) taskData->triggerTask(TASK_NORMAL, tasks.easy, 1, false);
        if (difficulty() == kHard) taskData->triggerTask(TASK_NORMAL, tasks.hard, 1, false);
    }

    loadLayout(kWinLayout, "Button_1", "Button_3");
    if (hangarButton) hangarButton->setEnabled(false);
    if (auto* glow = layout::find<engine::Sprite>(layoutRoot, kGlowSprite))
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);

    // The counter goes down without a floor: the select screen keeps a run from starting
    // without a chance.
    const char* counter = laserRun() ? userkey::kLaserBonusCount : userkey::kMeteorBonusCount;
    user->setIntegerUserInfo(counter, user->getIntegerKeyInfo(counter) - 1);
    trackEventOnce(userKeyFor(laserRun() ? userkey::kLaserTrapVictory : userkey::kMeteorShowerVictory,
                              difficulty()));
    placeAtCentre(layoutRoot);

    // The sums are collected over the loop and paid in one go after it.
    int gold = 0;
    int energy = 0;
    const auto& rewards = LevelData::getInstance()->currencyOutputs;
    for (size_t i = 0; i < rewards.size() && i < kShownRewards; ++i) {
        const _LevelOutput& reward = rewards[i];
        const char* picture = nullptr;
        if (reward.itemId == kGold) {
            gold += reward.amount;
            picture = kGoldPicture;
        } else if (reward.itemId == kEnergy) {
            energy += reward.amount;
            picture = kEnergyPicture;
        }
        if (reward.amount == 0) continue;
        // Other ids take no picture: an empty button stands at the same point.
        auto* button = picture ? Button::create(picture, picture, "", engine::ui::TextureResType::PLIST)
                               : Button::create();
        button->setPosition(kRewardX, kRewardY);
        button->addClickEventListener([this](engine::Ref* s) { outputClickEvent(s); });
        // The item id doubles as the button's tag, which outputClickEvent reads back.
        layoutRoot->addChild(button, kRewardZOrder, reward.itemId);
        if (auto* label = layout::find<engine::ui::TextAtlas>(layoutRoot, kAmountLabel))
            label->setString(std::to_string(reward.amount));
    }
    if (gold > 0) user->addUserGold(gold);
    if (energy > 0) user->addUserEnergy(energy);

    // The select screen stored the cost at the start. The result is floored at zero: 5 less 1
    // leaves 4, while 0 stays 0 should the stamina have dropped in the meantime.
    const int stamina = user->getIntegerKeyInfo(userkey::kStaminaNum) - user->levelTiliCost;
    user->setIntegerUserInfo(userkey::kStaminaNum, stamina < 0 ? 0 : stamina);
}

void SceneJiangliWin::buildFail() {
    loadLayout(kFailLayout, "Button_2", "Button_1");
    if (auto* text = engine::ui::find<engine::ui::Text>(layoutRoot, "Text_1")) {
        text->setPosition(text->getPositionX() + kMessageRight, text->getPositionY() - kMessageDown);
        text->setString(kFailMessage);
    }
    trackEventOnce(
        userKeyFor(laserRun() ? userkey::kLaserTrapFail : userkey::kMeteorShowerFail, difficulty()));
    placeAtCentre(layoutRoot);
}

// The flag stays up, so a second tap during the switch does nothing. The -1 reaches the select
// screen's setShowTouchEvent and opens no pop-up there.
void SceneJiangliWin::fanhuiTouchEvent(engine::Ref*) {
    if (busy) return;
    busy = true;
    SceneManager::shareSceneManager()->runScene(SCENE_JIANGLI_GUAN, -1);
}

// Bound to the hangar button, which this screen always hides.
void SceneJiangliWin::qianghuaTouchEvent(engine::Ref*) {}

// Gold and energy open nothing; any other id brings up its info layer above the layout, and a
// failed create adds nothing.
void SceneJiangliWin::outputClickEvent(engine::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (button == nullptr || button->getTag() == kGold || button->getTag() == kEnergy) return;
    if (GoodsInfoLayer* info = GoodsInfoLayer::create(button->getTag())) addChild(info, kGoodsInfoZOrder);
}
