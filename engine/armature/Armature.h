// A skeletal-animation node, created by armature name from the data the ArmatureDataManager
// holds. Its bones rest at the places the description gives, in armature coordinates, whose
// origin is the node's anchor point; each bone's display (a sprite) is a child of the node, so
// opacity and colour reach it. The animation is stepped by the node's own scheduler while the
// node is in the running scene (ArmatureAnimation.h gives the event timing); after each step the
// bones the current movement keys are posed at the playhead's frame, and every other bone at
// its rest pose, so bone world positions and collider contours follow the movement on the
// armature's own clock.
//
// The default armature stands in for a name that no loaded file describes: content size
// 100 x 100 with the anchor in the middle, no bones until one is asked for by name (it is then
// made at the origin, without display or colliders), and every movement 30 frames at 60 fps
// (0.5 s), not looping.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"

namespace engine {

class Armature : public Node {
public:
    // Bones in description order, then bones made on demand in the order asked.
    using BoneDic = std::vector<std::pair<std::string, Bone*>>;

    // An armature with no name: the default armature.
    static Armature* create();
    // Never null: a name that no loaded file describes gives the default armature. Whether a
    // description exists is asked of the data manager (ArmatureDataManager::getArmatureData,
    // null when none), or of the armature afterwards (isDefaultArmature).
    static Armature* create(const std::string& name);

    bool init() override;
    // (Re)builds the armature from the data of that name; the animation stops silently.
    virtual bool init(const std::string& name);
    ~Armature() override;

    const std::string& getArmatureName() const { return _data->name; }
    const ArmatureData& getArmatureData() const { return *_data; }
    bool isDefaultArmature() const { return _data->isDefault; }
    ArmatureAnimation* getAnimation() { return &_animation; }

    const BoneDic& getBoneDic() const { return _boneDic; }
    // The named bone; the default armature makes an unknown name on demand, a described one
    // answers null.
    Bone* getBone(const std::string& name);
    // Null for an unknown name; never makes a bone.
    Bone* findBone(const std::string& name) const;

    // The blend function of the armature and its displays.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // From armature coordinates to the parent's space.
    AffineTransform getArmatureToParentTransform() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    Armature();

private:
    void clearBones();
    void buildBones();
    // An update whose movement may tell events (kept out of line: most updates tell none).
    [[gnu::noinline]] void updateWithEvents(float dt);
    // Poses every described bone for the current movement and playhead.
    void poseBones();
    Node* makeDisplay(const BoneData& bone, int zOrder);

    std::shared_ptr<const ArmatureData> _data;
    ArmatureAnimation _animation;
    std::vector<RefPtr<Bone>> _bones;
    BoneDic _boneDic;
    // The current movement's keys of each described bone (null: at rest), resolved when the
    // movement changes.
    const MovementData* _posedMovement = nullptr;
    std::vector<const BoneFrames*> _boneTracks;
    // The keyed bones among them, in bone order.
    struct TrackedBone {
        Bone* bone;
        const BoneFrames* track;
    };
    std::vector<TrackedBone> _trackedBones;
    // Every described bone the movement does not key is at rest: posing it again would change
    // nothing, whatever the playhead (with no keyed bone, nothing is posed at all).
    bool _untrackedAtRest = false;
    // The last pass posed nothing and the next one for the same movement would pose nothing
    // either (every bone at rest, none keyed).
    bool _poseSettled = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
