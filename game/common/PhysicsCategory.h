// The category bits of every battle body: one vocabulary for categories, collision and
// contact-test masks.
#pragma once

enum PhysicsCategory : int {
    CATEGORY_PLANE = 1,            // the fighter's hit body
    CATEGORY_ENEMY = 2,
    CATEGORY_PLAYER_BULLET = 4,
    CATEGORY_ENEMY_BULLET = 8,     // enemy bullets and lasers with bodies
    CATEGORY_EDGE = 16,            // the screen-edge box
    CATEGORY_PROP = 32,            // dropped pickups
    CATEGORY_PICKUP = 64,          // the fighter's pickup ring
    CATEGORY_BOSS_SHIELD = 128,
    CATEGORY_SHIELD = 256,
    CATEGORY_FIRE_AREA = 512,
    CATEGORY_BALL = 1024,
    CATEGORY_GATE = 2048,          // the treasure-stage portal
    CATEGORY_RAGE_LASER = 4096,
    CATEGORY_GRAZE = 8192,         // the fighter's graze ring
    CATEGORY_PROP_AREA = 16384,    // pickup effect areas
};
