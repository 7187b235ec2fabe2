#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Uniform in [-1, 1], from the cosmetic stream: emission never shifts the game's draws.
float randomMinus1To1(Random& cosmetic) {
    return cosmetic.nextFloat01() * 2.f - 1.f;
}

// Lives are aged four at a time; the lanes are compared as the scalar code does (a life
// that is not above 0, NaN included, is over).
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));
constexpr int kLaneCount = 4;

// Subtracts dt from each of the first `count` lives; the index of the first life that is
// then over, or `count` when every one lives on.
int ageLives(float* lives, int count, float dt) {
    const Lanes step = {dt, dt, dt, dt};
    const Lanes zero = {0.f, 0.f, 0.f, 0.f};
    int firstOver = count;
    int i = 0;
    for (; i + kLaneCount <= count; i += kLaneCount) {
        Lanes v;
        std::memcpy(&v, lives + i, sizeof v);
        v -= step;
        std::memcpy(lives + i, &v, sizeof v);
        const LaneMask alive = v > zero;
        if (firstOver == count && (alive[0] & alive[1] & alive[2] & alive[3]) == 0) firstOver = i;
    }
    for (; i < count; ++i) {
        lives[i] -= dt;
        if (firstOver == count && !(lives[i] > 0.f)) firstOver = i;
    }
    return firstOver;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plist)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        reportMissingAsset(AssetKind::PARTICLE, plist);
        return false;
    }
    // Effects are made many times from the same few lists: each is parsed once.
    const std::shared_ptr<const ValueMap> shared = files->getSharedValueMapFromFile(full);
    const ValueMap& dictionary = *shared;
    if (dictionary.empty()) {
        ENGINE_ASSERT(false, "ParticleSystem: unreadable particle list");
        log("ParticleSystem: \"%s\" is not a property list", plist.c_str());
        return false;
    }
    const size_t slash = plist.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : plist.substr(0, slash + 1);
    if (!initWithDictionary(dictionary, folder)) return false;
    _fileName = plist;
    return true;
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (count < 1) {
        ENGINE_ASSERT(false, "ParticleSystem: a system needs at least one particle");
        return false;
    }
    _params = ParticleParams{};
    _mode = Mode::GRAVITY;
    _positionType = PositionType::FREE;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _texture.reset();
    _fileName.clear();
    _autoRemoveOnFinish = false;
    setTotalParticles(count);
    resetSystem();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(count, 0);
    _lives.resize(static_cast<size_t>(_totalParticles));
    _particleCount = std::min(_particleCount, _totalParticles);
}

void ParticleSystem::setBlendAdditive(bool additive) {
    _blendFunc = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _params.duration;
    _emitCounter = 0.f;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.f;
    _emitCounter = 0.f;
    _particleCount = 0;
}

void ParticleSystem::emitOne(Random& cosmetic) {
    float life = std::max(0.f, _params.life + _params.lifeVar * randomMinus1To1(cosmetic));
    _lives[static_cast<size_t>(_particleCount++)] = life;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (_active && _params.emissionRate > 0.f) {
        const float interval = 1.f / _params.emissionRate;
        if (_particleCount < _totalParticles) _emitCounter += dt;
        if (_particleCount < _totalParticles && _emitCounter > interval) {
            Random& cosmetic = Random::getCosmetic();
            while (_particleCount < _totalParticles && _emitCounter > interval) {
                emitOne(cosmetic);
                _emitCounter -= interval;
            }
        }
    }
    if (_active) {
        _elapsed += dt;
        if (_params.duration != DURATION_INFINITY && _params.duration < _elapsed) stopSystem();
    }

    // Every life is aged first, then each one over is replaced by the last live one (which is
    // then looked at in its place): the same particles in the same slots as ageing and
    // replacing in one pass.
    float* lives = _lives.data();
    for (int i = ageLives(lives, _particleCount, dt); i < _particleCount;) {
        if (lives[i] > 0.f)
            ++i;
        else
            lives[i] = lives[--_particleCount];
    }

    if (!_active && _particleCount == 0 && _autoRemoveOnFinish && getParent()) {
        RefPtr<Node> keep(this);
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
