#include "scene/VideoIntroLayer.h"

#include "scene/SceneHolding.h"

engine::Scene* VideoIntroLayer::scene() { return sceneHolding(VideoIntroLayer::create()); }
