// The base of every enemy plane and boss. So far it holds only what the player's weapons and the
// barrage use of it: its position, type, hit points and dead flag, its skeletal animation (the
// fire bones' skeleton) or body sprite (either may be null), the track list of the homing
// missiles chasing it, whether it aims at the plane and its first escort tag.
#pragma once

#include <vector>

#include "engine/2d/Node.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

class Enemy : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Enemy)
    ~Enemy() override;

    engine::Vec2 getEnemyPosition() const { return getPosition(); }
    bool getIsDead() const { return isDead; }
    void setIsDead(bool dead) { isDead = dead; }
    int getEnemyType() const { return enemyType; }
    void setEnemyType(int type) { enemyType = type; }
    int getHp() const { return hp; }
    void setHp(int value) { hp = value; }

    // The skeletal animation (it carries the fire bones) and the body sprite, children of the
    // enemy (null when absent).
    engine::Armature* getArmature() const { return armature; }
    void setArmature(engine::Armature* node);
    engine::Sprite* getBodySprite() const { return bodySprite; }
    void setBodySprite(engine::Sprite* sprite);

    // Takes the damage from the hit points; true only for the hit that brings them to 0 or below
    // while the enemy is not yet dead (it is dead from then on). A dead enemy takes nothing.
    bool hurt(float damage);

    // The track list holds no references: a missile leaving the scene takes itself out.
    void addTargetToTrackList(engine::Node* node);
    // Removes every occurrence of the node.
    void removeTargetFromTrackList(engine::Node* node);
    // Makes every homing missile in the list forget this enemy, then empties the list; runs when
    // the enemy leaves the battle and when it is destroyed.
    void clearTargetToBeTrack();
    const std::vector<engine::Node*>& getTrackList() const { return trackList; }

    // Aimed steps of a barrage list follow this flag.
    bool getAimPlane() const { return aimPlane; }
    void setAimPlane(bool aim) { aimPlane = aim; }
    // Cleared while a barrage step holds the enemy still; wandering does nothing while it is off.
    bool getIsCanMove() const { return isCanMove; }
    void setIsCanMove(bool on) { isCanMove = on; }
    // Starts the enemy's wandering (bosses run it under the wander tag); the plain enemy has none.
    virtual void moveInLimitedRect() {}

    // Set by the barrage when a step starts; bosses clear it after adding an escort group.
    bool getFirstAddEnemyGrounpTag() const { return firstAddEnemyGroupTag; }
    void setFirstAddEnemyGrounpTag(bool tag) { firstAddEnemyGroupTag = tag; }

private:
    bool isDead = false;
    int enemyType = 0;
    int hp = 1;
    engine::Armature* armature = nullptr;
    engine::Sprite* bodySprite = nullptr;
    bool aimPlane = false;
    bool firstAddEnemyGroupTag = false;
    bool isCanMove = true;
    std::vector<engine::Node*> trackList;
};
