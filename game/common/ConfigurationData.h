// Typed access to the key-value texts and numbers kept in property-list configuration files
// ("configs/ChineseFonts.plist", "configs/SettingFonts.plist"), apart from the JSON tables.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/Value.h"

class ConfigurationData : public engine::Ref {
public:
    // The one wrapper, created on first use and never released.
    static ConfigurationData* getInstance();

    // Adds the keys of a property-list file's root dictionary to the store; a key already
    // present takes the file's value. A missing or bad file adds nothing. Returns true.
    bool loadConfigFile(const std::string& path);

    // The value under key, or the null value when there is none.
    const engine::Value& getValue(const std::string& key) const;
    // Missing keys read as "", 0, 0.0 and false.
    std::string getValueString(const std::string& key) const;
    // Leading digits of the value's text, as atoi reads them (a real 88.9 reads 88).
    int getValueInt(const std::string& key) const;
    // Leading number of the value's text, as atof reads it, narrowed to float.
    float getValueFloat(const std::string& key) const;
    bool getValueBool(const std::string& key) const;
    void setValue(const std::string& key, const engine::Value& value);

    // Tests only: forgets every loaded key.
    void clear();

private:
    ConfigurationData() = default;
    engine::ValueMap _values;
};
