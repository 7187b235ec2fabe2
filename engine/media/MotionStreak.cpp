/*
 * Records the recent path of a node as a ring of timed points. The ring is sized once in init();
 * `_head` is the oldest point and `_count` the number in use. While the node is entered, update()
 * ages the points, expires old ones and appends the current position, but only after a starting
 * position has been set.
 */
#include "engine/media/MotionStreak.h"

#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile);
    return create(fade, minSeg, stroke, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    auto* streak = new MotionStreak();
    if (!streak->init(fade, minSeg, stroke, color, texture)) {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

bool MotionStreak::init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(fade >= 0.f) || !(stroke >= 0.f)) {
        ENGINE_ASSERT(false, "MotionStreak: negative fade or stroke");
        return false;
    }
    if (!Node::init()) return false;
    _fade = fade;
    _minSeg = minSeg;
    _stroke = stroke;
    _texture.reset(texture);
    setColor(color);
    // A fade of 0.5 s gives 0.5 x 60 + 2 = 32 slots.
    _points.assign(static_cast<size_t>(fade * kPointsPerSecond) + kExtraPoints, TrailPoint{});
    return true;
}

void MotionStreak::setPosition(const Vec2& position) {
    _startingPositionInitialized = true;
    Node::setPosition(position);
}

// The slots and the starting-position flag stay as they are, so the next update can begin a new
// trail at the current position.
void MotionStreak::reset() {
    _head = 0;
    _count = 0;
}

std::vector<Vec2> MotionStreak::getPoints() const {
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(_count));
    for (int i = 0; i < _count; ++i) out.push_back(at(i).position);
    return out;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void MotionStreak::update(float dt) {
    if (!_startingPositionInitialized || _points.empty()) return;
    for (int i = 0; i < _count; ++i) _points[static_cast<size_t>((_head + i) % capacity())].age += dt;
    // The oldest point is at the head and all age by the same dt, so the first one young enough
    // ends the search.
    while (_count > 0 && at(0).age > _fade) {
        _head = (_head + 1) % capacity();
        --_count;
    }
    const Vec2& here = getPosition();
    // An empty trail takes the position whatever the distance, even if the node has not moved.
    if (_count > 0 && at(_count - 1).position.distance(here) < _minSeg) return;
    if (_count == capacity()) {
        _head = (_head + 1) % capacity();
        --_count;
    }
    // With 32 slots, head 30 and count 5, the new point goes to slot 35 % 32 = 3.
    _points[static_cast<size_t>((_head + _count) % capacity())] = TrailPoint{here, 0.f};
    ++_count;
}

}  // namespace engine
