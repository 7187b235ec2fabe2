/*
 * Keeps a shape's geometry in body space and mirrors it into one Chipmunk shape per convex piece
 * or border segment. A constructor stores the points with the offset already added, then
 * finishGeometry works out area and moment from them. createNative later builds the native pieces
 * under the body's scale and skew, and reshape rewrites those same pieces when that linear part
 * changes. The stored points are never scaled themselves, so each rebuild starts from exact
 * values. Masks and material live in the shape and are pushed to whatever native pieces exist,
 * which may be none.
 */
#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/base/AlignedHeap.h"
#include "engine/base/Log.h"
#include "engine/physics/ChipmunkConvert.h"
// The shape setters below need the library's main header first.
#include <chipmunk/chipmunk_structs.h>
#include <chipmunk/chipmunk_unsafe.h>
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/NativePolyVerts.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeOutlines.h"

namespace engine {

using physics_detail::applyLinear;
using physics_detail::lengthScale;
using physics_detail::toCp;

namespace {

// Room for the vertices of one piece without touching the heap (pieces of split outlines are
// never longer than the outline).
constexpr size_t kInlineVertices = convex::kMaxSplitPoints;

// Scratch space for one piece at a time. The next call to data may hand out the same memory or
// move the heap block, so a returned pointer is good only until then.
struct VertexBuffer {
    cpVect inline_[kInlineVertices];
    std::vector<cpVect> heap;
    cpVect* data(size_t n) {
        if (n <= kInlineVertices) return inline_;
        heap.resize(n);
        return heap.data();
    }
};

}  // namespace

PhysicsShape::PhysicsShape(Type type, PieceKind kind, const PhysicsMaterial& material, const Vec2& offset)
    : _type(type), _kind(kind), _material(material), _offset(offset) {}

PhysicsShape::~PhysicsShape() {
    // The native pieces are freed next, and a space that still held them would be left with
    // dangling pointers.
    ENGINE_ASSERT(!_inSpace, "PhysicsShape destroyed while in a physics world");
    destroyNative();
}

// The class is over-aligned, so a new expression for it or a derived shape passes its alignment
// here; the matching delete must release through the same heap.
void* PhysicsShape::operator new(std::size_t size, std::align_val_t align) {
    return aligned_heap::allocate(size, align);
}

void PhysicsShape::operator delete(void* block, std::size_t, std::align_val_t) noexcept { aligned_heap::release(block); }

// `ends` holds running totals: a piece of 4 points followed by one of 3 gives {4, 7}. The offset
// is added before hashing, so the same outline at another offset counts as other points when kept
// outlines are looked up.
void PhysicsShape::setPolygonPieces(std::vector<Vec2> points, std::vector<uint32_t> ends) {
    _points = std::move(points);
    for (Vec2& point : _points) point = point + _offset;
    _ends = std::move(ends);
    _outlineHash = physics_detail::ShapeOutlines::hashOf(_points.data(), static_cast<uint32_t>(_points.size()));
}

// End points are stored in pairs: segment i is at _points[2 * i] and _points[2 * i + 1], which
// createNative and reshape rely on.
void PhysicsShape::addSegment(const Vec2& a, const Vec2& b) {
    _points.push_back(a + _offset);
    _points.push_back(b + _offset);
}

void PhysicsShape::setCircle(const Vec2& center, float radius) {
    _center = center + _offset;
    _radius = radius;
}

// Must run after the points, centre and radius are set, since it reads them all. The results are
// in unscaled body units, and getMass and getMoment apply the density to them later.
void PhysicsShape::finishGeometry() {
    // The moment is kept per unit of mass so that a density change only rescales it.
    switch (_kind) {
        case PieceKind::CIRCLE:
            _area = static_cast<float>(cpAreaForCircle(0.0, _radius));
            // Taken about the body's origin, not the circle's centre: radius 2 with its centre at
            // (3, 0) gives 2 * 2 / 2 + 3 * 3 = 11 per unit of mass.
            _momentPerMass = static_cast<float>(cpMomentForCircle(1.0, 0.0, _radius, toCp(_center)));
            break;
        case PieceKind::POLYGON: {
            double area = 0.0, moment = 0.0;
            VertexBuffer buffer;
            // The step takes the end of the current piece as the next start before moving p on:
            // with ends {4, 7} the pieces cover points 0 to 3 and 4 to 6.
            for (size_t p = 0, start = 0; p < _ends.size(); start = _ends[p++]) {
                size_t n = _ends[p] - start;
                cpVect* v = buffer.data(n);
                for (size_t i = 0; i < n; ++i) v[i] = toCp(_points[start + i]);
                double pieceArea = n >= 3 ? cpAreaForPoly(static_cast<int>(n), v, 0.0) : 0.0;
                // A piece without positive area is left out of both sums, so it can't distort the
                // average.
                if (pieceArea <= 0.0) continue;
                area += pieceArea;
                // Each piece's area stands in for its mass, so bigger pieces weigh more. Areas 2
                // and 6 with moments 4 and 20 give 24 / 8 = 3 per unit of mass.
                moment += cpMomentForPoly(pieceArea, static_cast<int>(n), v, cpvzero, 0.0);
            }
            _area = static_cast<float>(area);
            _momentPerMass = area > 0.0 ? static_cast<float>(moment / area) : 0.f;
            break;
        }
        case PieceKind::SEGMENT: {
            double area = 0.0, moment = 0.0;
            for (size_t i = 0; i + 1 < _points.size(); i += 2) {
                cpVect a = toCp(_points[i]), b = toCp(_points[i + 1]);
                // The area counts the segment's thickness and round ends, so a radius of 0 gives
                // no area; the division below is then skipped and the moment is 0.
                double segArea = cpAreaForSegment(a, b, _radius);
                area += segArea;
                moment += cpMomentForSegment(segArea, a, b, _radius);
            }
            _area = static_cast<float>(area);
            _momentPerMass = area > 0.0 ? static_cast<float>(moment / area) : 0.f;
            break;
        }
    }
}

// Counted from the stored geometry, not from _native, so the answer is the same before the native
// pieces are made and after they are destroyed.
size_t PhysicsShape::getPieceCount() const {
    switch (_kind) {
        case PieceKind::CIRCLE: return 1;
        case PieceKind::POLYGON: return _ends.size();
        case PieceKind::SEGMENT: return _points.size() / 2;
    }
    return 0;
}

// --- material and masks -------------------------------------------------------------------

void PhysicsShape::setMaterial(const PhysicsMaterial& material) {
    // Compared before _material is overwritten. The body's mass is updated only after the new
    // density is stored, and not at all when just the surface values change.
    bool densityChanged = material.density != _material.density;
    _material = material;
    updateSurface();
    if (densityChanged && _body) _body->updateMass();
}

// Goes through setMaterial so that the body's mass follows; restitution and friction have no part
// in mass and need only updateSurface.
void PhysicsShape::setDensity(float density) {
    PhysicsMaterial m = _material;
    m.density = density;
    setMaterial(m);
}

void PhysicsShape::setRestitution(float restitution) {
    _material.restitution = restitution;
    updateSurface();
}

void PhysicsShape::setFriction(float friction) {
    _material.friction = friction;
    updateSurface();
}

void PhysicsShape::setCategoryBitmask(int bitmask) {
    if (_category == static_cast<uint32_t>(bitmask)) return;  // the native filter stays as it is
    _category = static_cast<uint32_t>(bitmask);
    // The body is told after the new mask is stored, so that it can see the changed value.
    if (_body) _body->refreshPushable();
    updateFilter();
}

void PhysicsShape::setCollisionBitmask(int bitmask) {
    if (_collision == static_cast<uint32_t>(bitmask)) return;  // the native filter stays as it is
    _collision = static_cast<uint32_t>(bitmask);
    if (_body) _body->refreshPushable();
    updateFilter();
}

// Doesn't call refreshPushable: of the three masks, only category and collision lead to it, here
// and in setBitmasks.
void PhysicsShape::setContactTestBitmask(int bitmask) {
    if (_contactTest == static_cast<uint32_t>(bitmask)) return;  // the native filter stays as it is
    _contactTest = static_cast<uint32_t>(bitmask);
    updateFilter();
}

void PhysicsShape::setBitmasks(uint32_t category, uint32_t collision, uint32_t contactTest) {
    const bool pushChanged = category != _category || collision != _collision;
    if (!pushChanged && contactTest == _contactTest) return;
    _category = category;
    _collision = collision;
    _contactTest = contactTest;
    if (pushChanged && _body) _body->refreshPushable();
    updateFilter();
}

// With no native pieces the loop does nothing, and createNative calls this again once there are
// some. The native mask is the union of two: collision 0x2 and contact test 0x4 give 0x6, so a
// pair that only reports still gets past the library.
void PhysicsShape::updateFilter() {
    // The library only drops pairs that can neither report nor collide; the world decides the
    // rest from the masks themselves.
    cpShapeFilter filter = cpShapeFilterNew(CP_NO_GROUP, _category, _contactTest | _collision);
    for (cpShape* s : _native) cpShapeSetFilter(s, filter);
    // The world's own sweep takes the masks of its shapes anew.
    if (_ownContacts && _body) _body->reviewOwnContacts();
}

void PhysicsShape::updateSurface() {
    for (cpShape* s : _native) {
        cpShapeSetElasticity(s, _material.restitution);
        cpShapeSetFriction(s, _material.friction);
    }
}

// --- native shapes ------------------------------------------------------------------------

void PhysicsShape::createNative(cpBody* body, const AffineTransform& linear) {
    static_assert(sizeof(cpCircleShape) <= kPieceRoomBytes && sizeof(cpPolyShape) <= kPieceRoomBytes &&
                      alignof(cpPolyShape) <= 8,
                  "PhysicsShape: room for a native piece");
    // Old pieces go first, because the first new one may be built in the same _pieceRoom that the
    // old one occupies.
    destroyNative();
    // The piece made in the room is made in zeroed memory, as the library makes its own.
    const float k = lengthScale(linear);
    switch (_kind) {
        case PieceKind::CIRCLE: {
            auto* room = reinterpret_cast<cpCircleShape*>(std::memset(_pieceRoom, 0, sizeof(cpCircleShape)));
            _native.push_back(
                reinterpret_cast<cpShape*>(cpCircleShapeInit(room, body, _radius * k, toCp(applyLinear(linear, _center)))));
            break;
        }
        case PieceKind::POLYGON: {
            VertexBuffer buffer;
            for (size_t p = 0, start = 0; p < _ends.size(); start = _ends[p++]) {
                size_t n = _ends[p] - start;
                cpVect* v = buffer.data(n);
                // Only the linear part is applied here; the body's position is not in the pieces'
                // own coordinates.
                for (size_t i = 0; i < n; ++i) v[i] = toCp(applyLinear(linear, _points[start + i]));
                // The first piece in the room, the others where the library makes its own.
                auto* piece = p == 0 ? reinterpret_cast<cpPolyShape*>(std::memset(_pieceRoom, 0, sizeof(cpPolyShape)))
                                     : cpPolyShapeAlloc();
                // Pieces are pushed in the order of _ends, so that _native[p] belongs to piece p
                // when reshape walks both lists.
                _native.push_back(physics_detail::initPolyPiece(piece, body, static_cast<int>(n), v));
            }
            break;
        }
        case PieceKind::SEGMENT:
            // Segments all come from the library's heap, so pieceInRoom is false for them and
            // destroyNative frees each one.
            for (size_t i = 0; i + 1 < _points.size(); i += 2)
                _native.push_back(cpSegmentShapeNew(body, toCp(applyLinear(linear, _points[i])),
                                                    toCp(applyLinear(linear, _points[i + 1])), _radius * k));
            break;
    }
    // The way back from a native shape to its owner; PhysicsContact compares this pointer to tell
    // which side of an arbiter is which.
    for (cpShape* s : _native) cpShapeSetUserData(s, this);
    _turned = false;
    // Newly made pieces carry the library's default surface and filter until these two calls give
    // them the shape's own.
    updateSurface();
    updateFilter();
}

void PhysicsShape::destroyNative() {
    const bool inRoom = pieceInRoom();
    for (size_t i = 0; i < _native.size(); ++i) {
        // A piece in _pieceRoom is part of this object's memory, so it is only torn down in place;
        // cpShapeFree would also try to return that memory to the heap.
        if (i == 0 && inRoom)
            cpShapeDestroy(_native[i]);
        else
            cpShapeFree(_native[i]);
    }
    // Once the list is empty pieceInRoom is false too, so calling this again, as the destructor
    // may, does nothing more.
    _native.clear();
    _turned = false;
    _piecesBehind = false;
}

// Changes the pieces in place, so the native pointers, user data, surface and filter all stay
// valid. The piece count must not change; that takes createNative.
void PhysicsShape::reshape(const AffineTransform& linear, physics_detail::ShapeOutlines* outlines) {
    // The corners turned before were those of the outline the pieces had.
    _turned = false;
    switch (_kind) {
        case PieceKind::CIRCLE: {
            const float k = lengthScale(linear);
            for (cpShape* s : _native) {
                // The radius takes a single factor, so a circle stays a circle even when the scale
                // is uneven, while its centre follows the full linear part.
                cpCircleShapeSetRadius(s, _radius * k);
                cpCircleShapeSetOffset(s, toCp(physics_detail::applyLinear(linear, _center)));
            }
            break;
        }
        case PieceKind::POLYGON: {
            // Kept outlines serve single pieces only, and the corner limit also protects the fixed
            // array in reshapeOnePiece.
            if (outlines && _ends.size() == 1 && _native.size() == 1 &&
                _ends[0] <= physics_detail::ShapeOutlines::kMaxCorners) {
                reshapeOnePiece(linear, *outlines);
                break;
            }
            VertexBuffer buffer;
            for (size_t p = 0, start = 0; p < _ends.size() && p < _native.size(); start = _ends[p++]) {
                size_t n = _ends[p] - start;
                cpVect* v = buffer.data(n);
                for (size_t i = 0; i < n; ++i) v[i] = toCp(physics_detail::applyLinear(linear, _points[start + i]));
                physics_detail::setPolyVerts(_native[p], static_cast<int>(n), v);
            }
            break;
        }
        case PieceKind::SEGMENT: {
            const float k = lengthScale(linear);
            for (size_t i = 0; i < _native.size(); ++i) {
                cpSegmentShapeSetEndpoints(_native[i], toCp(physics_detail::applyLinear(linear, _points[2 * i])),
                                           toCp(physics_detail::applyLinear(linear, _points[2 * i + 1])));
                // The border thickens with the body, by the same single factor that createNative
                // uses.
                cpSegmentShapeSetRadius(_native[i], _radius * k);
            }
            break;
        }
    }
}

// Either writes back planes kept for the same points and linear part, or works the corners out
// anew and offers the result to `outlines` for the next shape that matches.
void PhysicsShape::reshapeOnePiece(const AffineTransform& linear, physics_detail::ShapeOutlines& outlines) {
    // The planes are reinterpreted between the two types below without conversion, so size and
    // field layout have to agree; changing TurnedCorner must stop the build here.
    static_assert(sizeof(physics_detail::TurnedCorner) == sizeof(cpSplittingPlane) &&
                      offsetof(cpSplittingPlane, n) == offsetof(physics_detail::TurnedCorner, nx),
                  "PhysicsShape: a kept outline's planes are the library's");
    const uint32_t n = _ends[0];
    const int count = static_cast<int>(n);
    cpShape* piece = _native[0];
    // The hash of the points was fixed in setPolygonPieces, so only the linear part has to be
    // mixed in at each reshape.
    const uint64_t key = physics_detail::ShapeOutlines::keyOf(_outlineHash, linear);
    // Corners that are their own hull are all a reshape writes into such a piece (see
    // NativePolyVerts.h): the ones worked out before for these points and this linear part, to the
    // bit, are written again.
    if (physics_detail::takesHullVerts(piece, count)) {
        if (const auto* kept = outlines.find(key, linear, _points.data(), n)) {
            physics_detail::setOwnPlanes(piece, count, reinterpret_cast<const cpSplittingPlane*>(kept->planes));
            // A hit skips both the transform of the corners and the hull work.
            return;
        }
    }
    cpVect v[physics_detail::ShapeOutlines::kMaxCorners];
    for (uint32_t i = 0; i < n; ++i) v[i] = toCp(physics_detail::applyLinear(linear, _points[i]));
    // The planes are kept only when setPolyVerts returns true; otherwise the piece is reshaped
    // just the same, but nothing is remembered.
    if (physics_detail::setPolyVerts(piece, count, v))
        outlines.keep(key, linear, _points.data(), n,
                      reinterpret_cast<const physics_detail::TurnedCorner*>(physics_detail::ownPlanesOf(piece)));
}

// --- kinds --------------------------------------------------------------------------------

PhysicsShapeCircle::PhysicsShapeCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
    : PhysicsShape(Type::CIRCLE, PieceKind::CIRCLE, material, offset), _givenRadius(radius) {
    // The centre is the origin here because setCircle adds the offset itself; passing the offset
    // as well would count it twice.
    setCircle(Vec2::ZERO, radius);
    finishGeometry();
}

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material,
                                               const Vec2& offset) {
    ENGINE_ASSERT(radius >= 0.f, "PhysicsShapeCircle: negative radius");
    // If the assertion lets execution go on, a negative radius becomes 0, and getRadius reports
    // that clamped value.
    auto* s = new PhysicsShapeCircle(std::max(radius, 0.f), material, offset);
    s->autorelease();
    return s;
}

PhysicsShapePolygon::PhysicsShapePolygon(Type type, const Vec2* points, size_t count,
                                         const PhysicsMaterial& material, const Vec2& offset)
    : PhysicsShapePolygon(type, points, count, convex::decompose(points, count), material, offset) {}

// Both public ways to make a polygon, and the box, end up here. _outline keeps the points as
// given, while the pieces take the offset in setPolygonPieces.
PhysicsShapePolygon::PhysicsShapePolygon(Type type, const Vec2* points, size_t count, convex::Pieces&& pieces,
                                         const PhysicsMaterial& material, const Vec2& offset)
    : PhysicsShape(type, PieceKind::POLYGON, material, offset), _outline(points, points + count) {
    // A hulled result fills in the outline's hollows, so contacts would not follow the given
    // shape; if the assertion passes control on, the hull is used.
    ENGINE_ASSERT(!pieces.hulled, "PhysicsShapePolygon: outline not split, using its convex hull");
    setPolygonPieces(std::move(pieces.points), std::move(pieces.ends));
    finishGeometry();
}

namespace {

// Null points, a negative count and counts of 1 or 2 all come back as 0, so the shape is built
// from an empty outline and has no pieces, no area and no mass.
size_t polygonPoints(const Vec2* points, int count) {
    const size_t n = points && count > 0 ? static_cast<size_t>(count) : 0;
    ENGINE_ASSERT(n >= 3, "PhysicsShapePolygon: fewer than three points");
    return n < 3 ? 0 : n;
}

}  // namespace

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count,
                                                 const PhysicsMaterial& material, const Vec2& offset) {
    auto* s = new PhysicsShapePolygon(Type::POLYGON, points, polygonPoints(points, count), material, offset);
    s->autorelease();
    return s;
}

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, convex::PiecesMemo& memo,
                                                 const PhysicsMaterial& material, const Vec2& offset) {
    const size_t n = polygonPoints(points, count);
    // The constructor moves the points and ends out of the Pieces it gets, so it is given a
    // temporary and the memo's entry isn't emptied.
    auto* s = new PhysicsShapePolygon(Type::POLYGON, points, n, convex::Pieces(memo.piecesOf(points, n)), material,
                                      offset);
    s->autorelease();
    return s;
}

namespace {

// Sides between these lengths leave a box's corners apart and their turns clear, so the corners
// are the box's one convex piece as they are; other boxes are split like any outline.
constexpr float kShortestPlainBoxSide = 1e-3f;
constexpr float kLongestPlainBoxSide = 1e6f;

// Corners run counter-clockwise from the lower left: a 4 by 2 box gives (-2, -1), (2, -1), (2, 1),
// (-2, 1). The sign of a side is dropped, since a negative one would reverse the winding, and
// boxPieces relies on this order.
void boxCorners(const Size& size, Vec2 (&corners)[4]) {
    float w = std::fabs(size.width) * 0.5f, h = std::fabs(size.height) * 0.5f;
    corners[0] = {-w, -h};
    corners[1] = {w, -h};
    corners[2] = {w, h};
    corners[3] = {-w, h};
}

convex::Pieces boxPieces(const Vec2* corners) {
    const float w = corners[1].x - corners[0].x;
    const float h = corners[2].y - corners[1].y;
    const auto plain = [](float side) { return side > kShortestPlainBoxSide && side < kLongestPlainBoxSide; };
    // A side of 0 fails the test, and so does NaN, because both comparisons are false for it; such
    // boxes go through decompose.
    if (!plain(w) || !plain(h)) return convex::decompose(corners, 4);
    convex::Pieces pieces;
    pieces.points.assign(corners, corners + 4);
    pieces.ends.push_back(4);
    return pieces;
}

}  // namespace

// The corners are passed in because the base needs them before any member of this class exists.
// _size keeps the size as given, sign included.
PhysicsShapeBox::PhysicsShapeBox(const Size& size, const Vec2* corners, const PhysicsMaterial& material,
                                 const Vec2& offset)
    : PhysicsShapePolygon(Type::BOX, corners, 4, boxPieces(corners), material, offset), _size(size) {}

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material,
                                         const Vec2& offset) {
    Vec2 corners[4];
    boxCorners(size, corners);
    auto* s = new PhysicsShapeBox(size, corners, material, offset);
    s->autorelease();
    return s;
}

PhysicsShapeEdgeBox::PhysicsShapeEdgeBox(const Size& size, const PhysicsMaterial& material,
                                         float borderWidth, const Vec2& offset)
    : PhysicsShape(Type::EDGE_BOX, PieceKind::SEGMENT, material, offset), _size(size) {
    Vec2 corners[4];
    boxCorners(size, corners);
    // The remainder closes the loop: the last segment runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i) addSegment(corners[i], corners[(i + 1) % 4]);
    // The radius reaches to both sides of the line, hence the half: a border of 3 gives 1.5, and a
    // negative one counts as 0. It has to be set before finishGeometry, which takes the area from
    // it.
    setSegmentRadius(std::max(borderWidth, 0.f) * 0.5f);
    finishGeometry();
}

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(const Size& size, const PhysicsMaterial& material,
                                                 float borderWidth, const Vec2& offset) {
    auto* s = new PhysicsShapeEdgeBox(size, material, borderWidth, offset);
    s->autorelease();
    return s;
}

}  // namespace engine
