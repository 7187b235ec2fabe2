/*
 * Plays the flash at the fighter, then the strike armature above it. init() starts a sequence on
 * flashSprite whose last action calls showStrike(), and the armature's movement event leads to
 * aniEvent(), which removes it. The callbacks capture `this` and belong to children of this node.
 */
#include "prop/SeckillShow.h"

#include "common/FrameLoop.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "plane/Plane.h"

namespace {

constexpr const char* kFlashFrame = "tongyong_bishakaihuo1.png";
constexpr const char* kFlashPattern = "tongyong_bishakaihuo%d.png";
constexpr int kFlashFrames = 4;
constexpr const char* kStrikeArmature = "tongyong_bisha";
constexpr const char* kMovement = "Animation1";
// Close to the middle of the bottom edge, so the flash extends mostly upwards from the fighter's
// position.
const engine::Vec2 kFlashAnchor{0.503f, 0.101f};
constexpr float kFlashScale = 2.f;

// Without a current fighter the effects are placed from the origin.
engine::Vec2 planeAt() {
    return Plane::hasCurInstance() ? Plane::getCurInstance()->getPlanePosition(true) : engine::Vec2::ZERO;
}

}  // namespace

bool SeckillShow::init() {
    if (!engine::Node::init()) return false;
    flashSprite = engine::Sprite::createWithSpriteFrameName(kFlashFrame);
    if (flashSprite == nullptr) return false;
    flashSprite->setAnchorPoint(kFlashAnchor);
    flashSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flashSprite->setScale(kFlashScale);
    flashSprite->setPosition(planeAt());
    addChild(flashSprite, 0);
    flashSprite->runAction(engine::Sequence::create(
        engine::Animate::create(makeFrameAnimation(kFlashPattern, 1, kFlashFrames, kFrameSeconds, false)),
        engine::CallFunc::create([this] { showStrike(); })));
    return true;
}

void SeckillShow::showStrike() {
    // Hidden rather than removed: this runs from the sprite's own action sequence, and
    // getFlashSprite() still hands the sprite out.
    flashSprite->setVisible(false);
    engine::Armature* strike = engine::Armature::create(kStrikeArmature);
    if (strike == nullptr) return;
    strike->getAnimation()->play(kMovement);
    strike->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            aniEvent(armature, type, movement);
        });
    // Read again because the fighter may have moved during the 0.64 s of flash (4 frames of 0.16
    // s).
    const engine::Vec2 at = planeAt();
    strike->setPosition(at.x, at.y + kStrikeAbove);
    addChild(strike);
}

void SeckillShow::aniEvent(engine::Armature* armature, engine::MovementEventType type, const std::string&) {
    // Other movement events are ignored, so the armature stays until its first full loop.
    if (type != engine::MovementEventType::LOOP_COMPLETE) return;
    armature->getAnimation()->stop();
    armature->removeFromParentAndCleanup(true);
}
