#include "scene/SceneJiangliGuan.h"

#include "scene/SceneHolding.h"

engine::Scene* SceneJiangliGuan::scene() { return sceneHolding(SceneJiangliGuan::create()); }

bool SceneJiangliGuan::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}
