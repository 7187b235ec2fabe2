#include "scene/WinLayer.h"

#include "scene/SceneHolding.h"

engine::Scene* WinLayer::scene(int result) {
    WinLayer* layer = WinLayer::create();
    engine::Scene* scene = sceneHolding(layer);
    if (layer != nullptr) layer->setShowTouchEvent(result);
    return scene;
}

void WinLayer::setShowTouchEvent(int result) {
    resultType = result == kWon ? kWon : kLost;
    loadFinishCallBack();
}
