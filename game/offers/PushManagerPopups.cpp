// The offer pop-ups of the offer manager: the common frame and every member built on it.
#include <array>
#include <string>

#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "common/LayerBase.h"
#include "common/LayoutLookup.h"
#include "offers/PushManager.h"

namespace {

constexpr uint8_t kDimOpacity = 180;
constexpr const char* kPriceText = "Text_1";
// Entry i shows amount i of the record, so an offer can ask for three labels at most.
constexpr std::array<const char*, 3> kAmountLabels = {"AtlasLabel_1", "AtlasLabel_1_Copy",
                                                      "AtlasLabel_1_Copy_Copy"};
constexpr const char* kDollar = "Dollar";

// Thanks-giving pack: a fixed price text by the SIM type.
constexpr const char* kGanenPriceSim = "1元";
constexpr const char* kGanenPrice = "0.1元";

// One layout pop-up: its layout, its buttons, its record and how many labels it fills.
struct LayoutOffer {
    // The button and label names are looked up inside this layout, so a row has to be changed as a
    // whole.
    const char* file;
    const char* buy;
    const char* close;
    int record;
    bool price;        // "Text_1" shows the price text
    int amountLabels;  // amounts 0 .. n-1 on the digit labels
};

constexpr LayoutOffer kGanen{"libao_ganen.csb", "Button_2", "Button_1", 5, false, 2};
constexpr LayoutOffer kTehui{"libao_qianghuatehui.csb", "Button_1", "Button_2", 8, true, 3};
// The two layouts use the button names the other way round: Button_2 buys in the first and closes
// in the second. Copying names from one row to the other would swap paying and closing.
constexpr std::array<LayoutOffer, 2> kTuhao = {
    LayoutOffer{"libao_fenghuang.csb", "Button_2", "Button_1", 6, false, 0},
    LayoutOffer{"libao_fenghuang_2.csb", "Button_1", "Button_2", 7, false, 0},
};
// The row number is the pack number and the record is one higher, so pack 2 sells record 3. Packs
// 0 and 3 share a layout file but close through different buttons.
constexpr std::array<LayoutOffer, 4> kDiamonds = {
    LayoutOffer{"libao_zuanshi_da.csb", "Button_1", "Button_2", 1, true, 1},
    LayoutOffer{"libao_zuanshi_dadui.csb", "Button_1", "Button_3", 2, true, 1},
    LayoutOffer{"libao_zuanshi_xiao.csb", "Button_1", "Button_2", 3, true, 1},
    LayoutOffer{"libao_zuanshi_da.csb", "Button_1", "Button_15", 4, true, 1},
};
constexpr LayoutOffer kAcrossLevel{"libao_guoguan.csb", "Button_1", "Button_2", 12, true, 3};
constexpr LayoutOffer kFirstPay{"libao_shouchong.csb", "Button_1", "Button_3", 13, false, 0};
// Record 11 is also the row of wingman set 2, so a change to that table row reaches both offers.
constexpr LayoutOffer kSharedPack{"tuisong_nanshenzhuanshulibao.csb", "Button_1", "Button_2", 11,
                                  true, 1};

// Wingman sets 0 to 2: records 9 to 11 and the set texts.
constexpr const char* kAircrewFile = "libao_tuijanjizu.csb";
constexpr int kFirstAircrewRecord = 9;
constexpr const char* kAircrewText = "Text_2";
constexpr std::array<const char*, 3> kAircrewTexts = {
    "Storm Purge+Flame Wingman. Advance Material X3 Set",
    "Nether Soul+Nether Wingman. Advance Material X3 Set",
    "Flame Phoenix + Phoenix Wingman. Advance Material X3 Set",
};

// Mystery offers 0 to 2: layout, record (offer 2: a drawn wingman set) and the text the
// countdown takes the place of.
struct MysteryOffer {
    const char* file;
    int record;
    const char* placeholder;
};
// A marker rather than a table row: showMysteryGift replaces it with a drawn set's record before
// asking the table.
constexpr int kDrawnSetRecord = -1;
constexpr std::array<MysteryOffer, 3> kMystery = {
    MysteryOffer{"libao_shenmi_3.csb", 8, "Text_4"},
    MysteryOffer{"libao_shenmi_2.csb", 3, "Text_1"},
    MysteryOffer{"libao_shenmi_4.csb", kDrawnSetRecord, "Text_5"},
};
constexpr const char* kMysteryBuy = "Button_2";
constexpr const char* kMysteryClose = "Button_1";
constexpr const char* kCountdownCharMap = "particle/libao_shenmi_daojishishuzi.png";
constexpr int kCountdownGlyphWidth = 10;
constexpr int kCountdownGlyphHeight = 14;
// Glyphs are picked by their distance from this character: '5' is glyph 5, and ':' , which follows
// '9' in ASCII, is glyph 10. The picture has to keep its glyphs in that order.
constexpr int kCountdownFirstChar = '0';
// In seconds; the label can trail the player data's text by about this long.
constexpr float kCountdownInterval = 0.2f;
constexpr const char* kCountdownTimer = "shenmiTimer";

// Consumable offer pictures: ultimate strike, magnetic storm.
struct ConsumableOffer {
    const char* picture;
    const char* button;
    bool bisha;
};
constexpr std::array<ConsumableOffer, 2> kConsumables = {
    ConsumableOffer{"NewUI/item1.png", "NewUI/itembutton1.png", true},
    ConsumableOffer{"NewUI/item2.png", "NewUI/itembutton2.png", false},
};
// Measured from the bottom of the screen and not scaled with its height, unlike the picture, which
// is centred.
constexpr float kConsumableBuyY = 290.f;
constexpr const char* kCloseNormal = "common_guanbi_1.png";
constexpr const char* kClosePressed = "common_guanbi_2.png";
constexpr float kCloseInset = 10.f;

// Shared-layout pack: the node whose children blend additively, and its glow sprite.
constexpr const char* kSharedPackNode = "ProjectNode_11";
constexpr const char* kSharedPackGlow = "libao_0000_15";
// Source and destination are both taken in full and added, without weighting by alpha: a channel
// of 80 over 100 gives 180, and sums above 255 are cut to 255 on an ordinary 8-bit target.
constexpr engine::BlendFunc kBlendOneOne{engine::blend::ONE, engine::blend::ONE};

// The countdown label of a mystery pop-up. It is the one the manager's pointer names, so it
// clears that pointer itself whenever it leaves its pop-up or is destroyed.
class CountdownLabel : public engine::LabelAtlas {
public:
    // Returns null when the label cannot be set up. On success the label is autoreleased, so the
    // caller has to add it to a parent before the pool is drained; it must not delete it.
    static CountdownLabel* create(const std::string& text) {
        auto* label = new CountdownLabel();
        if (!label->initWithString(text, kCountdownCharMap, kCountdownGlyphWidth,
                                   kCountdownGlyphHeight, kCountdownFirstChar)) {
            delete label;
            return nullptr;
        }
        label->autorelease();
        return label;
    }
    ~CountdownLabel() override { forget(); }
    // Leaving the pop-up may come well before destruction if something still holds the label.
    // Clearing the pointer here stops the timer from writing to a label that is no longer shown.
    // The base call has to stay, since it does the node's own cleanup.
    void cleanup() override {
        forget();
        engine::LabelAtlas::cleanup();
    }

private:
    void forget() {
        // The comparison matters when labels overlap: an old label destroyed after a new one has
        // been registered must not wipe the new one's pointer.
        if (PushManager::m_labShenmiTime == this) PushManager::m_labShenmiTime = nullptr;
    }
};

// Callers test the result for null, so a layout that lacks a node simply goes without that text or
// action.
template <class T>
T* child(engine::Node* root, const char* name) {
    return engine::ui::seek<T>(root, name);
}

}  // namespace

// Has to run first in every show operation, since it resets what the previous pop-up left behind.
// It leaves currentRecord alone; finishPopup replaces that later.
engine::Layer* PushManager::beginPopup(int kind, bool tip) {
    if (engine::Node* open = openedPopup.get()) {
        openedPopup.reset();
        // Cuts the link between the old pop-up's purchase and the new pop-up, so that a late
        // result cannot close the new one as bought. The record kept for that purchase in
        // startedRecords is not touched.
        openPurchaseStarted = false;
        open->removeFromParent();
    }
    offerKind = kind;
    // The previous opener's callback is dropped here without being called, so an opener whose
    // pop-up is replaced gets no outcome from this step. It also means a callback set before the
    // show call would be lost.
    closeCallback = nullptr;
    taskTip = tip;

    engine::Layer* popup = engine::Layer::create();
    // The manager takes its reference at once, so the pop-up stays alive even when the show call
    // is given no parent.
    openedPopup.reset(popup);
    engine::EventDispatcher* dispatcher = popup->getEventDispatcher();
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    // Returning true claims the touch, and together with swallowing this keeps it from the screen
    // underneath. Returning false would let taps through the dim layer. The pop-up's own buttons
    // lie above it in the scene graph and are asked first.
    touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touch->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touch->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(touch, popup);
    auto* keys = engine::EventListenerKeyboard::create();
    // Acts on release and takes the same path as the close button, so the back key also reports
    // the offer as not bought. There is no button to pass as sender, hence the null.
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (LayerBase::takeBackKey(code)) pushCloseClickEvent(nullptr);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, popup);
    return popup;
}

// The buttons are bound before the record is known. That works because the handlers capture only
// the manager, which holds the record once finishPopup has stored it.
engine::Node* PushManager::addPopupLayout(engine::Layer* popup, const char* file, const char* buy,
                                          const char* close) {
    engine::Node* root = addDimmedLayout(popup, file);
    bindBuyButton(root, buy);
    bindCloseButton(root, close);
    return root;
}

// Used directly by the shared-layout pack, which adjusts its glow sprites between binding the two
// buttons.
engine::Node* PushManager::addDimmedLayout(engine::Layer* popup, const char* file) {
    layout::addDimLayer(popup, kDimOpacity, 0);
    engine::Node* root = layout::addCentredLayout(popup, file, 0);
    // The tag lets other code find the layout among the pop-up's children without knowing which
    // offer is open.
    root->setTag(kLayoutTag);
    return root;
}

// A layout without the named button leaves that action to the other button or the back key.
void PushManager::bindBuyButton(engine::Node* root, const char* name) {
    if (auto* button = child<engine::ui::Button>(root, name))
        button->addClickEventListener([this](engine::Ref* sender) { pushBuyClickEvent(sender); });
}

void PushManager::bindCloseButton(engine::Node* root, const char* name) {
    if (auto* button = child<engine::ui::Button>(root, name))
        button->addClickEventListener([this](engine::Ref* sender) { pushCloseClickEvent(sender); });
}

engine::Layer* PushManager::finishPopup(engine::Layer* popup, engine::Node* parent, int zOrder,
                                        const JsonReader::mallData* record) {
    // Without a parent the pop-up is built and remembered but not shown; the caller can still add
    // the returned layer itself.
    if (parent != nullptr) parent->addChild(popup, zOrder);
    // A missing record is reported where it was fetched; the pop-up then sells nothing.
    currentRecord = record;
    return popup;
}

std::string PushManager::dollarText(const JsonReader::mallData* record) {
    if (record == nullptr) return "";
    // The cast cuts the fraction instead of rounding, so 6.5 becomes "6Dollar". The cast also
    // keeps to_string from printing six decimals.
    return std::to_string(static_cast<long long>(record->price)) + kDollar;
}

// Price and amounts are chosen separately, because some layouts show only one of them or use
// "Text_1" for another text. Label i takes amount i, so with amounts 100, 5, 2 and two labels, 100
// and 5 are shown. amountLabels must not exceed the three names in kAmountLabels.
void PushManager::fillLabels(engine::Node* root, const JsonReader::mallData* record, bool price,
                             int amountLabels) {
    // Without its record (reported when it was fetched) a pop-up shows empty labels.
    if (price) {
        if (auto* text = child<engine::ui::Text>(root, kPriceText))
            text->setString(record ? GBKToUTF8(dollarText(record).c_str()) : "");
    }
    for (int i = 0; i < amountLabels; ++i) {
        auto* label = child<engine::ui::TextAtlas>(root, kAmountLabels[static_cast<size_t>(i)]);
        if (label == nullptr) continue;
        // The size is checked before the amount is read, so a record that is too short gives an
        // empty label wherever the assertion does not stop the program.
        const bool has = record != nullptr && static_cast<size_t>(i) < record->amounts.size();
        ENGINE_ASSERT(has || record == nullptr,
                      "PushManager: the payment record has fewer amounts than the pop-up shows");
        label->setString(has ? std::to_string(record->amounts[static_cast<size_t>(i)]) : "");
    }
}

engine::Layer* PushManager::showGanenGift(engine::Node* parent, int zOrder, bool, bool tip) {
    engine::Layer* popup = beginPopup(OFFER_GANEN, tip);
    engine::Node* root = addPopupLayout(popup, kGanen.file, kGanen.buy, kGanen.close);
    const JsonReader::mallData* record = paymentRecord(kGanen.record);
    finishPopup(popup, parent, zOrder, record);
    // The price flag is off because this pack writes its own fixed text into "Text_1" just below;
    // the record's price would otherwise appear there.
    fillLabels(root, record, false, kGanen.amountLabels);
    if (auto* text = child<engine::ui::Text>(root, kPriceText)) {
        const char* price = UserInfo::getInstance()->getSIMType() ? kGanenPriceSim : kGanenPrice;
        // The text is set here independently of the record's price, so changing the price in the
        // table does not change what this pop-up shows.
        text->setString(record ? GBKToUTF8(price) : "");
    }
    return popup;
}

engine::Layer* PushManager::showTehuiGift(engine::Node* parent, int zOrder, bool, bool tip) {
    engine::Layer* popup = beginPopup(OFFER_TEHUI, tip);
    engine::Node* root = addPopupLayout(popup, kTehui.file, kTehui.buy, kTehui.close);
    const JsonReader::mallData* record = paymentRecord(kTehui.record);
    finishPopup(popup, parent, zOrder, record);
    fillLabels(root, record, kTehui.price, kTehui.amountLabels);
    return popup;
}

engine::Layer* PushManager::showTuhaoGift(int variant, engine::Node* parent, int zOrder, bool,
                                          bool tip) {
    // Any variant but 0 takes the second row, so the index stays within the table. These layouts
    // have no label to fill, and fillLabels is therefore not called.
    const LayoutOffer& offer = kTuhao[variant == 0 ? 0 : 1];
    engine::Layer* popup = beginPopup(OFFER_TUHAO, tip);
    addPopupLayout(popup, offer.file, offer.buy, offer.close);
    finishPopup(popup, parent, zOrder, paymentRecord(offer.record));
    return popup;
}

// The pack must be 0 to 3, as it indexes the table unchecked; the four public operations pass only
// those. It also gives the offer kind: pack 2 is stored as 4 + 2 = 6.
engine::Layer* PushManager::showDiamond(int pack, engine::Node* parent, int zOrder, bool tip) {
    const LayoutOffer& offer = kDiamonds[static_cast<size_t>(pack)];
    engine::Layer* popup = beginPopup(OFFER_DIAMOND_0 + pack, tip);
    engine::Node* root = addPopupLayout(popup, offer.file, offer.buy, offer.close);
    const JsonReader::mallData* record = paymentRecord(offer.record);
    finishPopup(popup, parent, zOrder, record);
    fillLabels(root, record, offer.price, offer.amountLabels);
    return popup;
}

engine::Layer* PushManager::showDiamond0(engine::Node* parent, int zOrder, bool, bool tip) {
    return showDiamond(0, parent, zOrder, tip);
}
engine::Layer* PushManager::showDiamond1(engine::Node* parent, int zOrder, bool, bool tip) {
    return showDiamond(1, parent, zOrder, tip);
}
engine::Layer* PushManager::showDiamond2(engine::Node* parent, int zOrder, bool, bool tip) {
    return showDiamond(2, parent, zOrder, tip);
}
engine::Layer* PushManager::showDiamond3(engine::Node* parent, int zOrder, bool, bool tip) {
    return showDiamond(3, parent, zOrder, tip);
}

engine::Layer* PushManager::showAircrewGift(int set, engine::Node* parent, int zOrder, bool,
                                            bool tip) {
    // Folds every other value, negative ones too, into set 2, which keeps the text lookup in
    // range. Set 7 therefore sells record 9 + 2 = 11 with the third text.
    const int index = (set == 0 || set == 1) ? set : 2;
    engine::Layer* popup = beginPopup(OFFER_AIRCREW, tip);
    engine::Node* root = addPopupLayout(popup, kAircrewFile, "Button_1", "Button_2");
    const JsonReader::mallData* record = paymentRecord(kFirstAircrewRecord + index);
    finishPopup(popup, parent, zOrder, record);
    // Only the price comes from the record here; the contents are described by the set text below,
    // so no amount labels are asked for.
    fillLabels(root, record, true, 0);
    if (auto* text = child<engine::ui::Text>(root, kAircrewText))
        text->setString(record ? GBKToUTF8(kAircrewTexts[static_cast<size_t>(index)]) : "");
    return popup;
}

engine::Layer* PushManager::showAcrossLevelGift(engine::Node* parent, int zOrder, bool, bool tip) {
    engine::Layer* popup = beginPopup(OFFER_ACROSS_LEVEL, tip);
    engine::Node* root =
        addPopupLayout(popup, kAcrossLevel.file, kAcrossLevel.buy, kAcrossLevel.close);
    const JsonReader::mallData* record = paymentRecord(kAcrossLevel.record);
    finishPopup(popup, parent, zOrder, record);
    fillLabels(root, record, kAcrossLevel.price, kAcrossLevel.amountLabels);
    return popup;
}

engine::Layer* PushManager::showFirstPayGift(engine::Node* parent, int zOrder, bool, bool tip) {
    engine::Layer* popup = beginPopup(OFFER_FIRST_PAY, tip);
    addPopupLayout(popup, kFirstPay.file, kFirstPay.buy, kFirstPay.close);
    finishPopup(popup, parent, zOrder, paymentRecord(kFirstPay.record));
    return popup;
}

// The label, its timer and the record all belong to one opening. An offer number outside 0 to 2
// opens offer 0. Unlike the other layout pop-ups, this one stores its record before finishPopup,
// which then stores the same pointer again.
engine::Layer* PushManager::showMysteryGift(int offer, engine::Node* parent, int zOrder, bool,
                                            bool tip) {
    const MysteryOffer& mystery = kMystery[(offer >= 0 && offer <= 2) ? static_cast<size_t>(offer) : 0];
    engine::Layer* popup = beginPopup(OFFER_MYSTERY, tip);
    layout::addDimLayer(popup, kDimOpacity, 0);
    // Removing the old pop-up in beginPopup may already have cleared this pointer through the
    // label's cleanup. A label still registered is taken out here, before the new one takes over
    // the pointer.
    if (m_labShenmiTime != nullptr) m_labShenmiTime->removeFromParentAndCleanup(true);
    m_labShenmiTime = nullptr;

    engine::Node* root = layout::addCentredLayout(popup, mystery.file, 0);
    root->setTag(kLayoutTag);
    bindBuyButton(root, kMysteryBuy);
    bindCloseButton(root, kMysteryClose);
    // Offer 2 draws its set anew at each opening, so two openings can sell different sets. A draw
    // of set 1 gives record 9 + 1 = 10.
    const int recordId = mystery.record == kDrawnSetRecord
                             ? kFirstAircrewRecord + drawWingmanSet(engine::random01())
                             : mystery.record;
    currentRecord = paymentRecord(recordId);

    // The layout's text node only marks the place. If it is not found there is no countdown label
    // and the pointer stays null, but the offer can still be bought.
    if (auto* placeholder = child<engine::Node>(root, mystery.placeholder)) {
        if (CountdownLabel* label = CountdownLabel::create(UserInfo::getInstance()->shenmiTimeText)) {
            m_labShenmiTime = label;
            // Parent, order and position are all read from the placeholder, so it may be removed
            // only after the label has taken them over. If the label cannot be created, the
            // placeholder stays.
            placeholder->getParent()->addChild(label, placeholder->getLocalZOrder());
            label->setPosition(placeholder->getPosition());
            placeholder->removeFromParentAndCleanup(true);
        }
    }
    // Fills the label at once instead of waiting for the first timer step.
    shenmiTimer(0.f);
    // Scheduled on the pop-up rather than on the manager, so the timer ends when the pop-up is
    // removed and cleaned up.
    popup->schedule([this](float dt) { shenmiTimer(dt); }, kCountdownInterval, kCountdownTimer);
    // No price or amounts are filled in here. In offer 1 "Text_1" is the countdown's placeholder,
    // so a price text would have no place of its own.
    return finishPopup(popup, parent, zOrder, currentRecord);
}

void PushManager::shenmiTimer(float) {
    // The null test covers a pop-up without a label and a label that has already left; the
    // remaining time itself is kept in the player data, not here.
    if (m_labShenmiTime != nullptr)
        m_labShenmiTime->setString(UserInfo::getInstance()->shenmiTimeText);
}

// Built from single pictures instead of a layout file, so it has neither the dim layer nor a node
// with the layout tag. Its buy button spends diamonds and does not go through pushBuyClickEvent.
engine::Layer* PushManager::showConsumablesGift(int charge, engine::Node* parent, int zOrder, bool,
                                                bool tip) {
    const ConsumableOffer& offer = kConsumables[charge == 0 ? 0 : 1];
    // finishPopup stores whatever record it is given, so the current one is fetched here and
    // handed back at the end. Passing null there would wipe it.
    const JsonReader::mallData* keptRecord = currentRecord;
    engine::Layer* popup = beginPopup(OFFER_CONSUMABLES, tip);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::Sprite* picture = engine::Sprite::create(offer.picture);
    // If the picture fails to load, an empty sprite takes its place, because the positions below
    // still need a node to measure.
    if (picture == nullptr) picture = engine::Sprite::create();
    picture->setPosition(visible.width / 2.f, visible.height / 2.f);
    popup->addChild(picture);

    auto* buy = engine::ui::Button::create(offer.button, offer.button, offer.button);
    buy->setPosition({visible.width / 2.f, kConsumableBuyY});
    // Copied so that the handler holds a plain value of its own and needs nothing from this call's
    // locals when the button is pressed later.
    const bool bisha = offer.bisha;
    buy->addClickEventListener([this, bisha](engine::Ref*) {
        if (bisha) {
            buyBiShaCallback();
        } else {
            buyCiBaoCallback();
        }
    });
    popup->addChild(buy);

    auto* close = engine::ui::Button::create(kCloseNormal, kClosePressed, kCloseNormal,
                                             engine::ui::TextureResType::PLIST);
    const engine::Size size = picture->getContentSize();
    // Puts the button's centre 10 units in from the picture's top right corner. On a 640 by 960
    // screen with a 400 by 600 picture that is x = 320 + 200 - 10 = 510 and y = 480 + 300 - 10 =
    // 770.
    close->setPosition({visible.width / 2.f + size.width / 2.f - kCloseInset,
                        visible.height / 2.f + size.height / 2.f - kCloseInset});
    close->addClickEventListener([this](engine::Ref* sender) { pushCloseClickEvent(sender); });
    popup->addChild(close);

    // This offer is paid with diamonds: the payment record of the last pop-up stays.
    return finishPopup(popup, parent, zOrder, keptRecord);
}

// The three offers built on this differ only in the kind stored, which the purchase side can use
// to tell them apart; layout, record and labels are the same.
engine::Layer* PushManager::showSharedLayoutPack(int kind, engine::Node* parent, int zOrder,
                                                 bool tip) {
    engine::Layer* popup = beginPopup(kind, tip);
    engine::Node* root = addDimmedLayout(popup, kSharedPack.file);
    bindBuyButton(root, kSharedPack.buy);
    if (auto* glowNode = child<engine::Node>(root, kSharedPackNode)) {
        // Stops only the actions running on the node itself. The loop below then looks at its
        // direct children alone, and the cast skips those that are not sprites.
        glowNode->stopAllActions();
        for (engine::Node* node : glowNode->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setBlendFunc(kBlendOneOne);
        }
    }
    bindCloseButton(root, kSharedPack.close);
    const JsonReader::mallData* record = paymentRecord(kSharedPack.record);
    finishPopup(popup, parent, zOrder, record);
    fillLabels(root, record, kSharedPack.price, kSharedPack.amountLabels);
    // Comes after the loop on purpose of order: should this sprite be one of those children, the
    // blend mode set here is the one that lasts.
    if (auto* glow = child<engine::Sprite>(root, kSharedPackGlow))
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    return popup;
}

engine::Layer* PushManager::showLotteryGift(engine::Node* parent, int zOrder, bool, bool tip) {
    return showSharedLayoutPack(OFFER_LOTTERY, parent, zOrder, tip);
}
engine::Layer* PushManager::showJumpTime1(engine::Node* parent, int zOrder, bool, bool tip) {
    return showSharedLayoutPack(OFFER_JUMP_TIME_1, parent, zOrder, tip);
}
engine::Layer* PushManager::showJumpTime2(engine::Node* parent, int zOrder, bool, bool tip) {
    return showSharedLayoutPack(OFFER_JUMP_TIME_2, parent, zOrder, tip);
}
