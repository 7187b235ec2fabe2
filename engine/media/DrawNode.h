// A node that keeps the primitives drawn into it, in order, until clear(): polygons (filled
// and/or outlined), dots and segments, in the node's own space.
#pragma once

#include <vector>

#include "engine/2d/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    enum class Kind { POLYGON, DOT, SEGMENT };
    struct Primitive {
        Kind kind = Kind::POLYGON;
        std::vector<Vec2> points;  // polygon corners; a dot's centre; a segment's two ends
        float radius = 0.f;        // dot radius, half the segment width
        Color4F fillColor;
        float borderWidth = 0.f;
        Color4F borderColor;
    };

    static DrawNode* create();

    // A null list or a count below 1 draws nothing.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear() { _primitives.clear(); }

    const std::vector<Primitive>& getPrimitives() const { return _primitives; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    DrawNode() = default;

private:
    std::vector<Primitive> _primitives;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
