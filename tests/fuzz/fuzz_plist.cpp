// Property lists: the parser itself, and the game's configuration texts read from one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "common/ConfigurationData.h"
#include "engine/platform/PlistParser.h"

namespace {

constexpr const char* kConfigFile = "configs/ChineseFonts.plist";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Value root;
    std::string error;
    // The result and the error text are ignored, since malformed input is expected here; the same
    // bytes go on to the configuration reader either way.
    engine::plist::parse(reinterpret_cast<const char*>(data), size, root, error);

    fuzz::write(kConfigFile, data, size);
    ConfigurationData* config = ConfigurationData::getInstance();
    config->loadConfigFile(kConfigFile);
    config->getValueString("title");
    config->getValueInt("size");
    // The configuration object is shared by all inputs, so it is cleared before the next one.
    config->clear();
    fuzz::endInput();
    return 0;
}
