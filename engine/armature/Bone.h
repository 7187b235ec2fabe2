// One bone of an armature: its name, its pose in armature coordinates (its world info), its
// display node and its optional collider detector. A bone rests where its description puts it;
// the movement playing may pose it (BonePose.h), and its display and collider contours follow.
// Bones belong to their armature; a bone kept past its armature still answers but no longer
// follows any transform.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/armature/BonePose.h"
#include "engine/armature/ColliderDetector.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Armature;

// A bone's placement in armature coordinates (the origin is the armature's anchor point).
struct BaseData {
    float x = 0.f, y = 0.f;
    // The bone's turn, degrees clockwise (both the same).
    float skewX = 0.f, skewY = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    int zOrder = 0;
};

// One display of a bone (a bone here has at most one).
class DecorativeDisplay {
public:
    explicit DecorativeDisplay(Node* display) : _display(display) {}
    Node* getDisplay() const { return _display.get(); }

private:
    RefPtr<Node> _display;
};

class DisplayManager {
public:
    const std::vector<DecorativeDisplay*>& getDecorativeDisplayList() const { return _list; }
    // Null when the bone shows nothing.
    Node* getDisplayRenderNode() const { return _list.empty() ? nullptr : _list.front()->getDisplay(); }
    void setDisplay(Node* display);

private:
    std::vector<std::unique_ptr<DecorativeDisplay>> _displays;
    std::vector<DecorativeDisplay*> _list;
};

class Bone : public Ref {
public:
    // A bone of `armature` at `position`; the display (may be null) is owned by the armature's
    // node tree; contours may be empty (then the bone has no collider detector).
    static Bone* create(Armature* armature, const std::string& name, const Vec2& position, Node* display,
                        const std::vector<std::vector<Vec2>>& contours);

    const std::string& getName() const { return _name; }
    // x and y in armature coordinates, as last posed.
    BaseData* getWorldInfo() { return &_worldInfo; }
    const BaseData* getWorldInfo() const { return &_worldInfo; }
    // Where the description puts the bone (armature coordinates).
    const Vec2& getRestPosition() const { return _restPosition; }
    const BonePose& getPose() const { return _pose; }
    // Poses the bone: world info, display (placed at the pose plus `displayOrigin`, the
    // armature's anchor in points) and, through fromRest, the colliders.
    void setPose(const BonePose& pose, const Vec2& displayOrigin);
    // From the rest placement to the pose, in armature coordinates.
    AffineTransform getRestToPoseTransform() const { return _pose.fromRest(_restPosition); }
    Node* getDisplayRenderNode() const { return _displayManager.getDisplayRenderNode(); }
    DisplayManager* getDisplayManager() { return &_displayManager; }
    // Null for a bone without collider contours.
    ColliderDetector* getColliderDetector() const { return _collider.get(); }
    Bone* getParentBone() const { return _parent; }
    void setParentBone(Bone* parent) { _parent = parent; }
    // Null once the armature is gone.
    Armature* getArmature() const { return _armature; }
    void detachFromArmature() {
        _armature = nullptr;
        _parent = nullptr;
    }

private:
    Bone() = default;
    std::string _name;
    Vec2 _restPosition;
    BonePose _pose;
    BaseData _worldInfo;
    DisplayManager _displayManager;
    std::unique_ptr<ColliderDetector> _collider;
    Bone* _parent = nullptr;
    Armature* _armature = nullptr;
};

}  // namespace engine
