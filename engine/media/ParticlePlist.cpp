// Reads a particle property list (the usual particle-designer keys) into a ParticleSystem.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

struct FloatKey {
    std::string_view key;
    float& (*field)(ParticleParams&);
};

// Keys read as plain numbers; a key the list does not give keeps the default.
constexpr FloatKey kFloatKeys[] = {
    {"duration", [](ParticleParams& p) -> float& { return p.duration; }},
    {"particleLifespan", [](ParticleParams& p) -> float& { return p.life; }},
    {"particleLifespanVariance", [](ParticleParams& p) -> float& { return p.lifeVar; }},
    {"angle", [](ParticleParams& p) -> float& { return p.angle; }},
    {"angleVariance", [](ParticleParams& p) -> float& { return p.angleVar; }},
    {"startParticleSize", [](ParticleParams& p) -> float& { return p.startSize; }},
    {"startParticleSizeVariance", [](ParticleParams& p) -> float& { return p.startSizeVar; }},
    {"finishParticleSize", [](ParticleParams& p) -> float& { return p.endSize; }},
    {"finishParticleSizeVariance", [](ParticleParams& p) -> float& { return p.endSizeVar; }},
    {"rotationStart", [](ParticleParams& p) -> float& { return p.startSpin; }},
    {"rotationStartVariance", [](ParticleParams& p) -> float& { return p.startSpinVar; }},
    {"rotationEnd", [](ParticleParams& p) -> float& { return p.endSpin; }},
    {"rotationEndVariance", [](ParticleParams& p) -> float& { return p.endSpinVar; }},
    {"sourcePositionx", [](ParticleParams& p) -> float& { return p.sourcePosition.x; }},
    {"sourcePositiony", [](ParticleParams& p) -> float& { return p.sourcePosition.y; }},
    {"sourcePositionVariancex", [](ParticleParams& p) -> float& { return p.posVar.x; }},
    {"sourcePositionVariancey", [](ParticleParams& p) -> float& { return p.posVar.y; }},
    {"startColorRed", [](ParticleParams& p) -> float& { return p.startColor.r; }},
    {"startColorGreen", [](ParticleParams& p) -> float& { return p.startColor.g; }},
    {"startColorBlue", [](ParticleParams& p) -> float& { return p.startColor.b; }},
    {"startColorAlpha", [](ParticleParams& p) -> float& { return p.startColor.a; }},
    {"startColorVarianceRed", [](ParticleParams& p) -> float& { return p.startColorVar.r; }},
    {"startColorVarianceGreen", [](ParticleParams& p) -> float& { return p.startColorVar.g; }},
    {"startColorVarianceBlue", [](ParticleParams& p) -> float& { return p.startColorVar.b; }},
    {"startColorVarianceAlpha", [](ParticleParams& p) -> float& { return p.startColorVar.a; }},
    {"finishColorRed", [](ParticleParams& p) -> float& { return p.endColor.r; }},
    {"finishColorGreen", [](ParticleParams& p) -> float& { return p.endColor.g; }},
    {"finishColorBlue", [](ParticleParams& p) -> float& { return p.endColor.b; }},
    {"finishColorAlpha", [](ParticleParams& p) -> float& { return p.endColor.a; }},
    {"finishColorVarianceRed", [](ParticleParams& p) -> float& { return p.endColorVar.r; }},
    {"finishColorVarianceGreen", [](ParticleParams& p) -> float& { return p.endColorVar.g; }},
    {"finishColorVarianceBlue", [](ParticleParams& p) -> float& { return p.endColorVar.b; }},
    {"finishColorVarianceAlpha", [](ParticleParams& p) -> float& { return p.endColorVar.a; }},
    {"gravityx", [](ParticleParams& p) -> float& { return p.gravity.x; }},
    {"gravityy", [](ParticleParams& p) -> float& { return p.gravity.y; }},
    {"speed", [](ParticleParams& p) -> float& { return p.speed; }},
    {"speedVariance", [](ParticleParams& p) -> float& { return p.speedVar; }},
    {"radialAcceleration", [](ParticleParams& p) -> float& { return p.radialAccel; }},
    {"radialAccelVariance", [](ParticleParams& p) -> float& { return p.radialAccelVar; }},
    {"tangentialAcceleration", [](ParticleParams& p) -> float& { return p.tangentialAccel; }},
    {"tangentialAccelVariance", [](ParticleParams& p) -> float& { return p.tangentialAccelVar; }},
    {"maxRadius", [](ParticleParams& p) -> float& { return p.startRadius; }},
    {"maxRadiusVariance", [](ParticleParams& p) -> float& { return p.startRadiusVar; }},
    {"minRadius", [](ParticleParams& p) -> float& { return p.endRadius; }},
    {"minRadiusVariance", [](ParticleParams& p) -> float& { return p.endRadiusVar; }},
    {"rotatePerSecond", [](ParticleParams& p) -> float& { return p.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](ParticleParams& p) -> float& { return p.rotatePerSecondVar; }},
};

// The keys read on their own, after the plain numbers; their places in ReadList::others.
enum OtherKey : uint8_t {
    kMaxParticlesKey,
    kRotationIsDirKey,
    kEmitterTypeKey,
    kPositionTypeKey,
    kEmissionRateKey,
    kBlendSourceKey,
    kBlendDestinationKey,
    kTextureFileNameKey,
    kOtherKeyCount
};
constexpr std::string_view kOtherKeys[kOtherKeyCount] = {
    "maxParticles", "rotationIsDir",   "emitterType",          "positionType",
    "emissionRate", "blendFuncSource", "blendFuncDestination", "textureFileName",
};
constexpr int kFloatKeyCount = static_cast<int>(std::size(kFloatKeys));
constexpr int kKnownKeyCount = kFloatKeyCount + kOtherKeyCount;

// Every known key by name, in open addressing: an effect is made many times from the same lists,
// and each of their keys is looked up once per system, by a few of its characters rather than a
// hash of all of them.
constexpr size_t kKeySlots = 128;
static_assert(kKeySlots >= 2 * kKnownKeyCount && (kKeySlots & (kKeySlots - 1)) == 0);

// The weights of a key's length and of its middle and last characters: with these, no known key
// sits more than one slot past its own (checked below).
constexpr size_t kLengthWeight = 25, kMiddleWeight = 37, kLastWeight = 15;
constexpr size_t kMostSlotsPast = 1;

constexpr size_t keySlot(std::string_view key) {
    if (key.empty()) return 0;
    const auto at = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(key[i])); };
    const size_t mixed = key.size() * kLengthWeight + at(0) + at(key.size() / 2) * kMiddleWeight +
                         at(key.size() - 1) * kLastWeight;
    return mixed & (kKeySlots - 1);
}

constexpr std::string_view knownKey(int entry) {
    return entry < kFloatKeyCount ? kFloatKeys[entry].key : kOtherKeys[entry - kFloatKeyCount];
}

// Slot -> known key (an entry of kFloatKeys, then of kOtherKeys), or -1.
constexpr std::array<int8_t, kKeySlots> kKeyTable = [] {
    std::array<int8_t, kKeySlots> table{};
    table.fill(-1);
    for (int entry = 0; entry < kKnownKeyCount; ++entry) {
        size_t slot = keySlot(knownKey(entry));
        while (table[slot] >= 0) slot = (slot + 1) & (kKeySlots - 1);
        table[slot] = static_cast<int8_t>(entry);
    }
    return table;
}();

constexpr bool everyKeyNearItsSlot() {
    for (size_t slot = 0; slot < kKeySlots; ++slot) {
        if (kKeyTable[slot] < 0) continue;
        const size_t own = keySlot(knownKey(kKeyTable[slot]));
        if (((slot - own) & (kKeySlots - 1)) > kMostSlotsPast) return false;
    }
    return true;
}
static_assert(everyKeyNearItsSlot());

// The known key `key` is, or -1.
int findKnownKey(std::string_view key) {
    for (size_t slot = keySlot(key);; slot = (slot + 1) & (kKeySlots - 1)) {
        const int entry = kKeyTable[slot];
        if (entry < 0 || knownKey(entry) == key) return entry;
    }
}

// A list's entries read in one pass: the plain numbers into `numbers` (from the defaults), the
// other keys' values kept for their own reading.
struct ReadList {
    ParticleParams numbers;
    std::array<const Value*, kOtherKeyCount> others{};
};

ReadList readList(const ValueMap& dictionary) {
    ReadList read;
    for (const auto& [key, value] : dictionary) {
        const int entry = findKnownKey(key);
        if (entry < 0) continue;
        if (entry < kFloatKeyCount)
            kFloatKeys[entry].field(read.numbers) = value.asFloat();
        else
            read.others[static_cast<size_t>(entry - kFloatKeyCount)] = &value;
    }
    return read;
}

// An optional small enumeration; out of range is reported and gives `fallback`.
template <class Enum>
Enum readEnum(const Value* v, int count, Enum fallback) {
    if (!v) return fallback;
    int i = v->asInt();
    if (i < 0 || i >= count) {
        ENGINE_ASSERT(false, "particle list: enumeration out of range");
        return fallback;
    }
    return static_cast<Enum>(i);
}

}  // namespace

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& folder) {
    const ReadList read = readList(dictionary);
    const auto& others = read.others;
    const Value* max = others[kMaxParticlesKey];
    const int total = max ? max->asInt() : 0;
    if (total < 1) {
        ENGINE_ASSERT(false, "particle list: \"maxParticles\" missing or below 1");
        return false;
    }
    // A list asking for more than any effect uses is damaged: it gets the most a system holds.
    if (total > kMaxParticles) ENGINE_ASSERT(false, "particle list: \"maxParticles\" above the limit; clamped");
    if (!initWithTotalParticles(std::min(total, kMaxParticles))) return false;

    // The plain numbers the list gives, over the defaults initWithTotalParticles put back.
    _params = read.numbers;
    if (const Value* v = others[kRotationIsDirKey]) _params.rotationIsDir = v->asBool();

    constexpr int kModeCount = 2;
    constexpr int kPositionTypeCount = 3;
    _mode = readEnum(others[kEmitterTypeKey], kModeCount, Mode::GRAVITY);
    _positionType = readEnum(others[kPositionTypeKey], kPositionTypeCount, PositionType::FREE);

    if (const Value* v = others[kEmissionRateKey])
        _params.emissionRate = v->asFloat();
    else
        _params.emissionRate = _params.life > 0.f ? static_cast<float>(total) / _params.life : 0.f;

    const Value* src = others[kBlendSourceKey];
    const Value* dst = others[kBlendDestinationKey];
    if (src && dst)
        _blendFunc = BlendFunc{static_cast<uint32_t>(src->asInt()), static_cast<uint32_t>(dst->asInt())};

    if (const Value* v = others[kTextureFileNameKey]) {
        std::string name = v->asString();
        if (!name.empty()) {
            // A name from the file stays inside the list's folder or the asset search paths.
            std::string beside = folder.empty() ? std::string() : FileUtils::safeJoin(folder, name);
            bool besideExists = !beside.empty() && FileUtils::getInstance()->isFileExist(beside);
            if (besideExists) {
                setTexture(TextureCache::getInstance()->addImage(beside));
            } else if (!name.empty() && name.front() != '/') {
                setTexture(TextureCache::getInstance()->addImage(name));
            } else {
                ENGINE_ASSERT(false, "particle list: an absolute texture name is refused");
            }
        }
    }
    return true;
}

}  // namespace engine
