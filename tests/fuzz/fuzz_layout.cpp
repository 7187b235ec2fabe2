// Layout files: the node tree and the timeline. The input may include itself by its own name
// ("ui/Fuzz.csb") or name layouts that are not there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/layout/LayoutReader.h"

namespace {

constexpr const char* kLayout = "ui/Fuzz.csb";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write(std::string(kLayout) + engine::LayoutReader::kJsonSuffix, data, size);
    engine::LayoutReader::createNode(kLayout);
    engine::LayoutReader::createTimeline(kLayout);
    fuzz::endInput();
    return 0;
}
