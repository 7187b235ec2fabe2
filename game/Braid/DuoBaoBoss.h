// The treasure stage's boss. So far it holds only what the player's weapons ask of it: whether
// its shield is up (no gems drop while it is).
#pragma once

#include "enemyPlane/Enemy.h"

class DuoBaoBoss : public Enemy {
public:
    ENGINE_CREATE_FUNC(DuoBaoBoss)

    bool haveFanghuzhao() const { return shieldUp; }
    // The boss node's position (the stage's missiles home on it).
    engine::Vec2 getBossPositon() const { return getPosition(); }
    void setBossPosition(const engine::Vec2& position) { setPosition(position); }
    void setFanghuzhao(bool up) { shieldUp = up; }

private:
    bool shieldUp = false;
};
