// What frame animations drive: a node showing one sprite frame at a time. Sprites implement it
// so that Animate can run on them.
#pragma once

namespace engine {

class SpriteFrame;

class FrameTarget {
public:
    virtual ~FrameTarget() = default;
    virtual void setSpriteFrame(SpriteFrame* frame) = 0;
    virtual SpriteFrame* getSpriteFrame() const = 0;
};

}  // namespace engine
