// The catalogue of enemy types 0 to 61: which look, body and barrage the type set-up of an
// enemy builds for its type. A fixed table; types without a row (15, the bosses 28-34 and
// 47-49, any other number) build nothing.
#pragma once

#include <span>

#include "engine/base/Types.h"

namespace engine {
class Sprite;
}

// How a catalogue row is built (the recipe).
enum class EnemyLook {
    SpriteFighter,  // sprite at z 1, one polygon, a barrage without fire bones
    ArmaturePlane,  // armature at z 1, a body from its collider contours, fire bones, a barrage
    Meteor,         // sprite at z 0, a bouncing circle of half the picture's width
    Target,         // armature at z 1 playing "fly", a circle of half its width
    LaserBar,       // flickering beam: sprite at z 0 with an x scale, a rectangle body
    LaserPost,      // turned beam end: sprite at z 0, a rectangle body
    LaserOrb,       // sprite at z 0, a circle
    Seal,           // armature at z 1 and four corner sprites, no body
};

struct EnemyTypeRow {
    EnemyLook look = EnemyLook::SpriteFighter;
    const char* name = nullptr;  // the picture (sprite frame name) or the armature
    int contactMask = 0;
    int fireBones = 0;                       // "shoot_1" to "shoot_<n>"
    std::span<const engine::Vec2> polygon;   // in the enemy's points
    float pictureScaleX = 1.f;               // scales the picture only, not the body
    float rotation = 0.f;                    // degrees, clockwise
    bool atBodyOffset = false;               // the sprite sits at the enemy's body offset
};

namespace EnemyTypes {

// Contact-test masks of enemy bodies: plane, player bullets, fire areas, rage laser and pickup
// areas; the same without the rage laser and pickup areas; the same without the plane.
constexpr int kContactAll = 20997;
constexpr int kContactNoSkills = 517;
constexpr int kContactNoPlane = 20996;

constexpr int kTypeCount = 62;

// The row of a type, or null.
const EnemyTypeRow* find(int type);
// The uniform scale of the look by enemy class: 0.75 small, 0.6 medium and large, else 1.
float lookScale(int enemyClass);
// The sprite of a picture: its sprite frame, or, when no frame of that name is loaded, the
// picture file (the placeholder texture when that is missing too), so that an enemy always
// gets a look and a body.
engine::Sprite* makeSprite(const char* picture);

}  // namespace EnemyTypes
