// Encodes a flat-coloured RGBA picture as PNG or JPEG bytes (render-to-texture saves).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace engine::image_writer {

// The largest side accepted, in pixels.
inline constexpr int kMaxSide = 8192;
// JPEG quality, 0..100.
inline constexpr int kJpegQuality = 90;

// Empty when the size is out of range or encoding fails. `withAlpha` writes RGBA, else RGB.
std::vector<unsigned char> encodePng(int width, int height, const Color4B& fill, bool withAlpha);
// JPEG has no alpha: the fill's colour is written as it is.
std::vector<unsigned char> encodeJpeg(int width, int height, const Color4B& fill);

}  // namespace engine::image_writer
