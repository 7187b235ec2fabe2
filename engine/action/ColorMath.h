// Small helpers for actions that interpolate 8-bit channels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Truncates like the channel arithmetic of the usual engines, but saturates at 0 and 255
// instead of wrapping when an eased or out-of-range value leaves the byte's range.
inline uint8_t channelFromFloat(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

}  // namespace engine
