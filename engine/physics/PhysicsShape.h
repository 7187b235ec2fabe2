// The shapes a physics body is made of: circles, boxes, polygons (a concave outline is split into
// convex pieces, so contacts follow the outline) and edge boxes (four border segments). A shape
// has its own material and its own category, collision and contact-test masks; the masks of
// two shapes decide what their contact does (see PhysicsWorld).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/base/Prefetch.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/InlineList.h"
#include "engine/physics/PhysicsMaterial.h"

struct cpBody;
struct cpShape;

namespace engine::physics_detail {
// What tells a body's turn in its transform: the first two of the linear part (the turn's
// cosine and sine, see NativeBodyPlacement.h).
struct Turn {
    double a, b;
};
// A piece's corner (a circle's centre) and edge normal turned by a transform's linear part, not
// yet moved by its translation (or a polygon piece's extremes, see NativeShapeMeasure.h).
struct TurnedCorner {
    double x, y, nx, ny;
};
// A one-piece shape's box before the translation: its turned extremes (a circle's centre twice)
// and the piece's rounding (see NativeShapeMeasure.h).
struct MoveBox {
    double x0, y0, x1, y1, radius;
};
class ShapeOutlines;
}  // namespace engine::physics_detail

namespace engine::convex {
struct Pieces;
class PiecesMemo;
}  // namespace engine::convex

namespace engine {

class PhysicsBody;

// On a cache line of its own, as a body is: what a move reads of a shape then takes as few lines
// as it can.
class alignas(kCacheLine) PhysicsShape : public Ref {
public:
    enum class Type { CIRCLE, BOX, POLYGON, EDGE_BOX };
    // Masks of a new shape: every category, collides with everything, reports nothing.
    static constexpr int kDefaultCategoryBitmask = -1;
    static constexpr int kDefaultCollisionBitmask = -1;
    static constexpr int kDefaultContactTestBitmask = 0;

    ~PhysicsShape() override;
    // On the plain heap (see AlignedHeap.h).
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept;

    Type getType() const { return _type; }
    // The body the shape belongs to, or null.
    PhysicsBody* getBody() const { return _body; }
    const Vec2& getOffset() const { return _offset; }

    const PhysicsMaterial& getMaterial() const { return _material; }
    void setMaterial(const PhysicsMaterial& material);
    float getDensity() const { return _material.density; }
    void setDensity(float density);
    float getRestitution() const { return _material.restitution; }
    void setRestitution(float restitution);
    float getFriction() const { return _material.friction; }
    void setFriction(float friction);

    // Area, mass (density times area) and moment of inertia about the body's origin, in the
    // body's own (unscaled) units.
    float getArea() const { return _area; }
    float getMass() const { return _material.density * _area; }
    float getMoment() const { return getMass() * _momentPerMass; }

    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return static_cast<int>(_category); }
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const { return static_cast<int>(_collision); }
    void setContactTestBitmask(int bitmask);
    int getContactTestBitmask() const { return static_cast<int>(_contactTest); }

    // The convex pieces that stand for the outline (0 for a shape made from unusable input).
    size_t getPieceCount() const;

protected:
    enum class PieceKind : uint8_t { CIRCLE, POLYGON, SEGMENT };
    PhysicsShape(Type type, PieceKind kind, const PhysicsMaterial& material, const Vec2& offset);
    // Polygon pieces (each convex, counter-clockwise: their points piece after piece, and one
    // past each piece's last point) or segment end-point pairs, in body space.
    void setPolygonPieces(std::vector<Vec2> points, std::vector<uint32_t> ends);
    void addSegment(const Vec2& a, const Vec2& b);
    void setCircle(const Vec2& center, float radius);
    void setSegmentRadius(float radius) { _radius = radius; }
    // Area and moment from the pieces, once they are all in.
    void finishGeometry();

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    // Room for one native piece inside the shape (checked against the library's structs where
    // the pieces are made), and the turned corners a piece of the library's own inline size (6)
    // holds with its extremes (NativeShapeMeasure.h).
    static constexpr size_t kPieceRoomBytes = 600;
    static constexpr size_t kInlineCorners = 7;

    // The first native piece is made in _pieceRoom (a circle, or a polygon's first piece); the
    // others come from the library's heap.
    bool pieceInRoom() const { return !_native.empty() && _native[0] == reinterpret_cast<const cpShape*>(_pieceRoom); }

    void createNative(cpBody* body, const AffineTransform& linear);
    void destroyNative();
    // Gives the pieces the body's scale and skew `linear`; a one-piece polygon takes an outline
    // the world's `outlines` kept for its points under `linear`, when there is one (null: none).
    void reshape(const AffineTransform& linear, physics_detail::ShapeOutlines* outlines);
    // reshape for a one-piece polygon of at most ShapeOutlines::kMaxCorners corners.
    void reshapeOnePiece(const AffineTransform& linear, physics_detail::ShapeOutlines& outlines);
    // All three masks at once: the native filter changes once, if at all.
    void setBitmasks(uint32_t category, uint32_t collision, uint32_t contactTest);
    void updateFilter();
    void updateSurface();

    // What the world's sync and its own contact pass read of a moved shape every step comes first.
    uint32_t _category = static_cast<uint32_t>(kDefaultCategoryBitmask);
    uint32_t _collision = static_cast<uint32_t>(kDefaultCollisionBitmask);
    uint32_t _contactTest = static_cast<uint32_t>(kDefaultContactTestBitmask);
    PhysicsBody* _body = nullptr;
    // The world's own contacts (see PhysicsWorld): whether the shape's contacts are found there
    // alone (its pieces kept out of the native space), and its place in the world's sweep.
    bool _ownContacts = false;
    // The pieces' corners were turned for _turnedFor since the pieces were last made or reshaped.
    bool _turned = false;
    // Only the pieces' boxes follow the body's moves; their corners, centres and normals are
    // placed where the body is when something reads them (see PhysicsWorld::placePieces).
    bool _piecesBehind = false;
    uint32_t _sweepSlot = 0;
    // The turn the pieces' corners were last turned for (_turnedCorners), and a
    // one-piece shape's box, kept beside them: a move reads nothing of the piece but its box.
    physics_detail::Turn _turnedFor{};
    physics_detail::MoveBox _moveBox{};
    // Chipmunk side: one native shape per piece, with the body's scale and skew applied (its
    // first piece read with the fields above, its room for more pieces after them).
    InlineList<cpShape*, 1> _native;
    // The pieces' corners as the world last turned them (see NativeShapeMeasure.h).
    InlineList<physics_detail::TurnedCorner, kInlineCorners> _turnedCorners;
    alignas(8) unsigned char _pieceRoom[kPieceRoomBytes];

    Type _type;
    PieceKind _kind;
    bool _addsMass = true;
    bool _retired = false;  // taken off its body, waiting for the world to let go of it
    bool _inSpace = false;  // in its world (natively, or waiting for the next step to place it)
    // The native space has begun a contact of one of the pieces since they joined it: it may
    // still keep one.
    bool _metInSpace = false;
    PhysicsMaterial _material;
    Vec2 _offset;
    std::vector<Vec2> _points;
    std::vector<uint32_t> _ends;  // polygon pieces: one past each piece's last point
    uint64_t _outlineHash = 0;    // of _points (ShapeOutlines::hashOf)
    Vec2 _center;
    float _radius = 0.f;
    float _area = 0.f;
    float _momentPerMass = 0.f;
};

class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(float radius,
                                      const PhysicsMaterial& material = kPhysicsShapeMaterialDefault,
                                      const Vec2& offset = Vec2::ZERO);
    float getRadius() const { return _givenRadius; }

private:
    PhysicsShapeCircle(float radius, const PhysicsMaterial& material, const Vec2& offset);
    float _givenRadius;
};

class PhysicsShapePolygon : public PhysicsShape {
public:
    // Points of either winding; fewer than three points give a shape with no pieces.
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = kPhysicsShapeMaterialDefault,
                                       const Vec2& offset = Vec2::ZERO);
    // The same, with the pieces of outlines the memo has split before taken from it.
    static PhysicsShapePolygon* create(const Vec2* points, int count, convex::PiecesMemo& memo,
                                       const PhysicsMaterial& material = kPhysicsShapeMaterialDefault,
                                       const Vec2& offset = Vec2::ZERO);
    // The outline as given, without the offset.
    const std::vector<Vec2>& getOutline() const { return _outline; }

protected:
    PhysicsShapePolygon(Type type, const Vec2* points, size_t count, const PhysicsMaterial& material,
                        const Vec2& offset);
    // With the outline's convex pieces already worked out.
    PhysicsShapePolygon(Type type, const Vec2* points, size_t count, convex::Pieces&& pieces,
                        const PhysicsMaterial& material, const Vec2& offset);

private:
    std::vector<Vec2> _outline;
};

class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    static PhysicsShapeBox* create(const Size& size,
                                   const PhysicsMaterial& material = kPhysicsShapeMaterialDefault,
                                   const Vec2& offset = Vec2::ZERO);
    const Size& getSize() const { return _size; }

private:
    PhysicsShapeBox(const Size& size, const Vec2* corners, const PhysicsMaterial& material,
                    const Vec2& offset);
    Size _size;
};

// The four sides of a box as segments of the given border width; only what touches a side
// touches the shape.
class PhysicsShapeEdgeBox : public PhysicsShape {
public:
    static constexpr float kDefaultBorderWidth = 1.f;
    static PhysicsShapeEdgeBox* create(const Size& size,
                                       const PhysicsMaterial& material = kPhysicsShapeMaterialDefault,
                                       float borderWidth = kDefaultBorderWidth,
                                       const Vec2& offset = Vec2::ZERO);
    const Size& getSize() const { return _size; }

private:
    PhysicsShapeEdgeBox(const Size& size, const PhysicsMaterial& material, float borderWidth,
                        const Vec2& offset);
    Size _size;
};

}  // namespace engine
