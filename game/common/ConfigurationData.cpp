/*
 * Keeps one map of values for the whole process, filled by loading files or by setValue(), and
 * reads it through typed getters. These all go through getValue(), and the numeric ones convert
 * the value to text first. Loads add up, with later values replacing earlier ones.
 */
#include "common/ConfigurationData.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

ConfigurationData* ConfigurationData::getInstance() {
    static ConfigurationData* instance = nullptr;
    if (instance == nullptr) {
        // The nothrow form returns null on failure, so the assertion below can report it.
        instance = new (std::nothrow) ConfigurationData();
        ENGINE_ASSERT(instance != nullptr, "ConfigurationData::getInstance");
    }
    return instance;
}

bool ConfigurationData::loadConfigFile(const std::string& path) {
    // The store is this wrapper's own map, filled from the engine's property-list loader.
    engine::ValueMap loaded = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    for (auto& [key, value] : loaded) _values[key] = std::move(value);
    return true;
}

// The result refers into the map or to the shared null value, so a reference to a stored value
// must not be used after clear().
const engine::Value& ConfigurationData::getValue(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? engine::Value::Null : it->second;
}

std::string ConfigurationData::getValueString(const std::string& key) const {
    return getValue(key).asString();
}

int ConfigurationData::getValueInt(const std::string& key) const {
    // Through the text, as atoi would read it (without atoi's overflow behaviour).
    return engine::Value(getValueString(key)).asInt();
}

float ConfigurationData::getValueFloat(const std::string& key) const {
    return engine::Value(getValueString(key)).asFloat();
}

bool ConfigurationData::getValueBool(const std::string& key) const { return getValue(key).asBool(); }

void ConfigurationData::setValue(const std::string& key, const engine::Value& value) { _values[key] = value; }

void ConfigurationData::clear() { _values.clear(); }
