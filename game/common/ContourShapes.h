// Physics shapes from an armature's collider contours, as the fighter's shield and rage laser
// and the armature enemies build their bodies.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {
class Armature;
class PhysicsBody;
}  // namespace engine

// What a caller keeps from one build to the next: room for the points, and the pieces of the
// contours split before (an animated contour comes back to the same points).
struct ContourScratch {
    std::vector<engine::Vec2> points;
    engine::convex::PiecesMemo pieces;
};

// Adds to `body` one polygon shape per collider contour of every bone of the armature (bones in
// the armature's bone-map order, each bone's contours in list order), made from the contour's
// current vertex list with each point less `origin`, the points reversed unless the bone is
// named `keptBone` (null: every bone reversed). The shapes get the shape material defaults and
// the three masks. A contour of any length is taken whole; one of fewer than three points is
// skipped. `scratch` is kept by the caller. Returns the number of shapes added.
int addContourShapes(engine::PhysicsBody* body, engine::Armature* armature, const engine::Vec2& origin,
                     const char* keptBone, int category, int collision, int contact,
                     ContourScratch& scratch);
