#include "MoveCosts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Built without errno and trapping math (see CMakeLists.txt), so that each loop below runs four
// moves at a time.

namespace host {

MoveCosts::MoveCosts(const std::array<engine::Vec2, kMoves>& moves) {
    for (size_t i = 0; i < kLanes; ++i) {
        const engine::Vec2& move = moves[i < kMoves ? i : 0];
        _x[i] = move.x;
        _y[i] = move.y;
    }
}

void MoveCosts::pull(engine::Vec2 from, engine::Vec2 goal, float weight) {
    for (size_t i = 0; i < kLanes; ++i) {
        const float dx = (from.x + _x[i]) - goal.x;
        const float dy = (from.y + _y[i]) - goal.y;
        _cost[i] = weight * std::sqrt(dx * dx + dy * dy);
    }
}

void MoveCosts::addThreat(engine::Vec2 from, engine::Vec2 at, float radius, float weight) {
    for (size_t i = 0; i < kLanes; ++i) {
        const float dx = (from.x + _x[i]) - at.x;
        const float dy = (from.y + _y[i]) - at.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float depth = 1.f - d / radius;
        const float term = depth * depth * weight;
        // The sums are never -0, so adding zero for a move out of reach leaves them as they are.
        _danger[i] += d < radius ? term : 0.f;
    }
}

void MoveCosts::addDanger(float weight) {
    for (size_t i = 0; i < kLanes; ++i) _cost[i] = weight * _danger[i] + _cost[i];
}

void MoveCosts::addEdges(engine::Vec2 from, float left, float right, float bottom, float top,
                         float weight) {
    for (size_t i = 0; i < kLanes; ++i) {
        const float x = from.x + _x[i];
        const float y = from.y + _y[i];
        const float outX = std::max(0.f, left - x) + std::max(0.f, x - right);
        const float outY = std::max(0.f, bottom - y) + std::max(0.f, y - top);
        _cost[i] += weight * (outX + outY);
    }
}

void MoveCosts::addLow(engine::Vec2 from, float low, float weight) {
    for (size_t i = 0; i < kLanes; ++i) _cost[i] += weight * std::max(0.f, low - (from.y + _y[i]));
}

size_t MoveCosts::best() const {
    // The least cost below the most a float holds, in four running minima taken a group of four
    // lanes at a time (a cost that is not a number never wins a `<`), then the first move that
    // costs it (a filler lane costs what the first move costs).
    constexpr size_t kWidth = 4;
    using Four = float __attribute__((vector_size(kWidth * sizeof(float))));
    static_assert(kLanes % kWidth == 0);
    constexpr float kMost = std::numeric_limits<float>::max();
    Four least{kMost, kMost, kMost, kMost};
    for (size_t i = 0; i < kLanes; i += kWidth) {
        Four group;
        std::memcpy(&group, &_cost[i], sizeof group);
        least = group < least ? group : least;
    }
    float lowest = least[0];
    for (size_t j = 1; j < kWidth; ++j) lowest = least[j] < lowest ? least[j] : lowest;
    if (!(lowest < kMost)) return 0;
    // Costs are never -0, so the first equal to the least is the first that reached it.
    size_t i = 0;
    while (_cost[i] != lowest) ++i;
    return i;
}

}  // namespace host
