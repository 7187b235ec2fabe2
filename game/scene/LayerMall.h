// The in-game shop: a modal layer over a menu screen listing every payment record on one of
// three pages: diamond packs paid through the Java side, gift packs that open their offer
// pop-up, and exchanges that turn diamonds into gold or energy at once. The opener publishes
// it (setCurInstance) so that the Java side's diamond-pack results reach it, and gives it a
// close callback. A purchase is two-phase: the confirmation asks the Java side to pay and the
// shop stays open; the result arrives later for whatever shop is open then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/File/JsonReader.h"
#include "common/LayerBase.h"
#include "engine/base/Types.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui

class LayerMall : public LayerBase {
public:
    // Diamond packs 0 to 3 are payment records 1 to 4.
    static constexpr int kDiamondPacks = 4;
    static constexpr int kFirstDiamondRecord = 1;
    static constexpr const char* kPaymentTable = "configs/payment_Sheet1.json";
    static constexpr const char* kLayoutFile = "shangcheng_zuanshi_libao_duihuan.csb";
    // Shop entry kinds (column 1 of a payment record).
    enum EntryKind : int { ENTRY_GIFT = 1, ENTRY_DIAMOND = 2, ENTRY_EXCHANGE = 3 };
    // Pages, as the start page names them.
    enum Page : int { PAGE_GIFTS = 1, PAGE_DIAMONDS = 2, PAGE_EXCHANGES = 3 };
    // Pay types (column 3): a diamond pack that may be bought, an exchange paid in diamonds.
    static constexpr int kPayTypeDiamondPack = 1;
    static constexpr int kPayTypeExchange = 3;
    // Exchange goods (first item type of the record).
    static constexpr int kExchangeGold = 1;
    static constexpr int kExchangeEnergy = 2;

    ENGINE_CREATE_FUNC(LayerMall)
    ~LayerMall() override;
    // LayerBase's set-up, then the build.
    bool init() override;
    // Builds the screen: listeners, dim layer, layout, tabs, the start page and every entry.
    void loadFinishCallBack() override;
    virtual bool getRefreshTopDate() const { return refreshTop; }
    virtual void setRefreshTopDate(bool refresh) { refreshTop = refresh; }

    // The open shop; null, with the assertion "The s_instance is nullptr!!", when none is.
    static LayerMall* getCurInstance();
    static void setCurInstance(LayerMall* shop) { s_instance = shop; }

    // The callback the shop runs when it closes.
    void setCloseCallBack(std::function<void()> callback) { closeCallBack = std::move(callback); }
    const std::function<void()>& getCloseCallBack() const { return closeCallBack; }

    // Tab handlers; act on a touch end only. Before the layout is built they only choose the
    // page the build opens.
    void propsTitleTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void diamTitleTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void showDuiHuanTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    // Entry buttons; each carries its payment record as user data.
    void buyDimClickEvent(engine::Ref* sender);
    void buyGiftClickEvent(engine::Ref* sender);
    void duihuanClickEvent(engine::Ref* sender);

    // Payment result of diamond pack 0 to 3: credits its record, shows the success box and
    // posts the pack's analytics event.
    void buyDiamondSucceedForNet(int pack);
    void buyDiamondFailForNet() { purchasePending = false; }

    // Builds the entry of a payment record into the scroll view of its kind; null for a record
    // that is missing or of another kind.
    engine::Node* createShowNode(int recordId, engine::Node* giftView, engine::Node* diamondView,
                                 engine::Node* exchangeView);
    // Moves the button out of its entry into the scroll view, above every entry.
    void reSetPropsViewBtn(engine::Node* button, engine::Node* view, const engine::Vec2& position);
    void showTipBox(const char* text, std::function<void()> callback);
    void closeClickEvent(engine::Ref* sender);

    engine::Node* getLayoutRoot() const { return layoutRoot; }
    // The page shown: its container is the visible one.
    bool isPageShown(Page page) const;
    bool isPropsPageShown() const { return isPageShown(PAGE_EXCHANGES); }
    int getStartPage() const { return startPage; }
    int getSelectedTag() const { return selectedTag; }
    bool isPurchasePending() const { return purchasePending; }
    void setPurchasePending(bool pending) { purchasePending = pending; }
    // The pack's analytics event ("" outside 0 to 3).
    static const char* packEventName(int pack);

private:
    void showPage(Page page, bool sound);
    // The page's scroll view under the layout.
    engine::ui::ScrollView* pageView(Page page) const;

    static LayerMall* s_instance;

    bool refreshTop = true;
    engine::Node* layoutRoot = nullptr;
    engine::ui::Button* giftTab = nullptr;
    engine::ui::Button* diamondTab = nullptr;
    engine::ui::Button* exchangeTab = nullptr;
    std::function<void()> closeCallBack;
    bool purchasePending = false;
    int selectedTag = 0;
    int startPage = 0;
};
