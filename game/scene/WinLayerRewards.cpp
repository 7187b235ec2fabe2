// The stage result's payments: plane unlocks, the rolled currency list and its display, and
// the result offers.
#include "common/File/JsonSave.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "offers/PushManager.h"
#include "scene/BagStorage.h"
#include "scene/ResultOffers.h"
#include "scene/WinLayer.h"

namespace {

constexpr const char* kGoodsTable = "configs/Database_Goods.json";
constexpr int kGold = 0;
constexpr int kEnergy = 1;
constexpr int kDiamond = 2;
constexpr float kGoodsX = 188.75f;
constexpr float kGoodsY = 52.5f;
constexpr float kGoodsScale = 0.6f;
constexpr float kAmountBelow = 30.f;
constexpr int kOfferZOrder = 2;
constexpr int kPhoenixSwitch = 8;
constexpr int kLevelClearSwitch = 11;
constexpr int kSwitchOn = 1;

// Unlocks by the stage index won: fighters (planeState_k) and wing planes (wingState_k).
struct Unlock {
    int stage;
    const char* stateKey;
    const char* evolveKey;
    int index;
};
constexpr Unlock kUnlocks[] = {
    {4, userkey::kPlaneState, userkey::kPlaneEvolveLevel, 1},
    {7, userkey::kPlaneState, userkey::kPlaneEvolveLevel, 2},
    {7, userkey::kWingState, userkey::kWingEvolveLevel, 1},
    {12, userkey::kPlaneState, userkey::kPlaneEvolveLevel, 3},
    {12, userkey::kWingState, userkey::kWingEvolveLevel, 2},
    {15, userkey::kWingState, userkey::kWingEvolveLevel, 3},
};

// `value` is the index of a switch, not its setting; the setting counts as on when it is exactly
// 1.
bool switchOn(int value) { return getPushConfigInfo().values[value] == kSwitchOn; }

// Shows the chosen offer over the screen; the phoenix and level-clear packs only while their
// switch is on.
void showOffer(engine::Node* screen, resultoffer::Offer offer) {
    // A pack whose switch is off shows nothing, and no other offer takes its place. The wingman
    // set is not tied to a switch here.
    PushManager* offers = PushManager::getInstance();
    switch (offer) {
        case resultoffer::OFFER_PHOENIX:
            if (switchOn(kPhoenixSwitch)) offers->pushFunc_tuhao(screen, kOfferZOrder, true, true, false);
            break;
        case resultoffer::OFFER_LEVEL_CLEAR:
            if (switchOn(kLevelClearSwitch)) offers->showAcrossLevelGift(screen, kOfferZOrder, true, true);
            break;
        case resultoffer::OFFER_WINGMAN_SET:
            offers->pushFunc_jizu(screen, kOfferZOrder, true, true, false);
            break;
        default:
            break;
    }
}

void showAmount(engine::Node* parent, const char* name, int amount) {
    if (auto* label = layout::find<engine::ui::TextAtlas>(parent, name))
        label->setString(std::to_string(amount));
}

}  // namespace

void WinLayer::unlockPlanes() {
    UserInfo* user = UserInfo::getInstance();
    // Several rows can share a stage, so the loop does not stop at a match: winning stage 12
    // unlocks fighter 3 and wing plane 2.
    for (const Unlock& u : kUnlocks) {
        if (u.stage != user->curLevel) continue;
        const std::string state = userKeyFor(u.stateKey, u.index);
        // Something already owned is skipped, so winning the stage again does not put its evolve
        // level back to 0.
        if (user->getboolKeyInfo(state.c_str())) continue;
        user->setBoolUserInfo(state.c_str(), true);
        user->setIntegerUserInfo(userKeyFor(u.evolveKey, u.index).c_str(), 0);
    }
}

// The goods record decides first: a nonzero kind marks an item for the bag, whatever its id. Ids
// with kind 0 are matched to the three currencies, and an id matching none of them changes
// nothing.
void WinLayer::getDropItems(int itemId, int amount) {
    UserInfo* user = UserInfo::getInstance();
    if (bag::goodsRecord(itemId).kind != 0) {
        // A full bag takes nothing, without a message.
        if (bag::count() < bag::size()) bag::append(itemId, amount);
        return;
    }
    switch (itemId) {
        case kGold: user->addUserGold(amount); break;
        case kEnergy: user->addUserEnergy(amount); break;
        case kDiamond: user->addUserDiamond(amount); break;
        default: break;
    }
}

// The currency list, then the prop list that the stage start rolled beside it (the rewards the
// stage showed): each entry paid and shown alike, goods into the bag.
void WinLayer::payRewards() {
    // On a boss stage the reward labels are looked up under their own node; a layout lacking it
    // falls back to the root, so that the rewards are still paid.
    engine::Node* parent = bossStage ? layout::find<engine::Node>(layoutRoot, kBossRewardNode) : layoutRoot;
    if (parent == nullptr) parent = layoutRoot;
    const LevelData* run = LevelData::getInstance();
    // Both lists need the same type, since the braced list deduces one pointer type for the loop.
    for (const auto* list : {&run->currencyOutputs, &run->propOutputs})
        for (const _LevelOutput& reward : *list) payReward(parent, reward);
}

void WinLayer::payReward(engine::Node* parent, const _LevelOutput& reward) {
    // Payment comes first, so the early returns below, for a missing goods row or holder, cost the
    // player nothing but the display.
    getDropItems(reward.itemId, reward.amount);
    if (reward.itemId == kGold) {
        showAmount(parent, kGoldLabel, reward.amount);
        return;
    }
    if (reward.itemId == kEnergy || reward.itemId == kDiamond) {
        showAmount(parent, kEnergyLabel, reward.amount);
        return;
    }
    // Ids 0 to 2 are dealt with above, so this turns away negative ids before the goods table is
    // searched.
    if (reward.itemId < kGold) return;
    const auto* goods = static_cast<const JsonReader::itemData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(kGoodsTable, reward.itemId));
    engine::Node* holder = layout::find<engine::Node>(parent, kGoodsNode);
    if (goods == nullptr || holder == nullptr) {
        ENGINE_ASSERT(false, "WinLayer: no goods row or holder for a reward; it is paid, not shown");
        return;
    }
    engine::Sprite* icon = layout::frameSprite(goods->icon);
    auto* text = engine::ui::Text::create(std::to_string(reward.amount), "", engine::ui::Text::kDefaultFontSize);
    holder->addChild(icon);
    holder->addChild(text);
    icon->setPosition(kGoodsX, kGoodsY);
    icon->setScale(kGoodsScale);
    // Positions are within the holder; the amount sits 30 below the icon, at y = 22.5.
    text->setPosition(kGoodsX, kGoodsY - kAmountBelow);
}

void WinLayer::pushForWin() {
    UserInfo* user = UserInfo::getInstance();
    if (!user->getIsLevelAllow()) return;
    LevelData* run = LevelData::getInstance();
    resultoffer::WinInputs in;
    in.group = user->getGonsumerGroups();
    in.unownedPairs = user->getJizuNoBuyCount();
    in.interval = user->getTuhaoPushInterval();
    // buildWin() has already charged the stage, so this is the stamina left after the cost.
    in.stamina = user->getIntegerKeyInfo(userkey::kStaminaNum);
    in.strikesUsed = run->getUseBishaCount() + run->getUseCibaoCount();
    const resultoffer::WinDecision decision = resultoffer::forWin(in, engine::random01);
    // The interval is stored whatever the decision, also when no offer is chosen or its switch is
    // off, so the next win starts from it.
    user->setTuhaoPushInterval(decision.interval);
    showOffer(this, decision.offer);
}

// A failure neither reads nor changes the interval, so losing leaves the spacing of the win offers
// as it was.
void WinLayer::pushForFail() {
    UserInfo* user = UserInfo::getInstance();
    if (!user->getIsLevelAllow()) return;
    const resultoffer::Offer offer =
        resultoffer::forFail(user->getGonsumerGroups(), user->getJizuNoBuyCount(), engine::random01);
    showOffer(this, offer);
}
