// Flight-path legs for the benchmarks that fly enemies, and the one looping path they share: a
// fire leg, then 100 to the right and 50 down and back, one second each, for ever.
#pragma once

#include "enemyPlane/EnemyPath.h"

namespace benchpath {

inline PathLeg leg(PathLeg::Kind kind, engine::Vec2 a, float t) {
    PathLeg l;
    l.kind = kind;
    l.a = a;
    l.t = t;
    return l;
}

// Sets the looping path under the id, starting from (100, 700).
inline void setLoopingPath(int id) {
    PathLeg loop;
    loop.kind = PathLeg::Kind::Repeat;
    loop.n = -1.f;
    loop.inner = {leg(PathLeg::Kind::MoveBy, {100.f, -50.f}, 1.f), leg(PathLeg::Kind::MoveBy, {-100.f, 50.f}, 1.f)};
    EnemyPathCatalogue::set(id, {{100.f, 700.f}, false, false, {leg(PathLeg::Kind::Fire, {}, 0.f), loop}});
}

}  // namespace benchpath
