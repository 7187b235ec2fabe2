// The facing missile of the treasure stage (type 68): the stage moves it by its own actions; the
// missile only turns its picture along the way it travels and carries the body that hits.
#pragma once

#include "bullet/SingleBullet.h"

class SingleBullet_Aspect : public SingleBullet {
public:
    static SingleBullet_Aspect* create(int type, float delay);

    void doInit() override;
    // Turns the sprite along the step since the last call; standing still keeps the rotation.
    void aspectUpdate(float dt);

private:
    SingleBullet_Aspect() = default;
    engine::Vec2 prePos;
    engine::Vec2 curPos;
};
