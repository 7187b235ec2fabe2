// The stage-start banner of the campaign and the bonus stages: an animated layout showing the
// stage number, two hint sounds on the way, and a finish callback (the battle waits for it
// before the waves start) run just before the banner removes itself.
#pragma once

#include <functional>

#include "engine/2d/Node.h"

namespace engine {
class ActionTimeline;
}

class MissonTitle : public engine::Node {
public:
    static constexpr const char* kLayout = "youxinei_guandonghua2.csb";
    static constexpr const char* kHint1 = "audio/eft_levelhint_1.ogg";
    static constexpr const char* kHint2 = "audio/eft_levelhint_2.ogg";
    // The first hint plays once the timeline passes frame 2, the second past frame 145; the
    // frame timer stops past frame 159.
    static constexpr int kHint1Frame = 2;
    static constexpr int kHint2Frame = 145;
    static constexpr int kLastWatchedFrame = 159;

    // Null when the base set-up fails.
    static MissonTitle* create(int number);
    virtual bool init(int number);
    using engine::Node::init;
    void setFinishCallback(const std::function<void()>& callback) { finishCallback = callback; }

    void frameTimer(float dt);
    void actionFinishCallback();
    engine::ActionTimeline* getTimeline() const { return timeline; }

private:
    engine::ActionTimeline* timeline = nullptr;
    std::function<void()> finishCallback;
    bool hint1Played = false;
    bool hint2Played = false;
};
