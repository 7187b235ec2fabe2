// The host's pilot in a campaign battle that no --result cuts short: it steers the fighter with
// a simple scripted drag (a finger swept left and right, lifted and put down again every
// second, which also taps through a story), prints every change of the battle state and, at
// the end, how the stage ended (won, lost, or still running at the time limit) with its score.
#pragma once

namespace engine {
class Director;
}

class MainGameLayer;

namespace host {

class BattleWalk {
public:
    explicit BattleWalk(bool active) : _active(active) {}

    // Looks at the battle after a frame and queues the next touch.
    void afterFrame(engine::Director* director);
    // The closing line of the battle, when one ran.
    void printEnd(const engine::Director* director) const;

private:
    bool _active;
    bool _seen = false;
    bool _ended = false;
    int _endScene = -1;
    int _lastState = -1;
    int _frames = 0;
    int _overlayFrames = 0;
    int _overlayTries = 0;
    bool _down = false;
    float _x = 0.f;
    float _dx = 4.f;
};

}  // namespace host
