// The costs of the pilot's ring of moves from one point, worked out a term at a time for all the
// moves at once, so that the compiler can take four moves to an instruction: the pull of the
// goal, the danger of the threats near, the push of the edges and of the low line. Each move's
// cost is the float that adding its terms move by move gives, bit for bit: the same operations
// in the same order, with a term that does not count for a move added as zero only where adding
// zero leaves the sum as it was (weights are not negative, so no sum is ever -0).
#pragma once

#include <array>
#include <cstddef>

#include "engine/base/Types.h"

namespace host {

class MoveCosts {
public:
    // The moves tried; the lanes past them repeat the first move, so that every pass runs over
    // whole groups of four.
    static constexpr size_t kMoves = 17;
    static constexpr size_t kLanes = 20;

    explicit MoveCosts(const std::array<engine::Vec2, kMoves>& moves);

    // Starts every move's cost at `weight` times its distance from the goal.
    void pull(engine::Vec2 from, engine::Vec2 goal, float weight);
    // Danger: the sum, over the threats' places in the order added, of (1 - d / radius)^2 times
    // the place's weight for each move within its radius d < radius; added to the costs times
    // `weight` by addDanger.
    void clearDanger() { _danger.fill(0.f); }
    void addThreat(engine::Vec2 from, engine::Vec2 at, float radius, float weight);
    void addDanger(float weight);
    // What the moves end beyond the box's edges (left, right, bottom, top), times `weight`.
    void addEdges(engine::Vec2 from, float left, float right, float bottom, float top, float weight);
    // What the moves end below the line y = `low`, times `weight`.
    void addLow(engine::Vec2 from, float low, float weight);
    // The cheapest move, the first of equal ones; the first move when none costs less than the
    // most a float holds.
    size_t best() const;
    // The cost of move i so far.
    float cost(size_t i) const { return _cost[i]; }

private:
    alignas(16) std::array<float, kLanes> _x{};
    alignas(16) std::array<float, kLanes> _y{};
    alignas(16) std::array<float, kLanes> _cost{};
    alignas(16) std::array<float, kLanes> _danger{};
};

}  // namespace host
