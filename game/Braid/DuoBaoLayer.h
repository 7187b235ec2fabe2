// The treasure stage, the boss stage entered through a portal in the battle. So far it holds
// only what the scene flow and the player's weapons need of it: its physics scene with the
// screen-edge box, its boss and the gems the weapons shake out of it.
#pragma once

#include "common/LayerBase.h"
#include "engine/2d/Node.h"

class DuoBaoBoss;

namespace engine {
class Scene;
}

class DuoBaoLayer : public LayerBase {
public:
    // A new physics scene (no gravity, an edge box around the visible area) holding a new
    // treasure-stage layer.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(DuoBaoLayer)

    // The layer's tag in its scene.
    static constexpr int kLayerTag = 1;

    bool init() override;

    // The layer of the running scene when that scene is the treasure stage, else null.
    static DuoBaoLayer* getRunningLayer();
    // Drops a gem for a weapon touching the boss at `p`, when the running scene is the treasure
    // stage and its boss exists with no shield up.
    static void dropGemFromWeapon(const engine::Vec2& p);

    // Null before the boss exists.
    DuoBaoBoss* getBossPtr() const { return boss; }
    void setBossPtr(DuoBaoBoss* value) { boss = value; }
    // r = a random number in [0, range]: below 2 a large gem, below 5 a middle one, below 10 a
    // small one, else nothing; a gem made is added to this layer and counted.
    void dropGem(const engine::Vec2& p, float range);
    int getDroppedGemCount() const { return droppedGems; }

    // What the enemy-bullet hit test asks of the stage (least stand-ins until the treasure stage
    // is built): the plane's death and the graze score.
    virtual void planeDie() { planeDead = true; }
    bool getPlaneDead() const { return planeDead; }
    virtual void addDuobaoScore(int amount, int) { duobaoScore += amount; }
    int getDuobaoScore() const { return duobaoScore; }

private:
    DuoBaoBoss* boss = nullptr;  // a child of the layer
    int droppedGems = 0;
    bool planeDead = false;
    int duobaoScore = 0;
};
