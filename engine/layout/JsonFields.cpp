/*
 * Looks up keys in one JSON object and converts their values, leaving the caller's variable
 * untouched unless the whole value is good. The getters go through member(), which is silent about
 * a missing key, and call fault() for a value of the wrong kind or range. Points, sizes and
 * colours share numberList(), which fills a local array first, so that a list that fails halfway
 * never reaches the caller.
 */
#include "engine/layout/JsonFields.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine::layout {

namespace {
constexpr float kMaxByte = 255.f;
}  // namespace

const rapidjson::Value* JsonFields::member(const char* key) const {
    // FindMember() needs an object, so any other value reads as one without keys.
    if (!_object.IsObject()) return nullptr;
    auto it = _object.FindMember(key);
    return it == _object.MemberEnd() ? nullptr : &it->value;
}

void JsonFields::fault(const char* key, const char* problem) const {
    std::string message = "layout " + _file + ": \"" + key + "\" " + problem;
    ENGINE_ASSERT(false, message.c_str());
}

bool JsonFields::has(const char* key) const { return member(key) != nullptr; }

bool JsonFields::getString(const char* key, std::string& out) const {
    const rapidjson::Value* v = member(key);
    if (!v) return false;
    if (!v->IsString()) {
        fault(key, "is not a string");
        return false;
    }
    // The length is passed so that a string with a zero character inside is not cut short.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool JsonFields::getInt(const char* key, int& out) const {
    const rapidjson::Value* v = member(key);
    if (!v) return false;
    // IsInt() holds only for whole numbers that fit an int: 3.0 and 3000000000 are both refused.
    if (!v->IsInt()) {
        fault(key, "is not an integer");
        return false;
    }
    out = v->GetInt();
    return true;
}

bool JsonFields::getFloat(const char* key, float& out) const {
    const rapidjson::Value* v = member(key);
    if (!v) return false;
    // The kind is checked first because GetDouble() must not be called on anything but a number.
    if (!v->IsNumber() || !std::isfinite(v->GetDouble())) {
        fault(key, "is not a number");
        return false;
    }
    out = static_cast<float>(v->GetDouble());
    return true;
}

bool JsonFields::getBool(const char* key, bool& out) const {
    const rapidjson::Value* v = member(key);
    if (!v) return false;
    if (!v->IsBool()) {
        fault(key, "is not true or false");
        return false;
    }
    out = v->GetBool();
    return true;
}

bool JsonFields::numberList(const char* key, float* out, size_t minCount, size_t maxCount,
                            size_t& count) const {
    const rapidjson::Value* v = member(key);
    if (!v) return false;
    // The length is checked before anything is written, so `out` needs room for maxCount floats
    // and no more.
    if (!v->IsArray() || v->Size() < minCount || v->Size() > maxCount) {
        fault(key, "is not a list of the right length");
        return false;
    }
    count = v->Size();
    for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        const rapidjson::Value& e = (*v)[i];
        if (!e.IsNumber() || !std::isfinite(e.GetDouble())) {
            fault(key, "holds something that is not a number");
            return false;
        }
        out[i] = static_cast<float>(e.GetDouble());
    }
    return true;
}

bool JsonFields::getVec2(const char* key, Vec2& out) const {
    float f[2];
    size_t n = 0;
    if (!numberList(key, f, 2, 2, n)) return false;
    out = {f[0], f[1]};
    return true;
}

bool JsonFields::getSize(const char* key, Size& out) const {
    float f[2];
    size_t n = 0;
    if (!numberList(key, f, 2, 2, n)) return false;
    if (f[0] < 0.f || f[1] < 0.f) {
        fault(key, "is negative");
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool JsonFields::getColor4(const char* key, Color4B& out) const {
    // numberList() writes only the parts it finds, so [10, 20, 30] keeps the preset alpha of 255.
    float f[4] = {0.f, 0.f, 0.f, kMaxByte};
    size_t n = 0;
    if (!numberList(key, f, 3, 4, n)) return false;
    for (float c : f) {
        if (c < 0.f || c > kMaxByte) {
            fault(key, "has a part outside 0..255");
            return false;
        }
    }
    // Fractions are cut off, not rounded: 127.9 becomes 127.
    out = {static_cast<uint8_t>(f[0]), static_cast<uint8_t>(f[1]), static_cast<uint8_t>(f[2]),
           static_cast<uint8_t>(f[3])};
    return true;
}

bool JsonFields::getColor3(const char* key, Color3B& out) const {
    Color4B c;
    const rapidjson::Value* v = member(key);
    // getColor4() would take a fourth part and lose it here, so the length is checked first. A
    // missing key or a value that is not a list falls through to it.
    if (v && v->IsArray() && v->Size() != 3) {
        fault(key, "is not a list of three parts");
        return false;
    }
    if (!getColor4(key, c)) return false;
    out = {c.r, c.g, c.b};
    return true;
}

bool JsonFields::getByte(const char* key, uint8_t& out) const {
    int v = 0;
    if (!getInt(key, v)) return false;
    // Checked as an int, before narrowing: 300 would otherwise turn into 44.
    if (v < 0 || v > static_cast<int>(kMaxByte)) {
        fault(key, "is outside 0..255");
        return false;
    }
    out = static_cast<uint8_t>(v);
    return true;
}

const rapidjson::Value* JsonFields::getArray(const char* key) const {
    const rapidjson::Value* v = member(key);
    if (!v) return nullptr;
    if (!v->IsArray()) {
        fault(key, "is not a list");
        return nullptr;
    }
    return v;
}

const rapidjson::Value* JsonFields::getObject(const char* key) const {
    const rapidjson::Value* v = member(key);
    if (!v) return nullptr;
    if (!v->IsObject()) {
        fault(key, "is not an object");
        return nullptr;
    }
    return v;
}

}  // namespace engine::layout
