/*
 * Keeps the table of flight paths and turns a row's legs into one action that an enemy can run.
 * The table is a single map shared by all enemies, filled on first use and changed only through
 * set and restoreBuiltIn. The builder walks the legs in order and calls itself for nested groups,
 * dividing durations by the speed factor as it goes. A later change of the factor therefore does
 * not reach actions already built. Steps that fire, release or change the look become callbacks on
 * the enemy.
 */
#include "enemyPlane/EnemyPath.h"

#include <cmath>

#include "enemyPlane/Enemy.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Bezier.h"
#include "engine/action/Blink.h"
#include "engine/action/CardinalSpline.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/PointArray.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/physics/PhysicsBody.h"
#include "plane/Plane.h"

namespace {

PathRows builtInRows() {
    PathRows rows;
    addPathRows1To118(rows);
    addPathRows119To217(rows);
    addPathRows218To328(rows);
    addPathRows329To379(rows);
    return rows;
}

// The local static is built by the first caller, so no other file's static setup can meet an
// unfilled table.
PathRows& catalogue() {
    static PathRows rows = builtInRows();
    return rows;
}

// The off and on steps: the sprite look and its body; an enemy without a sprite look is left as
// it is.
void setLookOn(Enemy& enemy, bool on) {
    engine::Sprite* look = enemy.getBodySprite();
    if (look == nullptr) return;
    look->setVisible(on);
    // The body is switched together with the sprite, so that a hidden look does not go on
    // colliding.
    if (engine::PhysicsBody* body = look->getPhysicsBody()) body->setEnabled(on);
}

// A leg of 3 s takes 2 s at factor 1.5. A factor of zero or less leaves the time as it is.
float duration(const PathLeg& leg, const Enemy& enemy) {
    if (leg.asWritten) return leg.t;
    const float factor = enemy.getSpeedFactor();
    return factor > 0.f ? leg.t / factor : leg.t;
}

// Gives null for null and for instant actions such as a lone Fire, which have no duration to ease
// or to repeat for ever.
engine::ActionInterval* asInterval(engine::FiniteTimeAction* action) {
    return dynamic_cast<engine::ActionInterval*>(action);
}

}  // namespace

// The pointer leads into the shared map: adding other rows leaves it valid, but set on the same
// number changes the row behind it.
const PathDef* EnemyPathCatalogue::find(int pathType) {
    if (pathType < kFirstPath || pathType > kLastPath) return nullptr;
    auto it = catalogue().find(pathType);
    return it == catalogue().end() ? nullptr : &it->second;
}

void EnemyPathCatalogue::set(int pathType, PathDef def) { catalogue()[pathType] = std::move(def); }

// Every pointer that find returned earlier is invalid after this assignment.
void EnemyPathCatalogue::restoreBuiltIn() { catalogue() = builtInRows(); }

void EnemyPathCatalogue::prepare() { catalogue(); }

// Legs that build to null are left out, so the others still run in order. A single action is
// returned bare, which lets asInterval see its own type.
engine::FiniteTimeAction* EnemyPathBuilder::build(const std::vector<PathLeg>& legs, Enemy& enemy) {
    std::vector<engine::FiniteTimeAction*> actions;
    actions.reserve(legs.size());
    for (const PathLeg& leg : legs)
        if (engine::FiniteTimeAction* action = buildLeg(leg, enemy)) actions.push_back(action);
    if (actions.empty()) return nullptr;
    if (actions.size() == 1) return actions.front();
    return engine::Sequence::create(actions);
}

engine::FiniteTimeAction* EnemyPathBuilder::buildLeg(const PathLeg& leg, Enemy& enemy) {
    // Group legs do not use this value: their inner legs are scaled when they are built, so no
    // time is divided twice.
    const float t = duration(leg, enemy);
    switch (leg.kind) {
        case PathLeg::Kind::MoveTo: return engine::MoveTo::create(t, leg.a);
        case PathLeg::Kind::MoveBy: return engine::MoveBy::create(t, leg.a);
        case PathLeg::Kind::MoveAim: {
            // The plane (with its offset) is read once, now; without a plane, or with the plane on
            // the start point, the move points straight down.
            engine::Vec2 dir{0.f, -1.f};
            if (Plane* plane = Plane::getCurInstance()) {
                const engine::Vec2 d = plane->getPlanePosition(true) - leg.a;
                const float len = std::sqrt(d.x * d.x + d.y * d.y);
                // From (100, 800) to a plane at (400, 400) the offset is (300, -400) and its
                // length 500, so the direction is (0.6, -0.8); with n 1000 the move is (600,
                // -800).
                if (len > 0.f) dir = {d.x / len, d.y / len};
            }
            return engine::MoveBy::create(t, dir * leg.n);
        }
        // The end point comes first in the config, then the two control points, hence c before a
        // and b.
        case PathLeg::Kind::Bezier: return engine::BezierTo::create(t, {leg.c, leg.a, leg.b});
        case PathLeg::Kind::Spline: {
            engine::PointArray* points = engine::PointArray::create(leg.points.size());
            for (const engine::Vec2& p : leg.points) points->addControlPoint(p);
            return engine::CardinalSplineBy::create(t, points, leg.n);
        }
        case PathLeg::Kind::Wait: return engine::DelayTime::create(t);
        case PathLeg::Kind::Fire:
            return engine::CallFunc::create([&enemy] { enemy.startEnemyBulletFire(); });
        case PathLeg::Kind::Release:
            return engine::CallFunc::create([&enemy] { enemy.enemyReleaseOutScreen(); });
        case PathLeg::Kind::Blink: return engine::Blink::create(t, static_cast<int>(leg.n));
        case PathLeg::Kind::Rotate: return engine::RotateBy::create(t, leg.n);
        case PathLeg::Kind::EaseOut: {
            engine::ActionInterval* inner = asInterval(build(leg.inner, enemy));
            return inner != nullptr ? engine::EaseExponentialOut::create(inner) : nullptr;
        }
        case PathLeg::Kind::Together: {
            engine::FiniteTimeAction* one = build(leg.inner, enemy);
            engine::FiniteTimeAction* two = build(leg.other, enemy);
            // With one side empty the other runs alone, as Spawn needs two actions.
            if (one == nullptr) return two;
            if (two == nullptr) return one;
            return engine::Spawn::create(one, two, nullptr);
        }
        case PathLeg::Kind::Repeat: {
            engine::FiniteTimeAction* inner = build(leg.inner, enemy);
            if (inner == nullptr) return nullptr;
            // The negative count must be caught here, since converting it to unsigned below would
            // be undefined.
            if (leg.n < 0.f) {
                engine::ActionInterval* interval = asInterval(inner);
                return interval != nullptr ? engine::RepeatForever::create(interval) : nullptr;
            }
            return engine::Repeat::create(inner, static_cast<unsigned>(leg.n));
        }
        case PathLeg::Kind::Call:
            switch (leg.callee) {
                case PathLeg::Callee::RepeatForever:
                    return engine::CallFunc::create([&enemy] { enemy.enemyRepeatForever(); });
                case PathLeg::Callee::BodyScale:
                    return engine::CallFunc::create([&enemy] { enemy.enemyBodyScale(); });
                case PathLeg::Callee::LimitedRect:
                    return engine::CallFunc::create([&enemy] { enemy.moveInLimitedRect(); });
            }
            break;
        case PathLeg::Kind::LookOff: return engine::CallFunc::create([&enemy] { setLookOn(enemy, false); });
        case PathLeg::Kind::LookOn: return engine::CallFunc::create([&enemy] { setLookOn(enemy, true); });
    }
    return nullptr;
}
