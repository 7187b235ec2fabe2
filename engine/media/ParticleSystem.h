// A particle emitter that keeps the parameters the game sets and counts its live particles:
// each update (on the node's scheduler, while the node is in the running scene) it emits at the
// emission rate up to the total, ages every particle by dt and lets it die at the end of its
// life (life ± lifeVar, drawn from the cosmetic random stream, Random.h). Nothing is drawn or moved.
//
// Timing: the system stops emitting in the first update in which its elapsed time passes the
// duration (never for kDurationInfinity); once stopped with no live particle left, an
// auto-removing system removes itself from its parent (with cleanup) in that same update.
//
// Defaults after initWithTotalParticles: every parameter as ParticleParams gives it (duration
// forever, all rates, sizes and lives 0, colours white), gravity mode, free position type,
// premultiplied-alpha blending, no texture, active, no auto-removal. A property list sets what
// it lists (ParticlePlist.cpp); its emission rate is maxParticles / particleLifespan unless it
// gives "emissionRate".
#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Texture2D.h"
#include "engine/media/ParticleParams.h"
#include "engine/platform/Value.h"

namespace engine {

class Random;

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // FREE: particles stay where they were emitted in the world; RELATIVE: they follow the
    // parent; GROUPED: they move with the emitter.
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    static constexpr float DURATION_INFINITY = ParticleParams::kDurationInfinity;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = ParticleParams::kSameAsStart;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = ParticleParams::kSameAsStart;
    // The most particles one system holds (lists asking for more are clamped).
    static constexpr int kMaxParticles = 10000;

    // Null when the list cannot be read.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithTotalParticles(int count);

    // False when the file is missing or is not a particle list (no "maxParticles" above 0).
    // Systems made from one list share its parsed form until the file changes on disk.
    virtual bool initWithFile(const std::string& plist);
    // `folder` resolves a relative texture name; it ends in "/" or is empty.
    virtual bool initWithDictionary(const ValueMap& dictionary, const std::string& folder);
    // False for a count below 1.
    virtual bool initWithTotalParticles(int count);

    // --- running ----------------------------------------------------------------------------
    void stopSystem();
    // Starts again from nothing: no live particle, elapsed 0, active.
    void resetSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return _particleCount >= _totalParticles; }
    int getParticleCount() const { return _particleCount; }
    float getElapsed() const { return _elapsed; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // Changing the total drops particles beyond it.
    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }

    // --- parameters ---------------------------------------------------------------------------
    ParticleParams& params() { return _params; }
    const ParticleParams& params() const { return _params; }
    void setEmitterMode(Mode mode) { _mode = mode; }
    Mode getEmitterMode() const { return _mode; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setTexture(Texture2D* texture) { _texture.reset(texture); }
    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return _blendFunc == BlendFunc::ADDITIVE; }
    const std::string& getFileName() const { return _fileName; }

    void setDuration(float v) { _params.duration = v; }
    float getDuration() const { return _params.duration; }
    void setLife(float v) { _params.life = v; }
    float getLife() const { return _params.life; }
    void setLifeVar(float v) { _params.lifeVar = v; }
    float getLifeVar() const { return _params.lifeVar; }
    void setEmissionRate(float v) { _params.emissionRate = v; }
    float getEmissionRate() const { return _params.emissionRate; }
    void setAngle(float v) { _params.angle = v; }
    float getAngle() const { return _params.angle; }
    void setAngleVar(float v) { _params.angleVar = v; }
    float getAngleVar() const { return _params.angleVar; }
    void setStartSize(float v) { _params.startSize = v; }
    float getStartSize() const { return _params.startSize; }
    void setStartSizeVar(float v) { _params.startSizeVar = v; }
    float getStartSizeVar() const { return _params.startSizeVar; }
    void setEndSize(float v) { _params.endSize = v; }
    float getEndSize() const { return _params.endSize; }
    void setEndSizeVar(float v) { _params.endSizeVar = v; }
    float getEndSizeVar() const { return _params.endSizeVar; }
    void setStartSpin(float v) { _params.startSpin = v; }
    float getStartSpin() const { return _params.startSpin; }
    void setStartSpinVar(float v) { _params.startSpinVar = v; }
    void setEndSpin(float v) { _params.endSpin = v; }
    float getEndSpin() const { return _params.endSpin; }
    void setEndSpinVar(float v) { _params.endSpinVar = v; }
    void setSourcePosition(const Vec2& v) { _params.sourcePosition = v; }
    const Vec2& getSourcePosition() const { return _params.sourcePosition; }
    void setPosVar(const Vec2& v) { _params.posVar = v; }
    const Vec2& getPosVar() const { return _params.posVar; }
    void setStartColor(const Color4F& c) { _params.startColor = c; }
    const Color4F& getStartColor() const { return _params.startColor; }
    void setStartColorVar(const Color4F& c) { _params.startColorVar = c; }
    const Color4F& getStartColorVar() const { return _params.startColorVar; }
    void setEndColor(const Color4F& c) { _params.endColor = c; }
    const Color4F& getEndColor() const { return _params.endColor; }
    void setEndColorVar(const Color4F& c) { _params.endColorVar = c; }
    const Color4F& getEndColorVar() const { return _params.endColorVar; }
    void setGravity(const Vec2& v) { _params.gravity = v; }
    const Vec2& getGravity() const { return _params.gravity; }
    void setSpeed(float v) { _params.speed = v; }
    float getSpeed() const { return _params.speed; }
    void setSpeedVar(float v) { _params.speedVar = v; }
    float getSpeedVar() const { return _params.speedVar; }
    void setTangentialAccel(float v) { _params.tangentialAccel = v; }
    float getTangentialAccel() const { return _params.tangentialAccel; }
    void setTangentialAccelVar(float v) { _params.tangentialAccelVar = v; }
    float getTangentialAccelVar() const { return _params.tangentialAccelVar; }
    void setRadialAccel(float v) { _params.radialAccel = v; }
    float getRadialAccel() const { return _params.radialAccel; }
    void setRadialAccelVar(float v) { _params.radialAccelVar = v; }
    float getRadialAccelVar() const { return _params.radialAccelVar; }
    void setRotationIsDir(bool v) { _params.rotationIsDir = v; }
    bool getRotationIsDir() const { return _params.rotationIsDir; }
    void setStartRadius(float v) { _params.startRadius = v; }
    float getStartRadius() const { return _params.startRadius; }
    void setStartRadiusVar(float v) { _params.startRadiusVar = v; }
    void setEndRadius(float v) { _params.endRadius = v; }
    float getEndRadius() const { return _params.endRadius; }
    void setEndRadiusVar(float v) { _params.endRadiusVar = v; }
    void setRotatePerSecond(float v) { _params.rotatePerSecond = v; }
    float getRotatePerSecond() const { return _params.rotatePerSecond; }
    void setRotatePerSecondVar(float v) { _params.rotatePerSecondVar = v; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ParticleSystem() = default;

private:
    // Systems of up to this many particles keep their lives inside the object (every effect
    // the game ships is one of them); larger ones keep them on the heap.
    static constexpr int kInlineLives = 32;

    void emitOne(Random& cosmetic);

    // What an update reads comes first and together: the counters, the parameters it uses
    // (at the head of the set) and the lives of a small system, all at known offsets from the
    // object, so that none waits for another to be fetched.
    int _totalParticles = 0;
    int _particleCount = 0;
    float _elapsed = 0.f;
    float _emitCounter = 0.f;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    // Remaining life of each live particle; the first _particleCount entries are live. Points
    // at _inlineLives or into _heapLives.
    float* _lives = _inlineLives;
    ParticleParams _params;
    float _inlineLives[kInlineLives] = {};
    std::vector<float> _heapLives;
    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    RefPtr<Texture2D> _texture;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::string _fileName;
};

}  // namespace engine
