#include "engine/armature/BonePose.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform BonePose::fromRest(const Vec2& rest) const {
    // As a node turns and scales: clockwise degrees, about the bone's own place.
    const float rad = -degreesToRadians(rotation);
    const float c = std::cos(rad), s = std::sin(rad);
    AffineTransform t{c * scale.x, s * scale.x, -s * scale.y, c * scale.y, 0.f, 0.f};
    const Vec2 moved = t.apply(rest);
    t.tx = position.x - moved.x;
    t.ty = position.y - moved.y;
    return t;
}

BonePose BoneFrames::poseAt(double frame) const {
    if (frame <= keys.front().frame) return keys.front().pose;
    if (frame >= keys.back().frame) return keys.back().pose;
    // The first key after the frame; the one before it is at or before the frame.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const BoneKeyframe& k) { return f < k.frame; });
    const BoneKeyframe& b = *next;
    const BoneKeyframe& a = *(next - 1);
    const float t = static_cast<float>((frame - a.frame) / (b.frame - a.frame));
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    BonePose p;
    p.position = {mix(a.pose.position.x, b.pose.position.x), mix(a.pose.position.y, b.pose.position.y)};
    p.rotation = mix(a.pose.rotation, b.pose.rotation);
    p.scale = {mix(a.pose.scale.x, b.pose.scale.x), mix(a.pose.scale.y, b.pose.scale.y)};
    return p;
}

}  // namespace engine
