// A loaded picture as the headless engine knows it: the file it came from and its pixel size.
// Nothing is decoded; the size comes from the image header.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    // The size of a texture whose file is missing or whose header cannot be read.
    static constexpr Size kDefaultSize{64.f, 64.f};

    // A texture for `path` (the full path, or the bare name of a missing file) of the given size.
    static Texture2D* create(const std::string& path, const Size& pixelSize);

    // The pixel size of the image at `path` (a full path, or the bare name of a missing file):
    // read from a PNG's IHDR or a JPEG's frame header, else from the size manifest; false (and
    // `out` untouched, kDefaultSize for the caller) when neither gives one. The one place that
    // decides texture sizes, so that a size manifest for packed or missing pictures can be
    // consulted here.
    static bool lookupSize(const std::string& path, Size& out);
    // Reads the size from a PNG or JPEG header; false when the file is neither or unreadable.
    static bool readImageHeaderSize(const std::string& fullPath, Size& out);

    const std::string& getPath() const { return _path; }
    int getPixelsWide() const { return static_cast<int>(_pixelSize.width); }
    int getPixelsHigh() const { return static_cast<int>(_pixelSize.height); }
    const Size& getContentSizeInPixels() const { return _pixelSize; }
    // Points equal pixels (content scale 1).
    const Size& getContentSize() const { return _pixelSize; }
    // Textures load premultiplied, as the engine's image loader does.
    bool hasPremultipliedAlpha() const { return true; }

private:
    Texture2D() = default;
    std::string _path;
    Size _pixelSize;
};

}  // namespace engine
