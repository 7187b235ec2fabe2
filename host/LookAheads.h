// A threat's places at the pilot's look-aheads and their distances from one point, worked out
// for all the look-aheads at once, so that the compiler can take four to an instruction. Each
// place is the float that `at + velocity * ahead` gives and each distance the one that
// `place.distance(point)` gives, bit for bit: the same operations in the same order.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/base/Types.h"

namespace host {

class LookAheads {
public:
    // The most look-aheads; the lanes past those given repeat the first, so that every pass runs
    // over whole groups of four.
    static constexpr size_t kLanes = 8;

    explicit LookAheads(std::span<const float> aheads);

    // The places of a threat at `at` moving `velocity` a second, and their distances from `point`.
    void place(engine::Vec2 at, engine::Vec2 velocity, engine::Vec2 point);
    engine::Vec2 at(size_t i) const { return {_x[i], _y[i]}; }
    float distance(size_t i) const { return _distance[i]; }

private:
    alignas(16) std::array<float, kLanes> _ahead{};
    alignas(16) std::array<float, kLanes> _x{};
    alignas(16) std::array<float, kLanes> _y{};
    alignas(16) std::array<float, kLanes> _distance{};
};

}  // namespace host
