#include "scene/LayerMall.h"

#include <array>

#include "bridge/JavaRequests.h"
#include "common/File/JsonReader.h"
#include "common/TipBoxLayer.h"
#include "engine/base/Log.h"
#include "offers/PushManager.h"
#include "scene/TipsLayer.h"

namespace {

constexpr std::array<const char*, LayerMall::kDiamondPacks> kPackEvents = {
    "subevent_zhuanshi_smallBag", "subevent_zhuanshi_biglBag", "subevent_zhuanshi_smallBox",
    "subevent_zhuanshi_bigBox"};
constexpr const char* kSucceededText = "Purchase successful！";
constexpr int kBoxZOrder = 1;

}  // namespace

LayerMall* LayerMall::s_instance = nullptr;

LayerMall::~LayerMall() {
    if (s_instance == this) s_instance = nullptr;
}

bool LayerMall::init() {
    if (!LayerBase::init()) return false;
    setCurInstance(this);
    return true;
}

LayerMall* LayerMall::getCurInstance() {
    ENGINE_ASSERT(s_instance != nullptr, "The s_instance is nullptr!!");
    return s_instance;
}

const char* LayerMall::packEventName(int pack) {
    if (pack < 0 || pack >= kDiamondPacks) return "";
    return kPackEvents[static_cast<size_t>(pack)];
}

void LayerMall::buyDiamondSucceedForNet(int pack) {
    purchasePending = false;
    const auto* record =
        static_cast<const JsonReader::mallData*>(JsonReader::GetInstance()->getDataByFileNameAndId(
            kPaymentTable, pack + kFirstDiamondRecord));
    PushManager::getInstance()->addGift(record);
    if (TipsLayer* box = TipBoxLayer::create(kSucceededText, nullptr)) {
        addChild(box, kBoxZOrder);
    }
    postTuisong(packEventName(pack), 0, PushManager::priceText(record));
}
