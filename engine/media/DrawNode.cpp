/*
 * Records each drawing call as a Primitive appended to one list and rasterises nothing. Polygon
 * and rectangle calls end in drawPolygon; dots and segments fill their own record.
 */
#include "engine/media/DrawNode.h"

namespace engine {

namespace {
constexpr Color4F kTransparent{0.f, 0.f, 0.f, 0.f};
// The outline of drawRect.
constexpr float kRectBorderWidth = 1.f;
}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->autorelease();
    return node;
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 1) return;
    Primitive p;
    p.kind = Kind::POLYGON;
    // The corners are copied, so the caller's array may go away after the call, as the local ones
    // in the rectangle methods do.
    p.points.assign(vertices, vertices + count);
    p.fillColor = fillColor;
    p.borderWidth = borderWidth;
    p.borderColor = borderColor;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color) {
    // A count of 0 is passed on and dropped by drawPolygon.
    drawPolygon(vertices, static_cast<int>(count), color, 0.f, kTransparent);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // Corners run round the edge: (0,0) and (10,5) give (0,0), (10,0), (10,5), (0,5). Listing them
    // row by row would make the outline cross itself.
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0.f, kTransparent);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    // The colour goes to the border and the fill stays transparent, the reverse of drawSolidRect.
    drawPolygon(corners, 4, kTransparent, kRectBorderWidth, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Kind::DOT;
    p.points = {position};
    p.radius = radius;
    p.fillColor = color;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Kind::SEGMENT;
    p.points = {from, to};
    p.radius = radius;
    p.fillColor = color;
    _primitives.push_back(std::move(p));
}

}  // namespace engine
