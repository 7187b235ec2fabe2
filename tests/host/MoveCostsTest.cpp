#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "MoveCosts.h"
#include "engine/base/Types.h"

namespace {

using engine::Vec2;
using Moves = std::array<Vec2, host::MoveCosts::kMoves>;

constexpr float kDangerWeight = 400.f;
constexpr float kPullWeight = 1.f;
constexpr float kEdgeWeight = 50.f;
constexpr float kLowWeight = 4.f;

// Staying, then 8 headings at two lengths, as the pilot tries them.
Moves ringOfMoves() {
    Moves out{};
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        const float angle = static_cast<float>(i % 8) * 0.785398163f;
        const float length = i < 8 ? 14.f : 7.f;
        out[i + 1] = {std::cos(angle) * length, std::sin(angle) * length};
    }
    return out;
}

struct Threat {
    Vec2 at;
    float radius;
    float weight;
};

// One frame's scoring: the box is used when `edges`, the low line when `low`.
struct Case {
    Vec2 from;
    Vec2 goal;
    std::vector<Threat> threats;
    bool edges = false;
    bool low = false;
};
constexpr float kLeft = 40.f, kRight = 440.f, kBottom = 50.f, kTop = 470.f, kLowY = 180.f;

// The costs worked out move by move, a term after the other, as one expression per move.
std::array<float, host::MoveCosts::kMoves> costsMoveByMove(const Moves& moves, const Case& c) {
    std::array<float, host::MoveCosts::kMoves> out{};
    for (size_t i = 0; i < moves.size(); ++i) {
        const Vec2 at = c.from + moves[i];
        float danger = 0.f;
        for (const Threat& t : c.threats) {
            const float d = at.distance(t.at);
            if (d < t.radius) {
                const float depth = 1.f - d / t.radius;
                danger += depth * depth * t.weight;
            }
        }
        float cost = kDangerWeight * (c.threats.empty() ? 0.f : danger) + kPullWeight * at.distance(c.goal);
        if (c.edges) {
            const float outX = std::max(0.f, kLeft - at.x) + std::max(0.f, at.x - kRight);
            const float outY = std::max(0.f, kBottom - at.y) + std::max(0.f, at.y - kTop);
            cost += kEdgeWeight * (outX + outY);
        }
        if (c.low) cost += kLowWeight * std::max(0.f, kLowY - at.y);
        out[i] = cost;
    }
    return out;
}

size_t firstCheapest(const std::array<float, host::MoveCosts::kMoves>& costs) {
    size_t best = 0;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < costs.size(); ++i) {
        if (costs[i] < bestCost) {
            bestCost = costs[i];
            best = i;
        }
    }
    return best;
}

struct Scored {
    std::array<float, host::MoveCosts::kMoves> costs;
    size_t best;
};

Scored scoreAllAtOnce(host::MoveCosts& moves, const Case& c) {
    moves.clearDanger();
    for (const Threat& t : c.threats) moves.addThreat(c.from, t.at, t.radius, t.weight);
    moves.pull(c.from, c.goal, kPullWeight);
    if (!c.threats.empty()) moves.addDanger(kDangerWeight);
    if (c.edges) moves.addEdges(c.from, kLeft, kRight, kBottom, kTop, kEdgeWeight);
    if (c.low) moves.addLow(c.from, kLowY, kLowWeight);
    Scored out{};
    for (size_t i = 0; i < out.costs.size(); ++i) out.costs[i] = moves.cost(i);
    out.best = moves.best();
    return out;
}

void expectSameScoring(host::MoveCosts& moves, const Moves& table, const Case& c) {
    const auto expected = costsMoveByMove(table, c);
    const Scored got = scoreAllAtOnce(moves, c);
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(got.costs[i])) << "move " << i;
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(got.costs[i]), std::bit_cast<uint32_t>(expected[i])) << "move " << i;
        }
    }
    EXPECT_EQ(got.best, firstCheapest(expected));
}

// Frames of every kind, from a seeded generator: threats near and far, at the edge of their
// reach, the box's edges and the low line, each move's cost and the choice bit for bit.
TEST(MoveCostsTest, ScoresEveryMoveAsAddingItsTermsMoveByMoveDoes) {
    const Moves table = ringOfMoves();
    host::MoveCosts moves(table);
    std::mt19937 random(45);
    std::uniform_real_distribution<float> x(0.f, 480.f), y(0.f, 854.f), offset(-60.f, 60.f), radius(20.f, 90.f);
    for (int round = 0; round < 2000; ++round) {
        Case c;
        c.from = {x(random), y(random)};
        c.goal = round % 5 == 0 ? c.from : Vec2{x(random), y(random)};
        const int threats = round % 4 == 0 ? 0 : static_cast<int>(random() % 12);
        for (int t = 0; t < threats; ++t)
            c.threats.push_back({c.from + Vec2{offset(random), offset(random)}, radius(random), t % 3 == 0 ? 2.f : 1.f});
        c.edges = round % 3 != 0;
        c.low = round % 7 == 0;
        expectSameScoring(moves, table, c);
    }
}

// Ties go to the first move; moves that cost no number never win, and when none costs a number
// the first move stays.
TEST(MoveCostsTest, TakesTheFirstOfEqualMovesAndPassesOverCostsThatAreNoNumber) {
    const Moves table = ringOfMoves();
    host::MoveCosts moves(table);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        // The goal where the fighter is: staying wins.
        {{200.f, 300.f}, {200.f, 300.f}, {}},
        // A goal straight below, between headings that mirror each other.
        {{200.f, 300.f}, {200.f, 100.f}, {}},
        // A threat exactly on the fighter: moves at equal distance tie.
        {{200.f, 300.f}, {200.f, 300.f}, {{{200.f, 300.f}, 30.f, 2.f}}},
        // A threat whose reach ends exactly at the full step.
        {{200.f, 300.f}, {250.f, 300.f}, {{{214.f, 300.f}, 14.f, 1.f}}},
        // No goal a number can measure: every cost is no number.
        {{200.f, 300.f}, {nan, 300.f}, {}},
        {{200.f, 300.f}, {inf, 300.f}, {}},
        // A threat of no size and one that is no number.
        {{200.f, 300.f}, {260.f, 300.f}, {{{200.f, 300.f}, 0.f, 1.f}, {{nan, 300.f}, 30.f, 1.f}}},
    };
    for (const Case& c : cases) expectSameScoring(moves, table, c);
    // Staying, when every move costs more than the most a float holds.
    moves.clearDanger();
    moves.pull({0.f, 0.f}, {inf, inf}, kPullWeight);
    EXPECT_EQ(moves.best(), 0u);
}

// The first move need not be staying: the lanes past the moves repeat it and never win over it.
TEST(MoveCostsTest, LanesPastTheMovesNeverWin) {
    Moves table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = {10.f + static_cast<float>(i), 0.f};
    host::MoveCosts moves(table);
    moves.clearDanger();
    moves.pull({0.f, 0.f}, {0.f, 0.f}, kPullWeight);
    EXPECT_EQ(moves.best(), 0u);
}

}  // namespace
