#include "scene/PlaneSelectLayer.h"

#include "scene/SceneHolding.h"

namespace {
constexpr const char* kHubLayerName = "zhanshi";
}

engine::Scene* PlaneSelectLayer::scene() { return sceneHolding(PlaneSelectLayer::create()); }

bool PlaneSelectLayer::init() {
    if (!LayerBase::init()) return false;
    setName(kHubLayerName);
    loadFinishCallBack();
    return true;
}
