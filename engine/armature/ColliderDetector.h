// The collider contours of one bone. Each body keeps its contour in armature coordinates, as
// described with the bone at rest, and gives it on request where the bone's pose and the
// armature now place it: in the armature's parent's space, through the bone's turn, scale and
// place, then the armature's position, anchor, scale and rotation.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Bone;

class ColliderBody {
public:
    ColliderBody(const Bone* bone, std::vector<Vec2> contour);

    // The contour as described, in armature coordinates.
    const std::vector<Vec2>& getContour() const { return _contour; }
    // The contour in the armature's parent's space, computed anew at each call (no allocation
    // after the first); the list stays valid until the next call on this body.
    const std::vector<Vec2>& getCalculatedVertexList() const;

private:
    const Bone* _bone;
    std::vector<Vec2> _contour;
    mutable std::vector<Vec2> _calculated;
};

class ColliderDetector {
public:
    ColliderDetector(const Bone* bone, const std::vector<std::vector<Vec2>>& contours);

    // In description order.
    const std::vector<ColliderBody*>& getColliderBodyList() const { return _list; }
    const Bone* getBone() const { return _bone; }

private:
    const Bone* _bone;
    std::vector<std::unique_ptr<ColliderBody>> _bodies;
    std::vector<ColliderBody*> _list;
};

}  // namespace engine
