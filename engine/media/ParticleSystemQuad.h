// The particle system the game creates and derives from (ParticleSystem.h has the behaviour).
#pragma once

#include <string>

#include "engine/media/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    // Null when the list cannot be read.
    static ParticleSystemQuad* create(const std::string& plist);
    // Null for a count below 1.
    static ParticleSystemQuad* createWithTotalParticles(int count);

protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
