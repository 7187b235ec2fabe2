// Particle lists: the emitter a list describes, run for a few frames.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/2d/TextureCache.h"
#include "engine/media/ParticleSystemQuad.h"

namespace {

constexpr const char* kParticles = "particle/fuzz.plist";
constexpr int kFrames = 3;
// One step at 60 frames a second; three of them advance the emitter by 0.05 seconds.
constexpr float kFrameSeconds = 1.f / 60.f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write(kParticles, data, size);
    // A null result means no emitter came of the list, and the updates are skipped.
    if (engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(kParticles))
        for (int i = 0; i < kFrames; ++i) system->update(kFrameSeconds);
    fuzz::endInput();
    // The cache outlives this call, so it is dropped before the next input.
    engine::TextureCache::destroyInstance();
    return 0;
}
