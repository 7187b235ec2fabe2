// Where a bone is posed: its place in armature coordinates, its turn and its scale, and the
// keyframes a movement gives it (ArmatureDescription.h gives the file format).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct BonePose {
    Vec2 position;         // armature coordinates, as a bone's description position
    float rotation = 0.f;  // degrees clockwise
    Vec2 scale{1.f, 1.f};

    bool operator==(const BonePose&) const = default;
    // Takes a point placed with the bone at `rest` (unturned, unscaled) to where the bone at
    // this pose carries it, both in armature coordinates.
    AffineTransform fromRest(const Vec2& rest) const;
};

struct BoneKeyframe {
    int frame = 0;
    BonePose pose;
};

// One bone's keys in one movement, sorted by frame (equal frames keep their order).
struct BoneFrames {
    std::string bone;
    size_t boneIndex = 0;  // in ArmatureData::bones
    std::vector<BoneKeyframe> keys;

    // The pose at a (fractional) frame: linear between keys, the first key before them, the last
    // after them. `keys` must not be empty.
    BonePose poseAt(double frame) const;
};

}  // namespace engine
