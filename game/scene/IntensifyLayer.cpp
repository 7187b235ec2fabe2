#include "scene/IntensifyLayer.h"

#include "scene/SceneHolding.h"

engine::Scene* IntensifyLayer::scene() { return sceneHolding(IntensifyLayer::create()); }

bool IntensifyLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}
