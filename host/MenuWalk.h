// The host's player on the menu road: once the title screen has loaded it taps the screen (down
// one frame, up the next), and when the hub is running and a campaign stage was asked for it
// starts that stage through the loading screen, as the stage map leaves it for the battle.
#pragma once

#include <optional>

namespace engine {
class Director;
}

namespace host {

class MenuWalk {
public:
    // `stage`: campaign stage 1-32 to start from the hub, or none to stay there.
    explicit MenuWalk(std::optional<int> stage) : _stage(stage) {}

    // Looks at the screen after a frame and queues what the player does next.
    void afterFrame(engine::Director* director);

private:
    enum class Step { WaitForTitle, LiftFinger, WaitForHub, Done };

    std::optional<int> _stage;
    Step _step = Step::WaitForTitle;
};

}  // namespace host
