// Flight paths as rows of legs, and the one builder that turns them into the action sequence an
// enemy runs on its own action manager. Durations are base seconds divided by the enemy's speed
// factor unless marked as written.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class FiniteTimeAction;
}

class Enemy;

struct PathLeg {
    enum class Kind {
        MoveTo,     // M(a) t
        MoveBy,     // D(a) t
        MoveAim,    // D(aim n) t: n points from the start toward the player's plane
        Bezier,     // B(a; b; c) t
        Spline,     // C[points] t, tension
        Wait,       // W t
        Fire,       // F
        Release,    // R
        Blink,      // K(n) t
        Rotate,     // O(n) t
        EaseOut,    // X{inner}
        Together,   // P{inner | other}
        Repeat,     // n*{inner}; n < 0 repeats for ever
        Call,       // a call step of the enemy: enemyRepeatForever, enemyBodyScale, moveInLimitedRect
        LookOff,    // off: the sprite look hidden, its body disabled
        LookOn,     // on: the sprite look shown, its body enabled
    };
    enum class Callee { RepeatForever, BodyScale, LimitedRect };

    Kind kind = Kind::Wait;
    engine::Vec2 a, b, c;
    float t = 0.f;
    bool asWritten = false;  // the "!" mark: not divided by the speed factor
    float n = 0.f;           // aim length, blink count, angle, repeat count, or spline tension
    std::vector<engine::Vec2> points;
    std::vector<PathLeg> inner;
    std::vector<PathLeg> other;
    Callee callee = Callee::RepeatForever;
};

// One catalogue row: where the enemy starts and the legs of its sequence, or the points that a
// glide builder takes; for the hover paths also the loop that starts when a transformation ends.
struct PathDef {
    // How the row starts: placed at `start` with its legs; through moveOnlyOneTime(start, to);
    // through moveAndRepeat(start, to, other); or the laser seal's own sequence.
    enum class Start { Placed, Glide, GlideAndRepeat, Seal };

    engine::Vec2 start;
    bool kept = false;     // run without placement
    bool scaleIn = false;  // scale 0.05 before placement
    std::vector<PathLeg> legs;
    Start how = Start::Placed;
    engine::Vec2 to, other;
    // The hover loop: the enemy is set to hoverFrom at once, then runs the hover legs.
    bool hasHover = false;
    engine::Vec2 hoverFrom;
    std::vector<PathLeg> hover;
    // The per-frame swing of the sprite look: the vector (times the speed factor) and the period
    // (as written); no swing for a period of 0.
    engine::Vec2 swing;
    float swingPeriod = 0.f;
};

using PathRows = std::map<int, PathDef>;

// The built-in rows, one file a range of path numbers.
void addPathRows1To118(PathRows& rows);
void addPathRows119To217(PathRows& rows);
void addPathRows218To328(PathRows& rows);
void addPathRows329To379(PathRows& rows);

// The flight-path catalogue: path numbers 1 to 379, filled with the built-in rows on first use.
class EnemyPathCatalogue {
public:
    static constexpr int kFirstPath = 1;
    static constexpr int kLastPath = 379;
    // The row of a path number, or null for a number outside 1 to 379 or a path without a row.
    static const PathDef* find(int pathType);
    // Adds or replaces a row (tests).
    static void set(int pathType, PathDef def);
    // Back to the built-in rows.
    static void restoreBuiltIn();
    // Fills the catalogue now if it is still empty (the wave director does as it is made, so
    // that the first enemy of a battle does not wait for it).
    static void prepare();
};

class EnemyPathBuilder {
public:
    // The sequence of the legs for the enemy, durations divided by its speed factor now; null
    // for no legs.
    static engine::FiniteTimeAction* build(const std::vector<PathLeg>& legs, Enemy& enemy);
    static engine::FiniteTimeAction* buildLeg(const PathLeg& leg, Enemy& enemy);
};
