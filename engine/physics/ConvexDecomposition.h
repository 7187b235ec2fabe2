// Splits a polygon outline of either winding into convex, counter-clockwise pieces, so that
// collision tests can match a concave outline. An outline that cannot be split (it crosses
// itself, or has more than kMaxSplitPoints points) is replaced by its convex hull.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace engine::convex {

// Outlines up to this many points are split; longer ones are hulled.
inline constexpr size_t kMaxSplitPoints = 64;

struct Pieces {
    std::vector<Vec2> points;    // every piece's points, piece after piece
    std::vector<uint32_t> ends;  // one past the last point of each piece in `points`
    bool hulled = false;         // the outline was replaced by its convex hull

    size_t count() const { return ends.size(); }
    size_t begin(size_t piece) const { return piece == 0 ? 0 : ends[piece - 1]; }
    size_t size(size_t piece) const { return ends[piece] - begin(piece); }
};

Pieces decompose(const Vec2* outline, size_t count);

// Keeps the pieces of the last outlines split, for a caller that makes shapes from outlines
// that come back (an animated outline made into a new body every frame): an outline met again,
// to the bit, gets the pieces decompose gave it without being split anew.
class PiecesMemo {
public:
    static constexpr size_t kOutlines = 64;
    const Pieces& piecesOf(const Vec2* outline, size_t count);

private:
    struct Kept {
        uint64_t hash;
        std::vector<Vec2> outline;
        Pieces pieces;
    };
    std::vector<Kept> _kept;
    size_t _next = 0;  // the kept outline the next new one replaces, once all are in use
};

// Twice the enclosed area, positive for a counter-clockwise outline.
float signedDoubleArea(const Vec2* points, size_t count);
// Counter-clockwise convex hull (collinear points dropped).
std::vector<Vec2> convexHull(const Vec2* points, size_t count);

}  // namespace engine::convex
