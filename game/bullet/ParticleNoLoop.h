// A one-shot particle effect loaded from a property list. It removes itself when the system
// finishes; once a finish callback is set it instead watches every frame and, in the first frame
// without a live particle, calls the callback and then removes itself.
#pragma once

#include <functional>
#include <string>

#include "engine/media/ParticleSystemQuad.h"

class ParticleNoLoop : public engine::ParticleSystemQuad {
public:
    using FinishCallback = std::function<void(engine::Node*)>;

    // Null when the list cannot be loaded.
    static ParticleNoLoop* create(const std::string& plist);
    virtual bool init(const std::string& plist);
    using engine::ParticleSystemQuad::init;

    void setFinishCallback(const FinishCallback& callback);
    void finishTimer(float dt);

protected:
    ParticleNoLoop() = default;

private:
    FinishCallback finishCallback;
};

// Shared by the systems that watch for their end: calls the callback, if any, once no particle
// is alive, then removes the system.
void finishWhenNoParticle(engine::ParticleSystem* system, const std::function<void(engine::Node*)>& callback);
