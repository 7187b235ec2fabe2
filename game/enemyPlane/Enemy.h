// The base of every enemy plane and boss. So far it holds only what the player's bullets and the
// barrage use of it: its position, its dead flag, the track list of the homing missiles chasing
// it, its armature (the fire bones' skeleton), whether it aims at the plane and its first escort
// tag.
#pragma once

#include <vector>

#include "engine/2d/Node.h"

namespace engine {
class Armature;
}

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

    // The skeleton that carries the fire bones; null for an enemy without one (not retained: it
    // is a child of the enemy).
    engine::Armature* getArmature() const { return armature; }
    void setArmature(engine::Armature* skeleton) { armature = skeleton; }
    // Aimed steps of a barrage list follow this flag.
    bool getAimPlane() const { return aimPlane; }
    void setAimPlane(bool aim) { aimPlane = aim; }
    // Set by the barrage when a step starts; bosses clear it after adding an escort group.
    bool getFirstAddEnemyGrounpTag() const { return firstAddEnemyGroupTag; }
    void setFirstAddEnemyGrounpTag(bool tag) { firstAddEnemyGroupTag = tag; }

private:
    bool isDead = false;
    bool aimPlane = false;
    bool firstAddEnemyGroupTag = false;
    engine::Armature* armature = nullptr;
    std::vector<engine::Node*> trackList;
};
