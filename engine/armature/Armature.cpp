/*
 * Builds a node's bones and display sprites from named armature data and poses them as its
 * animation plays. init drops the old bones and cached keys, fetches the data and rebuilds. Each
 * update steps the animation first and then, unless the pose is settled, calls poseBones, which
 * reads the current movement and playhead. The pose cache holds plain pointers into the bones and
 * the movement data, so it lives only as long as both stay the same.
 */
#include "engine/armature/Armature.h"

#include <algorithm>

#include "engine/2d/AssetManifest.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Only the name and the flag are set; the size, the anchor point and the empty bone and movement
// lists come from ArmatureData's own initialisers.
std::shared_ptr<const ArmatureData> defaultData(const std::string& name) {
    auto data = std::make_shared<ArmatureData>();
    data->name = name;
    data->isDefault = true;
    return data;
}

}  // namespace

// Starting with nameless default data keeps _data non-null even before init, which the accessors
// rely on when they dereference it.
Armature::Armature() : _data(defaultData(std::string())), _animation(this) {}

Armature::~Armature() {
    // A bone that is also referenced elsewhere can outlive the armature, so each is detached
    // first.
    for (const RefPtr<Bone>& bone : _bones) bone->detachFromArmature();
}

Armature* Armature::create() {
    return create(std::string());
}

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature();
    if (!armature->init(name)) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

bool Armature::init() {
    return init(std::string());
}

bool Armature::init(const std::string& name) {
    // The animation, the key table and the keyed-bone list point into the old data and bones, so
    // they are emptied before _data is replaced. The reset also raises the animation's generation,
    // which ends a step whose callback called init.
    _animation.reset();
    clearBones();
    _posedMovement = nullptr;
    // The keys found for the old bones are not the new bones' (the next pass looks them up).
    _boneTracks.clear();
    _trackedBones.clear();
    _untrackedAtRest = false;
    _poseSettled = false;
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    std::shared_ptr<const ArmatureData> data = name.empty() ? nullptr : manager->getArmatureData(name);
    if (!data) {
        // An empty name asks for the default armature on purpose, so only a non-empty one is
        // reported.
        if (!name.empty()) reportMissingAsset(AssetKind::ARMATURE, name);
        data = defaultData(name);
    }
    _data = std::move(data);
    setName(name);
    // Size and anchor point must be set before buildBones, because makeDisplay offsets every
    // sprite by the anchor point in points.
    setContentSize(_data->contentSize);
    setAnchorPoint(_data->anchorPoint);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    buildBones();
    return true;
}

void Armature::clearBones() {
    for (const RefPtr<Bone>& bone : _bones) {
        // Without this, a second init would leave the old sprites among the node's children beside
        // the new ones.
        if (Node* display = bone->getDisplayRenderNode()) display->removeFromParentAndCleanup(true);
        bone->detachFromArmature();
    }
    _bones.clear();
    _boneDic.clear();
}

Node* Armature::makeDisplay(const BoneData& bone, int zOrder) {
    if (bone.display.empty()) return nullptr;
    Sprite* sprite = nullptr;
    if (FileUtils::getInstance()->isFileExist(bone.display)) {
        sprite = Sprite::create(bone.display);
    } else if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(bone.display)) {
        sprite = Sprite::createWithSpriteFrame(frame);
    }
    if (!sprite) {
        // Neither a file nor a loaded frame: an empty sprite of the frame's listed size.
        sprite = Sprite::create();
        Size size = AssetManifest::kDefaultSpriteFrameSize;
        AssetManifest::getInstance()->spriteFrameSize(bone.display, size);
        sprite->setContentSize(size);
    }
    // Bone positions count from the anchor point, child positions from the node's own origin. With
    // size 100 x 100 and the anchor in the middle, a bone at (10, 0) has its sprite at (60, 50).
    sprite->setPosition(bone.position + getAnchorPointInPoints());
    sprite->setBlendFunc(_blendFunc);
    addChild(sprite, zOrder);
    return sprite;
}

void Armature::buildBones() {
    _bones.reserve(_data->bones.size());
    _boneDic.reserve(_data->bones.size());
    int zOrder = 0;
    for (const BoneData& data : _data->bones) {
        // The order goes up even for a bone without a display, so a sprite's z-order equals its
        // bone's index in the description.
        Node* display = makeDisplay(data, zOrder++);
        Bone* bone = Bone::create(this, data.name, data.position, display, data.colliders);
        // The parent is looked up among the bones built so far, so a description must list it
        // before its children; otherwise setParentBone gets null.
        if (!data.parent.empty()) bone->setParentBone(findBone(data.parent));
        _bones.emplace_back(bone);
        _boneDic.emplace_back(data.name, bone);
    }
}

// A linear search in building order: of two bones with the same name, the first is found.
Bone* Armature::findBone(const std::string& name) const {
    for (const auto& [boneName, bone] : _boneDic)
        if (boneName == name) return bone;
    return nullptr;
}

Bone* Armature::getBone(const std::string& name) {
    if (Bone* bone = findBone(name)) return bone;
    if (!_data->isDefault || name.empty()) return nullptr;
    Bone* bone = Bone::create(this, name, Vec2::ZERO, nullptr, {});
    _bones.emplace_back(bone);
    _boneDic.emplace_back(name, bone);
    _poseSettled = false;
    return bone;
}

void Armature::setBlendFunc(const BlendFunc& blend) {
    _blendFunc = blend;
    // The cast gives null for a bone without a display and for a display that is not a sprite, and
    // both are passed over.
    for (const RefPtr<Bone>& bone : _bones)
        if (auto* sprite = dynamic_cast<Sprite*>(bone->getDisplayRenderNode())) sprite->setBlendFunc(blend);
}

AffineTransform Armature::getArmatureToParentTransform() const {
    const Vec2 origin = getAnchorPointInPoints();
    return getNodeToParentTransform().concat(AffineTransform{1.f, 0.f, 0.f, 1.f, origin.x, origin.y});
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    // Most updates only move the playhead on, where no callback runs, and then mostly find
    // nothing to pose.
    if (!_animation.stepQuietly(dt)) return updateWithEvents(dt);
    if (!_poseSettled || _animation.getMovementData() != _posedMovement) poseBones();
}

void Armature::updateWithEvents(float dt) {
    // Movement callbacks may remove the armature, or build it anew.
    RefPtr<Armature> keep(this);
    _animation.stepWithEvents(dt);
    // The movement is read again here, after the callbacks, since they may have changed it.
    poseBones();
}

void Armature::poseBones() {
    const MovementData* movement = _animation.getMovementData();
    // Bones made on demand have no description and are left out by the smaller count; on a default
    // armature it is 0.
    const size_t described = std::min(_data->bones.size(), _bones.size());
    // The size test catches the first pass after init, when the movement can be null on both sides
    // although the table is still empty.
    if (movement != _posedMovement || _boneTracks.size() != described) {
        _posedMovement = movement;
        _untrackedAtRest = false;
        _boneTracks.assign(described, nullptr);
        _trackedBones.clear();
        if (movement)
            for (const BoneFrames& track : movement->boneFrames)
                if (track.boneIndex < described) _boneTracks[track.boneIndex] = &track;
        for (size_t i = 0; i < described; ++i)
            if (const BoneFrames* track = _boneTracks[i]) _trackedBones.push_back({_bones[i].get(), track});
    }
    _poseSettled = _untrackedAtRest && _trackedBones.empty();
    if (_poseSettled) return;
    const Vec2 origin = getAnchorPointInPoints();
    const double frame = _animation.getFramePosition();
    if (_untrackedAtRest) {
        // The bones the movement does not key would be put at the rest they are at already,
        // which changes nothing: only the keyed ones are posed, in the same order.
        for (const TrackedBone& tracked : _trackedBones) tracked.bone->setPose(tracked.track->poseAt(frame), origin);
        return;
    }
    bool allAtRest = true;
    for (size_t i = 0; i < described; ++i) {
        Bone* bone = _bones[i].get();
        if (const BoneFrames* track = _boneTracks[i]) {
            bone->setPose(track->poseAt(frame), origin);
        } else {
            BonePose rest;
            rest.position = bone->getRestPosition();
            bone->setPose(rest, origin);
            // A pose that is not equal to itself (NaN) is put again on every pass.
            allAtRest = allAtRest && bone->getPose() == rest;
        }
    }
    // From the next pass on only keyed bones need work: with three bones and one keyed, this pass
    // poses three and later ones pose one. With none keyed, update skips the pass altogether until
    // the movement changes.
    _untrackedAtRest = allAtRest;
    _poseSettled = allAtRest && _trackedBones.empty();
}

}  // namespace engine
