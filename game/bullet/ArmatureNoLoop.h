// A one-shot skeletal effect: plays one movement once and then removes itself.
#pragma once

#include <string>

#include "engine/armature/Armature.h"

class ArmatureNoLoop : public engine::Armature {
public:
    // Null when the armature cannot be built.
    static ArmatureNoLoop* create(const std::string& armatureName, const std::string& movement);

private:
    ArmatureNoLoop() = default;
};
