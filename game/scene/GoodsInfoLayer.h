// A small read-only pop-up showing one goods of the catalogue: icon, name and two description
// texts. A tap anywhere, or its close button, removes it; nothing below it takes touches. It has
// no keyboard listener, so the back key goes to the screen below.
#pragma once

#include "common/LayerBase.h"

class GoodsInfoLayer : public LayerBase {
public:
    // Null when initialisation fails. The opener adds it, as a rule at z-order 2.
    static GoodsInfoLayer* create(int goodsId);
    // Stores the goods id, then LayerBase's set-up and the build.
    bool init(int goodsId);
    void loadFinishCallBack() override;

    void closeClickEvent(engine::Ref* sender);
    void doClose();

    int getGoodsId() const { return goodsId; }
    engine::Node* getLayout() const { return layoutRoot; }

private:
    GoodsInfoLayer() = default;
    using LayerBase::init;

    int goodsId = 0;
    engine::Node* layoutRoot = nullptr;
};
