/*
 * Places a bone's collider contours on request, mapping each stored contour through the bone's
 * current pose and then the armature's transform. Results are recomputed per call, so colliders
 * need no notice when a bone or armature moves.
 */
#include "engine/armature/ColliderDetector.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"

namespace engine {

ColliderBody::ColliderBody(const Bone* bone, std::vector<Vec2> contour)
    : _bone(bone), _contour(std::move(contour)), _calculated(_contour.size()) {}

const std::vector<Vec2>& ColliderBody::getCalculatedVertexList() const {
    const Armature* armature = _bone ? _bone->getArmature() : nullptr;
    const AffineTransform pose = _bone ? _bone->getRestToPoseTransform() : AffineTransform::IDENTITY;
    // Once the bone is detached from its armature, only the pose applies and the result stays in
    // armature coordinates.
    const AffineTransform t = armature ? armature->getArmatureToParentTransform().concat(pose) : pose;
    _calculated.resize(_contour.size());
    for (size_t i = 0; i < _contour.size(); ++i) _calculated[i] = t.apply(_contour[i]);
    return _calculated;
}

ColliderDetector::ColliderDetector(const Bone* bone, const std::vector<std::vector<Vec2>>& contours)
    : _bone(bone) {
    _bodies.reserve(contours.size());
    _list.reserve(contours.size());
    for (const auto& c : contours) {
        _bodies.push_back(std::make_unique<ColliderBody>(bone, c));
        // Each body has its own heap allocation, so these pointers do not depend on where
        // `_bodies` stores its elements.
        _list.push_back(_bodies.back().get());
    }
}

}  // namespace engine
