#include "offers/PushManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "bridge/JavaRequests.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "scene/BagLayer.h"
#include "scene/LayerTask.h"

namespace {

constexpr const char* kBagFullToast = "Insufficient inventory slots！";
constexpr const char* kBuyFailedToast = "购买失败！";

// Sub-events by offer kind 1 to 3.
constexpr std::array<const char*, 3> kSubEvents = {"subevent_ganen", "subevent_chaozhi",
                                                   "subevent_tuhaojin"};

// Fighters and wings of item types 7 to 12: (is wing, plane number).
struct PlaneGift {
    bool wing;
    int number;
};
constexpr std::array<PlaneGift, 6> kPlaneGifts = {
    PlaneGift{false, 1}, PlaneGift{true, 1},  PlaneGift{false, 2},
    PlaneGift{true, 2},  PlaneGift{false, 3}, PlaneGift{true, 3},
};

// Every purchase through the Java side advances all four event tasks.
constexpr int kEventTaskKinds[] = {0, 1, 2, 3};

// A price in whole currency units, the fraction dropped; clamped to the int range (a price out
// of it, or not a number, is table damage).
int wholeUnits(double price) {
    const double whole = std::trunc(price);
    if (!(whole > static_cast<double>(std::numeric_limits<int>::min()))) return 0;
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

void addStoredCount(const char* key, int amount) {
    UserInfo* user = UserInfo::getInstance();
    user->setIntegerUserInfo(key, user->getIntegerKeyInfo(key) + amount);
}

}  // namespace

PushManager* PushManager::getInstance() {
    static PushManager* instance = new PushManager();
    return instance;
}

void PushManager::openPopup(engine::Node* popup, const JsonReader::mallData* record, int kind) {
    openedPopup.reset(popup);
    if (record != nullptr) currentRecord = record;
    offerKind = kind;
}

namespace {

void openEmptyOffer(PushManager* manager, engine::Node* parent, int zOrder, int kind) {
    if (parent == nullptr) return;
    engine::Node* popup = engine::Node::create();
    parent->addChild(popup, zOrder);
    manager->openPopup(popup, nullptr, kind);
}

}  // namespace

void PushManager::pushFunc_tehui(engine::Node* parent, int zOrder, bool, bool, bool) {
    openEmptyOffer(this, parent, zOrder, OFFER_SPECIAL);
}

void PushManager::pushFunc_jizu(engine::Node* parent, int zOrder, bool, bool, bool) {
    openEmptyOffer(this, parent, zOrder, OFFER_WINGMAN_SET);
}

void PushManager::showPushZuanshi(float, engine::Node* parent, int zOrder, bool, bool) {
    openEmptyOffer(this, parent, zOrder, OFFER_DIAMOND_PACK);
}

const char* PushManager::subEventName(int kind) {
    if (kind < 1 || kind > static_cast<int>(kSubEvents.size())) return "";
    return kSubEvents[static_cast<size_t>(kind - 1)];
}

std::string PushManager::priceText(const JsonReader::mallData* record) {
    if (record == nullptr) return "0";
    const double cents = std::trunc(record->price * kPriceToCents);
    // A price outside the int range (or not a number) is table damage: shown clamped.
    if (!(cents > static_cast<double>(std::numeric_limits<int>::min()))) return "0";
    if (cents >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::to_string(std::numeric_limits<int>::max());
    }
    return std::to_string(static_cast<int>(cents));
}

void PushManager::closePopup(bool bought) {
    // Take the pop-up and a copy of the callback first: the callback may set a new callback or
    // open the next offer, which must stay open.
    engine::RefPtr<engine::Node> popup = std::move(openedPopup);
    openedPopup.reset();
    if (closeCallback) {
        auto callback = closeCallback;
        callback(bought);
    }
    if (popup) popup->removeFromParent();
}

void PushManager::pushCloseClickEvent(engine::Ref* /*sender*/) { closePopup(false); }

void PushManager::pushBuyCallback_Succeed() {
    if (!hasOpenPopup()) return;
    addGift(currentRecord);
    postTuisong(subEventName(offerKind), 0, priceText(currentRecord));
    closePopup(true);
}

void PushManager::pushBuyCallback_Fail() {
    if (!hasOpenPopup()) return;
    systemToast(kBuyFailedToast);
    postTuisong(subEventName(offerKind), 1, priceText(currentRecord));
    closePopup(false);
}

bool PushManager::creditBagGoods(int amount) {
    UserInfo* user = UserInfo::getInstance();
    const int count = user->getIntegerKeyInfo(userkey::kBagCount);
    const int size = user->getIntegerKeyInfo(userkey::kBagSize);
    if (size - count < kBagSlotsNeeded) {
        systemToast(kBagFullToast);
        return false;
    }
    int slot = count;
    for (int goods : kBagGoods) {
        user->setIntegerUserInfo(userKeyFor(userkey::kBagId, slot).c_str(), goods);
        user->setIntegerUserInfo(userKeyFor(userkey::kBagNumber, slot).c_str(), amount);
        ++slot;
    }
    user->setIntegerUserInfo(userkey::kBagCount, slot);
    BagLayer::doSort();
    return true;
}

void PushManager::creditPlane(int itemType) {
    const PlaneGift& gift = kPlaneGifts[static_cast<size_t>(itemType - ITEM_FIRST_PLANE)];
    const std::string owned =
        userKeyFor(gift.wing ? userkey::kWingState : userkey::kPlaneState, gift.number);
    UserInfo* user = UserInfo::getInstance();
    if (user->getboolKeyInfo(owned.c_str())) return;
    user->setBoolUserInfo(owned.c_str(), true);
    user->setIntegerUserInfo(
        userKeyFor(gift.wing ? userkey::kWingEvolveLevel : userkey::kPlaneEvolveLevel, gift.number)
            .c_str(),
        0);
}

void PushManager::addGift(const JsonReader::mallData* record) {
    ENGINE_ASSERT(record != nullptr, "PushManager::addGift: no payment record");
    if (record == nullptr) return;
    ENGINE_ASSERT(record->itemTypes.size() <= record->amounts.size(),
                  "PushManager::addGift: payment record has item types without an amount");
    if (record->countsForEvents == kPayTypeJavaSide) {
        const int amount = wholeUnits(record->price);
        for (int kind : kEventTaskKinds)
            TaskData::getInstance()->triggerTask(TASK_EVENT, kind, amount, taskTip);
    }
    UserInfo* user = UserInfo::getInstance();
    const size_t entries = std::min(record->itemTypes.size(), record->amounts.size());
    for (size_t i = 0; i < entries; ++i) {
        const int type = record->itemTypes[i];
        const int amount = record->amounts[i];
        switch (type) {
            case ITEM_GOLD: user->addUserGold(amount); break;
            case ITEM_ENERGY: user->addUserEnergy(amount); break;
            case ITEM_DIAMOND: user->addUserDiamond(amount); break;
            case ITEM_CIBAO:
                addStoredCount(userkey::kCibaoNum, amount);
                user->cibaoNum = user->getIntegerKeyInfo(userkey::kCibaoNum);
                break;
            case ITEM_BISHA:
                addStoredCount(userkey::kBishaNum, amount);
                user->bishaNum = user->getIntegerKeyInfo(userkey::kBishaNum);
                break;
            case ITEM_BAG_GOODS:
                if (!creditBagGoods(amount)) return;
                break;
            case ITEM_STAMINA: addStoredCount(userkey::kStaminaNum, amount); break;
            default:
                if (type >= ITEM_FIRST_PLANE && type <= ITEM_LAST_PLANE) creditPlane(type);
                break;
        }
    }
}
