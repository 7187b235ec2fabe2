// The outlines one-piece polygon shapes of a world were given for a scale and skew (internal to
// the physics module). A shape under a turning node is reshaped whenever the linear part left
// once the turn is taken out differs from the applied one, which it does in its last bits from
// one frame to the next while it keeps coming back to the same few values, and the enemies of
// one kind share their outline: the corners and edge normals worked out once for an outline and
// a linear part (to the bit) are handed to every later reshape asking for the same.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/Types.h"
#include "engine/physics/PhysicsShape.h"

namespace engine::physics_detail {

class ShapeOutlines {
public:
    // The library's inline room for a piece's corners: the corners a reshape hands on as they are.
    static constexpr uint32_t kMaxCorners = 6;

    // A piece's outline as it was given: its corners in the library's order, each with the
    // normal of the edge that ends there (TurnedCorner's layout, that of the library's planes).
    struct Outline {
        uint64_t key = 0;
        float linear[4] = {};
        uint32_t corners = 0;  // 0: none kept here yet
        Vec2 points[kMaxCorners] = {};
        TurnedCorner planes[kMaxCorners] = {};
    };

    ShapeOutlines() : _sets(kSets) {}

    // The mix of the outline's own points, taken once for the shape.
    static uint64_t hashOf(const Vec2* points, uint32_t count) {
        uint64_t hash = kSeed;
        for (uint32_t i = 0; i < count; ++i) hash = mix(mix(hash, bitsOf(points[i].x)), bitsOf(points[i].y));
        return hash;
    }
    // The key of an outline of that mix under `linear`.
    static uint64_t keyOf(uint64_t outlineHash, const AffineTransform& linear) {
        uint64_t key = outlineHash;
        key = mix(key, bitsOf(linear.a));
        key = mix(key, bitsOf(linear.b));
        key = mix(key, bitsOf(linear.c));
        return mix(key, bitsOf(linear.d));
    }

    // The outline kept for these points (in body space) under `linear`, or null.
    const Outline* find(uint64_t key, const AffineTransform& linear, const Vec2* points, uint32_t count) {
        Set& set = _sets[key >> kSetShift];
        for (uint32_t way = 0; way < kWays; ++way) {
            const Outline& outline = set.ways[way];
            if (outline.key == key && outline.corners == count &&
                std::memcmp(outline.linear, &linear.a, sizeof outline.linear) == 0 &&
                samePoints(outline.points, points, count)) {
                set.recent = way;
                return &outline;
            }
        }
        return nullptr;
    }

    // Keeps what a reshape gave, in place of the set's outline used least recently.
    void keep(uint64_t key, const AffineTransform& linear, const Vec2* points, uint32_t count,
              const TurnedCorner* planes) {
        Set& set = _sets[key >> kSetShift];
        const uint32_t way = set.recent ^ 1u;
        Outline& outline = set.ways[way];
        outline.key = key;
        std::memcpy(outline.linear, &linear.a, sizeof outline.linear);
        outline.corners = count;
        std::memcpy(outline.points, points, count * sizeof(Vec2));
        std::memcpy(outline.planes, planes, count * sizeof(TurnedCorner));
        set.recent = way;
    }

private:
    static constexpr uint32_t kWays = 2;
    static constexpr uint32_t kSetBits = 6;
    static constexpr size_t kSets = size_t{1} << kSetBits;
    static constexpr uint32_t kSetShift = 64 - kSetBits;
    static constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;
    static constexpr uint64_t kMultiplier = 0xC2B2AE3D27D4EB4Full;

    struct Set {
        Outline ways[kWays];
        uint32_t recent = 0;
    };

    // The points' bits, point by point (a few of them: a call to the library's comparison would
    // cost more).
    static bool samePoints(const Vec2* kept, const Vec2* points, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t x, y;
            std::memcpy(&x, kept + i, sizeof x);
            std::memcpy(&y, points + i, sizeof y);
            if (x != y) return false;
        }
        return true;
    }
    static uint64_t bitsOf(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static uint64_t mix(uint64_t hash, uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        return hash ^ (hash >> 29);
    }

    std::vector<Set> _sets;
};

}  // namespace engine::physics_detail
