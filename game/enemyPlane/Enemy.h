// The base of every enemy plane and boss. So far it holds only what the player's bullets use of
// it: its position, its dead flag and the track list of the homing missiles chasing it.
#pragma once

#include <vector>

#include "engine/2d/Node.h"

class Enemy : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Enemy)
    ~Enemy() override;

    engine::Vec2 getEnemyPosition() const { return getPosition(); }
    bool getIsDead() const { return isDead; }
    void setIsDead(bool dead) { isDead = dead; }

    // The track list holds no references: a missile leaving the scene takes itself out.
    void addTargetToTrackList(engine::Node* node);
    // Removes every occurrence of the node.
    void removeTargetFromTrackList(engine::Node* node);
    // Makes every homing missile in the list forget this enemy, then empties the list; runs when
    // the enemy leaves the battle and when it is destroyed.
    void clearTargetToBeTrack();
    const std::vector<engine::Node*>& getTrackList() const { return trackList; }

    // A boss stopped at its story point moves and fights again; other enemies do nothing.
    virtual void resumeMove() {}

private:
    bool isDead = false;
    std::vector<engine::Node*> trackList;
};
