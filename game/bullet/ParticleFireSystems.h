// The fire particle systems built in code on the texture "bullet/fire.png" (taken from the
// texture cache only if it is already loaded there): the molotov's burning area, a fire trail
// and a short fire burst. All use the gravity mode and additive blending.
#pragma once

#include <functional>

#include "engine/media/ParticleSystemQuad.h"

class ParticleMolotovShell : public engine::ParticleSystemQuad {
public:
    static ParticleMolotovShell* createWithTotalParticles(int count);
    bool initWithTotalParticles(int count) override;

private:
    ParticleMolotovShell() = default;
};

class ParticleFireBullet : public engine::ParticleSystemQuad {
public:
    static ParticleFireBullet* createWithTotalParticles(int count);
    bool initWithTotalParticles(int count) override;

private:
    ParticleFireBullet() = default;
};

// Lasts 0.1 s and removes itself, or, with a finish callback, watches for its end as a
// ParticleNoLoop does.
class ParticleFirePong : public engine::ParticleSystemQuad {
public:
    static ParticleFirePong* createWithTotalParticles(int count);
    bool initWithTotalParticles(int count) override;
    void setFinishCallback(const std::function<void(engine::Node*)>& callback);
    void finishTimer(float dt);

private:
    ParticleFirePong() = default;
    std::function<void(engine::Node*)> finishCallback;
};
