// Reads a particle property list (the usual particle-designer keys) into a ParticleSystem.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

struct FloatKey {
    const char* key;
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

// kFloatKeys by name: a list is read in one pass over its own entries.
using FloatField = float& (*)(ParticleParams&);
const std::unordered_map<std::string_view, FloatField>& floatFieldsByKey() {
    static const std::unordered_map<std::string_view, FloatField> index = [] {
        std::unordered_map<std::string_view, FloatField> out;
        for (const FloatKey& k : kFloatKeys) out.emplace(k.key, k.field);
        return out;
    }();
    return index;
}

const Value* find(const ValueMap& dictionary, const char* key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &it->second;
}

// An optional small enumeration; out of range is reported and gives `fallback`.
template <class Enum>
Enum readEnum(const ValueMap& dictionary, const char* key, int count, Enum fallback) {
    const Value* v = find(dictionary, key);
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
    const Value* max = find(dictionary, "maxParticles");
    const int total = max ? max->asInt() : 0;
    if (total < 1) {
        ENGINE_ASSERT(false, "particle list: \"maxParticles\" missing or below 1");
        return false;
    }
    // A list asking for more than any effect uses is damaged: it gets the most a system holds.
    if (total > kMaxParticles) ENGINE_ASSERT(false, "particle list: \"maxParticles\" above the limit; clamped");
    if (!initWithTotalParticles(std::min(total, kMaxParticles))) return false;

    const auto& floatFields = floatFieldsByKey();
    for (const auto& [key, value] : dictionary) {
        auto field = floatFields.find(key);
        if (field != floatFields.end()) field->second(_params) = value.asFloat();
    }
    if (const Value* v = find(dictionary, "rotationIsDir")) _params.rotationIsDir = v->asBool();

    constexpr int kModeCount = 2;
    constexpr int kPositionTypeCount = 3;
    _mode = readEnum(dictionary, "emitterType", kModeCount, Mode::GRAVITY);
    _positionType = readEnum(dictionary, "positionType", kPositionTypeCount, PositionType::FREE);

    if (const Value* v = find(dictionary, "emissionRate"))
        _params.emissionRate = v->asFloat();
    else
        _params.emissionRate = _params.life > 0.f ? static_cast<float>(total) / _params.life : 0.f;

    const Value* src = find(dictionary, "blendFuncSource");
    const Value* dst = find(dictionary, "blendFuncDestination");
    if (src && dst)
        _blendFunc = BlendFunc{static_cast<uint32_t>(src->asInt()), static_cast<uint32_t>(dst->asInt())};

    if (const Value* v = find(dictionary, "textureFileName")) {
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
