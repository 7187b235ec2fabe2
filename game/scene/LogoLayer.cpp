#include "scene/LogoLayer.h"

#include "scene/SceneHolding.h"

LogoLayer* LogoLayer::s_curInstance = nullptr;

engine::Scene* LogoLayer::scene() { return sceneHolding(LogoLayer::create()); }

LogoLayer::~LogoLayer() {
    if (s_curInstance == this) s_curInstance = nullptr;
}

bool LogoLayer::init() {
    if (!LayerBase::init()) return false;
    s_curInstance = this;
    loadFinishCallBack();
    return true;
}
