// The offer manager behind every promotional offer pop-up: it builds the pop-ups (one show
// operation per offer, all on one frame: dim layer, centred layout, buy and close buttons,
// price and amount labels), remembers the pop-up on screen, the payment record it sells, the
// offer kind and the opener's close callback; its gates and choosers decide which offer opens;
// it takes the Java side's purchase results; and it credits payment records into the player's
// data (addGift), for the shop and the revive overlay as well.
//
// Purchases: a pop-up's buy button asks the Java side to pay for the pop-up's product, which
// records the purchase as pending (PendingPurchases). Only a result for a pending purchase
// reaches purchaseResult, and only the purchase a pop-up started closes that pop-up as bought;
// a paid purchase whose pop-up has gone meanwhile is still credited, once.
//
// Opening a pop-up clears the close callback: an opener that wants the outcome sets it right
// after the show or gate call.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "bridge/PendingPurchases.h"
#include "common/File/JsonReader.h"
#include "engine/2d/Node.h"

namespace engine {
class Layer;
class LabelAtlas;
}  // namespace engine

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
    // Offer kinds, stored by every show operation (12 is not used).
    enum OfferKind : int {
        OFFER_GANEN = 1,          // thanks-giving pack
        OFFER_TEHUI = 2,          // special offer
        OFFER_TUHAO = 3,          // phoenix pack
        OFFER_DIAMOND_0 = 4,      // 4 to 7: diamond packs 0 to 3
        OFFER_AIRCREW = 8,        // wingman set
        OFFER_ACROSS_LEVEL = 9,   // level-clear pack
        OFFER_FIRST_PAY = 10,     // first-purchase pack
        OFFER_MYSTERY = 11,       // mystery offer
        OFFER_CONSUMABLES = 13,   // 6 battle charges for 40 diamonds
        OFFER_LOTTERY = 14,       // 14 to 16: the shared-layout pack
        OFFER_JUMP_TIME_1 = 15,
        OFFER_JUMP_TIME_2 = 16,
    };
    // Bag goods: three stacks of these goods, each of the entry's amount.
    static constexpr int kBagGoods[] = {5, 6, 7};
    static constexpr int kBagSlotsNeeded = 3;
    // Pay type of a record paid through the Java side.
    static constexpr int kPayTypeJavaSide = 1;
    // Analytics amounts are prices in hundredths.
    static constexpr double kPriceToCents = 100.0;
    // Battle charges bought with diamonds on the consumable offer.
    static constexpr int kChargePrice = 40;
    static constexpr int kChargesBought = 6;
    static constexpr const char* kPaymentTable = "configs/payment_Sheet1.json";
    // The layout node of every pop-up carries this tag.
    static constexpr int kLayoutTag = 11;

    // The manager, created on first use and never destroyed.
    static PushManager* getInstance();
    // Tests only: forgets the service, so that the next getInstance() starts as a new launch.
    static void destroyInstance();

    // The countdown label of the open mystery pop-up; null when none is on screen. The label
    // clears it itself when it is removed or destroyed.
    static engine::LabelAtlas* m_labShenmiTime;

    // --- Pop-ups. Each removes a pop-up still open, stores its kind, clears the close
    // callback, stores taskTip, builds the pop-up, adds it to `parent` (when given) at zOrder
    // and returns it. The third argument is not used by any pop-up.
    engine::Layer* showGanenGift(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    engine::Layer* showTehuiGift(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    // Variant 0: record 6; any other variant: record 7.
    engine::Layer* showTuhaoGift(int variant, engine::Node* parent, int zOrder, bool unused,
                                 bool taskTip);
    engine::Layer* showDiamond0(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    engine::Layer* showDiamond1(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    engine::Layer* showDiamond2(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    engine::Layer* showDiamond3(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    // Wingman set 0, 1, or any other value for set 2.
    engine::Layer* showAircrewGift(int set, engine::Node* parent, int zOrder, bool unused,
                                   bool taskTip);
    engine::Layer* showAcrossLevelGift(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    engine::Layer* showFirstPayGift(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    // Mystery offer 0 (record 8), 1 (record 3) or 2 (a drawn wingman set), with a countdown.
    engine::Layer* showMysteryGift(int offer, engine::Node* parent, int zOrder, bool unused,
                                   bool taskTip);
    // Charge 0 the ultimate strike, any other value the magnetic storm; paid with diamonds.
    engine::Layer* showConsumablesGift(int charge, engine::Node* parent, int zOrder, bool unused,
                                       bool taskTip);
    engine::Layer* showLotteryGift(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    engine::Layer* showJumpTime1(engine::Node* parent, int zOrder, bool unused, bool taskTip);
    engine::Layer* showJumpTime2(engine::Node* parent, int zOrder, bool unused, bool taskTip);

    // --- Gates and choosers. A gate opens its pack (taskTip true) when its push-config switch
    // is on or `forced`, and the consumer group is 0 to 2; the middle flags are not used.
    void pushFunc_tehui(engine::Node* parent, int zOrder, bool, bool, bool forced);
    // Variant 1 when fighter 3 and wing plane 3 are both owned, else variant 0.
    void pushFunc_tuhao(engine::Node* parent, int zOrder, bool, bool, bool forced);
    void pushFunc_jizu(engine::Node* parent, int zOrder, bool, bool, bool forced);
    // The wingman set to offer for a uniform draw r in [0, 1]: the only unbought one, one of
    // two unbought by halves, else 0.35 / 0.35 / 0.30.
    static int drawWingmanSet(float r);
    // The diamond pack (0 to 3) that a shortfall of `need` diamonds calls for in a consumer
    // group, among the packs switched on; -1 for none.
    static int chooseDiamondPack(float need, int group);
    // Opens the chosen diamond pack, only while offers are allowed.
    void showPushZuanshi(float need, engine::Node* parent, int zOrder, bool unused, bool taskTip);
    // The festival plane grant: fighter 1 on the first call, fighter 2 on the second (their
    // diamond price back when already owned), nothing later; counts every call while the
    // festival runs.
    void duanwuBuyTuhao();
    // Refreshes the mystery countdown label from the player data.
    void shenmiTimer(float);

    // --- Buttons and results.
    // What every show operation records: the pop-up it put on screen (kept alive while it is
    // the open one), the payment record it sells (may be null) and its offer kind.
    void openPopup(engine::Node* popup, const JsonReader::mallData* record, int kind);
    bool hasOpenPopup() const { return openedPopup.get() != nullptr; }
    engine::Node* getOpenPopup() const { return openedPopup.get(); }
    void setPushCloseCallBack(CloseCallback callback) { closeCallback = std::move(callback); }

    // Buy button of the pop-ups sold through the Java side: asks it to pay for the pop-up's
    // product. Nothing is credited until its result arrives.
    void pushBuyClickEvent(engine::Ref* sender = nullptr);
    // Closes the open pop-up as not bought (close callback with false).
    void pushCloseClickEvent(engine::Ref* sender = nullptr);
    // Buy buttons of the consumable offer: 6 charges for 40 diamonds, or a message box.
    void buyBiShaCallback();
    void buyCiBaoCallback();
    // The result of a pending purchase of this kind (the bridge has taken it from
    // PendingPurchases). Returns false when no pop-up started it, so that nothing was done.
    bool purchaseResult(PurchaseKind kind, bool success);
    // Forgets a started purchase whose result went elsewhere (the shop took it).
    void forgetPurchase(PurchaseKind kind);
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
    // The product a pop-up of this kind selling this record asks the Java side for; false when
    // there is none (the consumable offer, the shared-layout pack, an unknown record).
    static bool purchaseFor(int kind, const JsonReader::mallData* record, PurchaseKind& out);
    // The analytics sub-event of an offer kind ("" for kinds without one).
    static const char* subEventName(int kind);
    // The record's price in hundredths, fraction cut off, as text ("600" for 6).
    static std::string priceText(const JsonReader::mallData* record);
    // The record's whole price followed by "Dollar" ("18Dollar" for 18.9).
    static std::string dollarText(const JsonReader::mallData* record);
    // A row of the payment table; null (reported) when the table has no such record.
    static const JsonReader::mallData* paymentRecord(int id);

    // Passed to the task progress as its show-tip argument; set by the show operations.
    bool taskTip = true;

private:
    PushManager() = default;
    static inline PushManager* s_instance = nullptr;

    // Steps shared by every pop-up: remove the open one, store kind and taskTip, clear the
    // callback, make the layer with its swallowing touch and back-key listeners.
    engine::Layer* beginPopup(int kind, bool tip);
    // A layout pop-up: dim layer, centred layout (tag 11), buy and close buttons bound.
    engine::Node* addPopupLayout(engine::Layer* popup, const char* file, const char* buy,
                                 const char* close);
    // The dim layer and the centred layout (tag 11), without buttons bound.
    engine::Node* addDimmedLayout(engine::Layer* popup, const char* file);
    void bindBuyButton(engine::Node* root, const char* name);
    void bindCloseButton(engine::Node* root, const char* name);
    // Adds the pop-up to the parent and makes it the open one with its record.
    engine::Layer* finishPopup(engine::Layer* popup, engine::Node* parent, int zOrder,
                               const JsonReader::mallData* record);
    // Price text on "Text_1" and amounts on the digit labels; empty when there is no record.
    void fillLabels(engine::Node* root, const JsonReader::mallData* record, bool price,
                    int amountLabels);
    engine::Layer* showDiamond(int pack, engine::Node* parent, int zOrder, bool taskTip);
    engine::Layer* showSharedLayoutPack(int kind, engine::Node* parent, int zOrder, bool taskTip);
    void buyCharges(bool bisha);
    void closePopup(bool bought);
    // False (after the toast) when the bag has no room; the crediting then stops.
    bool creditBagGoods(int amount);
    void creditPlane(int itemType);
    void refreshTopBar();

    engine::RefPtr<engine::Node> openedPopup;
    CloseCallback closeCallback;
    const JsonReader::mallData* currentRecord = nullptr;
    int offerKind = 0;
    // The purchase the open pop-up's buy button started, if any.
    bool openPurchaseStarted = false;
    PurchaseKind openPurchase = PurchaseKind::Count;
    // The record each started purchase pays for, until its result arrives.
    std::array<const JsonReader::mallData*, PendingPurchases::kKinds> startedRecords{};
};
