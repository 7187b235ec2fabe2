// A frame animation: sprite frames shown one after the other, each for the same delay, a
// number of times (or for ever), optionally going back to the frame shown before it started.
// Animate plays it on a node.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // Loop counts from here on play for ever (-1 passed as the count lands here too); that
    // many passes could not be timed in float seconds anyway.
    static constexpr unsigned int kForeverLoops = 1u << 24;

    static Animation* create();
    // Null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.f, unsigned int loops = 1);
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                              unsigned int loops);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }

    // Seconds each frame shows.
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    bool isForever() const { return _loops >= kForeverLoops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    // Seconds of one pass over the frames.
    float getDuration() const;
    Animation* clone() const;

private:
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0.f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
