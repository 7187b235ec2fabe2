// The treasure stage, the boss stage entered through a portal in the battle. So far it holds
// only what the scene flow needs of it: its physics scene with the screen-edge box.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class DuoBaoLayer : public LayerBase {
public:
    // A new physics scene (no gravity, an edge box around the visible area) holding a new
    // treasure-stage layer.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(DuoBaoLayer)

    bool init() override;

    // What the enemy-bullet hit test asks of the stage (least stand-ins until the treasure stage
    // is built): the plane's death and the graze score.
    virtual void planeDie() { planeDead = true; }
    bool getPlaneDead() const { return planeDead; }
    virtual void addDuobaoScore(int amount, int) { duobaoScore += amount; }
    int getDuobaoScore() const { return duobaoScore; }

private:
    bool planeDead = false;
    int duobaoScore = 0;
};
