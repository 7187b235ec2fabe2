/*
 * Reads the frame rate, plane and owner afresh on each call, with the origin standing in for a
 * null node.
 */
#include "bullet/BarragePatternKit.h"

#include "engine/base/Director.h"
#include "plane/Plane.h"

namespace patternkit {

double fps() { return 1.0 / engine::Director::getInstance()->getAnimationInterval(); }

// The cast truncates: at 60 fps a divisor of 7 gives 17 ticks.
int ticksOver(int divisor) { return static_cast<int>(2.0 * fps() / divisor); }

Vec2 planePosition() {
    const Plane* plane = Plane::getCurInstance();
    return plane != nullptr ? plane->getPlanePosition(true) : Vec2::ZERO;
}

Vec2 ownerPosition(const BarrageFire& player) {
    const engine::Node* owner = player.getFireEnemy();
    return owner != nullptr ? owner->getPosition() : Vec2::ZERO;
}

}  // namespace patternkit
