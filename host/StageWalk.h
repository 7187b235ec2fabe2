// The host's player from the hub on (MenuWalk brings it there from the title): when a campaign
// stage was asked for it opens the stage map on that stage, presses the pop-up's start button
// and, when the map says the planes are under-powered, starts anyway. The loading screen then
// leads into the battle by itself.
#pragma once

#include <optional>

namespace engine {
class Director;
}

namespace host {

class StageWalk {
public:
    // `stage`: campaign stage 1-32 to play, or none to stay in the hub.
    explicit StageWalk(std::optional<int> stage) : _stage(stage) {}

    // Looks at the screen after a frame and does what the player does next.
    void afterFrame(engine::Director* director);

private:
    enum class Step { WaitForHub, WaitForPopup, Done };

    std::optional<int> _stage;
    Step _step = Step::WaitForHub;
};

}  // namespace host
