/*
 * Builds bones at their rest place and later moves them: setPose copies a pose into the world info
 * and the display node. Collider contours are not updated here, as they are worked out from the
 * stored pose when asked for.
 */
#include "engine/armature/Bone.h"

namespace engine {

void DisplayManager::setDisplay(Node* display) {
    // `_list` points into objects owned by `_displays`, so the two are cleared together.
    _displays.clear();
    _list.clear();
    if (!display) return;
    _displays.push_back(std::make_unique<DecorativeDisplay>(display));
    _list.push_back(_displays.back().get());
}

Bone* Bone::create(Armature* armature, const std::string& name, const Vec2& position, Node* display,
                   const std::vector<std::vector<Vec2>>& contours) {
    auto* bone = new Bone();
    bone->_armature = armature;
    bone->_name = name;
    bone->_restPosition = position;
    bone->_pose.position = position;
    bone->_worldInfo.x = position.x;
    bone->_worldInfo.y = position.y;
    bone->_displayManager.setDisplay(display);
    if (!contours.empty()) bone->_collider = std::make_unique<ColliderDetector>(bone, contours);
    // The caller must retain the bone to keep it beyond the autorelease pool's next clearing.
    bone->autorelease();
    return bone;
}

void Bone::setPose(const BonePose& pose, const Vec2& displayOrigin) {
    // An equal pose returns before `displayOrigin` is used, so a changed origin alone does not
    // move the display.
    if (pose == _pose) return;
    _pose = pose;
    _worldInfo.x = pose.position.x;
    _worldInfo.y = pose.position.y;
    _worldInfo.skewX = _worldInfo.skewY = pose.rotation;
    _worldInfo.scaleX = pose.scale.x;
    _worldInfo.scaleY = pose.scale.y;
    if (Node* display = getDisplayRenderNode()) {
        display->setPosition(pose.position + displayOrigin);
        display->setRotation(pose.rotation);
        display->setScale(pose.scale.x, pose.scale.y);
    }
}

}  // namespace engine
