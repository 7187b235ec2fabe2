#include "scene/TaskFinishTip.h"

#include <array>
#include <string>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Button;
using engine::ui::TextureResType;

constexpr const char* kCoverFrame = "tongyonganjian_kong.png";
// The cover button's picture is small; scaled by this it spans the screen.
constexpr float kCoverScale = 100.f;
constexpr uint8_t kDimOpacity = 180;
constexpr int kDimZOrder = -1;
// Currency slots (0-2) show their icon at full size, goods slots (3-5) smaller.
constexpr int kFirstGoodsSlot = 3;
constexpr float kCurrencyIconScale = 1.f;
constexpr float kGoodsIconScale = 0.6f;
// The amount sits this far below its icon.
constexpr float kTextBelowIcon = 45.f;
// Slot grid: column step of three in a row, half steps of two in a row, row offset.
constexpr float kColumnStep = 116.f;
constexpr float kPairStep = 82.f;
constexpr float kRowOffset = 60.f;

// The six amounts of a row in slot order.
std::array<int, TaskFinishTip::kSlots> amountsOf(const _DailyTaskInfo& row) {
    return {row.gold, row.energy, row.diamonds, row.goodsAmounts[0], row.goodsAmounts[1],
            row.goodsAmounts[2]};
}

// Where the i-th shown slot of n sits. With four rewards the first two take the lower row;
// with five or six the first three take the upper row.
engine::Vec2 slotPosition(int n, int i) {
    switch (n) {
        case 1: return {0.f, 0.f};
        case 2: return {i == 0 ? kPairStep : -kPairStep, 0.f};
        case 3: return {static_cast<float>(i - 1) * kColumnStep, 0.f};
        case 4: return {i % 2 == 0 ? -kPairStep : kPairStep, i < 2 ? -kRowOffset : kRowOffset};
        default:
            return {static_cast<float>(i % 3 - 1) * kColumnStep, i < 3 ? kRowOffset : -kRowOffset};
    }
}

}  // namespace

const TaskFinishTip::SlotNodes TaskFinishTip::kSlotNodes[kSlots] = {
    {"paihangjiangli_0005_3", "Text_1", "paihangjiangli_0005_3.png"},
    {"paihangjiangli_0000_8", "Text_1_Copy", "paihangjiangli_0000_8.png"},
    {"paihangjiangli_0004_4", "Text_1_Copy_Copy", "paihangjiangli_0004_4.png"},
    {"paihangjiangli_0005_3_Copy", "Text_1_Copy_0", "shangchengbeibao_46.png"},
    {"paihangjiangli_0004_4_Copy", "Text_1_Copy_Copy_0", "shangchengbeibao_45.png"},
    {"paihangjiangli_0000_8_Copy", "Text_1_Copy_Copy_Copy", "shangchengbeibao_44.png"},
};

engine::RefPtr<engine::Node>& TaskFinishTip::tipNode() {
    static auto* m_taskRewardTipNode = new engine::RefPtr<engine::Node>();
    return *m_taskRewardTipNode;
}

engine::Node* TaskFinishTip::buildTipNode() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Node* tip = engine::LayoutReader::createNode(kLayoutFile);
    tip->setPosition(visible.width / 2.f, visible.height / 2.f);
    scene->addChild(tip, kTipZOrder);

    auto* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity}, visible.width,
                                           visible.height);
    dim->setPosition(-visible.width / 2.f, -visible.height / 2.f);
    tip->addChild(dim, kDimZOrder);

    Button* cover = Button::create(kCoverFrame, kCoverFrame, kCoverFrame, TextureResType::PLIST);
    cover->setScale(kCoverScale);
    cover->addClickEventListener([tip](engine::Ref*) { tip->setVisible(false); });
    tip->addChild(cover);
    return tip;
}

void TaskFinishTip::showTaskRewardTip(_DailyTaskInfo row) {
    engine::Node* tip = tipNode().get();
    if (tip == nullptr) {
        tip = buildTipNode();
        if (tip == nullptr) return;
        tipNode().reset(tip);
    }
    tip->setVisible(true);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    tip->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);

    const std::array<int, kSlots> amounts = amountsOf(row);
    int shownCount = 0;
    for (int amount : amounts) {
        if (amount != 0) ++shownCount;
    }
    // A row without rewards hides every slot, so a reused tip does not show the last claim's.
    int shown = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* icon = engine::ui::seek<engine::Sprite>(tip, kSlotNodes[slot].icon);
        auto* text = engine::ui::seek<engine::ui::Text>(tip, kSlotNodes[slot].text);
        if (icon == nullptr || text == nullptr) continue;
        icon->setScale(slot < kFirstGoodsSlot ? kCurrencyIconScale : kGoodsIconScale);
        const int amount = amounts[static_cast<size_t>(slot)];
        if (amount == 0) {
            icon->setVisible(false);
            text->setVisible(false);
            continue;
        }
        const engine::Vec2 at = slotPosition(shownCount, shown);
        icon->setPosition(at);
        text->setPosition(at.x, at.y - kTextBelowIcon);
        icon->setSpriteFrame(kSlotNodes[slot].frame);
        text->setString("X" + std::to_string(amount));
        icon->setVisible(true);
        text->setVisible(true);
        ++shown;
    }
}

void TaskFinishTip::showTaskFinishTip(LayerTaskType) {}

void TaskFinishTip::resetTaskFinishTip() {
    engine::RefPtr<engine::Node>& tip = tipNode();
    if (tip) tip->removeFromParent();
    tip.reset();
}
