#include "LookAheads.h"

#include <cmath>

// Built without errno and trapping math (see CMakeLists.txt), so that the loop below runs four
// look-aheads at a time.

namespace host {

LookAheads::LookAheads(std::span<const float> aheads) {
    for (size_t i = 0; i < kLanes; ++i) _ahead[i] = i < aheads.size() ? aheads[i] : aheads[0];
}

void LookAheads::place(engine::Vec2 at, engine::Vec2 velocity, engine::Vec2 point) {
    for (size_t i = 0; i < kLanes; ++i) {
        _x[i] = at.x + velocity.x * _ahead[i];
        _y[i] = at.y + velocity.y * _ahead[i];
        const float dx = _x[i] - point.x;
        const float dy = _y[i] - point.y;
        _distance[i] = std::sqrt(dx * dx + dy * dy);
    }
}

}  // namespace host
