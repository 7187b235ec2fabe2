// The treasure-stage portal that a treasure plane leaves where it dies. So far it holds what the
// battle asks of it: its body, its closing with a callback at the end, and its scrolling.
#pragma once

#include <functional>

#include "engine/2d/Node.h"

class BraidGate : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BraidGate)
    bool init() override;
    // While moving: 3 points down a frame; gone once half its height below the bottom edge.
    void update(float dt) override;

    // The opening animation; so far nothing is shown.
    void showGate() {}
    // A circle body of radius 30 with these masks, replacing any earlier body.
    void setGateBitmask(int category, int collision, int contactTest);
    // Plays the closing and runs the callback at its end; so far the callback runs at once.
    void gateOpen(std::function<void()> callback);
    // Scrolls down 3 points a frame while moving.
    void stopMove() { moving = false; }
    bool getIsMoving() const { return moving; }

private:
    bool moving = true;
};
