/*
 * Gives a one-shot effect one of two endings: init leaves removal to the engine, while
 * setFinishCallback switches that off and polls finishWhenNoParticle, which ParticleFirePong also
 * uses.
 */
#include "bullet/ParticleNoLoop.h"

namespace {
constexpr const char* kFinishTimer = "finishTimer";
}

ParticleNoLoop* ParticleNoLoop::create(const std::string& plist) {
    auto* effect = new ParticleNoLoop();
    if (!effect->init(plist)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool ParticleNoLoop::init(const std::string& plist) {
    if (!initWithFile(plist)) return false;
    finishCallback = nullptr;
    setPositionType(PositionType::GROUPED);
    setAutoRemoveOnFinish(true);
    return true;
}

void ParticleNoLoop::setFinishCallback(const FinishCallback& callback) {
    setAutoRemoveOnFinish(false);
    finishCallback = callback;
    schedule([this](float dt) { finishTimer(dt); }, kFinishTimer);
}

void ParticleNoLoop::finishTimer(float) { finishWhenNoParticle(this, finishCallback); }

void finishWhenNoParticle(engine::ParticleSystem* system, const std::function<void(engine::Node*)>& callback) {
    // Only live particles are counted, not the time left to emit.
    if (system->getParticleCount() > 0) return;
    // Kept alive through the callback, which may hand the node to a pool.
    engine::RefPtr<engine::ParticleSystem> keep(system);
    if (callback) callback(system);
    // Clean-up also ends the polling timer, so the callback is not called again; for a GrazeSpark
    // it is the step that returns it to its manager.
    system->removeFromParentAndCleanup(true);
}
