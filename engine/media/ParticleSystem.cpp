#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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

// Ages the first `count` lives by dt and replaces each one that is over (not above 0, NaN
// included) by the last live one, which is then aged in its place; the live count left. This is
// the one-at-a-time loop at the end, taken four slots at a time (SSE) up to each life that is
// over: the same lives in the same slots.
int ageLives(float* lives, int count, float dt) {
    int i = 0;
#if defined(__SSE2__)
    constexpr int kLanes = 4;
    constexpr int kAllLanes = 0xf;
    const __m128 step = _mm_set1_ps(dt);
    const __m128 zero = _mm_setzero_ps();
    while (i + kLanes <= count) {
        const __m128 aged = _mm_sub_ps(_mm_loadu_ps(lives + i), step);
        const int alive = _mm_movemask_ps(_mm_cmpgt_ps(aged, zero));
        if (alive == kAllLanes) {
            _mm_storeu_ps(lives + i, aged);
            i += kLanes;
            continue;
        }
        // The lanes before the first one over are kept aged; the one over takes the last life,
        // not yet aged, and the four from there are looked at next.
        alignas(16) float lanes[kLanes];
        _mm_store_ps(lanes, aged);
        for (int lane = 0; alive & (1 << lane); ++lane) lives[i++] = lanes[lane];
        lives[i] = lives[--count];
    }
#endif
    while (i < count) {
        lives[i] -= dt;
        if (lives[i] > 0.f)
            ++i;
        else
            lives[i] = lives[--count];
    }
    return count;
}

#if defined(__SSE2__)
// As ageLives, for the lives of a small system: `lives` holds kSmallLives slots whatever the
// count (the slots past it hold nothing that is read). The slots are aged in whole blocks of
// kBlockLives, which note the lives that are over; only those are then replaced, in the order
// the one-at-a-time loop meets them, so the slots end up as it leaves them.
constexpr int kSmallLives = 32;
constexpr int kBlockLives = 16;

// Ages four slots from `lives`; all-ones lanes for the lives still above 0.
inline __m128i ageFour(float* lives, __m128 step) {
    const __m128 aged = _mm_sub_ps(_mm_loadu_ps(lives), step);
    _mm_storeu_ps(lives, aged);
    return _mm_castps_si128(_mm_cmpgt_ps(aged, _mm_setzero_ps()));
}

// Ages the kBlockLives slots from `lives`; bit i of the result: slot i is still alive.
inline uint32_t ageBlock(float* lives, __m128 step) {
    const __m128i a = ageFour(lives, step), b = ageFour(lives + 4, step);
    const __m128i c = ageFour(lives + 8, step), d = ageFour(lives + 12, step);
    // All-ones and all-zeros lanes narrow to all-ones and all-zeros bytes, in slot order.
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    return static_cast<uint32_t>(_mm_movemask_epi8(bytes));
}

int ageSmallLives(float* lives, int count, float dt) {
    static_assert(kSmallLives == 2 * kBlockLives);
    if (count == 0) return 0;
    const __m128 step = _mm_set1_ps(dt);
    uint32_t alive = ageBlock(lives, step);
    if (count > kBlockLives) alive |= ageBlock(lives + kBlockLives, step) << kBlockLives;
    const uint32_t live = count < kSmallLives ? (uint32_t{1} << count) - 1 : ~uint32_t{0};
    uint32_t over = ~alive & live;  // bit i: the life in slot i is over
    // A slot that is over takes the last life (aged already), which may be over too.
    while (over != 0) {
        const int slot = std::countr_zero(over);
        const int last = --count;
        const uint32_t lastBit = uint32_t{1} << last;
        if (slot != last) {
            lives[slot] = lives[last];
            if ((over & lastBit) == 0) over &= ~(uint32_t{1} << slot);
        }
        over &= ~lastBit;
    }
    return count;
}
#endif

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
    // Effects are made many times from the same few lists: each is parsed once.
    std::string full;
    const std::shared_ptr<const ValueMap> shared = files->getSharedValueMapFromFile(plist, &full);
    if (full.empty()) {
        reportMissingAsset(AssetKind::PARTICLE, plist);
        return false;
    }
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
    _particleCount = std::min(_particleCount, _totalParticles);
    const size_t live = static_cast<size_t>(_particleCount);
    if (_totalParticles <= kInlineLives) {
        if (_lives != _inlineLives) std::copy_n(_lives, live, _inlineLives);
        _lives = _inlineLives;
        _heapLives = std::vector<float>();
        return;
    }
    if (_lives == _inlineLives) {
        _heapLives.assign(_inlineLives, _inlineLives + live);
    }
    _heapLives.resize(static_cast<size_t>(_totalParticles));
    _lives = _heapLives.data();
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

inline void ParticleSystem::emitOne(Random& cosmetic) {
    float life = std::max(0.f, _params.life + _params.lifeVar * randomMinus1To1(cosmetic));
    _lives[_particleCount++] = life;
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

#if defined(__SSE2__)
    if (_lives == _inlineLives) {
        static_assert(kInlineLives == kSmallLives);
        _particleCount = ageSmallLives(_lives, _particleCount, dt);
    } else {
        _particleCount = ageLives(_lives, _particleCount, dt);
    }
#else
    _particleCount = ageLives(_lives, _particleCount, dt);
#endif

    if (!_active && _particleCount == 0 && _autoRemoveOnFinish && getParent()) {
        RefPtr<Node> keep(this);
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
