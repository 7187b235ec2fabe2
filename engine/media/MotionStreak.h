// A fading trail along the path of its own position. Each update (on the node's scheduler,
// while in the running scene) it ages its points, drops those older than the fade time and
// adds the current position when it lies at least the minimum segment from the newest point.
// The trail holds at most fade x kPointsPerSecond + 2 points; when full the oldest goes.
#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Texture2D.h"

namespace engine {

class MotionStreak : public Node {
public:
    static constexpr float kPointsPerSecond = 60.f;
    static constexpr int kExtraPoints = 2;

    // A null texture (or an empty name) gives a streak without a picture; a name is taken from
    // the texture cache, loading it when needed. Null for a negative fade or stroke.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture);

    // Moves the head of the trail (the node's position).
    using Node::setPosition;
    void setPosition(const Vec2& position) override;
    // Forgets every point.
    void reset();
    int getPointCount() const { return _count; }
    // Oldest first.
    std::vector<Vec2> getPoints() const;

    void tintWithColor(const Color3B& color) { setColor(color); }
    void setTexture(Texture2D* texture) { _texture.reset(texture); }
    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setFastMode(bool fast) { _fastMode = fast; }
    bool isFastMode() const { return _fastMode; }
    void setStartingPositionInitialized(bool initialized) { _startingPositionInitialized = initialized; }
    bool isStartingPositionInitialized() const { return _startingPositionInitialized; }
    float getFadeTime() const { return _fade; }
    float getMinSeg() const { return _minSeg; }
    float getStroke() const { return _stroke; }
    void setStroke(float stroke) { _stroke = stroke; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    MotionStreak() = default;
    using Node::init;
    bool init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

private:
    struct TrailPoint {
        Vec2 position;
        float age = 0.f;
    };
    const TrailPoint& at(int i) const { return _points[static_cast<size_t>((_head + i) % capacity())]; }
    int capacity() const { return static_cast<int>(_points.size()); }

    float _fade = 0.f;
    float _minSeg = 0.f;
    float _stroke = 0.f;
    RefPtr<Texture2D> _texture;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool _fastMode = true;
    bool _startingPositionInitialized = false;
    std::vector<TrailPoint> _points;  // ring of fixed capacity
    int _head = 0;
    int _count = 0;
};

}  // namespace engine
