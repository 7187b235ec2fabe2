/*
 * Creates an armature, starts its movement and centres it in the window, then takes it off the
 * node at the first completed loop. init routes the armature's movement events to aniEvent through
 * a callback holding a plain this pointer, so the node must outlive those events.
 */
#include "prop/HaoYouZhuZhanShow.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Director.h"

namespace {

constexpr const char* kArrivalArmature = "haoyouzhuzhan";
constexpr const char* kMovement = "Animation1";

}  // namespace

bool HaoYouZhuZhanShow::init() {
    if (!engine::Node::init()) return false;
    engine::Armature* arrival = engine::Armature::create(kArrivalArmature);
    if (arrival == nullptr) return false;
    arrival->getAnimation()->play(kMovement);
    arrival->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            aniEvent(armature, type, movement);
        });
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    arrival->setPosition(window.width / 2.f, window.height / 2.f);
    addChild(arrival);
    return true;
}

void HaoYouZhuZhanShow::aniEvent(engine::Armature* armature, engine::MovementEventType type, const std::string&) {
    if (type != engine::MovementEventType::LOOP_COMPLETE) return;
    // Stopped before removal, since removal may release the last reference to the armature.
    armature->getAnimation()->stop();
    armature->removeFromParentAndCleanup(true);
}
