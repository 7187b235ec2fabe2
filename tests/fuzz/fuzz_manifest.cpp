// The size manifest: picture, sprite-frame, video, sound and model entries.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/2d/AssetManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write(engine::AssetManifest::kFileName, data, size);
    // A new instance reads the file again whatever its time stamp.
    engine::AssetManifest::destroyInstance();
    engine::AssetManifest* manifest = engine::AssetManifest::getInstance();
    engine::Size frame;
    float seconds = 0.f;
    manifest->textureSize("bullet/fire.png", frame);
    manifest->spriteFrameSize("zidan0_shouji1.png", frame);
    manifest->videoSeconds("viedo_test1.3gp", seconds);
    manifest->soundSeconds("audio/eft_click.ogg", seconds);
    manifest->modelSize("3dmodel/tai2.c3b", frame);
    fuzz::endInput();
    return 0;
}
