// A one-shot skeletal effect: after an optional delay it plays one movement once (with an
// optional sound), then calls its finish callback, if any, and removes itself.
#pragma once

#include <functional>
#include <string>

#include "engine/armature/Armature.h"

class ArmatureNoLoop : public engine::Armature {
public:
    using FinishCallback = std::function<void(engine::Node*)>;

    // Null when the armature cannot be built.
    static ArmatureNoLoop* create(const std::string& armatureName, const std::string& movement, float delay = 0.f);
    // The same for an armature described in `file`, which is loaded first when the armature is
    // not known yet; null when it is still not known.
    static ArmatureNoLoop* createFromFile(const std::string& file, const std::string& armatureName,
                                          const std::string& movement, float delay);
    virtual bool init(const std::string& armatureName, const std::string& movement, float delay);

    // Played through the audio manager when the movement starts; empty plays nothing.
    void setAudioEffectName(const std::string& name) { audioEffectName = name; }
    void setFinishCallback(const FinishCallback& callback) { finishCallback = callback; }
    // Builds the armature again and plays the movement; nothing when the armature is not loaded.
    void doInit();
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    using engine::Armature::init;

private:
    ArmatureNoLoop() = default;

    FinishCallback finishCallback;
    std::string armatureName;
    std::string movementName;
    std::string audioEffectName;
};
