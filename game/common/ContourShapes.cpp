/*
 * Turns the collider contours of an armature's bones into polygon shapes on a body. Each contour
 * is shifted, usually reversed, and given its masks before it is attached, with the caller's
 * scratch reused throughout.
 */
#include "common/ContourShapes.h"

#include <algorithm>

#include "engine/armature/Armature.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace {
// Fewer points enclose no area.
constexpr size_t kPolygonMinPoints = 3;
}

int addContourShapes(engine::PhysicsBody* body, engine::Armature* armature, const engine::Vec2& origin,
                     const char* keptBone, int category, int collision, int contact,
                     ContourScratch& scratch) {
    if (body == nullptr || armature == nullptr) return 0;
    int added = 0;
    for (const auto& [name, bone] : armature->getBoneDic()) {
        const engine::ColliderDetector* detector = bone->getColliderDetector();
        if (detector == nullptr) continue;
        const bool keep = keptBone != nullptr && name == keptBone;
        for (const engine::ColliderBody* collider : detector->getColliderBodyList()) {
            const std::vector<engine::Vec2>& points = collider->getCalculatedVertexList();
            if (points.size() < kPolygonMinPoints) continue;
            std::vector<engine::Vec2>& buffer = scratch.points;
            // Clearing keeps the capacity, so later contours seldom allocate.
            buffer.clear();
            for (const engine::Vec2& p : points) buffer.push_back(p - origin);
            // Reversal keeps the outline but flips its winding: (0,0), (1,0), (0,1) becomes (0,1),
            // (1,0), (0,0).
            if (!keep) std::reverse(buffer.begin(), buffer.end());
            engine::PhysicsShape* shape = engine::PhysicsShapePolygon::create(
                buffer.data(), static_cast<int>(buffer.size()), scratch.pieces, engine::kPhysicsShapeMaterialDefault);
            shape->setCategoryBitmask(category);
            shape->setCollisionBitmask(collision);
            shape->setContactTestBitmask(contact);
            body->addShape(shape, true);
            ++added;
        }
    }
    return added;
}
