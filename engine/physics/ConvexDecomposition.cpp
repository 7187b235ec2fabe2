/*
 * Splits a polygon outline into convex pieces. The outline is cleaned of repeated and straight
 * points and turned counter-clockwise; if it is convex it is the single piece, otherwise it is cut
 * into triangles that are then joined again while they stay convex. Outlines with too many points,
 * with crossing edges or that cannot be cut fall back to their convex hull, marked as hulled. A
 * small memo keeps the results for recent outlines, found by their exact bytes.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::convex {

namespace {

// Points closer than this are one point.
constexpr float kSamePointDistance = 1e-4f;
// A turn whose sine is below this is straight.
constexpr float kStraightSine = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o through a.
float cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a - o).cross(b - o); }

// > 0 left turn, < 0 right turn, 0 straight (relative to the edge lengths).
int turn(const Vec2& a, const Vec2& b, const Vec2& c) {
    Vec2 u = b - a, v = c - b;
    float c2 = u.cross(v);
    float scale = u.length() * v.length();
    // The cross product is the sine times both lengths, so the limit is scaled by them and the
    // answer does not depend on the outline's size. An edge of length zero gives 0 <= 0 and counts
    // as straight.
    if (std::fabs(c2) <= kStraightSine * scale) return 0;
    return c2 > 0.f ? 1 : -1;
}

// Drops repeated points and points in the middle of a straight run.
std::vector<Vec2> clean(const Vec2* outline, size_t count) {
    std::vector<Vec2> pts;
    pts.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (pts.empty() || pts.back().distance(outline[i]) > kSamePointDistance) pts.push_back(outline[i]);
    while (pts.size() > 1 && pts.back().distance(pts.front()) <= kSamePointDistance) pts.pop_back();
    bool changed = true;
    // Dropping a point changes the turns at both its neighbours, so the scan starts over after
    // each one until a full pass drops none.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Vec2& prev = pts[(i + pts.size() - 1) % pts.size()];
            const Vec2& next = pts[(i + 1) % pts.size()];
            if (turn(prev, pts[i], next) == 0) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return pts;
}

// Two segments cross when the ends of each lie on opposite sides of the other. An end exactly on
// the other segment (side 0 and within its bounds) counts too, so mere touching makes an outline
// not simple.
bool segmentsCross(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0.f && d2 < 0.f) || (d1 < 0.f && d2 > 0.f)) &&
        ((d3 > 0.f && d4 < 0.f) || (d3 < 0.f && d4 > 0.f)))
        return true;
    auto onSegment = [](const Vec2& p, const Vec2& q, const Vec2& r, float side) {
        return side == 0.f && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return onSegment(c, d, a, d1) || onSegment(c, d, b, d2) || onSegment(a, b, c, d3) ||
           onSegment(a, b, d, d4);
}

// No two edges that are not neighbours meet.
bool isSimple(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point and would always be found touching; the first and
            // the last edge are neighbours as well.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    }
    return true;
}

// Expects a counter-clockwise loop: only a right turn fails it, and straight points are allowed.
bool isConvexLoop(const std::vector<Vec2>& p, const std::vector<int>& loop) {
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i)
        if (turn(p[loop[(i + n - 1) % n]], p[loop[i]], p[loop[(i + 1) % n]]) < 0) return false;
    return true;
}

// isConvexLoop of every point in order.
bool isConvex(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) < 0) return false;
    return true;
}

// For a counter-clockwise triangle. A point on its border counts as inside, so a vertex that only
// touches a would-be ear still blocks it.
bool insideOrOnTriangle(const Vec2& q, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross(a, b, q) >= 0.f && cross(b, c, q) >= 0.f && cross(c, a, q) >= 0.f;
}

// Ear clipping of a simple counter-clockwise outline; false when it gets stuck.
bool triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& out) {
    // The indices of the points not yet cut off, in outline order; pieces refer to points by
    // index, so that shared edges can be matched exactly later.
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            int t = turn(p[a], p[b], p[c]);
            // A reflex corner cannot be an ear.
            if (t < 0) continue;
            if (t > 0) {
                bool empty = true;
                for (int v : ring) {
                    if (v == a || v == b || v == c) continue;
                    if (insideOrOnTriangle(p[v], p[a], p[b], p[c])) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                out.push_back({a, b, c});
            }
            // A straight vertex left behind by an earlier cut is dropped without a triangle.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A whole round found nothing to cut. Triangles already in out stay there, so the caller
        // must discard them.
        if (!clipped) return false;
    }
    // The last three points may lie on a line; then they add no piece.
    if (turn(p[ring[0]], p[ring[1]], p[ring[2]]) > 0) out.push_back(ring);
    return true;
}

// Hertel-Mehlhorn: joins neighbouring pieces across their shared edge while the union stays
// convex.
void mergePieces(const std::vector<Vec2>& p, std::vector<std::vector<int>>& pieces) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                const std::vector<int>& a = pieces[i];
                const std::vector<int>& b = pieces[j];
                for (size_t k = 0; k < a.size() && !merged; ++k) {
                    int u = a[k], v = a[(k + 1) % a.size()];
                    for (size_t l = 0; l < b.size(); ++l) {
                        // Both pieces run counter-clockwise, so an edge they share goes u to v in
                        // one and v to u in the other.
                        if (b[l] != v || b[(l + 1) % b.size()] != u) continue;
                        std::vector<int> joined;
                        joined.reserve(a.size() + b.size() - 2);
                        // All of a from v round to u, then b without the two shared points: a =
                        // {0, 1, 2} and b = {0, 2, 3} share the edge 2-0 and give {0, 1, 2, 3}.
                        for (size_t s = 0; s < a.size(); ++s) joined.push_back(a[(k + 1 + s) % a.size()]);
                        for (size_t s = 2; s < b.size(); ++s) joined.push_back(b[(l + s) % b.size()]);
                        if (isConvexLoop(p, joined)) {
                            pieces[i] = std::move(joined);
                            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                            // The erase leaves a and b referring to changed pieces, so every loop
                            // ends here and the search starts afresh.
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

void appendPiece(Pieces& out, const std::vector<Vec2>& piece) {
    out.points.insert(out.points.end(), piece.begin(), piece.end());
    // Each end is one past its piece's last point, and the next piece starts there: pieces of 4
    // and 3 points give ends 4 and 7.
    out.ends.push_back(static_cast<uint32_t>(out.points.size()));
}

Pieces hullOf(const Vec2* outline, size_t count, bool hulled) {
    Pieces out;
    out.hulled = hulled;
    std::vector<Vec2> hull = convexHull(outline, count);
    if (!hull.empty()) appendPiece(out, hull);
    return out;
}

}  // namespace

// Positive for a counter-clockwise outline, negative for a clockwise one; the unit square gives 2
// or -2.
float signedDoubleArea(const Vec2* points, size_t count) {
    float sum = 0.f;
    for (size_t i = 0; i < count; ++i) sum += points[i].cross(points[(i + 1) % count]);
    return sum;
}

// Monotone chain: the points sorted by x, then y, are walked forwards for the lower side and
// backwards for the upper one, popping each point that does not make a left turn. The hull comes
// out counter-clockwise without straight points; fewer than three distinct points come back as
// they are, sorted.
std::vector<Vec2> convexHull(const Vec2* points, size_t count) {
    std::vector<Vec2> pts(points, points + count);
    std::sort(pts.begin(), pts.end(), [](const Vec2& a, const Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (const Vec2& q : pts) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], q) <= 0.f) --k;
        hull[k++] = q;
    }
    // The loop starts at the last point but one, as the lower side already ends with the last; the
    // bound `lower` keeps that one from being popped.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f) --k;
        hull[k++] = pts[i];
    }
    // The upper side ends on the first point again, so the repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

Pieces decompose(const Vec2* outline, size_t count) {
    if (!outline || count == 0) return {};
    if (count > kMaxSplitPoints) return hullOf(outline, count, true);
    std::vector<Vec2> p = clean(outline, count);
    // Too little is left to have an area; the hull of the raw outline stands in, but is not marked
    // as hulled.
    if (p.size() < 3) return hullOf(outline, count, false);
    // The convexity test, the ear clipping and the merging all take a left turn as convex, which
    // holds only counter-clockwise.
    if (signedDoubleArea(p.data(), p.size()) < 0.f) std::reverse(p.begin(), p.end());

    Pieces out;
    if (isConvex(p)) {  // most outlines: one piece, the cleaned outline itself
        // The size is read before the move below empties p.
        out.ends.push_back(static_cast<uint32_t>(p.size()));
        out.points = std::move(p);
        return out;
    }
    std::vector<std::vector<int>> pieces;
    // Tested in this order because ear clipping relies on a simple outline.
    if (!isSimple(p) || !triangulate(p, pieces) || pieces.empty())
        return hullOf(outline, count, true);
    mergePieces(p, pieces);
    std::vector<Vec2> piece;
    for (const auto& loop : pieces) {
        piece.clear();
        for (int v : loop) piece.push_back(p[static_cast<size_t>(v)]);
        appendPiece(out, piece);
    }
    return out;
}

namespace {

// FNV-1a over the outline's bytes: outlines that differ in any bit mostly differ here.
uint64_t outlineHash(const Vec2* outline, size_t count) {
    uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(outline);
    for (size_t i = 0; i < count * sizeof(Vec2); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

}  // namespace

const Pieces& PiecesMemo::piecesOf(const Vec2* outline, size_t count) {
    static_assert(sizeof(Vec2) == 2 * sizeof(float), "an outline is compared as its bytes");
    const uint64_t hash = outlineHash(outline, count);
    // The hash passes over most other outlines cheaply; the byte comparison then rules out two
    // outlines that share one.
    for (const Kept& kept : _kept)
        if (kept.hash == hash && kept.outline.size() == count &&
            (count == 0 || std::memcmp(kept.outline.data(), outline, count * sizeof(Vec2)) == 0))
            return kept.pieces;
    Kept* slot = nullptr;
    if (_kept.size() < kOutlines) {
        slot = &_kept.emplace_back();
    } else {
        // Once full, the entries are overwritten in turn, so a reference returned earlier may then
        // show another outline's pieces.
        slot = &_kept[_next];
        _next = (_next + 1) % kOutlines;
    }
    Kept& kept = *slot;
    kept.hash = hash;
    kept.outline.assign(outline, outline + count);
    kept.pieces = decompose(outline, count);
    return kept.pieces;
}

}  // namespace engine::convex
