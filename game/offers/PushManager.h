// The offer manager behind every promotional offer pop-up: it remembers the pop-up on screen,
// the payment record it sells, the offer kind and the opener's close callback; it takes the
// Java side's purchase results for that pop-up; and it credits payment records into the
// player's data (addGift), for the shop and the revive overlay as well. So far the pop-ups
// themselves are not built: a show operation only records what it opened (openPopup).
#pragma once

#include <functional>

#include "common/File/JsonReader.h"
#include "engine/2d/Node.h"

class PushManager : public engine::Node {
public:
    using CloseCallback = std::function<void(bool bought)>;

    // Item types of a payment record's entries.
    enum ItemType : int {
        ITEM_GOLD = 1,
        ITEM_ENERGY = 2,
        ITEM_DIAMOND = 3,
        ITEM_CIBAO = 4,
        ITEM_BISHA = 5,
        ITEM_BAG_GOODS = 6,
        ITEM_FIRST_PLANE = 7,  // 7 to 12: fighter 1, wing 1, fighter 2, wing 2, fighter 3, wing 3
        ITEM_LAST_PLANE = 12,
        ITEM_STAMINA = 13,
    };
    // Bag goods: three stacks of these goods, each of the entry's amount.
    static constexpr int kBagGoods[] = {5, 6, 7};
    static constexpr int kBagSlotsNeeded = 3;
    // Pay type of a record paid through the Java side.
    static constexpr int kPayTypeJavaSide = 1;
    // Analytics amounts are prices in hundredths.
    static constexpr double kPriceToCents = 100.0;

    // The manager, created on first use and never destroyed.
    static PushManager* getInstance();

    // What every show operation records: the pop-up it put on screen (kept alive while it is
    // the open one), the payment record it sells (may be null) and its offer kind.
    void openPopup(engine::Node* popup, const JsonReader::mallData* record, int kind);
    bool hasOpenPopup() const { return openedPopup.get() != nullptr; }
    engine::Node* getOpenPopup() const { return openedPopup.get(); }
    void setPushCloseCallBack(CloseCallback callback) { closeCallback = std::move(callback); }

    // Closes the open pop-up as not bought (close callback with false).
    void pushCloseClickEvent(engine::Ref* sender = nullptr);
    // The Java side's purchase result for the open pop-up; nothing when none is open.
    void pushBuyCallback_Succeed();
    void pushBuyCallback_Fail();

    // Credits a payment record entry by entry (item type i with amount i). A record paid
    // through the Java side first advances the four event tasks by its whole price; bag goods
    // are merged into the bag at once. A null record, or item types without an amount, are
    // reported and credit nothing.
    void addGift(const JsonReader::mallData* record);

    const JsonReader::mallData* getCurrentRecord() const { return currentRecord; }
    int getOfferKind() const { return offerKind; }
    // The analytics sub-event of an offer kind ("" for kinds without one).
    static const char* subEventName(int kind);
    // The record's price in hundredths, fraction cut off, as text ("600" for 6).
    static std::string priceText(const JsonReader::mallData* record);

    // The offers that screens open. So far each pop-up is an empty node on the parent at the
    // z-order, recorded with openPopup (no record) under its kind below.
    enum OpenedOffer : int { OFFER_DIAMOND_PACK = 100, OFFER_SPECIAL = 101, OFFER_WINGMAN_SET = 102 };
    // The special offer and a wingman-set offer; the flags are not used yet.
    void pushFunc_tehui(engine::Node* parent, int zOrder, bool, bool, bool forced);
    void pushFunc_jizu(engine::Node* parent, int zOrder, bool, bool, bool forced);
    // The diamond pack that a shortfall of `need` diamonds calls for.
    void showPushZuanshi(float need, engine::Node* parent, int zOrder, bool unused, bool taskTip);

    // Passed to the task progress as its show-tip argument; set by the show operations.
    bool taskTip = true;

private:
    PushManager() = default;
    void closePopup(bool bought);
    // False (after the toast) when the bag has no room; the crediting then stops.
    bool creditBagGoods(int amount);
    void creditPlane(int itemType);

    engine::RefPtr<engine::Node> openedPopup;
    CloseCallback closeCallback;
    const JsonReader::mallData* currentRecord = nullptr;
    int offerKind = 0;
};
