// The path notation as C++: one short maker per step, so that a catalogue row reads as the path
// is written (M(73, 715, 0.2) is "M(73, 715) 0.2"; Wx is a wait used as written, "W 0.2!").
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "enemyPlane/EnemyPath.h"

namespace pathrows {

using Legs = std::vector<PathLeg>;

inline engine::Vec2 pt(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

inline PathLeg make(PathLeg::Kind kind, double t = 0.0) {
    PathLeg leg;
    leg.kind = kind;
    leg.t = static_cast<float>(t);
    return leg;
}

inline PathLeg M(double x, double y, double t) {
    PathLeg leg = make(PathLeg::Kind::MoveTo, t);
    leg.a = pt(x, y);
    return leg;
}

inline PathLeg D(double dx, double dy, double t) {
    PathLeg leg = make(PathLeg::Kind::MoveBy, t);
    leg.a = pt(dx, dy);
    return leg;
}

// D(aim n) t from the start point `from`.
inline PathLeg Daim(engine::Vec2 from, double n, double t) {
    PathLeg leg = make(PathLeg::Kind::MoveAim, t);
    leg.a = from;
    leg.n = static_cast<float>(n);
    return leg;
}

// B(c1; c2; e) t.
inline PathLeg B(engine::Vec2 c1, engine::Vec2 c2, engine::Vec2 e, double t) {
    PathLeg leg = make(PathLeg::Kind::Bezier, t);
    leg.c = e;
    leg.a = c1;
    leg.b = c2;
    return leg;
}

// C[points] t, tension k.
inline PathLeg C(std::vector<engine::Vec2> points, double t, double tension) {
    PathLeg leg = make(PathLeg::Kind::Spline, t);
    leg.points = std::move(points);
    leg.n = static_cast<float>(tension);
    return leg;
}

inline PathLeg W(double t) { return make(PathLeg::Kind::Wait, t); }

inline PathLeg Wx(double t) {
    PathLeg leg = W(t);
    leg.asWritten = true;
    return leg;
}

inline PathLeg F() { return make(PathLeg::Kind::Fire); }
inline PathLeg R() { return make(PathLeg::Kind::Release); }
inline PathLeg Off() { return make(PathLeg::Kind::LookOff); }
inline PathLeg On() { return make(PathLeg::Kind::LookOn); }

inline PathLeg K(int blinks, double t) {
    PathLeg leg = make(PathLeg::Kind::Blink, t);
    leg.n = static_cast<float>(blinks);
    return leg;
}

inline PathLeg O(double degrees, double t) {
    PathLeg leg = make(PathLeg::Kind::Rotate, t);
    leg.n = static_cast<float>(degrees);
    return leg;
}

inline PathLeg X(Legs inner) {
    PathLeg leg = make(PathLeg::Kind::EaseOut);
    leg.inner = std::move(inner);
    return leg;
}

// P{one | two}.
inline PathLeg P(Legs one, Legs two) {
    PathLeg leg = make(PathLeg::Kind::Together);
    leg.inner = std::move(one);
    leg.other = std::move(two);
    return leg;
}

// n*{inner}.
inline PathLeg Times(int n, Legs inner) {
    PathLeg leg = make(PathLeg::Kind::Repeat);
    leg.n = static_cast<float>(n);
    leg.inner = std::move(inner);
    return leg;
}

// inf*{inner}.
inline PathLeg Forever(Legs inner) { return Times(-1, std::move(inner)); }

inline PathLeg Call(PathLeg::Callee callee) {
    PathLeg leg = make(PathLeg::Kind::Call);
    leg.callee = callee;
    return leg;
}
inline PathLeg RepeatForever() { return Call(PathLeg::Callee::RepeatForever); }
inline PathLeg BodyScale() { return Call(PathLeg::Callee::BodyScale); }
inline PathLeg LimitedRect() { return Call(PathLeg::Callee::LimitedRect); }

// A row placed at `start`.
inline PathDef placed(engine::Vec2 start, Legs legs) {
    PathDef def;
    def.start = start;
    def.legs = std::move(legs);
    return def;
}

// A row run where the formation put the enemy.
inline PathDef kept(Legs legs) {
    PathDef def;
    def.kept = true;
    def.legs = std::move(legs);
    return def;
}

// A grow entry: the scale is set to 0.05 before placement.
inline PathDef grown(PathDef def) {
    def.scaleIn = true;
    return def;
}

// A hover path: the entry, then from (x, y): the loop, started when a transformation ends.
inline PathDef hovering(PathDef def, engine::Vec2 from, Legs loop) {
    def.hasHover = true;
    def.hoverFrom = from;
    def.hover = std::move(loop);
    return def;
}

// The sprite look swings by the vector (times the speed factor) over the period.
inline PathDef swinging(PathDef def, engine::Vec2 vector, double period) {
    def.swing = vector;
    def.swingPeriod = static_cast<float>(period);
    return def;
}

// moveOnlyOneTime(a, b).
inline PathDef glide(engine::Vec2 a, engine::Vec2 b) {
    PathDef def;
    def.how = PathDef::Start::Glide;
    def.start = a;
    def.to = b;
    return def;
}

// moveAndRepeat(a, b, c).
inline PathDef glideAndRepeat(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    PathDef def = glide(a, b);
    def.how = PathDef::Start::GlideAndRepeat;
    def.other = c;
    return def;
}

// The laser seal at (240, 1200): its sequence is its own.
inline PathDef seal() {
    PathDef def;
    def.how = PathDef::Start::Seal;
    def.start = pt(240, 1200);
    return def;
}

// The legs of several groups, one after the other.
inline Legs join(std::initializer_list<Legs> groups) {
    Legs all;
    for (const Legs& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
}

// A row of a range's table: its path number and its row. A table is an array of them, so that
// every row is built in its place and moved into the catalogue (a braced list of map entries
// would be copied whole).
using Row = std::pair<int, PathDef>;

// Moves the rows of `table` into `rows`; a number already in `rows` keeps its row there, and
// the first of two rows of one number in `table` is the one taken.
template <std::size_t N>
void moveRows(PathRows& rows, Row (&table)[N]) {
    for (Row& row : table) rows.try_emplace(row.first, std::move(row.second));
}

}  // namespace pathrows
