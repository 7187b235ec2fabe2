// The hangar's info panel: name, description, level against the stage cap, power, stars, the
// next step's costs against what the player holds, the button states, the unlock text of a
// plane not owned and the total power. Every refresh also makes the shown page current.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <string>
#include <string_view>

#include "common/ConfigurationData.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/GoodsInfoLayer.h"
#include "scene/IntensifyCosts.h"
#include "scene/IntensifyLayer.h"
#include "scene/LayerJiaoXue.h"
#include "scene/PlaneLevelUpLogicManager.h"

namespace {

using engine::ui::Button;
using engine::ui::Text;
using Row = JsonReader::planeLevelUpData;

// Both views share one range of level-up tags: fighters use their page index, wing planes add 4,
// so wing page 2 is tag 6.
constexpr int kFighterTags = 4;
constexpr int kCostSlots = 5;
constexpr int kStarMarks = 5;
// The order matters: a plane with three stars lights the first three names.
constexpr const char* kStarNames[kStarMarks] = {
    "zhujiemian_0012_5", "zhujiemian_0012_5_Copy", "zhujiemian_0012_5_Copy_Copy",
    "zhujiemian_0012_5_Copy_Copy_Copy", "zhujiemian_0012_5_Copy_Copy_Copy_Copy"};
const engine::Color3B kStarOff{11, 20, 56};
const engine::Color3B kStarOn{255, 255, 255};
constexpr const char* kHintNames[] = {"Text_84", "Text_85", "Text_86", "Text_87"};

constexpr const char* kGoodsTable = "configs/Database_Goods.json";
constexpr const char* kSlotButtonFrame = "tongyonganjian_kong.png";
constexpr float kSlotButtonSide = 140.f;
constexpr float kCostIconScale = 0.4f;
constexpr float kCurrencySpacing = 100.f;
constexpr float kCurrencyOffset = 50.f;
constexpr float kGoodsOffset = 10.f;
constexpr float kGoodsDrop = 50.f;
constexpr float kAmountOffset = 40.f;
constexpr const char* kAmountFont = "20";
constexpr float kAmountFontSize = 16.f;
constexpr float kUnusedFontSize = 14.f;
const engine::Color4B kShortColour{255, 0, 0, 255};
const engine::Color4B kHeldColour{255, 255, 255, 255};

constexpr const char* kPressHint = "[Press] or [Long Press] to increase combat";
constexpr const char* kLevelMax = "level max";
constexpr float kNameX = -150.f;
constexpr float kLevelTextX = 100.f;
const engine::Vec2 kText16Position{5.38f, -24.55f};
const engine::Vec2 kNoticePosition{-21.28f, -24.71f};
const engine::Size kWingDescriptionSize{450.f, 60.f};
const engine::Vec2 kFightTextPosition{15.f, 6.f};

// The first index is the view (0 fighters, 1 wing planes), the second the page. The lookups are
// not range-checked, so a fifth page would need a new entry in each of these tables.
constexpr const char* kNameKeys[2][4] = {
    {"chn_plane0_name", "chn_plane1_name", "chn_plane2_name", "chn_plane3_name"},
    {"chn_wing0_name", "chn_wing1_name", "chn_wing2_name", "chn_wing3_name"}};
constexpr const char* kDescriptions[2][4] = {
    {"Beam Barrage, high growth rate. ", "Missle Barrage, high firing rate.",
     "Laser Barrage, auto lock the enemy.", "Flame Barrage, high damage, high speed."},
    {"Purple Beam Barrage, can be used to kill massive small-size enemy fighters.",
     "Flame Light Barrage, high firing rate,high damage, high growth rate.",
     "Laser Track Barrage, spin to unleash white beams.", "Launch electromagnetic current to penetrate enemies."}};
// Index 0 of each view is owned from the first run and has no unlock text.
constexpr const char* kUnlockTexts[2][4] = {
    {"", "Unlocked after clearing stage 5！", "Unlocked after clearing stage 8！", "Unlocked after clearing stage 13！"},
    {"", "Unlocked after clearing stage 8！", "Unlocked after clearing stage 13！", "Unlocked after clearing stage 16！"}};

// The total-power display.
constexpr const char* kPowerPicture1 = "NewUI/power1.png";
constexpr const char* kPowerPicture2 = "NewUI/power2.png";
constexpr const char* kPowerDigits = "particle/libao_shenmi_daojishishuzi.png";
// The digit strip is cut into cells of 10 by 14 that start at the character '0', so the cell size
// has to match the picture and the label is fit for digits only.
constexpr int kPowerDigitWidth = 10;
constexpr int kPowerDigitHeight = 14;
constexpr float kPowerPictureScale = 0.6f;
constexpr float kPowerNodeScale = 1.5f;
constexpr float kPowerNodeX = -170.f;
const engine::Vec2 kPowerPicture1Position{0.f, 10.f};
const engine::Vec2 kPowerPicture2Position{0.f, -15.f};
constexpr float kPowerLabelY = -15.f;

template <class T>
T* at(engine::Node* parent, const char* name) {
    return engine::ui::seek<T>(parent, name);
}

// The format must take exactly one int. snprintf cuts the result at 31 characters, which leaves
// room for the names and level texts built here.
std::string numbered(const char* format, int number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::string levelText(const char* format, int a, int b) {
    char text[48];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

void setText(engine::Node* parent, const char* name, const std::string& text) {
    if (Text* label = at<Text>(parent, name)) label->setString(text);
}

// Texts are looked up as texts, so that a layout made up on demand builds them as texts.
void showNode(engine::Node* parent, const char* name, bool visible) {
    const bool text = std::string_view(name).starts_with("Text_");
    engine::Node* node = text ? at<Text>(parent, name) : at<engine::Node>(parent, name);
    if (node != nullptr) node->setVisible(visible);
}

// Enabled and bright change together, so that a button that takes no taps also looks inactive.
void setButton(Button* button, bool visible, bool enabled) {
    if (button == nullptr) return;
    button->setVisible(visible);
    button->setEnabled(enabled);
    button->setBright(enabled);
}

// The cast relies on the goods table holding itemData rows; an unknown id gives an empty frame
// name.
std::string iconFrameOf(int itemId) {
    auto* goods = static_cast<JsonReader::itemData*>(JsonReader::GetInstance()->getDataByFileNameAndId(kGoodsTable, itemId));
    return goods == nullptr ? std::string() : goods->icon;
}

// A tag without a current row counts as 0, so the sum in showTotalPower still works.
int power(int tag) {
    const Row* row = Singleton<PlaneLevelUpLogicManager>::Ptr()->getCurPlaneObj(tag);
    return row == nullptr ? 0 : row->power;
}

}  // namespace

// Redraws the panel in two passes: section 1 puts the shared widgets back to a neutral state, then
// the later sections show what fits the current page. The same widgets serve every page, so
// anything a later section shows or recolours has to be reset in section 1, or it would linger
// after a page change.
void IntensifyLayer::showIntensifyInfo() {
    engine::Node* panel = getInfoPanel();
    UserInfo* user = UserInfo::getInstance();
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    const bool wingView = _viewMode == 1;
    const int view = wingView ? 1 : 0;

    // 1. Fixed parts.
    if (Text* hint = at<Text>(panel, "Text_84")) {
        hint->setString(kPressHint);
        hint->setPositionX(0.f);
    }
    for (const char* name : {"Text_85", "Text_86", "Text_87"}) setText(panel, name, "");
    setText(panel, "Text_18", kLevelMax);
    // IconName0 stands for the whole set: the five icon and amount pairs are built on the first
    // refresh, and later ones find them by name and hide them. fillCostSlots brings back those it
    // needs.
    if (panel->getChildByName("IconName0") != nullptr) {
        for (int i = 0; i < kCostSlots; ++i) {
            engine::Node* icon = panel->getChildByName(numbered("IconName%d", i));
            engine::Node* amount = panel->getChildByName(numbered("TextName%d", i));
            if (icon != nullptr) {
                icon->setVisible(false);
                icon->setScale(1.f);
            }
            if (amount != nullptr) amount->setVisible(false);
        }
    } else {
        for (int i = 0; i < kCostSlots; ++i) {
            engine::Sprite* icon = engine::Sprite::create();
            icon->setName(numbered("IconName%d", i));
            Button* tap = Button::create(kSlotButtonFrame, kSlotButtonFrame, kSlotButtonFrame,
                                         engine::ui::TextureResType::PLIST);
            tap->setAnchorPoint(engine::Vec2{0.f, 0.f});
            // Has to come before the size is set: while the button adapts to its content it keeps
            // the size of its picture and ignores the one given.
            tap->ignoreContentAdaptWithSize(false);
            // The button is a child of the icon and shrinks with it: at the icon scale of 0.4 the
            // side of 140 covers 56 units of the panel.
            tap->setContentSize(engine::Size{kSlotButtonSide, kSlotButtonSide});
            // The tag is the cost position, which ClickEvent uses as the index into the row's
            // costs.
            tap->setTag(i);
            tap->addClickEventListener([this](engine::Ref* sender) { ClickEvent(sender); });
            icon->addChild(tap);
            panel->addChild(icon);
            Text* amount = Text::create();
            amount->setName(numbered("TextName%d", i));
            panel->addChild(amount);
            icon->setVisible(false);
            amount->setVisible(false);
        }
    }
    at<Text>(panel, "Text_15")->setPositionX(kNameX);
    at<Text>(panel, "Text_1_Copy_0")->setAnchorPoint(engine::Vec2{0.f, 0.5f});
    at<Text>(panel, "Text_83")->setPositionX(kLevelTextX);
    at<Text>(panel, "Text_16")->setPosition(kText16Position);
    at<engine::Node>(panel, "gonggao_0001")->setPosition(kNoticePosition);
    for (const char* name : {"Text_16", "Text_16_Copy", "gonggao_0003", "gonggao_0001", "gonggao_0002"})
        showNode(panel, name, false);
    for (const char* star : kStarNames) at<engine::Node>(panel, star)->setColor(kStarOff);
    // On by default; the stage cap and a plane not owned switch it off again further down.
    setQianghuaZouguangVisible(true);
    Button* levelUp = getButton("Button_3");
    Button* locked = getButton("Button_4");
    Button* evolve = getButton("Button_5");
    locked->setVisible(false);
    evolve->setVisible(false);
    levelUp->setVisible(true);
    showNode(panel, "Text_18", false);
    showNode(panel, "Text_19", false);

    // 2. The shown page becomes current.
    const int index = static_cast<int>(shownView()->getCurrentPageIndex());
    _curPageIndex = index;
    // This comes before the ownership test, so a page whose plane is not owned becomes current as
    // well. Only an owned plane is also stored as the selected one, in section 6.
    if (wingView)
        user->setCurWingInfo(index);
    else
        user->setCurPlaneInfo(index);
    const int tag = wingView ? index + kFighterTags : index;
    const Row* row = levels->getCurPlaneObj(tag);
    const Row* top = levels->getMaxObjByPlaneType(tag);
    // Without either row the panel stays in its neutral state, with stars dark and cost slots
    // hidden, although the page has already become current. The preview and the total power are
    // not refreshed then.
    if (row == nullptr || top == nullptr) return;
    const bool owned = user->getboolKeyInfo(userKeyFor(wingView ? userkey::kWingState : userkey::kPlaneState, index).c_str());
    const int maxLevel = levels->getMaxLevelByPlaneType(tag);

    // 3. Power bar and stars.
    if (auto* bar = at<engine::ui::LoadingBar>(panel, "LoadingBar_2")) {
        // Level 30 of 120 gives 25 percent. A highest level of 0 gives an empty bar instead of a
        // division by zero.
        bar->setPercent(maxLevel > 0 ? static_cast<float>(row->level) * 100.f / static_cast<float>(maxLevel) : 0.f);
        auto* fight = dynamic_cast<Text*>(bar->getChildByName("fight"));
        // The power text is made on the first refresh and found again by its name, so repeated
        // refreshes do not stack up labels on the bar.
        if (fight == nullptr) {
            fight = Text::create();
            fight->setName("fight");
            fight->setPosition(kFightTextPosition);
            bar->addChild(fight, 1);
        }
        fight->setString(std::to_string(row->power));
    }
    // A plane not owned shows the stars of its top row, as a look at what it can become. The loop
    // is also bounded by the five marks, so a larger total lights all five.
    const int stars = owned ? row->starTotal : top->starTotal;
    for (int i = 0; i < kStarMarks && i < stars; ++i) at<engine::Node>(panel, kStarNames[i])->setColor(kStarOn);

    // 4. Name and description.
    Text* description = at<Text>(panel, "Text_1_Copy_0");
    description->setString("");
    description->setString(GBKToUTF8(kDescriptions[view][index]));
    setText(panel, "Text_15", ConfigurationData::getInstance()->getValueString(kNameKeys[view][index]));
    if (wingView) description->setTextAreaSize(kWingDescriptionSize);

    // 5. Stage cap and level text.
    const int cap = levels->getNextMaxLevelByPlaneType(tag);
    if (row->level == cap) {
        levelUp->setEnabled(false);
        setQianghuaZouguangVisible(false);
    } else {
        levelUp->setEnabled(true);
    }
    std::string level;
    // An owned fighter at level 12 with a cap of 20 reads "LV: 12/20". With a top level of 120, a
    // fighter not owned reads "Max LV: 120/120", a wing plane not owned "LV: 120/120", and an
    // owned wing plane on an evolution row "LV: -/120".
    if (!wingView)
        level = owned ? levelText("LV: %d/%d", row->level, cap) : levelText("Max LV: %d/%d", top->level, top->level);
    else if (!owned)
        level = levelText("LV: %d/%d", top->level, top->level);
    else if (row->isEvolution)
        level = numbered("LV: -/%d", top->level);
    else
        level = levelText("LV: %d/%d", row->level, cap);
    setText(panel, "Text_83", level);

    if (owned) {
        // 6. Owned plane.
        showNode(panel, "qianghua_01", true);
        user->setIntegerUserInfo(wingView ? userkey::kSelectWing : userkey::kSelectPlane, index);
        const bool hints = !row->isEvolution;
        if (row->isEvolution) {
            // The long-press step of the tutorial ends when the fighter reaches its evolution.
            if (!wingView && row->level < maxLevel && user->getJiaoxueJindu() == JIAOXUE_LONG_PRESS) {
                if (LayerJiaoXue* overlay = tutorialOverlay()) overlay->hideTheJiaoxue();
            }
            evolve->setVisible(true);
        } else {
            levelUp->setVisible(true);
        }
        for (const char* name : kHintNames) showNode(panel, name, hints);
        // Runs after the evolution branch so that the cap has the last word: the hints go even if
        // they were just shown, and the level-up button stays in view but takes no taps.
        if (row->level == cap) {
            for (const char* name : kHintNames) showNode(panel, name, false);
            showNode(panel, "Text_18", true);
            setButton(levelUp, true, false);
            setQianghuaZouguangVisible(false);
        } else {
            if (!row->isEvolution) setButton(levelUp, true, true);
            showNode(panel, "Text_18", false);
        }
        // At the highest level there is no next step to pay for, so the slots stay hidden as
        // section 1 left them.
        if (row->level != maxLevel) fillCostSlots(panel, *row, row->isEvolution);
    } else {
        // 7. Plane not owned.
        showNode(panel, "qianghua_01", false);
        for (const char* name : kHintNames) showNode(panel, name, false);
        // Fighter page 0 is left out because its table entry is empty; Text_19 then stays hidden
        // from section 1.
        if (wingView || index > 0) {
            setText(panel, "Text_19", GBKToUTF8(kUnlockTexts[view][index]));
            showNode(panel, "Text_19", true);
        }
        if (!wingView) showNode(panel, "Text_16", true);
        levelUp->setVisible(false);
        // Shown but disabled: here the button is only a sign that the plane is locked.
        setButton(locked, true, false);
        setQianghuaZouguangVisible(false);
        showNode(panel, "gonggao_0001", false);
        setText(panel, "Text_16", "");
        setText(panel, "Text_16_Copy", "");
    }

    // 8. Preview, decorations and total power.
    if (engine::ui::Widget* page = shownView()->getPage(index)) {
        if (wingView) {
            if (auto* wings = page->getChildByTag<WingPlane*>(kPreviewTag)) WingPlane::setCurInstance(wings);
        } else if (auto* plane = page->getChildByTag<Plane*>(kPreviewTag)) {
            Plane::setCurInstance(plane);
        }
    }
    startPreview();
    resetBiaoqian();
    updateChoiceBiaoqian();
    refreshPageBtnShow();
    showTotalPower();
}

// Spreads the row's costs over the slots that showIntensifyInfo created, which therefore must
// exist by now. Positions start from the label qianghua_01: wallet items sit on its line and goods
// 50 below. Each line has its own counter, so a mixed order of costs leaves no gaps in either.
void IntensifyLayer::fillCostSlots(engine::Node* panel, const Row& row, bool evolutionRow) {
    engine::Node* label = at<engine::Node>(panel, "qianghua_01");
    const engine::Vec2 origin = label->getPosition();
    const float width = label->getContentSize().width;
    // The shorter list sets the number of costs, as in intensify::checkCosts, so the panel never
    // shows an id without its amount.
    const size_t costs = std::min(row.costItems.size(), row.costAmounts.size());
    int currencies = 0;
    int goods = 0;
    for (int i = 0; i < kCostSlots; ++i) {
        auto* icon = dynamic_cast<engine::Sprite*>(panel->getChildByName(numbered("IconName%d", i)));
        auto* amount = dynamic_cast<Text*>(panel->getChildByName(numbered("TextName%d", i)));
        if (icon == nullptr || amount == nullptr) continue;
        // The row has fewer costs than there are slots; the rest are hidden so that nothing of an
        // earlier row remains.
        if (static_cast<size_t>(i) >= costs) {
            amount->setFontSize(kUnusedFontSize);
            icon->setVisible(false);
            amount->setVisible(false);
            continue;
        }
        const int id = row.costItems[static_cast<size_t>(i)];
        const int need = row.costAmounts[static_cast<size_t>(i)];
        icon->setVisible(true);
        amount->setVisible(true);
        // With no such frame in the cache the icon keeps the picture it had.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(iconFrameOf(id)))
            icon->setSpriteFrame(frame);
        icon->setScale(kCostIconScale);
        if (intensify::isGoods(id)) {
            // With the label's position plus width at x 200, gold, diamonds and one goods land at
            // 250, 350 and, on the lower line, 210.
            icon->setPosition(origin.x + width + static_cast<float>(goods) * kCurrencySpacing + kGoodsOffset, origin.y - kGoodsDrop);
            ++goods;
        } else {
            icon->setPosition(origin.x + width + static_cast<float>(currencies) * kCurrencySpacing + kCurrencyOffset, origin.y);
            ++currencies;
        }
        const int have = intensify::heldAmount(id);
        std::string text = std::to_string(need);
        // On an evolution row goods read as held/needed, with the held part cut to the need: 25
        // held of 20 reads "20/20", 3 held reads "3/20". Wallet items and ordinary steps show the
        // need alone. The colour below compares the full amount held.
        if (evolutionRow && intensify::isGoods(id)) text = std::to_string(std::min(have, need)) + "/" + text;
        amount->setString(text);
        amount->setTextColor(have < need ? kShortColour : kHeldColour);
        amount->setFontName(kAmountFont);
        amount->setFontSize(kAmountFontSize);
        amount->setAnchorPoint(engine::Vec2{0.f, 0.5f});
        amount->setPosition(icon->getPositionX() + kAmountOffset, icon->getPositionY());
        // This last anchor decides the layout: the text is centred on the point 40 to the right of
        // the icon.
        amount->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    }
}

// Adds up the power of the current fighter and the current wing plane, whichever view is open, and
// writes it to a label that is built on the first call and reused afterwards.
void IntensifyLayer::showTotalPower() {
    UserInfo* user = UserInfo::getInstance();
    const int total = power(user->curPlaneType) + power(user->curWingType + kFighterTags);
    engine::Node* node = engine::ui::seek<engine::Node>(_rootNode, "ProjectNode_45");
    // The layout's own number is blanked because the label made below takes its place.
    if (auto* atlas = engine::ui::seek<engine::ui::TextAtlas>(node, "AtlasLabel_1")) atlas->setString("");
    node->setScale(kPowerNodeScale);
    node->setPositionX(kPowerNodeX);
    // The label pointer doubles as the mark that the pictures and the label are in place. If
    // ProjectNode_45 were ever rebuilt, the pointer would have to go back to null first, or the
    // new node would get no label.
    if (_powerLabel == nullptr) {
        for (auto [file, position] : {std::pair{kPowerPicture1, kPowerPicture1Position}, std::pair{kPowerPicture2, kPowerPicture2Position}}) {
            engine::Sprite* picture = engine::Sprite::create(file);
            picture->setPosition(position);
            picture->setScale(kPowerPictureScale);
            node->addChild(picture);
        }
        auto* label = engine::LabelAtlas::create("", kPowerDigits, kPowerDigitWidth, kPowerDigitHeight, '0');
        label->setPositionY(kPowerLabelY);
        node->addChild(label);
        _powerLabel = label;
    }
    // The cast is unchecked, so _powerLabel must only ever hold the LabelAtlas made above.
    static_cast<engine::LabelAtlas*>(_powerLabel)->setString(std::to_string(total));
}

// Looks the row up afresh from the current plane instead of remembering what was drawn, so the
// current plane in UserInfo must match the shown page, which section 2 of showIntensifyInfo sees
// to.
void IntensifyLayer::ClickEvent(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    const int slot = button->getTag();
    UserInfo* user = UserInfo::getInstance();
    const int tag = _viewMode == 0 ? user->curPlaneType : user->curWingType + kFighterTags;
    const Row* row = Singleton<PlaneLevelUpLogicManager>::Ptr()->getCurPlaneObj(tag);
    // The same bound as in fillCostSlots: with two costs, a tap from slot 2 or higher is ignored
    // rather than read past the lists.
    if (row == nullptr || slot < 0 || static_cast<size_t>(slot) >= std::min(row->costItems.size(), row->costAmounts.size())) return;
    const int id = row->costItems[static_cast<size_t>(slot)];
    // Gold, energy and diamonds have no popup; only goods open the info layer.
    if (!intensify::isGoods(id)) return;
    if (GoodsInfoLayer* popup = GoodsInfoLayer::create(id)) addChild(popup);
}
