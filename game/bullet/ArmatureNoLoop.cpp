#include "bullet/ArmatureNoLoop.h"

ArmatureNoLoop* ArmatureNoLoop::create(const std::string& armatureName, const std::string& movement) {
    auto* effect = new ArmatureNoLoop();
    if (!effect->init(armatureName)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    effect->getAnimation()->setMovementEventCallFunc(
        [effect](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::START) effect->removeFromParentAndCleanup(true);
        });
    effect->getAnimation()->play(movement, -1, 0);
    return effect;
}
