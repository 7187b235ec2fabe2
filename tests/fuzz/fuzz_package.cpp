// Downloaded configuration packages: the unpacker with the game's own entry rules (only tables
// are kept, and each must be a table).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "FuzzSupport.h"
#include "common/Upgrade.h"

namespace {

constexpr const char* kPackage = "package.zip";
constexpr const char* kUnpacked = "unpacked";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string zip = fuzz::write(kPackage, data, size);
    const std::string dest = fuzz::setUp() + kUnpacked;
    Upgrade::getInstance()->getAssetManager()->unpack(zip, dest);
    std::error_code error;
    std::filesystem::remove_all(dest, error);
    fuzz::endInput();
    return 0;
}
