#include "scene/SceneJiangliWin.h"

#include "scene/SceneHolding.h"

engine::Scene* SceneJiangliWin::scene(int result) {
    SceneJiangliWin* layer = SceneJiangliWin::create();
    engine::Scene* scene = sceneHolding(layer);
    if (layer != nullptr) {
        layer->resultType = result == kWon ? kWon : kLost;
        layer->loadFinishCallBack();
    }
    return scene;
}
