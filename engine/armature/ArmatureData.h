// What the engine knows of one skeletal animation: its movements, its bones and its size, as
// read from a description file (ArmatureDescription.h) or made up for a missing one.
#pragma once

#include <string>
#include <vector>

#include "engine/armature/BonePose.h"
#include "engine/base/Types.h"

namespace engine {

struct FrameEventData {
    int frame = 0;
    std::string name;
    std::string bone;  // may be empty
};

struct MovementData {
    // A movement that is not described lasts kDefaultFrames at kDefaultFrameRate (0.5 s) and
    // does not loop.
    static constexpr int kDefaultFrames = 30;
    static constexpr float kDefaultFrameRate = 60.f;

    std::string name;
    int frameCount = kDefaultFrames;
    float frameRate = kDefaultFrameRate;
    bool loop = false;
    // Blend-in length in frames, used when play() is asked for the movement's own (-1); it is
    // kept for reading and shifts no event.
    int durationTo = 0;
    std::vector<FrameEventData> frameEvents;
    // The posed bones, each once; a bone not listed keeps its description pose.
    std::vector<BoneFrames> boneFrames;
};

struct BoneData {
    std::string name;
    std::string parent;  // empty for a root bone
    // In armature coordinates: the origin is the armature's anchor point, axes as its node's.
    Vec2 position;
    // The display picture: a picture file when one exists, else a sprite frame name; empty for none.
    std::string display;
    // Collider contours in armature coordinates, each a closed point list.
    std::vector<std::vector<Vec2>> colliders;
};

struct ArmatureData {
    static constexpr Size kDefaultContentSize{100.f, 100.f};
    static constexpr Vec2 kDefaultAnchorPoint{0.5f, 0.5f};

    std::string name;
    Size contentSize = kDefaultContentSize;
    Vec2 anchorPoint = kDefaultAnchorPoint;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;
    // True for the armature of a name that has no description.
    bool isDefault = false;

    // Null when no movement has the name.
    const MovementData* findMovement(const std::string& movementName) const {
        for (const MovementData& m : movements)
            if (m.name == movementName) return &m;
        return nullptr;
    }
};

}  // namespace engine
