// Copies of two placed convex polygons, taken before their bodies move on, so that their contact
// can still be measured where it was found (internal to the physics module). The library's
// narrow test reads only a polygon's own fields and its planes, which a copy holds itself.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cstddef>
#include <cstring>

namespace engine::physics_detail {

class PolygonCopy {
public:
    // Holds nothing until take(): its 600 bytes are not cleared first.
    PolygonCopy() {}
    // A polygon whose planes lie within it (most bullets and enemies: a few corners).
    static bool fits(const cpShape* shape) {
        return shape->klass->type == CP_POLY_SHAPE &&
               reinterpret_cast<const cpPolyShape*>(shape)->count <= CP_POLY_SHAPE_INLINE_ALLOC;
    }
    // Only for a polygon that fits.
    void take(const cpShape* shape) {
        const auto* poly = reinterpret_cast<const cpPolyShape*>(shape);
        std::memcpy(&_poly, poly, offsetof(cpPolyShape, _planes));
        // The placed planes, then those of the outline.
        std::memcpy(_poly._planes, poly->planes, 2 * static_cast<size_t>(poly->count) * sizeof(cpSplittingPlane));
        _poly.planes = _poly._planes;
    }
    const cpShape* shape() const { return &_poly.shape; }

private:
    cpPolyShape _poly;
};

struct PolygonCopyPair {
    // Made empty in place (a list of pairs grows by one before each take), without clearing.
    PolygonCopyPair() {}
    PolygonCopy a, b;
};

}  // namespace engine::physics_detail
