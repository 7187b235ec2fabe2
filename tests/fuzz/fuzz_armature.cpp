// Armature descriptions, read and built into an armature with its bones and colliders.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureDescription.h"

namespace {

constexpr const char* kAnimation = "armature/fuzz.ExportJson";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is stored where the manager looks for this animation's description, so that
    // addArmatureFileInfo reads it.
    fuzz::write(engine::armature_description::descriptionFileFor(kAnimation), data, size);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    manager->addArmatureFileInfo(kAnimation);
    // The input may describe no armature of this name, and then there is nothing to measure.
    if (engine::Armature* armature = engine::Armature::create(engine::armature_description::baseNameOf(kAnimation)))
        armature->getBoundingBox();
    fuzz::endInput();
    // Goes after endInput has released the armature, and before the next input, which could
    // otherwise meet this one's description.
    engine::ArmatureDataManager::destroyInstance();
    return 0;
}
