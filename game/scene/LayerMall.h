// The in-game shop. So far it holds only what the Java side's payment results and the menu bar
// need of it: its current-instance pointer, the purchase-pending flag, the diamond-pack
// results, its close callback and its props page.
#pragma once

#include <functional>

#include "common/LayerBase.h"
#include "engine/ui/UiTypes.h"

class LayerMall : public LayerBase {
public:
    // Diamond packs 0 to 3 are payment records 1 to 4.
    static constexpr int kDiamondPacks = 4;
    static constexpr int kFirstDiamondRecord = 1;
    static constexpr const char* kPaymentTable = "configs/payment_Sheet1.json";

    ENGINE_CREATE_FUNC(LayerMall)
    ~LayerMall() override;
    bool init() override;

    // The open shop; null, with the assertion "The s_instance is nullptr!!", when none is.
    static LayerMall* getCurInstance();
    static void setCurInstance(LayerMall* shop) { s_instance = shop; }

    // Payment result of diamond pack 0 to 3: credits its record, shows the success box and
    // posts the pack's analytics event.
    void buyDiamondSucceedForNet(int pack);
    void buyDiamondFailForNet() { purchasePending = false; }

    // The callback the shop runs when it closes.
    void setCloseCallBack(std::function<void()> callback) { closeCallBack = std::move(callback); }
    const std::function<void()>& getCloseCallBack() const { return closeCallBack; }
    // The props tab: a touch end turns the shop to its props page.
    void propsTitleTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) propsPageShown = true;
    }
    bool isPropsPageShown() const { return propsPageShown; }

    bool isPurchasePending() const { return purchasePending; }
    void setPurchasePending(bool pending) { purchasePending = pending; }
    // The pack's analytics event ("" outside 0 to 3).
    static const char* packEventName(int pack);

private:
    static LayerMall* s_instance;

    bool purchasePending = false;
    bool propsPageShown = false;
    std::function<void()> closeCallBack;
};
