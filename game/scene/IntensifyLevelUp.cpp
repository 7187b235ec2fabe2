// The panel after upgrades: the shown plane's level and power (and after an evolution its stars)
// before and after the levels gained since the panel last closed. A tap anywhere closes it.
#include <string>

#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "scene/IntensifyLayer.h"
#include "scene/PlaneLevelUpLogicManager.h"

namespace {

using Row = JsonReader::planeLevelUpData;

constexpr const char* kEvolvePanelFile = "shengjitankuang.csb";
constexpr const char* kLevelUpPanelFile = "shengjichenggong.csb";
constexpr const char* kCloseFrame = "tongyonganjian_kong.png";
constexpr float kCloseScale = 500.f;
constexpr uint8_t kBackdropOpacity = 230;
constexpr int kPanelZOrder = 4;
constexpr float kLevelUpPanelRise = 200.f;
constexpr int kFighterTags = 4;
constexpr int kEvolveKind = 1;

// What a text of a panel shows.
enum class Shown { Label, NewLevel, OldLevel, NewPower, OldPower, NewStars, OldStars };
// One text of a panel: box names the node looked up under the layout's content, and widget the
// text looked up inside that box. The label is used by the Shown::Label rows alone; the other rows
// take their string from the table rows being compared.
struct Cell {
    const char* box;
    const char* widget;
    Shown shown;
    const char* label = "";
};
// The stars appear in this table and not in the level-up one, so starTotal is read for an
// evolution only.
constexpr Cell kEvolveCells[] = {
    {"Node_2", "Text_1", Shown::Label, "LV:"},
    {"Node_2", "Text_7", Shown::NewLevel},
    {"Node_2", "Text_4", Shown::OldLevel},
    {"Node_3", "Text_1_Copy", Shown::Label, "Power:"},
    {"Node_3", "Text_7_Copy", Shown::NewPower},
    {"Node_3", "Text_4_Copy", Shown::OldPower},
    {"Node_4", "Text_1_Copy_Copy", Shown::Label, "Star:"},
    {"Node_4", "Text_7_Copy_Copy", Shown::NewStars},
    {"Node_4", "Text_4_Copy_Copy", Shown::OldStars},
};
constexpr Cell kLevelUpCells[] = {
    {"Node_2", "Text_9", Shown::Label, "LV:"},
    {"Node_2", "Text_11", Shown::NewLevel},
    {"Node_2", "Text_10", Shown::OldLevel},
    {"Node_3", "Text_12", Shown::Label, "Power:"},
    {"Node_3", "Text_14", Shown::NewPower},
    {"Node_3", "Text_13", Shown::OldPower},
};

std::string textOf(const Cell& cell, const Row& now, const Row& before) {
    switch (cell.shown) {
    case Shown::Label: return cell.label;
    case Shown::NewLevel: return std::to_string(now.level);
    case Shown::OldLevel: return std::to_string(before.level);
    case Shown::NewPower: return std::to_string(now.power);
    case Shown::OldPower: return std::to_string(before.power);
    case Shown::NewStars: return std::to_string(now.starTotal);
    case Shown::OldStars: return std::to_string(before.starTotal);
    }
    return "";
}

// The table's length is deduced from the array, so the nine evolve rows and the six level-up rows
// share one loop. A text the layout does not have is skipped and the others are still filled.
template <size_t N>
void fill(engine::Node* content, const Cell (&cells)[N], const Row& now, const Row& before) {
    for (const Cell& cell : cells)
        if (auto* label = engine::ui::seek<engine::ui::Text>(engine::ui::seek<engine::Node>(content, cell.box), cell.widget))
            label->setString(textOf(cell, now, before));
}

}  // namespace

// Builds the whole panel on a dark backdrop and adds it last. The gained-level count doubles as
// the distance between the two rows compared, so a count of 0 has nothing to show. The backdrop's
// name marks an open panel, which keeps a second one from being stacked on it.
void IntensifyLayer::showLevelUp(int kind) {
    if (_levelUpCount == 0 || getChildByName(kLevelUpPanelName) != nullptr) return;
    const bool evolve = kind == kEvolveKind;
    const char* file = evolve ? kEvolvePanelFile : kLevelUpPanelFile;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::Node* content = engine::LayoutReader::createNode(file);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file);
    content->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    engine::Node* header = engine::ui::seek<engine::Node>(content, "Node_1");
    if (evolve) {
        engine::ui::seek<engine::Node>(header, "shengji_0007_2")->setVisible(false);
        content->setPosition(visible.width / 2.f, visible.height / 2.f);
    } else {
        // Additive blending adds the glow's colour to what lies behind it, so its dark parts
        // vanish instead of covering the header.
        if (auto* glow = engine::ui::seek<engine::Sprite>(header, "jiesuan_cc675404361300000143ee6b4f6b"))
            glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        content->setPosition(visible.width / 2.f, visible.height / 2.f + kLevelUpPanelRise);
    }

    // One frame serves all three button states, so a press shows no change. With the anchor in the
    // lower left corner, the scale of 500 grows the button up and to the right from the backdrop's
    // origin, which is how it takes taps across the screen.
    auto* close = engine::ui::Button::create(kCloseFrame, kCloseFrame, kCloseFrame, engine::ui::TextureResType::PLIST);
    close->setAnchorPoint(engine::Vec2{0.f, 0.f});
    close->setScale(kCloseScale);

    // The button is added after the content at the same z-order, so it lies over the panel and
    // gets the tap first.
    auto* backdrop = engine::LayerColor::create(engine::Color4B{0, 0, 0, kBackdropOpacity}, visible.width, visible.height);
    backdrop->addChild(content);
    backdrop->addChild(close);
    backdrop->setName(kLevelUpPanelName);
    // The count goes back to 0 here and not when the panel opens, so the levels of several steps
    // add up until a panel is closed, and the next comparison starts from the plane's level at
    // that time.
    close->addClickEventListener([this, backdrop](engine::Ref*) {
        backdrop->removeFromParentAndCleanup(true);
        _levelUpCount = 0;
    });

    // Fighters use tags 0 to 3 and wing planes follow from 4, so wing plane 2 has tag 6. The view
    // is read from the wing marker's visibility.
    UserInfo* user = UserInfo::getInstance();
    const bool wingView = _wingMarker != nullptr && _wingMarker->isVisible();
    const int tag = wingView ? user->curWingType + kFighterTags : user->curPlaneType;
    const Row* now = Singleton<PlaneLevelUpLogicManager>::Ptr()->getCurPlaneObj(tag);
    if (now != nullptr) {
        // The saved key has already moved on when the panel opens, so the current row is the
        // "after" side. Each upgrade step raises the row id by one, so subtracting the count gives
        // the "before" side: at id 15 with three levels gained, row 12 is compared.
        auto* before = static_cast<const Row*>(JsonReader::GetInstance()->getDataByFileNameAndId(
            PlaneLevelUpLogicManager::kLevelUpTableFile, now->id - _levelUpCount));
        // A row that is not there (a table whose keys skip) compares the plane with itself.
        if (before == nullptr) before = now;
        if (evolve) {
            if (auto* atlas = engine::ui::seek<engine::ui::TextAtlas>(header, "AtlasLabel_1"))
                atlas->setString(std::to_string(now->level));
            fill(content, kEvolveCells, *now, *before);
        } else {
            fill(content, kLevelUpCells, *now, *before);
        }
    }
    // At z-order 4 the panel lies under the effect layer, which is added at 5. It is added even
    // when the plane has no row; its texts then stay as the layout file has them.
    addChild(backdrop, kPanelZOrder);
}
