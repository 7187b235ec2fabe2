// Wraps a screen layer in a new scene of its own: the scene's camera is its first child and the
// screen its second, where the scene manager looks for it.
#pragma once

#include "engine/2d/Scene.h"

template <class Screen>
engine::Scene* sceneHolding(Screen* screen) {
    if (screen == nullptr) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}
