/*
 * Sets up three fire effects that differ only in their numbers and in how they end. Each create
 * method passes a new object through makeSystem, whose call to initWithTotalParticles applies
 * commonSetUp and then the effect's own values. The two endless systems emit until their owner
 * stops or removes them; the burst ends by itself, through auto-removal or through a polling
 * timer.
 */
#include "bullet/ParticleFireSystems.h"

#include "bullet/ParticleNoLoop.h"
#include "engine/2d/TextureCache.h"

namespace {

constexpr const char* kFireTexture = "bullet/fire.png";
constexpr float kEndless = -1.f;

// Takes a finished object because the constructors are private to their classes. The result is
// autoreleased, so the caller must attach or retain it; a failed init gives null.
template <class T>
T* makeSystem(T* system, int count) {
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

void commonSetUp(engine::ParticleSystem* system) {
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(kFireTexture))
        system->setTexture(texture);
    // The gravity, speed and acceleration values set by the callers belong to this mode, so
    // commonSetUp runs before them.
    system->setEmitterMode(engine::ParticleSystem::Mode::GRAVITY);
    system->setBlendAdditive(true);
}

}  // namespace

ParticleMolotovShell* ParticleMolotovShell::createWithTotalParticles(int count) {
    return makeSystem(new ParticleMolotovShell(), count);
}

bool ParticleMolotovShell::initWithTotalParticles(int count) {
    if (!engine::ParticleSystemQuad::initWithTotalParticles(count)) return false;
    commonSetUp(this);
    setStartSize(44.2f);
    setStartSizeVar(29.6f);
    setEndSize(19.6f);
    setEndSizeVar(29.4f);
    setAngle(203.1f);
    // A spread of 180 either side covers the full circle, whatever the base angle.
    setAngleVar(180.f);
    setLife(0.3f);
    setLifeVar(0.2f);
    setStartColor({0.619f, 0.168f, 0.07f, 1.f});
    setGravity({0.f, 0.f});
    setRadialAccel(0.f);
    setRadialAccelVar(0.f);
    setSpeed(59.9f);
    setSpeedVar(29.4f);
    setTangentialAccel(0.f);
    setTangentialAccelVar(0.f);
    // With a mean life of 0.3 s, 666 particles a second means about 200 alive at once, if the
    // particle count allows it.
    setEmissionRate(666.f);
    setDuration(kEndless);
    return true;
}

ParticleFireBullet* ParticleFireBullet::createWithTotalParticles(int count) {
    return makeSystem(new ParticleFireBullet(), count);
}

bool ParticleFireBullet::initWithTotalParticles(int count) {
    if (!engine::ParticleSystemQuad::initWithTotalParticles(count)) return false;
    commonSetUp(this);
    setStartSize(34.4f);
    setStartSizeVar(1.2f);
    setEndSize(16.f);
    setEndSizeVar(-1.f);
    setAngle(270.f);
    setAngleVar(7.5f);
    setLife(0.2f);
    setLifeVar(0.f);
    setStartColor({0.341f, 0.125f, 0.035f, 1.f});
    setStartColorVar({0.f, 0.f, 0.f, 0.f});
    setEndColor({0.106f, 0.016f, 0.003f, 1.f});
    setEndColorVar({0.f, 0.f, 0.f, 0.f});
    setGravity({0.f, 40.f});
    // Each particle lives 0.2 s, so about 80 are alive at a time.
    setEmissionRate(400.f);
    setDuration(kEndless);
    return true;
}

ParticleFirePong* ParticleFirePong::createWithTotalParticles(int count) {
    return makeSystem(new ParticleFirePong(), count);
}

bool ParticleFirePong::initWithTotalParticles(int count) {
    if (!engine::ParticleSystemQuad::initWithTotalParticles(count)) return false;
    commonSetUp(this);
    setStartSize(54.f);
    setStartSizeVar(10.f);
    setEndSize(-1.f);  // the same as the start size
    setEndSizeVar(0.f);
    setAngle(0.f);
    setAngleVar(180.f);
    setLife(0.2f);
    setLifeVar(0.f);
    setStartColor({1.f, 0.745f, 0.215f, 1.f});
    setGravity({0.f, 0.f});
    // The range is -1190.3 to 34.9: nearly all particles are pulled back towards the centre.
    setRadialAccel(-577.7f);
    setRadialAccelVar(612.6f);
    setSpeed(196.9f);
    setSpeedVar(65.6f);
    setTangentialAccel(-262.6f);
    setTangentialAccelVar(350.1f);
    setEmissionRate(250.f);
    // At 250 a second, 0.1 s gives about 25 particles; the last die some 0.2 s after emission
    // stops.
    setDuration(0.1f);
    setPositionType(PositionType::GROUPED);
    setAutoRemoveOnFinish(true);
    return true;
}

void ParticleFirePong::setFinishCallback(const std::function<void(engine::Node*)>& callback) {
    // Auto-removal could take the node away, and its timer with it, before the callback has run.
    setAutoRemoveOnFinish(false);
    finishCallback = callback;
    schedule([this](float dt) { finishTimer(dt); }, "finishTimer");
}

void ParticleFirePong::finishTimer(float) { finishWhenNoParticle(this, finishCallback); }
