// What the progress actions drive: a node showing a percentage (a progress timer). Nodes that
// implement it can run ProgressTo / ProgressFromTo.
#pragma once

namespace engine {

class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    // Percent, 0..100.
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine
