/*
 * Plays a two-part animation over the screen and then takes itself away. init builds the touch
 * blocker, the backdrop and the armature, but nothing moves until doQianghuaAct or doJinjieAct
 * starts a movement. From there the armature's own end events drive the chain through
 * animationEvent, so the finish callback should be set before the closing movement ends.
 */
#include "scene/IntensifyEffectLayer.h"

#include "common/LayoutLookup.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"

namespace {

constexpr uint8_t kDimOpacity = 90;
constexpr float kArmatureHeightShare = 2.f / 3.f;

// Both events count as the end, so the chain goes on whether or not a movement is set to loop.
bool isEnd(engine::MovementEventType type) {
    return type == engine::MovementEventType::COMPLETE || type == engine::MovementEventType::LOOP_COMPLETE;
}

}  // namespace

bool IntensifyEffectLayer::init() {
    if (!engine::Layer::init()) return false;
    armature = nullptr;
    finishCallback = nullptr;
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch; only a claimed touch is swallowed and kept from the
    // listeners behind this layer.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);
    layout::addDimLayer(this, kDimOpacity, 0);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    armature = engine::Armature::create(kArmature);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            animationEvent(a, type, movement);
        });
    armature->setPosition(visible.width / 2.f, visible.height * kArmatureHeightShare);
    armature->setBlendFunc(engine::BlendFunc::ADDITIVE);
    addChild(armature, 0);
    return true;
}

void IntensifyEffectLayer::doQianghuaAct() { armature->getAnimation()->play(kLevelUpMovement, -1, -1); }

void IntensifyEffectLayer::doJinjieAct() { armature->getAnimation()->play(kEvolveMovement, -1, -1); }

void IntensifyEffectLayer::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    if (!isEnd(type)) return;
    // Either opening movement leads to the same closing one, whose own end event comes back here
    // and passes on to the removal below.
    if (movement == kLevelUpMovement || movement == kEvolveMovement) {
        armature->getAnimation()->play(kClosingMovement, -1, -1);
        return;
    }
    if (movement != kClosingMovement) return;
    // Kept alive through the callback, which may refresh the screen around this layer.
    engine::RefPtr<IntensifyEffectLayer> self(this);
    if (finishCallback) finishCallback();
    removeFromParentAndCleanup(true);
}
