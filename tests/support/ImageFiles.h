// Byte images of small picture files for tests: a PNG with a valid header (and an empty image
// body) and a baseline JPEG header, enough for anything that reads image sizes.
#pragma once

#include <cstdint>
#include <string>

namespace testkit {

std::string pngBytes(uint32_t width, uint32_t height);
// An APP0 segment before the frame header, as real files have.
std::string jpegBytes(uint16_t width, uint16_t height);

}  // namespace testkit
