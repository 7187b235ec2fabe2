// The rows of the built-in formations, read by runCodedFormation (EnemyFormations.cpp): every
// member in creation order with the id of its formation, the ranges of ids whose drops or
// placement differ from the plain formation, and the ids that fly another id's members.
#pragma once

#include <cstdint>
#include <span>

namespace formations {

// How the row's must drop and random drop reach the members.
enum class Drops : uint8_t {
    Standard,  // each index picks a member; one out of range picks the last member
    Direct,    // each index picks a member; one out of range gives nothing
    Single,    // the one member gets the must drop, for a must index of 0 only
    None,
};

// When the laser obstacles are put at their start points (their paths move them from there).
enum class Placing : uint8_t {
    Nothing,
    AfterAll,   // once every member is created
    EachGate,   // after each beam and its two posts
    EachRotor,  // after each hub and its three arms
};

struct Member {
    int16_t id;    // the formation
    int16_t kind;  // enemy type
    int16_t path;  // flight path
    float offset;  // seconds after the row's delay
    // Placed members only: the start point, whether it is a rotor arm (its beam sits off the
    // hub, see kArmBodyOffset) and the arm's turn in degrees (0: left as it is).
    float x = 0.f;
    float y = 0.f;
    bool arm = false;
    float rotation = 0.f;
};

// Ids first to last, when they are not plain formations.
struct Form {
    int16_t first;
    int16_t last;
    Drops drops;
    Placing placing = Placing::Nothing;
    // Non-zero: the x of every placed member in the laser bonus stage at difficulty 1.
    float laserLevelOneX = 0.f;
};

// An id that flies the members of another one.
struct SameAs {
    int16_t id;
    int16_t as;
};

struct Part {
    std::span<const Member> members;  // ascending ids, every member of an id together
    std::span<const Form> forms;
    std::span<const SameAs> same;
};

// Ids 1-160 and 161-370.
const Part& formationsUpTo160();
const Part& formationsFrom161();

}  // namespace formations
