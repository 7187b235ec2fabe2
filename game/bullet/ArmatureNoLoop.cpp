/*
 * Runs a skeletal effect in stages. Creation only stores the names and starts a delayed action;
 * that action builds the skeleton and starts the movement, and the movement's end event reports to
 * the owner and removes the node. Because init clears the sound and the finish callback, both have
 * to be set after creation, and before the delay ends if the sound is to be heard.
 */
#include "bullet/ArmatureNoLoop.h"

#include "common/AudioManager.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/armature/ArmatureDataManager.h"

ArmatureNoLoop* ArmatureNoLoop::create(const std::string& name, const std::string& movement, float delay) {
    auto* effect = new ArmatureNoLoop();
    if (!effect->init(name, movement, delay)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

ArmatureNoLoop* ArmatureNoLoop::createFromFile(const std::string& file, const std::string& name,
                                               const std::string& movement, float delay) {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // The file is read only when the armature is unknown and the file has not been loaded yet,
    // which avoids loading it twice. The lookup below then decides, since a loaded file need not
    // describe this name.
    if (armatures->getArmatureData(name) == nullptr && !armatures->isLoaded(file)) armatures->addArmatureFileInfo(file);
    return armatures->getArmatureData(name) != nullptr ? create(name, movement, delay) : nullptr;
}

bool ArmatureNoLoop::init(const std::string& name, const std::string& movement, float delay) {
    if (!engine::Armature::init()) return false;
    finishCallback = nullptr;
    armatureName = name;
    movementName = movement;
    audioEffectName.clear();
    // A delay of 0 also goes through the action instead of calling doInit directly.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { doInit(); })));
    return true;
}

void ArmatureNoLoop::doInit() {
    // A name that no loaded file describes leaves the effect empty until its parent removes it.
    if (!engine::Armature::init(armatureName) || isDefaultArmature()) return;
    // Registered before play so that no event of the movement can be missed.
    getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            animationEvent(armature, type, movement);
        });
    getAnimation()->play(movementName);
    if (!audioEffectName.empty())
        AudioManager::getInstance()->playEffect(audioEffectName.c_str(), false, 1.f, 0.f, 1.f);
}

void ArmatureNoLoop::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    // The end of a loop counts too, so a movement whose data makes it repeat still stops after its
    // first round.
    if (type != engine::MovementEventType::COMPLETE && type != engine::MovementEventType::LOOP_COMPLETE) return;
    if (movement != movementName) return;
    // Called while the node is still in its parent. The removal below may release the last
    // reference, so members must not be touched after it.
    if (finishCallback) finishCallback(this);
    removeFromParentAndCleanup(true);
}
