/*
 * Draws the bag as rows of cells in a scroll view, with the stored slots as the only source of
 * what is shown. Each goods button carries its slot index as a tag, and a tap reads that slot
 * afresh before a pop-up is built for it. When the pop-up closes, its callback redraws the grid
 * without tidying, so a slot emptied in between shows as a bare frame and the other goods keep
 * their places. Opening has to tidy before it draws, because the cells follow the slot indices
 * that the tidy changes.
 */
#include "scene/BagLayer.h"

#include <string>
#include <vector>

#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/TipBoxLayer.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/ScrollView.h"
#include "scene/BagPropInfoLayer.h"
#include "scene/BagStorage.h"
#include "scene/TipsLayer.h"

namespace {

using engine::ui::Button;
using engine::ui::TextureResType;

constexpr uint8_t kDimOpacity = 180;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 1;
// Grid spacing: gaps between rows and columns, and the margin above and below the grid.
constexpr float kRowGap = 13.f;
constexpr float kColumnGap = 26.f;
constexpr float kGridMargin = 15.f;
// Amount label: glyph size and first glyph of the digit atlas, inset from the button's corner.
constexpr int kDigitWidth = 14;
constexpr int kDigitHeight = 18;
constexpr char kFirstDigit = '0';
constexpr float kAmountInset = 3.f;
const engine::BlendFunc kShineBlend{engine::blend::DST_ALPHA, engine::blend::ONE};

}  // namespace

// A failed bag is deleted directly because it is not yet in the autorelease pool. A good one is,
// so the caller has to add it to a parent to keep it.
BagLayer* BagLayer::create() {
    auto* bag = new BagLayer();
    if (!bag->init()) {
        delete bag;
        return nullptr;
    }
    bag->autorelease();
    return bag;
}

bool BagLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void BagLayer::loadFinishCallBack() {
    layout::swallowTouches(this);
    // Passing null is fine here: closeClickEvent ignores its sender, so key and button share one
    // path.
    addBackKeyListener([this] { closeClickEvent(nullptr); });

    // The dim layer lies at 0, the layout at 1 and the item pop-up at 2, so each covers the one
    // before.
    layout::addDimLayer(this, kDimOpacity, kDimZOrder);
    layoutRoot = layout::addCentredLayout(this, kLayoutFile, kLayoutZOrder);

    // The screen has no tidy button of its own: the bag tidies itself.
    if (auto* tidy = layout::find<engine::Node>(layoutRoot, kTidyButton)) tidy->setVisible(false);
    if (auto* close = layout::find<Button>(layoutRoot, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });
    scrollView = layout::find<engine::ui::ScrollView>(layoutRoot, kScrollView);
    if (scrollView) {
        scrollView->setBounceEnabled(true);
        scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    }

    // This must precede refreshBag, or the first grid would show holes and stacks that are about
    // to move.
    doSort();
    refreshBag();
}

// Reads every slot into a packed list first and only then writes back, so no slot is overwritten
// before it has been read.
void BagLayer::doSort() {
    const int count = bag::count();
    std::vector<bag::Slot> stacks;
    for (int i = 0; i < count; ++i) {
        const bag::Slot slot = bag::readSlot(i);
        if (slot.id == bag::kEmptyId || slot.amount == 0) continue;
        const int limit = bag::goodsRecord(slot.id).stackLimit;
        int rest = slot.amount;
        // Goods with a limit of 1 or less skip the merge, and each of their slots is carried over
        // as it is.
        if (limit > 1) {
            // Every stack of one goods but the last is full: this pours the amount into the
            // last partial stack and carries the excess on.
            for (bag::Slot& stack : stacks) {
                if (stack.id != slot.id) continue;
                // With a limit of 10 and stacks of 10 and 3, an incoming 4 makes the first 14,
                // which is cut back to 10 with 4 left over; the second then becomes 7 and nothing
                // remains. A lone slot of 15 is only split when another joins it: 4 more gives 19,
                // so 10 and 9.
                stack.amount += rest;
                rest = 0;
                if (stack.amount > limit) {
                    rest = stack.amount - limit;
                    stack.amount = limit;
                }
            }
        }
        // Not cut to the limit: a single slot above it stays above it.
        if (rest > 0) stacks.push_back(bag::Slot{slot.id, rest});
    }
    // A slot adds at most one stack, so the list always fits into the old count. The positions
    // behind it are overwritten with empty slots.
    for (int j = 0; j < count; ++j) {
        bag::writeSlot(j, j < static_cast<int>(stacks.size()) ? stacks[static_cast<size_t>(j)]
                                                              : bag::Slot{});
    }
    bag::setCount(static_cast<int>(stacks.size()));
}

void BagLayer::refreshBag() {
    if (scrollView == nullptr) return;
    scrollView->removeAllChildren();
    const engine::Size cell = layout::frameSize(kCellFrame);
    const int size = bag::size();
    // Rounds up so that a part-filled last row counts: 10 slots give (10 + 2) / 3 = 4 rows.
    const int rows = (size + kColumns - 1) / kColumns;
    engine::Size inner = scrollView->getInnerContainerSize();
    inner.height = (cell.height + kRowGap) * static_cast<float>(rows) + kGridMargin;
    scrollView->setInnerContainerSize(inner);

    for (int i = 0; i < rows; ++i) {
        // The column runs from -1 to 1 so that it doubles as the offset from the middle. Row 1
        // holds slots 3, 4 and 5. These bounds are fixed, so they must change together with
        // kColumns.
        for (int j = -1; j <= 1; ++j) {
            const int slot = kColumns * i + j + 1;
            // Slots are visited in rising order, so the first one past the capacity ends the whole
            // grid.
            if (slot >= size) return;
            // Heights count from the bottom, hence the subtraction from the top. With cells 100
            // high and 4 rows, the inner height is 113 * 4 + 15 = 467 and row 1 is centred at 467
            // - 15 - 50 - 113 = 289.
            const engine::Vec2 centre{
                inner.width / 2.f + (cell.width + kColumnGap) * static_cast<float>(j),
                inner.height - kGridMargin - cell.height / 2.f -
                    (cell.height + kRowGap) * static_cast<float>(i)};
            addCell(slot, centre);
        }
    }
}

void BagLayer::addCell(int slot, const engine::Vec2& centre) {
    engine::Sprite* frame = layout::frameSprite(kCellFrame);
    frame->setPosition(centre);
    scrollView->addChild(frame);

    // Slots within the capacity but past the count get the frame alone.
    if (slot >= bag::count()) return;
    const bag::Slot stack = bag::readSlot(slot);
    if (stack.id < 0) return;
    // A goods id the catalogue does not hold gets the empty record: a blank button without an
    // amount, whose pop-up shows empty texts.
    const _GoodsInfo goods = bag::goodsRecord(stack.id);
    Button* button = Button::create(goods.icon, goods.icon, "", TextureResType::PLIST);
    button->setPosition(centre);
    // propClickEvent gets the slot back from this tag.
    button->setTag(slot);
    button->addClickEventListener([this](engine::Ref* sender) { propClickEvent(sender); });
    scrollView->addChild(button);
    if (goods.stackLimit > 1) {
        auto* amount = engine::LabelAtlas::create(std::to_string(stack.amount), kAmountDigits,
                                                  kDigitWidth, kDigitHeight, kFirstDigit);
        // Anchored at its right edge, the number grows to the left as digits are added. On a
        // button 80 wide that edge stays at 77.
        amount->setAnchorPoint(engine::Vec2{1.f, 0.5f});
        amount->setPosition(button->getContentSize().width - kAmountInset,
                            amount->getContentSize().height / 2.f + kAmountInset);
        button->addChild(amount);
    }
    // The shine is a child of the scroll view like the frame and the button, so the next refresh
    // removes it with them.
    engine::Armature* shine = engine::Armature::create(kShineAnimation);
    shine->setPosition(centre);
    shine->setBlendFunc(kShineBlend);
    shine->getAnimation()->play(kShineMovement);
    scrollView->addChild(shine);
}

void BagLayer::closeClickEvent(engine::Ref*) {
    playClickSound();
    doClose();
}

void BagLayer::propClickEvent(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) return;
    const int slot = node->getTag();
    // The slot may have been emptied since the button was drawn, so the storage decides and not
    // the picture.
    if (bag::readSlot(slot).id == bag::kEmptyId) return;
    BagPropInfoLayer* popup = BagPropInfoLayer::create(slot);
    if (popup == nullptr) return;
    addChild(popup, kPropPopupZOrder);
    // Runs while the pop-up is still attached. The refresh clears only the scroll view's children,
    // so it does not remove the pop-up under its own feet.
    popup->setCloseCallback([this](engine::Node*) { refreshBag(); });
    popup->setTipBoxCallback(
        [this](const char* text, TipBoxCloseCallback callback) { showTipBox(text, std::move(callback)); });
    playClickSound();
}

// The box hangs on the bag and not on the pop-up, which closes right after asking for it and would
// take the box along. A null text is shown as an empty one.
void BagLayer::showTipBox(const char* text, TipBoxCloseCallback callback) {
    if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(text ? text : ""), std::move(callback)))
        addChild(box, kTipBoxZOrder);
}

void BagLayer::doClose() {
    // Kept alive through the opener's callback, which may drop its own reference to the bag.
    engine::RefPtr<BagLayer> self(this);
    if (closeCallback) closeCallback(this);
    // An opener that reads the storage in its callback still sees the holes left by units taken
    // out since the bag was opened.
    doSort();
    removeFromParentAndCleanup(true);
}

