// Typed reads of one JSON object's keys for the layout reader. A missing key reads as "not
// there" in silence; a key of the wrong kind is reported through ENGINE_ASSERT (naming the
// file and key) and also reads as "not there", so that the caller keeps its default.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Types.h"

namespace engine::layout {

class JsonFields {
public:
    JsonFields(const rapidjson::Value& object, const std::string& file)
        : _object(object), _file(file) {}
    // The file name is kept by reference: a temporary would be gone by the first report.
    JsonFields(const rapidjson::Value& object, std::string&& file) = delete;

    bool has(const char* key) const;
    bool getString(const char* key, std::string& out) const;
    bool getInt(const char* key, int& out) const;
    bool getFloat(const char* key, float& out) const;
    bool getBool(const char* key, bool& out) const;
    // [x, y]
    bool getVec2(const char* key, Vec2& out) const;
    bool getSize(const char* key, Size& out) const;
    // [r, g, b] with each part 0..255.
    bool getColor3(const char* key, Color3B& out) const;
    // [r, g, b] or [r, g, b, a].
    bool getColor4(const char* key, Color4B& out) const;
    // An int 0..255.
    bool getByte(const char* key, uint8_t& out) const;
    // Null when missing or not an array.
    const rapidjson::Value* getArray(const char* key) const;
    // Null when missing or not an object.
    const rapidjson::Value* getObject(const char* key) const;

    // Reports a bad value of `key`.
    void fault(const char* key, const char* problem) const;
    const std::string& file() const { return _file; }

private:
    const rapidjson::Value* member(const char* key) const;
    bool numberList(const char* key, float* out, size_t minCount, size_t maxCount,
                    size_t& count) const;

    const rapidjson::Value& _object;
    const std::string& _file;
};

}  // namespace engine::layout
