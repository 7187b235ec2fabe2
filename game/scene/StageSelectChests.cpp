// The stage map's chests: the reward pop-up of a chest whose stage is cleared, and the claim
// that pays its rewards into the currencies and the bag.
#include <algorithm>
#include <string>

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/BagLayer.h"
#include "scene/BagStorage.h"
#include "scene/StageMapHelpers.h"
#include "scene/StageSelectLayer.h"
#include "scene/StateGiftLogicManager.h"
#include "scene/TopNodeManager.h"

using engine::Node;
using engine::Vec2;
using engine::ui::Button;

namespace {

constexpr const char* kOpenSound = "audio/eft_choujiang_result.ogg";
constexpr const char* kClaimSound = "audio/eft_choujaing_click.ogg";
constexpr int kPopupZOrder = 3;
constexpr int kAmountZOrder = 1;
constexpr float kAmountRightMargin = 5.f;
constexpr int kGoldItem = 0;
constexpr int kEnergyItem = 1;
constexpr int kDiamondItem = 2;

// Sprite places by number of rewards; five to eight fill the upper row, then the lower one.
constexpr Vec2 kPlacesOf1[] = {{0.f, 0.f}};
constexpr Vec2 kPlacesOf2[] = {{-50.f, 0.f}, {50.f, 0.f}};
constexpr Vec2 kPlacesOf3[] = {{-90.f, 0.f}, {0.f, 0.f}, {90.f, 0.f}};
constexpr Vec2 kPlacesOf4[] = {{-120.f, 0.f}, {-40.f, 0.f}, {40.f, 0.f}, {120.f, 0.f}};
constexpr Vec2 kPlacesOf8[] = {{-120.f, 65.f}, {-40.f, 65.f}, {40.f, 65.f}, {120.f, 65.f},
                               {-120.f, -15.f}, {-40.f, -15.f}, {40.f, -15.f}, {120.f, -15.f}};

// Picks the table by the number of rewards. Six use the table of eight: four at height 65, then
// two at -15 from the left. For 0 or more than 8 it returns null, and openChest() then leaves the
// reward sprites hidden.
const Vec2* placesFor(size_t rewards) {
    switch (rewards) {
        case 1: return kPlacesOf1;
        case 2: return kPlacesOf2;
        case 3: return kPlacesOf3;
        case 4: return kPlacesOf4;
        default: return rewards >= 5 && rewards <= 8 ? kPlacesOf8 : nullptr;
    }
}

// Pairs of reward item and amount; unequal lists pay the shorter number of pairs.
size_t rewardCount(const JsonReader::stateData& row) {
    return std::min(row.rewardItems.size(), row.rewardAmounts.size());
}

// Pays one reward pair. Items 0, 1 and 2 raise the gold, energy or diamond balance; any other id
// goes to the bag, so item 7 with amount 3 becomes a bag entry of 3.
void payReward(int item, int amount) {
    UserInfo* user = UserInfo::getInstance();
    switch (item) {
        case kGoldItem: user->addUserGold(amount); break;
        case kEnergyItem: user->addUserEnergy(amount); break;
        case kDiamondItem: user->addUserDiamond(amount); break;
        default:
            // A new bag entry, merged by the tidy; the bag's capacity is not consulted.
            bag::append(item, amount);
            BagLayer::doSort();
            break;
    }
    // The top bar may not be open. When it is, all three texts are rewritten from the balances,
    // whichever of them changed.
    if (TopNodeManager* bar = TopNodeManager::getCurInstance()) {
        bar->setGoldText(std::to_string(user->getUserGold()).c_str());
        bar->setEnergyText(std::to_string(user->getUserEnergy()).c_str());
        bar->setDiamondText(std::to_string(user->getUserDiamond()).c_str());
    }
}

}  // namespace

// Shows the rewards of one chest; nothing is paid until the claim button calls claimChest(). Chest
// numbers count from 1.
void StageSelectLayer::openChest(Button* button, int chestNumber) {
    StateGiftLogicManager* chests = Singleton<StateGiftLogicManager>::Ptr();
    if (!chests->isGetGift(chestNumber)) return;
    // Chest 5 needs a stored highest level of at least 5.
    if (UserInfo::getInstance()->getIntegerKeyInfo(userkey::kHighestLevel) < chestNumber) return;
    popupContainer->setVisible(true);
    // The boss and normal stage panels live in the same container, so they are hidden to leave the
    // chest pop-up alone on view.
    for (int tag : {kBossPanelTag, kNormalPanelTag})
        if (Node* panel = popupContainer->getChildByTag(tag)) panel->setVisible(false);
    auto* record = button ? static_cast<StateGiftLogicManager::stateGiftStruct*>(button->getUserData()) : nullptr;
    if (record == nullptr || record->row == nullptr) return;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    Node* popup = engine::LayoutReader::createNode(kChestPopupFile);
    popup->setPosition(visible.width / 2.f, visible.height / 2.f);
    stagemap::playEffect(kOpenSound);
    popupContainer->addChild(popup, kPopupZOrder, kChestPopupTag);

    engine::Sprite* sprites[kChestSprites] = {};
    // Every reward sprite starts hidden; the loop below shows only those that have a reward and a
    // known picture.
    for (int i = 0; i < kChestSprites; ++i) {
        sprites[i] = engine::ui::seek<engine::Sprite>(popup, kChestSprite + std::to_string(i));
        if (sprites[i] != nullptr) sprites[i]->setVisible(false);
    }
    const size_t rewards = rewardCount(*record->row);
    if (const Vec2* places = placesFor(rewards)) {
        for (size_t i = 0; i < rewards; ++i) {
            engine::Sprite* sprite = sprites[i];
            std::string picture;
            // A missing sprite or unknown goods id skips just this picture. The others keep their
            // places, as the place goes by the index i.
            if (sprite == nullptr || !stagemap::goodsPicture(record->row->rewardItems[i], picture)) continue;
            sprite->setVisible(true);
            sprite->setPosition(places[i]);
            sprite->setSpriteFrame(picture);
            engine::ui::Text* amount = engine::ui::Text::create();
            amount->setString(std::to_string(record->row->rewardAmounts[i]));
            // Anchored at its lower right corner, the number grows to the left. On a picture 80
            // wide it ends at 75, however many digits it has.
            amount->setAnchorPoint(Vec2{1.f, 0.f});
            amount->setTextHorizontalAlignment(engine::TextHAlignment::RIGHT);
            // The width is read after the sprite frame is set, so that it is the width of the
            // reward's own picture.
            amount->setPositionX(sprite->getContentSize().width - kAmountRightMargin);
            sprite->addChild(amount, kAmountZOrder);
        }
    }
    if (auto* claim = engine::ui::seek<Button>(popup, "Button_1"))
        claim->addClickEventListener([this, popup, chestNumber](engine::Ref*) { claimChest(popup, chestNumber); });
}

// Pays the chest, records the claim, refreshes the chest on the map and closes the pop-up. The
// record is fetched again by chest number; if there is none, nothing is paid or written, but the
// pop-up still closes.
void StageSelectLayer::claimChest(Node* popup, int chestNumber) {
    StateGiftLogicManager* chests = Singleton<StateGiftLogicManager>::Ptr();
    StateGiftLogicManager::stateGiftStruct* record = chests->getData(chestNumber);
    stagemap::playEffect(kClaimSound);
    popupContainer->setVisible(false);
    if (record != nullptr) {
        for (size_t i = 0; i < rewardCount(*record->row); ++i)
            payReward(record->row->rewardItems[i], record->row->rewardAmounts[i]);
        // The claim count goes up by one for the whole chest, after all its pairs are paid.
        chests->write(chestNumber, record->claimed + 1);
    }
    // Stage buttons count from 0 and chests from 1, so chest 5 is found through stage button 4.
    // That button's parent is the map page holding "baoxiang_Button_5" and "baoxiang_5".
    if (Button* stageButton = getStageButton(chestNumber - 1); stageButton && stageButton->getParent()) {
        Node* page = stageButton->getParent();
        Node* button = engine::ui::find<Button>(page, "baoxiang_Button_" + std::to_string(chestNumber));
        Node* chest = engine::ui::find<Node>(page, "baoxiang_" + std::to_string(chestNumber));
        if (button != nullptr && chest != nullptr) {
            // Asked after the write above, so the answer takes this claim into account. The button
            // and the chest picture are shown or hidden together.
            const bool claimable = chests->isGetGift(chestNumber);
            button->setVisible(claimable);
            chest->setVisible(claimable);
        }
    }
    // Last, because the claim button whose click is being handled belongs to this pop-up.
    popup->removeFromParentAndCleanup(true);
}
