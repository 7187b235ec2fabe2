// The host's player at the title: once the title screen has loaded it taps the screen (down one
// frame, up the next) and waits for the hub. What follows from the hub is StageWalk's.
#pragma once

namespace engine {
class Director;
}

namespace host {

class MenuWalk {
public:
    // Looks at the screen after a frame and queues what the player does next.
    void afterFrame(engine::Director* director);
    // The hub is running.
    bool reachedHub() const { return _step == Step::Done; }

private:
    enum class Step { WaitForTitle, LiftFinger, WaitForHub, Done };

    Step _step = Step::WaitForTitle;
};

}  // namespace host
