// Copies of two placed convex polygon pieces, taken before the pieces move on, so that their
// contact can still be measured as it was (internal to the physics module). The library's
// narrow test reads only a piece's own fields and its planes, which a copy holds itself.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cstddef>
#include <cstring>

namespace engine::physics_detail {

class FrozenPiece {
public:
    // A polygon whose planes lie within it (most pieces: a few corners).
    static bool fits(const cpShape* piece) {
        return piece->klass->type == CP_POLY_SHAPE &&
               reinterpret_cast<const cpPolyShape*>(piece)->count <= CP_POLY_SHAPE_INLINE_ALLOC;
    }
    // Only for a piece that fits.
    void take(const cpShape* piece) {
        const auto* poly = reinterpret_cast<const cpPolyShape*>(piece);
        std::memcpy(&_poly, poly, offsetof(cpPolyShape, _planes));
        // The placed planes, then those of the outline.
        std::memcpy(_poly._planes, poly->planes, 2 * static_cast<size_t>(poly->count) * sizeof(cpSplittingPlane));
        _poly.planes = _poly._planes;
    }
    const cpShape* shape() const { return &_poly.shape; }

private:
    cpPolyShape _poly;
};

struct FrozenPair {
    FrozenPiece a, b;
};

}  // namespace engine::physics_detail
