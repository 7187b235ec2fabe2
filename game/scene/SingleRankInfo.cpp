/*
 * Builds one ranking row from a player record and reacts to a tap on it. init() keeps the record,
 * fills the layout's texts and lays a button over the row; a tap hands the stored record to the
 * open PaiHang.
 */
#include "scene/SingleRankInfo.h"

#include <string>

#include "common/LayoutLookup.h"
#include "common/SaturatingMath.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/PaiHang.h"

namespace {

// The scale that stretches `part` out of `whole`: a stripe 300 wide over a frame 20 wide gives 15.
// A zero size gives 1 instead of a division by zero.
float ratio(float part, float whole) { return whole > 0.f ? part / whole : 1.f; }

}  // namespace

SingleRankInfo* SingleRankInfo::create(const engine::Vec2& position, _PlayerInfo row) {
    auto* node = new SingleRankInfo();
    if (!node->init(position, std::move(row))) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SingleRankInfo::init(const engine::Vec2& position, _PlayerInfo record) {
    if (!engine::Node::init()) return false;
    row = std::move(record);
    root = layout::addLayout(this, kLayoutFile, 0, false, position);
    auto* place = engine::ui::Text::create();
    place->setName("Text_4");
    // The place number stands where the first medal is, since the number and the medals replace
    // one another.
    if (auto* medal = layout::find<engine::Node>(root, kMedals[0])) place->setPosition(medal->getPosition());
    root->addChild(place);
    placeText = layout::find<engine::ui::Text>(root, "Text_4");
    // The Java side's index counts from 0 and may be any int.
    setFriendIndex(saturatingSum(row.rankIndex, 1));
    layout::setText(root, "Text_1", row.nick_name);
    layout::setText(root, "Text_1_Copy", std::to_string(row.score));
    stripe = layout::find<engine::Node>(root, kStripe);
    auto* button = engine::ui::Button::create(kTouchFrame, kTouchFrame, kTouchFrame,
                                              engine::ui::TextureResType::PLIST);
    if (stripe) {
        const engine::Size size = button->getContentSize();
        button->setScaleX(ratio(stripe->getContentSize().width, size.width));
        button->setScaleY(ratio(stripe->getContentSize().height, size.height));
    }
    root->addChild(button, kTouchZOrder);
    button->addClickEventListener([this](engine::Ref* s) { listElementTouchEvent(s); });
    return true;
}

void SingleRankInfo::setFriendIndex(int place) {
    if (placeText) {
        placeText->setString(std::to_string(place));
        // Place 2 hides the number and shows only kMedals[1]; place 4 shows the number and no
        // medal. Zero and negative places also show as numbers.
        placeText->setVisible(place < 1 || place > 3);
    }
    for (int i = 0; i < 3; ++i)
        if (auto* medal = layout::find<engine::Node>(root, kMedals[i])) medal->setVisible(place == i + 1);
}

void SingleRankInfo::listElementTouchEvent(engine::Ref*) {
    // Without an open ranking the tap does nothing.
    if (PaiHang* ranking = PaiHang::getInstance()) ranking->askProfile(row);
}

void SingleRankInfo::showGrayBgVisible(bool visible) {
    if (stripe) stripe->setVisible(visible);
}

void SingleRankInfo::showSelfBar() {
    // An existing bar, or a row without a stripe, ends the call here, so repeated calls add no
    // second bar.
    if (selfBar != nullptr || stripe == nullptr || stripe->getParent() == nullptr) return;
    engine::Sprite* bar = layout::frameSprite(kSelfFrame);
    bar->setPosition(stripe->getPosition());
    // The bar is a sibling of the stripe, not its child, so showGrayBgVisible(false) does not hide
    // it.
    stripe->getParent()->addChild(bar, stripe->getLocalZOrder());
    selfBar = bar;
}
