/*
 * Builds and copies the frame list that Animate plays. Creation and init feed frames through
 * addSpriteFrame, which keeps nulls out of the list.
 */
#include "engine/action/Animation.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/action/ActionCreate.h"

namespace engine {

Animation* Animation::create() { return createWithSpriteFrames({}, 0.f, 1); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned int loops) {
    auto* a = new Animation();
    return finishCreate(a, a->initWithSpriteFrames(frames, delayPerUnit, loops));
}

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                     unsigned int loops) {
    _frames.clear();
    _frames.reserve(frames.size());
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    return true;
}

Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.emplace_back(frame);
}

float Animation::getDuration() const {
    // Worked out on each call, so a frame added or a delay changed later counts: 4 frames at 0.25
    // s give 1 s.
    return static_cast<float>(_frames.size()) * _delayPerUnit;
}

Animation* Animation::clone() const {
    auto* a = new Animation();
    // Copies the references, not the frames: both animations share the SpriteFrame objects, but
    // adding to one list leaves the other alone.
    a->_frames = _frames;
    a->_delayPerUnit = _delayPerUnit;
    a->_loops = _loops;
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    return finishCreate(a, true);
}

}  // namespace engine
