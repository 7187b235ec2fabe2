// The rebound board the stage script puts above the plane: the lightning ball bounces off it
// upwards. It removes itself two seconds after it was made.
#pragma once

#include "engine/2d/Sprite.h"

class DuoBaoBoard : public engine::Sprite {
public:
    static constexpr int kCategory = 2048;
    static constexpr int kCollision = 1024;
    static constexpr int kContactTest = 1024;
    static constexpr float kLifeSeconds = 2.f;

    ENGINE_CREATE_FUNC(DuoBaoBoard)
    bool init() override;

    void boardUpdate(float dt);
    // Plays the rebound frames once, back to the first frame at the end.
    void showReboundAction();
};
