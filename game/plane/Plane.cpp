#include "plane/Plane.h"

#include <algorithm>

#include "engine/action/Fade.h"
#include "engine/base/Log.h"

namespace {

constexpr float kInfyFadeSeconds = 0.3f;
constexpr uint8_t kDimmedOpacity = 100;
constexpr uint8_t kFullOpacity = 255;
constexpr int kLevelAfterRage = 3;

}  // namespace

Plane::~Plane() {
    if (s_userPlane == this) s_userPlane = nullptr;
}

bool Plane::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    return true;
}

Plane* Plane::getCurInstance() {
    ENGINE_ASSERT(s_userPlane != nullptr, "The s_userPlane is nullptr!!");
    return s_userPlane;
}

void Plane::setCurInstance(Plane* plane) { s_userPlane = plane; }

void Plane::setIntensifyCount(int level, float, bool, bool) { intensifyCount = std::clamp(level, 0, kRageLevel); }

void Plane::removeBaozouRightNow() {
    if (intensifyCount == kRageLevel) intensifyCount = kLevelAfterRage;
}

void Plane::setDefaultPlaneScale(bool) { setScale(1.f); }

void Plane::doInfyAction(bool show) {
    runAction(engine::FadeTo::create(kInfyFadeSeconds, show ? kFullOpacity : kDimmedOpacity));
}
