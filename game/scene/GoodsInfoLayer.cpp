/*
 * Shows one goods record by handing the catalogue entry and a close callback to the shared panel
 * builder. Touch end and close button both lead to doClose, which removes the pop-up.
 */
#include "scene/GoodsInfoLayer.h"

#include "engine/ui/Button.h"
#include "scene/BagStorage.h"
#include "scene/GoodsPanel.h"

GoodsInfoLayer* GoodsInfoLayer::create(int goodsId) {
    auto* popup = new GoodsInfoLayer();
    if (!popup->init(goodsId)) {
        // Not yet in the autorelease pool at this point, so a failed pop-up is deleted directly.
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool GoodsInfoLayer::init(int id) {
    // Stored first because loadFinishCallBack looks the record up by this id.
    goodsId = id;
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void GoodsInfoLayer::loadFinishCallBack() {
    layoutRoot = goodspanel::build(this, bag::goodsRecord(goodsId), [this] { doClose(); });
    if (auto* close = goodspanel::find<engine::ui::Button>(layoutRoot, goodspanel::kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });
}

void GoodsInfoLayer::closeClickEvent(engine::Ref*) { doClose(); }

void GoodsInfoLayer::doClose() { removeFromParentAndCleanup(true); }
