/*
 * Sells offers through a pop-up and credits what was bought. openPopup stores the offer and its
 * payment record, pushBuyClickEvent maps them to a product and asks the Java side for payment, and
 * purchaseResult later takes the answer to the open pop-up or, once that has closed, to the record
 * remembered for the product. Charges priced in diamonds skip this route: buyCharges deducts and
 * credits at once. On both routes goods reach UserInfo before closePopup runs the opener's
 * callback, so the callback can read the new totals.
 */
#include "offers/PushManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "bridge/JavaRequests.h"
#include "common/UserInfo.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "engine/ui/LabelAtlas.h"
#include "scene/BagLayer.h"
#include "scene/LayerTask.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

constexpr const char* kBagFullToast = "Insufficient inventory slots！";
constexpr const char* kBuyFailedToast = "购买失败！";
constexpr const char* kNoDiamondsText = "Purchase failed, insufficient Diamonds!";
constexpr int kMessageZOrder = 1;

// The pay request for each product a pop-up can sell.
struct PayRequest {
    PurchaseKind kind;
    void (*request)();
};
// pushBuyClickEvent searches by kind, so the order of rows does not matter. A product without a
// row sends no request, and the click then ends without a purchase being noted.
constexpr std::array<PayRequest, 11> kPayRequests = {
    PayRequest{PurchaseKind::DiamondPack0, payrmb6}, PayRequest{PurchaseKind::DiamondPack1, payrmb8},
    PayRequest{PurchaseKind::DiamondPack2, payrmb18}, PayRequest{PurchaseKind::DiamondPack3, payrmb30},
    PayRequest{PurchaseKind::GiftGe, paylbge},       PayRequest{PurchaseKind::GiftTh19, paylbTh19},
    PayRequest{PurchaseKind::GiftFH29, paylbFHZS29}, PayRequest{PurchaseKind::GiftJZ16, paylbJZ16},
    PayRequest{PurchaseKind::GiftGG8, paylbGG8},     PayRequest{PurchaseKind::GiftSC10, paylbSC10},
    PayRequest{PurchaseKind::GiftSM9, paylbSM9},
};

// The product each payment record is sold as by the pop-ups, by record id (0: none).
constexpr int kNoProduct = -1;
// Records may share a product: 6 and 7 both map to GiftFH29, so while one waits for its payment
// the other cannot be started. GiftSM9 is absent because purchaseFor selects it by offer kind.
constexpr std::array<int, 14> kProductByRecord = {
    kNoProduct,                                   // 0: no record
    static_cast<int>(PurchaseKind::DiamondPack0),  // 1 to 4: diamond packs 0 to 3
    static_cast<int>(PurchaseKind::DiamondPack1),
    static_cast<int>(PurchaseKind::DiamondPack2),
    static_cast<int>(PurchaseKind::DiamondPack3),
    static_cast<int>(PurchaseKind::GiftGe),    // 5 thanks-giving pack
    static_cast<int>(PurchaseKind::GiftFH29),  // 6, 7 phoenix pack
    static_cast<int>(PurchaseKind::GiftFH29),
    static_cast<int>(PurchaseKind::GiftTh19),  // 8 special offer
    static_cast<int>(PurchaseKind::GiftJZ16),  // 9 to 11 wingman sets
    static_cast<int>(PurchaseKind::GiftJZ16),
    static_cast<int>(PurchaseKind::GiftJZ16),
    static_cast<int>(PurchaseKind::GiftGG8),   // 12 level-clear pack
    static_cast<int>(PurchaseKind::GiftSC10),  // 13 first-purchase pack
};

// Sub-events by offer kind 1 to 3.
constexpr std::array<const char*, 3> kSubEvents = {"subevent_ganen", "subevent_chaozhi",
                                                   "subevent_tuhaojin"};

// Fighters and wings of item types 7 to 12: (is wing, plane number).
struct PlaneGift {
    bool wing;
    int number;
};
// The index is the item type minus the first plane type: type 10 gives index 3, which is wing 2.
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
    // Written as a negated comparison so that a NaN, for which every ordering test is false, also
    // returns 0 and never reaches the cast. A value at or below the int minimum gives 0 as well;
    // 6.5 gives 6.
    if (!(whole > static_cast<double>(std::numeric_limits<int>::min()))) return 0;
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

// Changes the stored count only. Where UserInfo also keeps the count in a member, the caller has
// to copy it back, as addGift does.
void addStoredCount(const char* key, int amount) {
    UserInfo* user = UserInfo::getInstance();
    user->setIntegerUserInfo(key, user->getIntegerKeyInfo(key) + amount);
}

}  // namespace

engine::LabelAtlas* PushManager::m_labShenmiTime = nullptr;

PushManager* PushManager::getInstance() {
    // The new object starts with one reference, which belongs to this pointer and is given back in
    // destroyInstance.
    if (!s_instance) s_instance = new PushManager();
    return s_instance;
}

void PushManager::destroyInstance() {
    // Anything that still holds the node keeps it; the service is new from now on.
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

// Clearing openPurchaseStarted separates this offer from a purchase begun in an earlier one. The
// entries of startedRecords stay, so that earlier purchase can still be credited when its result
// comes.
void PushManager::openPopup(engine::Node* popup, const JsonReader::mallData* record, int kind) {
    openedPopup.reset(popup);
    currentRecord = record;
    offerKind = kind;
    openPurchaseStarted = false;
}

// With assertions off an unknown id comes back as null; pushBuyClickEvent and priceText both
// handle a null record.
const JsonReader::mallData* PushManager::paymentRecord(int id) {
    const auto* record = static_cast<const JsonReader::mallData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(kPaymentTable, id));
    ENGINE_ASSERT(record != nullptr, "PushManager: the payment table has no such record");
    return record;
}

// Writes out only when it returns true. The mystery offer is decided by its kind before the record
// id is looked at, though it too needs a record.
bool PushManager::purchaseFor(int kind, const JsonReader::mallData* record, PurchaseKind& out) {
    if (record == nullptr || kind == OFFER_CONSUMABLES) return false;
    // The shared-layout pack is a product of its own that the Java side cannot be asked for.
    if (kind >= OFFER_LOTTERY && kind <= OFFER_JUMP_TIME_2) return false;
    if (kind == OFFER_MYSTERY) {
        out = PurchaseKind::GiftSM9;
        return true;
    }
    // Ids 0 to 13 have an entry: 10 gives GiftJZ16, 0 gives no product, and 14 is refused here
    // before the array is read.
    if (record->id < 0 || record->id >= static_cast<int>(kProductByRecord.size())) return false;
    const int product = kProductByRecord[static_cast<size_t>(record->id)];
    if (product == kNoProduct) return false;
    out = static_cast<PurchaseKind>(product);
    return true;
}

const char* PushManager::subEventName(int kind) {
    // Kinds count from 1 and the array from 0, so kind 3 reads index 2; other kinds give an empty
    // name.
    if (kind < 1 || kind > static_cast<int>(kSubEvents.size())) return "";
    return kSubEvents[static_cast<size_t>(kind - 1)];
}

std::string PushManager::priceText(const JsonReader::mallData* record) {
    if (record == nullptr) return "0";
    // The fraction left after scaling is cut off, not rounded. The limits below are tested while
    // the value is still a double, because converting an out-of-range value to int is undefined.
    const double cents = std::trunc(record->price * kPriceToCents);
    // A price outside the int range (or not a number) is table damage: shown clamped.
    if (!(cents > static_cast<double>(std::numeric_limits<int>::min()))) return "0";
    if (cents >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::to_string(std::numeric_limits<int>::max());
    }
    return std::to_string(static_cast<int>(cents));
}

// closeCallback is not cleared, so it also runs on later closes until another is set. It runs even
// when no pop-up is open.
void PushManager::closePopup(bool bought) {
    // Take the pop-up and a copy of the callback first: the callback may set a new callback or
    // open the next offer, which must stay open.
    engine::RefPtr<engine::Node> popup = std::move(openedPopup);
    openedPopup.reset();
    openPurchaseStarted = false;
    if (closeCallback) {
        auto callback = closeCallback;
        callback(bought);
    }
    // The local reference keeps the node alive through the callback, and removing this node leaves
    // a pop-up opened by the callback in place.
    if (popup) popup->removeFromParent();
}

void PushManager::pushCloseClickEvent(engine::Ref* /*sender*/) {
    if (m_labShenmiTime != nullptr) m_labShenmiTime->removeFromParentAndCleanup(true);
    m_labShenmiTime = nullptr;
    closePopup(false);
}

void PushManager::pushBuyClickEvent(engine::Ref* /*sender*/) {
    if (!hasOpenPopup()) return;
    PurchaseKind kind = PurchaseKind::Count;
    if (currentRecord == nullptr) {
        engine::log("offer %d has no payment record: nothing to buy", offerKind);
        return;
    }
    // offerKind and the record are both needed: some offer kinds are refused whatever their record
    // says.
    if (!purchaseFor(offerKind, currentRecord, kind)) {
        engine::log("offer %d (record %d) is not sold through the Java side", offerKind,
                    currentRecord->id);
        return;
    }
    PendingPurchases* pending = PendingPurchases::getInstance();
    // One request per product may wait at a time. This also protects startedRecords: a second
    // request for the same product would overwrite the record the first payment is for.
    if (pending->isPending(kind)) {
        engine::log("purchase %s is still waiting for its result", PendingPurchases::name(kind));
        return;
    }
    for (const PayRequest& pay : kPayRequests) {
        if (pay.kind != kind) continue;
        pay.request();
        break;
    }
    // Only a request that is now waiting counts as started; otherwise no record is kept and the
    // pop-up stays open for another try.
    if (!pending->isPending(kind)) return;
    startedRecords[static_cast<size_t>(kind)] = currentRecord;
    openPurchaseStarted = true;
    openPurchase = kind;
}

// Returns true when the result belonged to the open pop-up or to a remembered record, and false
// when nothing here was waiting for it.
bool PushManager::purchaseResult(PurchaseKind kind, bool success) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= PendingPurchases::kKinds) return false;
    const JsonReader::mallData* started = startedRecords[static_cast<size_t>(index)];
    // Taken out before any callback runs, because the close callback could start the same product
    // again and its new record must survive. It also means a repeated result finds no record to
    // credit.
    startedRecords[static_cast<size_t>(index)] = nullptr;
    // An open pop-up is not enough; it must be the one that started this product. If record 6 was
    // started and closed and record 7 is now open, the result credits record 6 below and leaves
    // the pop-up alone.
    if (hasOpenPopup() && openPurchaseStarted && openPurchase == kind) {
        if (success) {
            pushBuyCallback_Succeed();
        } else {
            pushBuyCallback_Fail();
        }
        return true;
    }
    if (started == nullptr) return false;
    if (success) {
        // Paid for, but the pop-up that asked has gone: the goods are still credited.
        engine::log("purchase %s paid after its offer closed: credited", PendingPurchases::name(kind));
        addGift(started);
    }
    // A failure after the pop-up has closed is taken without a message.
    return true;
}

// Drops the purchase without closing the pop-up. A success reported later finds neither the flag
// nor a record, so it credits nothing and purchaseResult returns false.
void PushManager::forgetPurchase(PurchaseKind kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= PendingPurchases::kKinds) return;
    startedRecords[static_cast<size_t>(index)] = nullptr;
    if (openPurchaseStarted && openPurchase == kind) openPurchaseStarted = false;
}

void PushManager::buyBiShaCallback() { buyCharges(true); }

void PushManager::buyCiBaoCallback() { buyCharges(false); }

// Sells one of the two charge types for diamonds, with no payment record or Java request. A
// balance equal to the price is enough; below it the message box is added to the pop-up, which
// stays open.
void PushManager::buyCharges(bool bisha) {
    if (!hasOpenPopup()) return;
    UserInfo* user = UserInfo::getInstance();
    if (user->getUserDiamond() < kChargePrice) {
        if (TipsLayer* box = TipBoxLayer::create(kNoDiamondsText, nullptr))
            openedPopup->addChild(box, kMessageZOrder);
        return;
    }
    user->addUserDiamond(-kChargePrice);
    // A reference, so the addition changes the live member and the same total is then stored. The
    // stored value is overwritten from the member, so code that credits charges has to keep both
    // equal.
    int& count = bisha ? user->bishaNum : user->cibaoNum;
    count += kChargesBought;
    user->setIntegerUserInfo(bisha ? userkey::kBishaNum : userkey::kCibaoNum, count);
    closePopup(true);
}

// The pop-up closes at once after a purchase, without a confirmation box: the goods show in the
// top bar and the screens the opener refreshes from its close callback.
void PushManager::pushBuyCallback_Succeed() {
    if (!hasOpenPopup()) return;
    if (currentRecord != nullptr) addGift(currentRecord);
    // Sent before closing, because the close callback may open another offer and replace offerKind
    // and currentRecord. The second argument is 0 here and 1 after a failure.
    postTuisong(subEventName(offerKind), 0, priceText(currentRecord));
    closePopup(true);
}

void PushManager::pushBuyCallback_Fail() {
    if (!hasOpenPopup()) return;
    systemToast(kBuyFailedToast);
    postTuisong(subEventName(offerKind), 1, priceText(currentRecord));
    closePopup(false);
}

// The room is checked before anything is written, so the goods go in together or not at all.
bool PushManager::creditBagGoods(int amount) {
    UserInfo* user = UserInfo::getInstance();
    const int count = user->getIntegerKeyInfo(userkey::kBagCount);
    const int size = user->getIntegerKeyInfo(userkey::kBagSize);
    if (size - count < kBagSlotsNeeded) {
        systemToast(kBagFullToast);
        return false;
    }
    // Used entries are numbered from 0, so the count is also the first free slot: with 7 entries
    // the goods go to slots 7, 8 and onward. Each one gets the same amount.
    int slot = count;
    for (int goods : kBagGoods) {
        user->setIntegerUserInfo(userKeyFor(userkey::kBagId, slot).c_str(), goods);
        user->setIntegerUserInfo(userKeyFor(userkey::kBagNumber, slot).c_str(), amount);
        ++slot;
    }
    // Written after the entries are filled and before the sort, so the bag's count already
    // includes them.
    user->setIntegerUserInfo(userkey::kBagCount, slot);
    BagLayer::doSort();
    return true;
}

// The item type must lie between the first and last plane types, since the index is not checked
// here; addGift tests the range before calling.
void PushManager::creditPlane(int itemType) {
    const PlaneGift& gift = kPlaneGifts[static_cast<size_t>(itemType - ITEM_FIRST_PLANE)];
    const std::string owned =
        userKeyFor(gift.wing ? userkey::kWingState : userkey::kPlaneState, gift.number);
    UserInfo* user = UserInfo::getInstance();
    // An owned plane is left alone; going on would put its evolve level back to 0.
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
        // The whole part of the price is the progress added to each event task, so a price of 6.5
        // adds 6.
        const int amount = wholeUnits(record->price);
        for (int kind : kEventTaskKinds)
            TaskData::getInstance()->triggerTask(TASK_EVENT, kind, amount, taskTip);
    }
    UserInfo* user = UserInfo::getInstance();
    // Types and amounts are read as pairs, and the shorter list sets the limit: three types with
    // two amounts credit the first two.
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
                // Copied back from storage because buyCharges adds to this member and then stores
                // the result.
                user->cibaoNum = user->getIntegerKeyInfo(userkey::kCibaoNum);
                break;
            case ITEM_BISHA:
                addStoredCount(userkey::kBishaNum, amount);
                user->bishaNum = user->getIntegerKeyInfo(userkey::kBishaNum);
                break;
            case ITEM_BAG_GOODS:
                if (!creditBagGoods(amount)) return;
                break;
            case ITEM_STAMINA:
                addStoredCount(userkey::kStaminaNum, amount);
                // The stamina bar is set here because refreshTopBar writes only gold, energy and
                // diamonds.
                if (TopNodeManager* bar = TopNodeManager::getCurInstance())
                    bar->setTiliBar(user->getIntegerKeyInfo(userkey::kStaminaNum));
                break;
            default:
                // A type outside the plane range, and not handled above, is passed over and the
                // loop goes on.
                if (type >= ITEM_FIRST_PLANE && type <= ITEM_LAST_PLANE) creditPlane(type);
                break;
        }
    }
    refreshTopBar();
}

// Reads the totals from UserInfo, so it has to follow the credits. Without a current bar there is
// nothing to update, and the credits stand.
void PushManager::refreshTopBar() {
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    if (bar == nullptr) return;
    UserInfo* user = UserInfo::getInstance();
    bar->setGoldText(std::to_string(user->getUserGold()).c_str());
    bar->setEnergyText(std::to_string(user->getUserEnergy()).c_str());
    bar->setDiamondText(std::to_string(user->getUserDiamond()).c_str());
}
