/*
 * Builds a modal shop screen from the payment table and turns its clicks into payment requests,
 * offer pop-ups or immediate exchanges. init runs the build, which passes table records through
 * createShowNode into the scroll view of their kind and then lays the entries out in a grid. Entry
 * buttons carry a pointer to their record, so a click handler knows what was chosen. Diamond packs
 * take two steps: a confirmed click requests payment and may set purchasePending, and a later
 * result call clears it. s_instance is the route by which that result finds the open shop.
 */
#include "scene/LayerMall.h"

#include <array>
#include <cstdio>
#include <string>

#include "bridge/JavaRequests.h"
#include "bridge/PendingPurchases.h"
#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "offers/PushManager.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

using Record = JsonReader::mallData;

// Indexed by pack number 0 to 3, not by record id; packEventName checks the range before it reads
// here.
constexpr std::array<const char*, LayerMall::kDiamondPacks> kPackEvents = {
    "subevent_zhuanshi_smallBag", "subevent_zhuanshi_biglBag", "subevent_zhuanshi_smallBox",
    "subevent_zhuanshi_bigBox"};
constexpr const char* kSucceededText = "Purchase successful！";
constexpr const char* kNoDiamondsText = "Insufficient gems,please replenish Diamonds.";
constexpr const char* kRedeemedText = "Redeemed";
constexpr const char* kDollar = "Dollar";
// Message boxes and the top-up offer are children of the shop itself, so these orders count
// against the dim layer at 0 and the layout at 1. A box ties with the layout and is drawn above it
// because it is added later.
constexpr int kBoxZOrder = 1;
constexpr int kTopUpZOrder = 2;
constexpr uint8_t kDimOpacity = 180;
constexpr int kLayoutZOrder = 1;
constexpr int kPackAnimationZOrder = 1;
constexpr int kBadgeZOrder = 1;
constexpr int kMovedButtonZOrder = 1;

constexpr const char* kFrame = "ProjectNode_1";
constexpr const char* kCloseButton = "ProjectNode_1/Button_1";

// The three pages: container, scroll view and tab under "ProjectNode_1", and how the grid of
// its entries is laid out (margins, the button an entry must have, the buttons moved up).
struct PageInfo {
    LayerMall::Page page;
    const char* container;
    const char* view;
    const char* tab;
    int marginX;
    int marginY;
    const char* testButton;
    std::array<const char*, 2> movedButtons;  // unused places null
};
// The container and view names repeat across pages and layouts, so a lookup needs the full path
// from pagePath. testButton must also be a direct child of the entry layout that createShowNode
// loads for that page, or the grid skips the entry.
const std::array<PageInfo, 3> kPages = {{
    {LayerMall::PAGE_GIFTS, "ProjectNode_12", "ScrollView_4", "Button_2", 6, 10, "Button_1", {"Button_1", "Button_6"}},
    {LayerMall::PAGE_DIAMONDS, "ProjectNode_3", "ScrollView_3", "Button_3", 3, 5, "Button_5", {"Button_5", nullptr}},
    {LayerMall::PAGE_EXCHANGES, "ProjectNode_20", "ScrollView_3", "Button_4", 3, 5, "Button_1", {"Button_1", nullptr}},
}};

const PageInfo& pageInfo(LayerMall::Page page) {
    for (const PageInfo& info : kPages)
        if (info.page == page) return info;
    // A value outside the three pages falls back to the diamond page, the second row, so the rows
    // of kPages cannot be reordered without changing this index.
    return kPages[1];
}

// With a null name the path ends at the page's container, which is what showPage and isPageShown
// switch and test. For the gift page and its view it gives
// "ProjectNode_1/ProjectNode_12/ScrollView_4".
std::string pagePath(const PageInfo& info, const char* name) {
    return std::string(kFrame) + "/" + info.container + (name ? std::string("/") + name : "");
}

// Records left out while their one-time pack is bought.
struct BoughtOnce {
    int id;
    const char* key;
};
// Each pair ties a record id to the UserInfo flag that says the pack is already owned. The build
// tests exactly two left-out positions, so a third pair needs a change there too.
constexpr std::array<BoughtOnce, 2> kBoughtOnce = {{{5, userkey::kGanenBuy}, {13, userkey::kShouchongBuy}}};

// Diamond packs by record id: the Java side's payment request.
struct PackPayment {
    int id;
    void (*pay)();
    PurchaseKind kind;
};
// The ids run from kFirstDiamondRecord upwards in pack order. That has to agree with
// buyDiamondSucceedForNet, which gets from a pack number back to a record by adding that constant:
// pack 2 is record 3, paid through payrmb18.
constexpr std::array<PackPayment, LayerMall::kDiamondPacks> kPackPayments = {
    {{1, payrmb6, PurchaseKind::DiamondPack0},
     {2, payrmb8, PurchaseKind::DiamondPack1},
     {3, payrmb18, PurchaseKind::DiamondPack2},
     {4, payrmb30, PurchaseKind::DiamondPack3}}};

// Gift packs by record id: the offer opened, and at what z-order over the shop.
struct GiftOffer {
    int id;
    int zOrder;
    void (*open)(PushManager*, engine::Node*, int);
};
constexpr bool kUnused = false;
constexpr bool kTaskTip = true;
constexpr bool kForced = true;
// The lambdas capture nothing, which lets them convert to the plain function pointer in GiftOffer.
// Several records share an offer: 6 and 7 open one, 9 to 11 another, while 14 and 15 differ in the
// first argument. A gift record whose id is not in this list gets an entry, but its click opens
// nothing.
const std::array<GiftOffer, 11> kGiftOffers = {{
    {5, 100, [](PushManager* m, engine::Node* p, int z) { m->showGanenGift(p, z, kUnused, kTaskTip); }},
    {6, 10, [](PushManager* m, engine::Node* p, int z) { m->pushFunc_tuhao(p, z, kUnused, kTaskTip, kForced); }},
    {7, 10, [](PushManager* m, engine::Node* p, int z) { m->pushFunc_tuhao(p, z, kUnused, kTaskTip, kForced); }},
    {8, 10, [](PushManager* m, engine::Node* p, int z) { m->pushFunc_tehui(p, z, kUnused, kTaskTip, kForced); }},
    {9, 10, [](PushManager* m, engine::Node* p, int z) { m->pushFunc_jizu(p, z, kUnused, kTaskTip, kForced); }},
    {10, 10, [](PushManager* m, engine::Node* p, int z) { m->pushFunc_jizu(p, z, kUnused, kTaskTip, kForced); }},
    {11, 10, [](PushManager* m, engine::Node* p, int z) { m->pushFunc_jizu(p, z, kUnused, kTaskTip, kForced); }},
    {12, 10, [](PushManager* m, engine::Node* p, int z) { m->showAcrossLevelGift(p, z, kUnused, kTaskTip); }},
    {13, 10, [](PushManager* m, engine::Node* p, int z) { m->showFirstPayGift(p, z, kUnused, kTaskTip); }},
    {14, 10, [](PushManager* m, engine::Node* p, int z) { m->showConsumablesGift(0, p, z, kUnused, kTaskTip); }},
    {15, 10, [](PushManager* m, engine::Node* p, int z) { m->showConsumablesGift(1, p, z, kUnused, kTaskTip); }},
}};

// The price as "%g" prints it: up to six significant digits, no trailing zeros.
std::string shortNumber(double value) {
    // "%g" yields at most about a dozen characters for a double, so 32 bytes are enough. Examples:
    // 6.0 becomes "6", 0.99 stays "0.99", and 1234567 turns into "1.23457e+06".
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string toUtf8(const std::string& text) { return GBKToUTF8(text.c_str()); }

// An empty list trips the assertion and, where assertions are compiled out, counts as 0 instead of
// reading past the end.
int firstOf(const std::vector<int>& values) {
    ENGINE_ASSERT(!values.empty(), "LayerMall: a payment record without amounts or item types");
    return values.empty() ? 0 : values.front();
}

// Gives null both for a sender that is not a node and for a node that was never bound, so callers
// need a single check. The pointer is borrowed from the JsonReader table and must not be deleted.
const Record* recordOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? static_cast<const Record*>(node->getUserData()) : nullptr;
}

template <class T>
T* part(engine::Node* root, const char* name) {
    return layout::find<T>(root, name);
}

// setUserData takes a mutable pointer, hence the const_cast; recordOf restores the const, and
// nothing here writes through it. A layout without the named button is left unbound without an
// error. The button keeps its user data when it is later moved out of the entry.
void bindRecord(engine::Node* entry, const char* name, const Record* record, std::function<void(engine::Ref*)> click) {
    auto* button = part<engine::ui::Button>(entry, name);
    if (button == nullptr) return;
    button->setUserData(const_cast<Record*>(record));
    button->addClickEventListener(std::move(click));
}

// An entry's layout, sized after the named child, anchored at its origin.
engine::Node* entryLayout(const char* file, const char* sizeChild) {
    engine::Node* entry = engine::LayoutReader::createNode(file);
    // The grid takes its cell size from the content size of a page's first entry, so the size of
    // the background child has to be copied to the entry before the layout pass.
    if (engine::Node* frame = part<engine::Node>(entry, sizeChild)) entry->setContentSize(frame->getContentSize());
    entry->setAnchorPoint(engine::Vec2{0.f, 0.f});
    return entry;
}

// The timeline must come from the same file as the node it runs on. It is attached with runAction
// before it is told to play from frame 0 in a loop.
void playLooping(engine::Node* node, const std::string& file) {
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

}  // namespace

LayerMall* LayerMall::s_instance = nullptr;

LayerMall::~LayerMall() {
    // Another shop may have been published since, and its registration must survive the
    // destruction of this one.
    if (s_instance == this) s_instance = nullptr;
}

bool LayerMall::init() {
    if (!LayerBase::init()) return false;
    // Published at once as well, so a shop made without its opener's set-up still gets results.
    setCurInstance(this);
    loadFinishCallBack();
    return true;
}

LayerMall* LayerMall::getCurInstance() {
    // The assertion makes a call without an open shop visible during development; otherwise the
    // caller receives null and has to check for it.
    ENGINE_ASSERT(s_instance != nullptr, "The s_instance is nullptr!!");
    return s_instance;
}

const char* LayerMall::packEventName(int pack) {
    if (pack < 0 || pack >= kDiamondPacks) return "";
    return kPackEvents[static_cast<size_t>(pack)];
}

void LayerMall::loadFinishCallBack() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    auto* touch = engine::EventListenerTouchOneByOne::create();
    // Accepting and swallowing the touch is what makes the shop modal: the screen beneath does not
    // receive it. The empty move and end handlers complete the claimed touch.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touch->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touch->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    // The back key takes the same route as the close button, so the close callback and the
    // clearing of s_instance happen either way.
    addBackKeyListener([this] { closeClickEvent(nullptr); });

    layout::addDimLayer(this, kDimOpacity, 0);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    layoutRoot = engine::LayoutReader::createNode(kLayoutFile);
    // The layout is placed by its origin at the middle of the visible area. layoutRoot being set
    // is also the signal to the tab handlers that they may switch pages instead of storing a start
    // page.
    layoutRoot->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(layoutRoot, kLayoutZOrder);
    playLooping(layoutRoot, kLayoutFile);

    if (auto* close = engine::ui::seek<engine::ui::Button>(layoutRoot, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });
    auto tab = [this](Page page) {
        return engine::ui::seek<engine::ui::Button>(layoutRoot, std::string(kFrame) + "/" + pageInfo(page).tab);
    };
    giftTab = tab(PAGE_GIFTS);
    diamondTab = tab(PAGE_DIAMONDS);
    exchangeTab = tab(PAGE_EXCHANGES);
    using engine::ui::TouchEventType;
    if (giftTab) giftTab->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { showDuiHuanTouchEvent(s, t); });
    if (diamondTab) diamondTab->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { diamTitleTouchEvent(s, t); });
    if (exchangeTab) exchangeTab->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { propsTitleTouchEvent(s, t); });

    // A stored start page is opened by replaying a finished touch on its tab, click sound
    // included. That works only after layoutRoot is set, since the handler would otherwise just
    // store the page again. With the initial value 0 the diamond page opens without a sound.
    switch (startPage) {
        case PAGE_DIAMONDS: diamTitleTouchEvent(nullptr, TouchEventType::ENDED); break;
        case PAGE_EXCHANGES: propsTitleTouchEvent(nullptr, TouchEventType::ENDED); break;
        case PAGE_GIFTS: showDuiHuanTouchEvent(nullptr, TouchEventType::ENDED); break;
        default: showPage(PAGE_DIAMONDS, false); break;
    }

    engine::ui::ScrollView* gifts = pageView(PAGE_GIFTS);
    engine::ui::ScrollView* diamonds = pageView(PAGE_DIAMONDS);
    engine::ui::ScrollView* exchanges = pageView(PAGE_EXCHANGES);
    // Children that came with the layout file are dropped first; they would otherwise be counted
    // and placed by the grid pass as if they were entries.
    for (engine::ui::ScrollView* view : {gifts, diamonds, exchanges})
        if (view) view->removeAllChildrenWithCleanup(true);

    JsonReader::RowList* rows = JsonReader::GetInstance()->getJsonByFileName(kPaymentTable);
    ENGINE_ASSERT(rows != nullptr, "LayerMall: the payment table is not registered");
    if (rows == nullptr) return;
    // The first row of a one-time pack already bought gets no entry; the table keeps it.
    std::array<size_t, kBoughtOnce.size()> leftOut{};
    for (size_t k = 0; k < kBoughtOnce.size(); ++k) {
        // The row count serves as "nothing left out", because the loop that builds the entries
        // never reaches that index. It is replaced only if the flag is set and a row with the id
        // exists.
        leftOut[k] = rows->size();
        if (!UserInfo::getInstance()->getboolKeyInfo(kBoughtOnce[k].key)) continue;
        for (size_t i = 0; i < rows->size(); ++i) {
            if ((*rows)[i]->id == kBoughtOnce[k].id) {
                leftOut[k] = i;
                break;
            }
        }
    }
    // Entries are created in table order, and the grid pass keeps that order, so moving a row in
    // the table moves its place on the page.
    for (size_t i = 0; i < rows->size(); ++i) {
        if (i == leftOut[0] || i == leftOut[1]) continue;
        createShowNode((*rows)[i]->id, gifts, diamonds, exchanges);
    }

    for (const PageInfo& info : kPages) {
        engine::ui::ScrollView* view = pageView(info.page);
        // The cell size is read from the first entry, so an empty page must be skipped here.
        if (view == nullptr || view->getChildrenCount() == 0) continue;
        // Grid of two columns, arithmetic on whole numbers as the layout was designed.
        const std::vector<engine::Node*> entries = view->getChildren();
        // The count is rounded up to an even number so that a half-filled last row gets its full
        // height. Five entries count as 6, and with cells 110 high the inner height is 110 * 6 / 2
        // = 330.
        const int n = static_cast<int>(entries.size()) + static_cast<int>(entries.size() % 2);
        const engine::Size first = entries.front()->getContentSize();
        const int cellW = static_cast<int>(first.width + static_cast<float>(info.marginX));
        const int cellH = static_cast<int>(first.height + static_cast<float>(info.marginY));
        int innerH = (cellH * n) / 2;
        // A page with few entries gets at least the height of the view. Rows are measured down
        // from innerH, so this keeps them at the top.
        if (view->getContentSize().height >= static_cast<float>(innerH))
            innerH = static_cast<int>(view->getContentSize().height);
        view->setInnerContainerSize(engine::Size{static_cast<float>(2 * cellW), static_cast<float>(innerH)});
        int k = 0;
        for (engine::Node* entry : entries) {
            // k counts just the entries that are placed, so a skipped one leaves no hole in the
            // grid. The test relies on the button still being in its entry; once moved, it is no
            // longer found here.
            if (entry->getChildByName(info.testButton) == nullptr) continue;
            ++k;
            // Gives the centre of cell k, filling left to right and top to bottom. With cells 200
            // by 100 and innerH 300, the third entry has column 0 and row 1: x is 100 and y is 300
            // - 100 - 50 = 150.
            const engine::Vec2 at{static_cast<float>(((k - 1) % 2) * cellW + cellW / 2),
                                  static_cast<float>(innerH - ((k - 1) / 2) * cellH - cellH / 2)};
            entry->setPosition(at);
            for (const char* name : info.movedButtons) {
                if (name == nullptr) continue;
                // The button's position was relative to the entry, so the entry's position is
                // added to keep it in the same place on screen once the scroll view is its parent.
                if (engine::Node* button = entry->getChildByName(name))
                    reSetPropsViewBtn(button, view, at + button->getPosition());
            }
        }
    }
}

engine::ui::ScrollView* LayerMall::pageView(Page page) const {
    if (layoutRoot == nullptr) return nullptr;
    const PageInfo& info = pageInfo(page);
    return engine::ui::seek<engine::ui::ScrollView>(layoutRoot, pagePath(info, info.view));
}

bool LayerMall::isPageShown(Page page) const {
    if (layoutRoot == nullptr) return false;
    engine::Node* container = engine::ui::find<engine::Node>(layoutRoot, pagePath(pageInfo(page), nullptr));
    return container != nullptr && container->isVisible();
}

void LayerMall::showPage(Page page, bool sound) {
    if (sound) playClickSound();
    // All pages are walked, not just the new one, so the previously shown container is hidden and
    // its tab loses the highlight in the same pass.
    for (const PageInfo& info : kPages) {
        const bool shown = info.page == page;
        if (auto* container = engine::ui::seek<engine::Node>(layoutRoot, pagePath(info, nullptr)))
            container->setVisible(shown);
        if (auto* tab = engine::ui::seek<engine::ui::Button>(layoutRoot, std::string(kFrame) + "/" + info.tab))
            tab->setHighlighted(shown);
    }
}

void LayerMall::propsTitleTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    // Touch events also arrive for begin, move and cancel; reacting to the end alone gives one
    // page switch and one sound per tap.
    if (type != engine::ui::TouchEventType::ENDED) return;
    if (layoutRoot == nullptr) {
        startPage = PAGE_EXCHANGES;
        return;
    }
    showPage(PAGE_EXCHANGES, true);
}

void LayerMall::diamTitleTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED) return;
    if (layoutRoot == nullptr) {
        startPage = PAGE_DIAMONDS;
        return;
    }
    showPage(PAGE_DIAMONDS, true);
}

void LayerMall::showDuiHuanTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED) return;
    if (layoutRoot == nullptr) {
        startPage = PAGE_GIFTS;
        return;
    }
    showPage(PAGE_GIFTS, true);
}

engine::Node* LayerMall::createShowNode(int recordId, engine::Node* giftView, engine::Node* diamondView,
                                        engine::Node* exchangeView) {
    // The table owns the record and the buttons keep this pointer, so the table must stay loaded
    // while the shop is open. The cast is right only while kPaymentTable is read into mallData
    // rows.
    const auto* record =
        static_cast<const Record*>(JsonReader::GetInstance()->getDataByFileNameAndId(kPaymentTable, recordId));
    ENGINE_ASSERT(record != nullptr, "LayerMall: no payment record of this id");
    if (record == nullptr) return nullptr;
    engine::Node* entry = nullptr;
    engine::Node* view = nullptr;
    switch (record->displayKind) {
        case ENTRY_GIFT: {
            entry = entryLayout("shangcheng_jieidan3.csb", "shangchengbeibao_26");
            if (auto* price = part<engine::ui::Text>(entry, "Text_1"))
                price->setString(toUtf8(shortNumber(record->price) + kDollar));
            // The record's layout field changes meaning with the kind: for gifts and exchanges it
            // names a sprite frame, for diamond packs a layout file with its own animation.
            if (auto* icon = part<engine::Sprite>(entry, "tuisong_ganenlibao")) icon->setSpriteFrame(record->layout);
            // Both buttons lead to the same offer, and both are later lifted into the scroll view
            // by the grid pass.
            for (const char* name : {"Button_1", "Button_6"})
                bindRecord(entry, name, record, [this](engine::Ref* s) { buyGiftClickEvent(s); });
            view = giftView;
            break;
        }
        case ENTRY_DIAMOND: {
            entry = entryLayout("shangcheng_jiedian2.csb", "shangchengbeibao_9");
            if (auto* amount = part<engine::ui::TextAtlas>(entry, "AtlasLabel_1"))
                amount->setString(std::to_string(firstOf(record->amounts)));
            if (auto* name = part<engine::ui::Text>(entry, "Text_1")) name->setString(record->text);
            if (auto* price = part<engine::ui::Text>(entry, "Text_10"))
                price->setString(toUtf8(PushManager::dollarText(record)));
            bindRecord(entry, "Button_5", record, [this](engine::Ref* s) { buyDimClickEvent(s); });
            engine::Node* animation = engine::LayoutReader::createNode(record->layout);
            playLooping(animation, record->layout);
            // This child only marks where the animation belongs. Its position has to be read
            // before it is removed; without the marker the animation stays at its own layout
            // position.
            engine::Node* place = part<engine::Node>(entry, "shangchengbeibao_10");
            if (place != nullptr) animation->setPosition(place->getPosition());
            entry->addChild(animation, kPackAnimationZOrder);
            if (place != nullptr) place->removeFromParentAndCleanup(true);
            view = diamondView;
            break;
        }
        case ENTRY_EXCHANGE: {
            entry = entryLayout("shangcheng_jiedian.csb", "shangchengbeibao_26");
            if (auto* mark = part<engine::Node>(entry, "shangchengbeibao_37")) mark->setPositionX(-60.f);
            if (auto* amount = part<engine::ui::TextAtlas>(entry, "AtlasLabel_1")) {
                amount->setAnchorPoint(engine::Vec2{0.f, 0.5f});
                amount->setPositionX(-46.57f);
                amount->setString(std::to_string(firstOf(record->amounts)));
            }
            // The price is a floating-point field, but it is shown here as a whole number with the
            // fraction cut off: 50.0 reads "50".
            if (auto* price = part<engine::ui::TextAtlas>(entry, "AtlasLabel_2"))
                price->setString(std::to_string(static_cast<long long>(record->price)));
            if (auto* icon = part<engine::Sprite>(entry, "shangchengbeibao_21")) icon->setSpriteFrame(record->layout);
            if (record->bonusFlag == 1) {
                engine::Node* badge = engine::LayoutReader::createNode("shangcheng_zengsong.csb");
                entry->addChild(badge, kBadgeZOrder);
                // The offset is added to the position the badge layout already has; it does not
                // replace it.
                badge->setPosition(badge->getPosition() + engine::Vec2{50.f, 90.f});
                if (auto* text = part<engine::ui::Text>(badge, "Text_1")) {
                    text->setFontSize(12.f);
                    text->setAnchorPoint(engine::Vec2{0.f, 0.5f});
                    text->setPositionX(-28.f);
                    text->setString(toUtf8(std::string("内赠") + std::to_string(record->bonus)));
                }
            }
            if (record->countsForEvents == kPayTypeExchange) {
                if (auto* coin = part<engine::Sprite>(entry, "shangchengbeibao_14"))
                    coin->setSpriteFrame("shangchengbeibao_14.png");
            }
            bindRecord(entry, "Button_1", record, [this](engine::Ref* s) { duihuanClickEvent(s); });
            view = exchangeView;
            break;
        }
        // An unknown kind returns before anything is built, so no loose node is left behind.
        default: return nullptr;
    }
    // A missing scroll view still yields the finished entry, which then has no parent.
    if (view != nullptr) view->addChild(entry);
    return entry;
}

void LayerMall::reSetPropsViewBtn(engine::Node* button, engine::Node* view, const engine::Vec2& position) {
    if (button == nullptr || view == nullptr) return;
    // Removing the button from its entry may drop the last reference to it, so this one keeps it
    // alive until the new parent holds it.
    engine::RefPtr<engine::Node> keep(button);
    button->removeFromParentAndCleanup(true);
    view->addChild(button, kMovedButtonZOrder);
    button->setPosition(position);
}

// Asks for confirmation before any payment. The click itself changes nothing but selectedTag; the
// request goes out from the box's confirm callback.
void LayerMall::buyDimClickEvent(engine::Ref* sender) {
    playClickSound();
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (button == nullptr) return;
    selectedTag = button->getTag();
    const Record* record = recordOf(button);
    if (record == nullptr || record->countsForEvents != kPayTypeDiamondPack) return;
    const std::string text = std::string("您确定花费") + shortNumber(record->price) + kDollar + "Purchase" +
                             std::to_string(firstOf(record->amounts)) + "钻石吗?";
    // The id is copied for the callback, so the confirmation depends neither on the button nor on
    // the record pointer. The amount and price in the text are fixed at the moment of the click.
    const int id = record->id;
    TipsLayer* box = TipsLayer::create(
        toUtf8(text),
        [this, id] {
            for (const PackPayment& pack : kPackPayments) {
                if (pack.id != id) continue;
                // The flag is taken from PendingPurchases after the request instead of being set
                // outright, so a request that registers no pending purchase does not block the
                // gift entries. The two result calls clear it again.
                pack.pay();
                // The shop waits for the Java side's answer from here on.
                if (PendingPurchases::getInstance()->isPending(pack.kind)) purchasePending = true;
            }
        },
        [] {}, nullptr);
    if (box != nullptr) addChild(box, kBoxZOrder);
}

void LayerMall::buyDiamondSucceedForNet(int pack) {
    // Cleared before anything else, so the gift entries react again as soon as the answer is in.
    // The failure call does just this step.
    purchasePending = false;
    const auto* record = static_cast<const Record*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(kPaymentTable, pack + kFirstDiamondRecord));
    // A missing record is reported and credits nothing.
    PushManager::getInstance()->addGift(record);
    showTipBox(GBKToUTF8(kSucceededText), nullptr);
    postTuisong(packEventName(pack), 0, PushManager::priceText(record));
}

// While a diamond pack's payment waits for its result the gift entries do nothing.
void LayerMall::buyGiftClickEvent(engine::Ref* sender) {
    if (purchasePending) return;
    // Reset first, so a sender that is not a button leaves 0 rather than the tag of an earlier
    // click.
    selectedTag = 0;
    playClickSound();
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (button == nullptr) return;
    selectedTag = button->getTag();
    const Record* record = recordOf(button);
    if (record == nullptr) return;
    // The ids are unique, so the search ends at the first match. The shop is passed as parent, and
    // the offer therefore opens over it at the z-order of its row.
    for (const GiftOffer& offer : kGiftOffers) {
        if (offer.id == record->id) {
            offer.open(PushManager::getInstance(), this, offer.zOrder);
            return;
        }
    }
}

// Unlike a diamond pack, an exchange is settled at once: the balance is checked, the diamonds are
// taken and the goods are added before the message box appears.
void LayerMall::duihuanClickEvent(engine::Ref* sender) {
    const Record* record = recordOf(sender);
    if (record == nullptr || record->countsForEvents != kPayTypeExchange) return;
    UserInfo* user = UserInfo::getInstance();
    // A balance equal to the price is enough: with a price of 50, 49 diamonds lead to the top-up
    // offer and 50 go through.
    if (static_cast<double>(user->getUserDiamond()) < record->price) {
        // Copied by value so that the callback does not have to reach back into the record when
        // the player confirms later.
        const float need = static_cast<float>(record->price);
        TipsLayer* box = TipsLayer::create(
            toUtf8(kNoDiamondsText),
            [this, need] { PushManager::getInstance()->showPushZuanshi(need, this, kTopUpZOrder, true, true); },
            nullptr, nullptr);
        if (box != nullptr) addChild(box, kBoxZOrder);
        return;
    }
    user->addUserDiamond(-static_cast<int>(record->price));
    const int amount = firstOf(record->amounts);
    switch (firstOf(record->itemTypes)) {
        case kExchangeGold: user->addUserGold(amount); break;
        case kExchangeEnergy: user->addUserEnergy(amount); break;
        default: break;
    }
    // The balances have already changed here; the callback only brings the top bar's three numbers
    // up to date. They are read when it runs, so changes made in between are included. Without a
    // top bar there is nothing to refresh.
    TipsLayer* box = TipsLayer::create(
        toUtf8(kRedeemedText),
        [] {
            TopNodeManager* bar = TopNodeManager::getCurInstance();
            if (bar == nullptr) return;
            UserInfo* player = UserInfo::getInstance();
            bar->setGoldText(std::to_string(player->getUserGold()).c_str());
            bar->setEnergyText(std::to_string(player->getUserEnergy()).c_str());
            bar->setDiamondText(std::to_string(player->getUserDiamond()).c_str());
        },
        nullptr, nullptr);
    if (box != nullptr) addChild(box, kBoxZOrder);
}

void LayerMall::showTipBox(const char* text, std::function<void()> callback) {
    if (TipsLayer* box = TipBoxLayer::create(text, std::move(callback))) addChild(box, kBoxZOrder);
}

void LayerMall::closeClickEvent(engine::Ref*) {
    // Both the callback and the removal can release the shop, and members are still used after the
    // callback, so this reference must live until the method returns.
    engine::RefPtr<engine::Node> keep(this);
    if (closeCallBack) closeCallBack();
    // The check comes after the callback, which may have published a different shop; that one must
    // stay registered.
    if (s_instance == this) s_instance = nullptr;
    playClickSound();
    removeFromParentAndCleanup(true);
}
