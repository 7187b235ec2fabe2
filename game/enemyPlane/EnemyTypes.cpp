/*
 * Turns a hand-kept list of enemy types into a fixed table that is worked out at compile time.
 * Small builder functions write most of the list's rows, and makeTable spreads them over an array
 * indexed by type number, so a lookup is a range check and a flag test rather than a search. The
 * rows hold spans into the outline arrays and pointers to string literals, so these must live as
 * long as the table.
 */
#include "enemyPlane/EnemyTypes.h"

#include <array>

#include "engine/2d/Sprite.h"

namespace {

using engine::Vec2;
using EnemyTypes::kContactAll;
using EnemyTypes::kContactNoPlane;
using EnemyTypes::kContactNoSkills;

// Outlines are convex and listed clockwise when y points up, in points around the look's origin.
// None has more than the eight points that polygonBody takes.
constexpr Vec2 kZc13[] = {{13, -17}, {-16, -17}, {-29, 17}, {29, 17}};
constexpr Vec2 kZc12[] = {{15, -17}, {-15, -17}, {-28, 16}, {29, 16}};
constexpr Vec2 kZc11[] = {{27, 15.5f}, {12, -20.5f}, {-11, -20.5f}, {-27, 15.5f}};
constexpr Vec2 kZc2[] = {{27, 16}, {25, -17}, {-25, -17}, {-27, 16}};
constexpr Vec2 kZc31[] = {{21, 24}, {21, -25}, {-22, -25}, {-22, 24}};
constexpr Vec2 kZc41[] = {{2, -21}, {-3, -21}, {-31, 8}, {-1, 20}, {31, 8}};
constexpr Vec2 kZc511[] = {{21.5f, 18}, {21.5f, -19}, {-21.5f, -19}, {-21.5f, 18}};
constexpr Vec2 kZc61[] = {{-27, -3}, {-11, 24}, {12, 24}, {27, -3}, {12, -25}, {-16, -25}};
// Half widths 220, 120 and 70 belong with the picture scales 0.55, 0.3 and 0.175 in the catalogue:
// each pair divides to 400, so width and scale must change together.
constexpr Vec2 kLaserWide[] = {{220, 20}, {220, -20}, {-220, -20}, {-220, 20}};
constexpr Vec2 kLaserMiddle[] = {{120, 20}, {120, -20}, {-120, -20}, {-120, 20}};
constexpr Vec2 kLaserShort[] = {{70, 20}, {70, -20}, {-70, -20}, {-70, 20}};
constexpr Vec2 kLaserPost[] = {{15, 30}, {15, -30}, {-15, -30}, {-15, 30}};

// Rows are filled by position, so the values must follow the field order of EnemyTypeRow.
constexpr EnemyTypeRow fighter(const char* picture, std::span<const Vec2> polygon, int contact = kContactAll) {
    return {EnemyLook::SpriteFighter, picture, contact, 0, polygon};
}
constexpr EnemyTypeRow plane(const char* armature, int bones, int contact) {
    return {EnemyLook::ArmaturePlane, armature, contact, bones, {}};
}
constexpr EnemyTypeRow meteor(const char* picture) { return {EnemyLook::Meteor, picture, kContactAll, 0, {}}; }
// The 0.f stands for the rotation, which has to be given in order to reach atBodyOffset behind it.
constexpr EnemyTypeRow laserBar(std::span<const Vec2> polygon, float scaleX, bool atBodyOffset = false) {
    return {EnemyLook::LaserBar, "tiaozhanjiguang_6.png", kContactAll, 0, polygon, scaleX, 0.f, atBodyOffset};
}
constexpr EnemyTypeRow laserPost(float rotation) {
    return {EnemyLook::LaserPost, "tiaozhanjiguang_1.png", kContactAll, 0, kLaserPost, 1.f, rotation};
}

struct Entry {
    int type;
    EnemyTypeRow row;
};

// Order is free because each entry carries its type number. A number outside 0 to 61 would index
// past the arrays while kTable is computed, which the compiler rejects; of two entries with the
// same number the later would win.
constexpr Entry kCatalogue[] = {
    // Small fighters.
    {0, fighter("ZC_1_3.png", kZc13)},
    {1, fighter("ZC_1_2.png", kZc12)},
    {2, fighter("ZC_1_1.png", kZc11)},
    {3, fighter("ZC_2_3.png", kZc2)},
    {4, fighter("ZC_2_2.png", kZc2)},
    {5, fighter("ZC_2_1.png", kZc2)},
    {6, fighter("ZC_3_1.png", kZc31)},
    {7, plane("ZC_3_2", 1, kContactAll)},
    {8, fighter("ZC_4_1.png", kZc41)},
    {37, fighter("ZC_5_1_1.png", kZc511, kContactNoSkills)},
    {38, fighter("ZC_6_1.png", kZc61, kContactNoSkills)},
    // Medium armature planes.
    {9, plane("PT_1_1", 3, kContactAll)},
    {10, plane("PT_2_2", 3, kContactAll)},
    {11, plane("PT_2_1", 3, kContactNoSkills)},
    {12, plane("PT_1_2", 3, kContactAll)},
    {13, plane("PT_3_1", 3, kContactAll)},
    {14, plane("PT_3_2", 3, kContactAll)},
    {16, plane("PT_4_1", 3, kContactAll)},
    {17, plane("PT_4_2", 3, kContactAll)},
    {39, plane("PT_5_2", 3, kContactNoSkills)},
    {40, plane("PT_5_1", 4, kContactNoSkills)},
    {41, plane("PT_6_1", 3, kContactNoSkills)},
    {42, plane("PT_6_2", 4, kContactNoSkills)},
    // Elite armature planes.
    {18, plane("JY_1_1", 4, kContactAll)},
    {19, plane("JY_2_1", 4, kContactAll)},
    {20, plane("JY_3_1", 5, kContactAll)},
    {21, plane("JY_3_1", 5, kContactAll)},
    {22, plane("JY_4_1", 4, kContactAll)},
    {43, plane("JY_5_1", 4, kContactNoSkills)},
    {44, plane("JY_6_1", 5, kContactNoSkills)},
    // Large armature planes.
    {23, plane("BYJY_2", 6, kContactAll)},
    {24, plane("byjy_1", 6, kContactAll)},
    {25, plane("BYJY_3", 5, kContactAll)},
    {26, plane("BYJY_4", 6, kContactAll)},
    {35, plane("BYJY_4", 6, kContactAll)},
    {45, plane("BYJY_5", 4, kContactNoSkills)},
    {46, plane("BYJY_6", 6, kContactNoSkills)},
    // Meteors.
    {27, meteor("tongyong_yunshida_te1.png")},
    {50, meteor("tongyong_yunshida_te2.png")},
    {51, meteor("tongyong_yunshizhong_te1.png")},
    {52, meteor("tongyong_yunshizhong_te2.png")},
    {53, meteor("tongyong_yunshixiao_te1.png")},
    {54, meteor("tongyong_yunshixiao_te2.png")},
    // The armature target: no contact with the plane.
    {36, {EnemyLook::Target, "hjzz_1", kContactNoPlane, 0, {}}},
    // Challenge laser obstacles.
    {55, laserBar(kLaserWide, 0.55f)},
    {56, laserBar(kLaserMiddle, 0.3f)},
    {57, laserBar(kLaserShort, 0.175f, true)},
    {58, laserPost(90.f)},
    {59, laserPost(-90.f)},
    {60, {EnemyLook::LaserOrb, "tiaozhanjiguang_2.png", kContactAll, 0, {}}},
    // The laser seal.
    {61, {EnemyLook::Seal, "jiguang_fengyin", 0, 0, {}}},
};

// The flags are needed because an empty row looks valid: its look is SpriteFighter by default,
// with a null name.
struct Table {
    std::array<EnemyTypeRow, EnemyTypes::kTypeCount> rows{};
    std::array<bool, EnemyTypes::kTypeCount> present{};
};

constexpr Table makeTable() {
    Table table;
    for (const Entry& entry : kCatalogue) {
        table.rows[static_cast<size_t>(entry.type)] = entry.row;
        table.present[static_cast<size_t>(entry.type)] = true;
    }
    return table;
}

constexpr Table kTable = makeTable();

}  // namespace

namespace EnemyTypes {

// The range is tested first, as it guards the array index: -1 and 62 stop there, while 15 is in
// range but has no flag. The pointer leads into the static table, so it stays valid and is not to
// be freed.
const EnemyTypeRow* find(int type) {
    if (type < 0 || type >= kTypeCount || !kTable.present[static_cast<size_t>(type)]) return nullptr;
    return &kTable.rows[static_cast<size_t>(type)];
}

// Classes outside 0 to 3, negative ones included, keep full size.
float lookScale(int enemyClass) {
    switch (enemyClass) {
        case 0: return 0.75f;
        case 1:
        case 2:
        case 3: return 0.6f;
        default: return 1.f;
    }
}

// The frame is asked for first, so one from a loaded sheet wins over a loose file of the same
// name.
engine::Sprite* makeSprite(const char* picture) {
    // An unknown frame name is logged once by the frame cache.
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(picture)) return sprite;
    return engine::Sprite::create(picture);
}

}  // namespace EnemyTypes
