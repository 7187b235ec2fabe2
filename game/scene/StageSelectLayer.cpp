#include "scene/StageSelectLayer.h"

#include "scene/SceneHolding.h"

engine::Scene* StageSelectLayer::scene() { return sceneHolding(StageSelectLayer::create()); }

bool StageSelectLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}
