#include "plane/WingPlane.h"

#include "engine/action/Fade.h"

namespace {

constexpr float kInfyFadeSeconds = 0.3f;
constexpr uint8_t kDimmedOpacity = 100;
constexpr uint8_t kFullOpacity = 255;

}  // namespace

WingPlane::~WingPlane() {
    if (s_wingPlane == this) s_wingPlane = nullptr;
}

bool WingPlane::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    return true;
}

WingPlane* WingPlane::getCurInstance() { return s_wingPlane; }

void WingPlane::setCurInstance(WingPlane* wings) { s_wingPlane = wings; }

void WingPlane::setDefaultWingScale(bool) { setScale(1.f); }

void WingPlane::doInfyAction(bool show) {
    runAction(engine::FadeTo::create(kInfyFadeSeconds, show ? kFullOpacity : kDimmedOpacity));
}
