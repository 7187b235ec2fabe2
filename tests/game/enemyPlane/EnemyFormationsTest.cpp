// The built-in formations: every id's members against a recording sink, their delays and aim,
// the drop rules, the laser obstacles' placement and when it happens, the shared entries.
#include <gtest/gtest.h>

#include <vector>

#include "enemyPlane/EnemyFormations.h"
#include "game/enemyPlane/EnemyFixture.h"

using enemytest::EnemyTest;

namespace {

// One addEnemy request as the formation made it. The delay is the absolute value passed in, with
// the row's delay already added, so tests compare it with row delay plus offset.
struct Call {
    int kind;
    int path;
    float delay;
    bool aim;
    float hue;
    // Positions are copied at call time because the enemies may be moved later. With a sink that
    // makes enemies, call n holds n entries, which lets a test tell whether earlier members had
    // been placed before this one was requested.
    std::vector<engine::Vec2> earlier;  // where the members made before stood at this call
};

// Makes plain enemies under the director's layer, so the formation's placement can be read.
class RecordingSink : public FormationSink {
public:
    // With makeNothing set the sink still records each request but hands back null, which plays
    // the case of an enemy that could not be created.
    explicit RecordingSink(engine::Node* layer, bool makeNothing = false)
        : layer(layer), makeNothing(makeNothing) {}
    Enemy* addEnemy(int kind, int path, float delay, bool aim, float hue) override {
        Call call{kind, path, delay, aim, hue, {}};
        // The snapshot is taken before the new enemy joins made, so a call does not include its
        // own member.
        for (Enemy* enemy : made) call.earlier.push_back(enemy->getPosition());
        calls.push_back(call);
        // The call is already recorded here, so calls keeps growing while made stays empty. Only
        // in this mode do the two lists differ in length; otherwise index i means the same member
        // in both.
        if (makeNothing) return nullptr;
        Enemy* enemy = Enemy::create();
        // The enemy hangs in the layer and made keeps only a plain pointer. That is what lets
        // launch return the sink by value and a test read positions and drops afterwards.
        layer->addChild(enemy);
        made.push_back(enemy);
        return enemy;
    }
    std::vector<Call> calls;
    // In request order, which is also the slot order that the drop indexes of a level row refer
    // to.
    std::vector<Enemy*> made;

private:
    engine::Node* layer;
    bool makeNothing;
};

// Expected member as data: offset is the time after the row's own delay, not an absolute delay.
// For id 3 the last member has offset 1.05, so a row delay of 1.25 should give 2.3.
struct MemberSeen {
    int kind;
    int path;
    float offset;
};

// Holds only the ends of a formation and its size. The members between them are covered by the
// family totals, by the general checks on each call and, for some ids, by the full lists in
// MembersComeInListOrderAtTheirOffsets.
struct IdCase {
    int id;
    size_t count;
    MemberSeen first;
    MemberSeen last;
};

// Every id: member count, first and last member.
const IdCase kIds[] = {
    {1, 4, {0, 1, 0.f}, {0, 4, 0.f}}, {2, 4, {0, 5, 0.f}, {0, 8, 0.f}},
    {3, 4, {0, 9, 0.f}, {0, 9, 1.05f}}, {4, 4, {0, 10, 0.f}, {0, 10, 1.05f}},
    {5, 8, {0, 11, 0.f}, {0, 12, 1.5f}}, {6, 5, {0, 13, 0.f}, {0, 17, 0.f}},
    {7, 10, {0, 18, 0.f}, {0, 27, 0.f}}, {8, 3, {0, 28, 0.f}, {0, 30, 0.f}},
    {9, 3, {0, 31, 0.f}, {0, 33, 0.f}}, {10, 5, {0, 34, 0.f}, {0, 38, 0.f}},
    {11, 5, {0, 39, 0.f}, {0, 39, 2.f}}, {12, 5, {0, 40, 0.f}, {0, 40, 2.f}},
    {13, 5, {0, 41, 0.f}, {0, 41, 2.f}}, {14, 3, {0, 42, 0.f}, {0, 42, 1.f}},
    {15, 3, {0, 43, 0.f}, {0, 43, 1.f}}, {16, 3, {0, 44, 0.f}, {0, 44, 1.f}},
    {17, 5, {0, 45, 0.f}, {0, 45, 2.f}}, {18, 5, {0, 46, 0.f}, {0, 46, 2.f}},
    {19, 5, {1, 45, 0.f}, {1, 45, 0.8f}}, {20, 5, {1, 46, 0.f}, {1, 46, 0.8f}},
    {21, 5, {1, 39, 0.f}, {1, 39, 0.8f}}, {22, 5, {1, 40, 0.f}, {1, 40, 0.8f}},
    {23, 5, {1, 43, 0.f}, {1, 43, 0.8f}}, {24, 3, {9, 47, 0.f}, {9, 49, 0.f}},
    {25, 4, {9, 50, 0.f}, {9, 53, 0.f}}, {26, 5, {12, 57, 0.f}, {9, 56, 0.f}},
    {27, 4, {18, 59, 0.f}, {9, 62, 0.f}}, {28, 5, {18, 63, 0.f}, {9, 64, 0.f}},
    {29, 4, {18, 70, 0.f}, {12, 71, 0.f}}, {30, 6, {12, 75, 0.f}, {9, 77, 0.f}},
    {31, 6, {18, 81, 0.f}, {10, 80, 0.f}}, {32, 7, {9, 85, 0.f}, {9, 90, 0.f}},
    {33, 8, {18, 93, 0.f}, {9, 98, 0.f}}, {34, 5, {12, 99, 0.f}, {18, 103, 0.f}},
    {35, 1, {9, 104, 0.f}, {9, 104, 0.f}}, {36, 2, {9, 105, 0.f}, {12, 106, 0.5f}},
    {37, 2, {18, 107, 0.f}, {9, 108, 0.5f}}, {38, 1, {9, 109, 0.f}, {9, 109, 0.f}},
    {39, 2, {12, 111, 0.f}, {12, 112, 0.5f}}, {40, 3, {9, 113, 0.f}, {19, 115, 1.f}},
    {41, 1, {23, 116, 0.f}, {23, 116, 0.f}}, {42, 3, {27, 122, 0.f}, {27, 124, 0.f}},
    {43, 5, {27, 125, 0.f}, {27, 129, 0.f}}, {44, 8, {27, 130, 0.f}, {27, 137, 0.f}},
    {45, 1, {27, 138, 0.f}, {27, 138, 0.f}}, {46, 2, {27, 139, 0.f}, {27, 140, 0.f}},
    {47, 1, {27, 141, 0.f}, {27, 141, 0.f}}, {48, 1, {27, 142, 0.f}, {27, 142, 0.f}},
    {49, 1, {27, 143, 0.f}, {27, 143, 0.f}}, {50, 2, {27, 144, 0.f}, {27, 145, 0.f}},
    {51, 2, {27, 146, 0.f}, {27, 147, 0.f}}, {52, 2, {18, 107, 0.f}, {18, 108, 0.5f}},
    {53, 2, {23, 117, 0.f}, {23, 118, 0.5f}}, {54, 2, {10, 109, 0.f}, {10, 110, 0.5f}},
    {55, 2, {11, 107, 0.f}, {11, 108, 0.5f}}, {56, 3, {10, 113, 0.f}, {19, 115, 1.f}},
    {57, 2, {11, 113, 0.f}, {11, 114, 0.5f}}, {58, 2, {19, 113, 0.f}, {19, 114, 0.5f}},
    {59, 1, {24, 116, 0.f}, {24, 116, 0.f}}, {60, 2, {24, 117, 0.f}, {24, 118, 0.5f}},
    {61, 5, {1, 44, 0.f}, {1, 44, 0.8f}}, {62, 3, {1, 28, 0.f}, {1, 30, 0.4f}},
    {63, 3, {1, 31, 0.f}, {1, 33, 0.4f}}, {64, 5, {1, 34, 0.f}, {1, 38, 0.8f}},
    {65, 5, {3, 45, 0.f}, {3, 45, 0.8f}}, {66, 5, {3, 46, 0.f}, {3, 46, 0.8f}},
    {67, 5, {3, 34, 0.f}, {3, 38, 0.8f}}, {68, 5, {3, 39, 0.f}, {3, 39, 0.8f}},
    {69, 5, {3, 40, 0.f}, {3, 40, 0.8f}}, {70, 5, {3, 9, 0.f}, {3, 9, 0.8f}},
    {71, 5, {3, 10, 0.f}, {3, 10, 0.8f}}, {72, 5, {3, 41, 0.f}, {3, 41, 0.8f}},
    {73, 5, {3, 42, 0.f}, {3, 42, 0.8f}}, {74, 3, {3, 28, 0.f}, {3, 30, 0.4f}},
    {75, 3, {3, 31, 0.f}, {3, 33, 0.4f}}, {76, 5, {3, 43, 0.f}, {3, 43, 0.8f}},
    {77, 5, {3, 44, 0.f}, {3, 44, 0.8f}}, {78, 3, {5, 28, 0.f}, {5, 30, 0.f}},
    {79, 3, {5, 31, 0.f}, {5, 33, 0.f}}, {80, 5, {5, 34, 0.f}, {5, 38, 0.f}},
    {81, 5, {5, 39, 0.f}, {5, 39, 0.8f}}, {82, 5, {5, 40, 0.f}, {5, 40, 0.8f}},
    {83, 5, {5, 45, 0.f}, {5, 45, 0.8f}}, {84, 5, {5, 46, 0.f}, {5, 46, 0.8f}},
    {85, 5, {5, 43, 0.f}, {5, 43, 0.8f}}, {86, 5, {5, 44, 0.f}, {5, 44, 0.8f}},
    {87, 8, {5, 11, 0.f}, {5, 12, 1.5f}}, {88, 10, {5, 18, 0.f}, {5, 27, 0.f}},
    {89, 4, {5, 9, 0.f}, {5, 9, 1.05f}}, {90, 4, {5, 10, 0.f}, {5, 10, 1.05f}},
    {91, 5, {5, 41, 0.f}, {5, 41, 0.8f}}, {92, 5, {5, 42, 0.f}, {5, 42, 0.8f}},
    {93, 1, {19, 104, 0.f}, {19, 104, 0.f}}, {94, 10, {0, 18, 0.f}, {0, 27, 0.f}},
    {95, 5, {0, 43, 0.f}, {0, 43, 2.f}}, {96, 5, {0, 44, 0.f}, {0, 44, 2.f}},
    {97, 5, {0, 13, 0.f}, {0, 17, 0.f}}, {98, 8, {0, 11, 0.f}, {0, 12, 1.5f}},
    {99, 5, {0, 9, 0.f}, {0, 9, 1.4f}}, {100, 5, {0, 10, 0.f}, {0, 10, 1.4f}},
    {101, 5, {4, 148, 0.f}, {4, 148, 0.8f}}, {102, 5, {4, 149, 0.f}, {4, 149, 0.8f}},
    {103, 5, {4, 150, 0.f}, {4, 150, 0.8f}}, {104, 5, {4, 151, 0.f}, {4, 151, 0.8f}},
    {105, 5, {4, 152, 0.f}, {4, 152, 0.8f}}, {106, 5, {4, 153, 0.f}, {4, 153, 0.8f}},
    {107, 5, {4, 154, 0.f}, {4, 154, 0.8f}}, {108, 5, {4, 155, 0.f}, {4, 155, 0.8f}},
    {109, 5, {4, 156, 0.f}, {4, 156, 0.8f}}, {110, 5, {4, 34, 0.f}, {4, 38, 0.f}},
    {111, 5, {4, 39, 0.f}, {4, 39, 2.f}}, {112, 4, {7, 40, 0.f}, {7, 40, 1.5f}},
    {113, 10, {4, 18, 0.f}, {4, 27, 0.f}}, {114, 3, {10, 47, 0.f}, {10, 49, 0.f}},
    {115, 4, {10, 50, 0.f}, {10, 53, 0.f}}, {116, 5, {11, 57, 0.f}, {10, 56, 0.f}},
    {117, 4, {19, 59, 0.f}, {10, 62, 0.f}}, {118, 5, {19, 63, 0.f}, {10, 64, 0.f}},
    {119, 4, {19, 70, 0.f}, {10, 71, 0.f}}, {120, 6, {11, 75, 0.f}, {9, 77, 0.f}},
    {121, 6, {18, 81, 0.f}, {10, 80, 0.f}}, {122, 7, {10, 85, 0.f}, {9, 90, 0.f}},
    {123, 8, {23, 93, 0.f}, {10, 98, 0.f}}, {124, 5, {11, 99, 0.f}, {23, 103, 0.f}},
    {125, 4, {7, 157, 0.f}, {7, 160, 0.f}}, {126, 4, {7, 161, 0.f}, {7, 164, 0.f}},
    {127, 5, {7, 165, 0.f}, {7, 169, 0.f}}, {128, 5, {7, 170, 0.f}, {7, 174, 0.f}},
    {129, 5, {7, 175, 0.f}, {7, 179, 0.f}}, {130, 5, {7, 180, 0.f}, {7, 184, 0.f}},
    {131, 5, {7, 185, 0.f}, {7, 189, 0.f}}, {132, 5, {7, 190, 0.f}, {7, 194, 0.f}},
    {133, 8, {7, 195, 0.f}, {7, 202, 0.f}}, {134, 5, {7, 203, 0.f}, {7, 207, 0.f}},
    {135, 5, {6, 208, 0.f}, {6, 212, 0.f}}, {136, 5, {6, 213, 0.f}, {6, 217, 0.f}},
    {137, 4, {6, 157, 0.f}, {6, 160, 0.f}}, {138, 4, {6, 161, 0.f}, {6, 164, 0.f}},
    {139, 5, {6, 185, 0.f}, {6, 189, 0.f}}, {140, 5, {6, 190, 0.f}, {6, 194, 0.f}},
    {141, 5, {6, 165, 0.f}, {6, 169, 0.f}}, {142, 5, {6, 170, 0.f}, {6, 174, 0.f}},
    {143, 5, {6, 218, 0.f}, {6, 222, 0.f}}, {144, 5, {6, 175, 0.f}, {6, 179, 0.f}},
    {145, 5, {6, 180, 0.f}, {6, 184, 0.f}}, {146, 5, {6, 203, 0.f}, {6, 207, 0.f}},
    {147, 4, {8, 157, 0.f}, {8, 160, 0.f}}, {148, 4, {8, 161, 0.f}, {8, 164, 0.f}},
    {149, 5, {8, 165, 0.f}, {8, 169, 0.f}}, {150, 5, {8, 170, 0.f}, {8, 174, 0.f}},
    {151, 5, {8, 185, 0.f}, {8, 189, 0.f}}, {152, 5, {8, 190, 0.f}, {8, 194, 0.f}},
    {153, 8, {8, 195, 0.f}, {8, 202, 0.f}}, {154, 5, {8, 203, 0.f}, {8, 207, 0.f}},
    {155, 5, {8, 208, 0.f}, {8, 212, 0.f}}, {156, 5, {8, 213, 0.f}, {8, 217, 0.f}},
    {157, 5, {8, 218, 0.f}, {8, 222, 0.f}}, {158, 8, {8, 195, 0.f}, {8, 202, 0.f}},
    {159, 5, {8, 175, 0.f}, {8, 179, 0.f}}, {160, 5, {8, 180, 0.f}, {8, 184, 0.f}},
    {161, 2, {13, 105, 0.f}, {13, 106, 0.5f}}, {162, 2, {14, 107, 0.f}, {14, 108, 0.5f}},
    {163, 2, {20, 109, 0.f}, {20, 110, 0.5f}}, {164, 3, {20, 113, 0.f}, {13, 115, 1.f}},
    {165, 3, {20, 113, 0.f}, {14, 115, 1.f}}, {166, 2, {20, 107, 0.f}, {13, 108, 0.5f}},
    {167, 2, {14, 107, 0.f}, {20, 108, 0.5f}}, {168, 1, {25, 116, 0.f}, {25, 116, 0.f}},
    {169, 2, {25, 117, 0.f}, {25, 118, 0.5f}}, {170, 4, {14, 50, 0.f}, {13, 53, 0.f}},
    {171, 5, {14, 57, 0.f}, {13, 56, 0.f}}, {172, 4, {20, 59, 0.f}, {13, 62, 0.f}},
    {173, 5, {14, 63, 0.f}, {13, 64, 0.f}}, {174, 4, {20, 70, 0.f}, {14, 71, 0.f}},
    {175, 5, {20, 63, 0.f}, {14, 64, 0.f}}, {176, 4, {25, 70, 0.f}, {14, 71, 0.f}},
    {177, 2, {25, 107, 0.f}, {20, 108, 0.5f}}, {178, 2, {16, 109, 0.f}, {16, 110, 0.5f}},
    {179, 2, {17, 107, 0.f}, {17, 108, 0.5f}}, {180, 2, {16, 109, 0.f}, {17, 110, 0.5f}},
    {181, 2, {16, 107, 0.f}, {22, 108, 0.5f}}, {182, 2, {17, 109, 0.f}, {22, 110, 0.5f}},
    {183, 3, {16, 113, 0.f}, {22, 115, 1.f}}, {184, 3, {17, 113, 0.f}, {22, 115, 1.f}},
    {185, 1, {26, 116, 0.f}, {26, 116, 0.f}}, {186, 4, {0, 31, 0.f}, {26, 117, 0.f}},
    {187, 2, {26, 107, 0.f}, {22, 108, 0.5f}}, {188, 2, {22, 107, 0.f}, {22, 108, 0.5f}},
    {189, 4, {16, 50, 0.f}, {16, 53, 0.f}}, {190, 4, {17, 50, 0.f}, {17, 53, 0.f}},
    {191, 3, {22, 119, 0.f}, {22, 121, 0.f}}, {192, 10, {26, 70, 0.f}, {0, 27, 0.f}},
    {193, 5, {22, 57, 0.f}, {17, 56, 0.f}}, {194, 5, {16, 63, 0.f}, {22, 64, 0.f}},
    {195, 5, {17, 99, 0.f}, {22, 103, 0.f}}, {196, 4, {26, 59, 0.f}, {22, 62, 0.f}},
    {197, 6, {22, 75, 0.f}, {16, 77, 0.f}}, {198, 4, {35, 70, 0.f}, {35, 71, 0.f}},
    {199, 5, {37, 218, 0.f}, {37, 222, 0.f}}, {200, 5, {37, 185, 0.f}, {37, 189, 0.f}},
    {201, 5, {37, 190, 0.f}, {37, 194, 0.f}}, {202, 5, {37, 150, 0.f}, {37, 150, 0.8f}},
    {203, 5, {37, 208, 0.f}, {37, 212, 0.f}}, {204, 5, {37, 213, 0.f}, {37, 217, 0.f}},
    {205, 5, {37, 175, 0.f}, {37, 179, 0.f}}, {206, 5, {37, 180, 0.f}, {37, 184, 0.f}},
    {207, 5, {37, 165, 0.f}, {37, 169, 0.f}}, {208, 5, {37, 170, 0.f}, {37, 174, 0.f}},
    {209, 5, {37, 203, 0.f}, {37, 207, 0.f}}, {210, 4, {37, 157, 0.f}, {37, 160, 0.f}},
    {211, 4, {37, 161, 0.f}, {37, 164, 0.f}}, {212, 5, {37, 148, 0.f}, {37, 148, 0.8f}},
    {213, 5, {37, 149, 0.f}, {37, 149, 0.8f}}, {214, 1, {39, 104, 0.f}, {39, 104, 0.f}},
    {215, 2, {39, 105, 0.f}, {39, 106, 0.5f}}, {216, 1, {40, 104, 0.f}, {40, 104, 0.f}},
    {217, 2, {40, 105, 0.f}, {40, 106, 0.5f}}, {218, 1, {43, 104, 0.f}, {43, 104, 0.f}},
    {219, 2, {43, 105, 0.f}, {43, 106, 0.5f}}, {220, 3, {43, 113, 0.f}, {39, 115, 1.f}},
    {221, 3, {43, 113, 0.f}, {40, 115, 1.f}}, {222, 3, {43, 119, 0.f}, {43, 121, 0.f}},
    {223, 2, {43, 107, 0.f}, {39, 108, 0.5f}}, {224, 2, {40, 107, 0.f}, {43, 108, 0.5f}},
    {225, 1, {45, 116, 0.f}, {45, 116, 0.f}}, {226, 4, {39, 50, 0.f}, {39, 53, 0.f}},
    {227, 4, {39, 50, 0.f}, {39, 53, 0.f}}, {228, 4, {40, 50, 0.f}, {40, 53, 0.f}},
    {229, 3, {43, 119, 0.f}, {43, 121, 0.f}}, {230, 2, {45, 117, 0.f}, {45, 118, 0.5f}},
    {231, 5, {43, 63, 0.f}, {39, 64, 0.f}}, {232, 5, {43, 63, 0.f}, {40, 64, 0.f}},
    {233, 4, {45, 70, 0.f}, {39, 71, 0.f}}, {234, 4, {45, 70, 0.f}, {40, 71, 0.f}},
    {235, 5, {39, 57, 0.f}, {43, 56, 0.f}}, {236, 5, {40, 57, 0.f}, {43, 56, 0.f}},
    {237, 4, {45, 70, 0.f}, {43, 71, 0.f}}, {238, 4, {38, 157, 0.f}, {38, 160, 0.f}},
    {239, 4, {38, 161, 0.f}, {38, 164, 0.f}}, {240, 5, {38, 165, 0.f}, {38, 169, 0.f}},
    {241, 5, {38, 170, 0.f}, {38, 174, 0.f}}, {242, 5, {38, 185, 0.f}, {38, 189, 0.f}},
    {243, 5, {38, 190, 0.f}, {38, 194, 0.f}}, {244, 8, {38, 195, 0.f}, {38, 202, 0.f}},
    {245, 5, {38, 203, 0.f}, {38, 207, 0.f}}, {246, 5, {38, 208, 0.f}, {38, 212, 0.f}},
    {247, 5, {38, 213, 0.f}, {38, 217, 0.f}}, {248, 5, {38, 218, 0.f}, {38, 222, 0.f}},
    {249, 8, {38, 195, 0.f}, {38, 202, 0.f}}, {250, 5, {38, 175, 0.f}, {38, 179, 0.f}},
    {251, 5, {38, 180, 0.f}, {38, 184, 0.f}}, {252, 2, {41, 109, 0.f}, {41, 110, 0.5f}},
    {253, 2, {42, 107, 0.f}, {42, 108, 0.5f}}, {254, 2, {41, 109, 0.f}, {42, 110, 0.5f}},
    {255, 2, {41, 107, 0.f}, {44, 108, 0.5f}}, {256, 2, {42, 109, 0.f}, {44, 110, 0.5f}},
    {257, 3, {41, 113, 0.f}, {44, 115, 1.f}}, {258, 3, {42, 113, 0.f}, {44, 115, 1.f}},
    {259, 1, {46, 116, 0.f}, {46, 116, 0.f}}, {260, 2, {46, 117, 0.f}, {46, 118, 0.5f}},
    {261, 2, {46, 107, 0.f}, {44, 108, 0.5f}}, {262, 2, {44, 107, 0.f}, {44, 108, 0.5f}},
    {263, 4, {41, 50, 0.f}, {41, 53, 0.f}}, {264, 4, {42, 50, 0.f}, {42, 53, 0.f}},
    {265, 3, {44, 119, 0.f}, {44, 121, 0.f}}, {266, 4, {46, 70, 0.f}, {44, 71, 0.f}},
    {267, 5, {44, 57, 0.f}, {42, 56, 0.f}}, {268, 5, {44, 63, 0.f}, {44, 64, 0.f}},
    {269, 5, {42, 99, 0.f}, {44, 103, 0.f}}, {270, 4, {46, 59, 0.f}, {44, 62, 0.f}},
    {271, 6, {44, 75, 0.f}, {41, 77, 0.f}}, {272, 4, {46, 70, 0.f}, {44, 71, 0.f}},
    {273, 1, {27, 223, 0.f}, {27, 223, 0.f}}, {274, 1, {27, 224, 0.f}, {27, 224, 0.f}},
    {275, 1, {27, 225, 0.f}, {27, 225, 0.f}}, {276, 1, {27, 226, 0.f}, {27, 226, 0.f}},
    {277, 1, {27, 227, 0.f}, {27, 227, 0.f}}, {278, 2, {27, 228, 0.f}, {27, 229, 0.f}},
    {279, 2, {27, 230, 0.f}, {27, 231, 0.f}}, {280, 1, {27, 232, 0.f}, {27, 232, 0.f}},
    {281, 1, {27, 233, 0.f}, {27, 233, 0.f}}, {282, 1, {27, 234, 0.f}, {27, 234, 0.f}},
    {283, 1, {27, 235, 0.f}, {27, 235, 0.f}}, {284, 1, {27, 236, 0.f}, {27, 236, 0.f}},
    {285, 1, {27, 237, 0.f}, {27, 237, 0.f}}, {286, 3, {27, 238, 0.f}, {27, 240, 0.f}},
    {287, 3, {27, 241, 0.f}, {27, 243, 0.f}}, {288, 1, {52, 244, 0.f}, {52, 244, 0.f}},
    {289, 1, {52, 245, 0.f}, {52, 245, 0.f}}, {290, 1, {52, 246, 0.f}, {52, 246, 0.f}},
    {291, 1, {52, 247, 0.f}, {52, 247, 0.f}}, {292, 1, {52, 248, 0.f}, {52, 248, 0.f}},
    {293, 1, {52, 249, 0.f}, {52, 249, 0.f}}, {294, 2, {52, 250, 0.f}, {52, 251, 0.f}},
    {295, 2, {52, 252, 0.f}, {52, 253, 0.f}}, {296, 2, {52, 254, 0.f}, {52, 255, 0.f}},
    {297, 2, {52, 256, 0.f}, {52, 257, 0.f}}, {298, 2, {52, 258, 0.f}, {52, 259, 0.f}},
    {299, 2, {52, 260, 0.f}, {52, 261, 0.f}}, {300, 2, {52, 262, 0.f}, {52, 263, 0.f}},
    {301, 2, {52, 264, 0.f}, {52, 265, 0.f}}, {302, 4, {52, 258, 0.f}, {52, 251, 0.f}},
    {303, 4, {52, 260, 0.f}, {52, 253, 0.f}}, {304, 4, {52, 262, 0.f}, {52, 255, 0.f}},
    {305, 4, {52, 264, 0.f}, {52, 257, 0.f}}, {306, 2, {52, 266, 0.f}, {52, 267, 0.f}},
    {307, 2, {52, 268, 0.f}, {52, 269, 0.f}}, {308, 2, {52, 270, 0.f}, {52, 271, 0.f}},
    {309, 2, {52, 266, 0.f}, {52, 272, 0.f}}, {310, 2, {52, 268, 0.f}, {52, 273, 0.f}},
    {311, 2, {52, 270, 0.f}, {52, 274, 0.f}}, {312, 1, {54, 275, 0.f}, {54, 275, 0.f}},
    {313, 1, {54, 276, 0.f}, {54, 276, 0.f}}, {314, 1, {54, 277, 0.f}, {54, 277, 0.f}},
    {315, 1, {54, 278, 0.f}, {54, 278, 0.f}}, {316, 1, {54, 279, 0.f}, {54, 279, 0.f}},
    {317, 1, {54, 280, 0.f}, {54, 280, 0.f}}, {318, 1, {54, 281, 0.f}, {54, 281, 0.f}},
    {319, 1, {54, 282, 0.f}, {54, 282, 0.f}}, {320, 1, {54, 283, 0.f}, {54, 283, 0.f}},
    {321, 2, {54, 284, 0.f}, {54, 285, 0.f}}, {322, 2, {54, 286, 0.f}, {54, 287, 0.f}},
    {323, 2, {54, 288, 0.f}, {54, 289, 0.f}}, {324, 2, {54, 284, 0.f}, {54, 290, 0.f}},
    {325, 2, {54, 286, 0.f}, {54, 291, 0.f}}, {326, 2, {54, 288, 0.f}, {54, 292, 0.f}},
    {327, 1, {54, 293, 0.f}, {54, 293, 0.f}}, {328, 1, {54, 294, 0.f}, {54, 294, 0.f}},
    {329, 1, {54, 295, 0.f}, {54, 295, 0.f}}, {330, 1, {54, 296, 0.f}, {54, 296, 0.f}},
    {331, 1, {54, 297, 0.f}, {54, 297, 0.f}}, {332, 1, {54, 298, 0.f}, {54, 298, 0.f}},
    {333, 6, {54, 299, 0.f}, {54, 304, 0.f}}, {334, 6, {54, 305, 0.f}, {54, 310, 0.f}},
    {335, 6, {54, 311, 0.f}, {54, 316, 0.f}}, {336, 4, {54, 317, 0.f}, {54, 320, 0.f}},
    {337, 4, {54, 321, 0.f}, {54, 324, 0.f}}, {338, 4, {54, 325, 0.f}, {54, 328, 0.f}},
    {339, 12, {55, 329, 0.f}, {59, 330, 4.5f}}, {340, 12, {55, 329, 0.f}, {59, 330, 1.5f}},
    {341, 12, {55, 329, 0.f}, {59, 330, 0.f}}, {342, 3, {55, 331, 0.f}, {59, 332, 0.f}},
    {343, 3, {55, 333, 0.f}, {59, 334, 0.f}}, {344, 6, {55, 333, 0.f}, {59, 334, 0.f}},
    {345, 12, {56, 334, 0.f}, {59, 334, 6.f}}, {346, 12, {56, 335, 0.f}, {59, 336, 4.f}},
    {347, 3, {56, 334, 0.f}, {59, 334, 0.f}}, {348, 3, {56, 334, 0.f}, {59, 334, 0.f}},
    {349, 3, {56, 334, 0.f}, {59, 334, 0.f}}, {350, 3, {56, 337, 0.f}, {59, 337, 0.f}},
    {351, 3, {57, 334, 0.f}, {59, 334, 0.f}}, {352, 3, {57, 334, 0.f}, {59, 334, 0.f}},
    {353, 3, {57, 334, 0.f}, {59, 334, 0.f}}, {354, 3, {57, 337, 0.f}, {59, 337, 0.f}},
    {355, 3, {57, 337, 0.f}, {59, 337, 0.f}}, {356, 3, {57, 337, 0.f}, {59, 337, 0.f}},
    {357, 6, {57, 334, 0.f}, {59, 334, 0.f}}, {358, 6, {57, 337, 0.f}, {59, 337, 0.f}},
    {359, 6, {57, 338, 0.f}, {59, 338, 1.f}}, {360, 4, {60, 339, 0.f}, {57, 339, 0.f}},
    {361, 4, {60, 340, 0.f}, {57, 340, 0.f}}, {362, 4, {60, 339, 0.f}, {57, 339, 0.f}},
    {363, 4, {60, 340, 0.f}, {57, 340, 0.f}}, {364, 4, {60, 339, 0.f}, {57, 339, 0.f}},
    {365, 4, {60, 340, 0.f}, {57, 340, 0.f}}, {366, 8, {60, 340, 0.f}, {57, 340, 0.f}},
    {367, 8, {60, 339, 0.f}, {57, 339, 0.f}}, {368, 8, {60, 340, 0.f}, {57, 339, 0.f}},
    {369, 8, {60, 339, 0.f}, {57, 340, 0.f}}, {370, 1, {61, 341, 0.f}, {61, 341, 0.f}},
};

// Sets just the delay and the aim flag. The tests that use it to check timing, order and placement
// leave the drop fields as a new _LevelInfo has them.
_LevelInfo rowWithDelay(float delay, bool aim = false) {
    _LevelInfo row;
    row.delay = delay;
    row.memberFlag = aim;
    return row;
}

// Switches both drops on with different items, 4 for the must drop and 6 at 30 percent for the
// random one. mustSlots and randomSlots expect exactly these values, so they only fit rows built
// here or rows without drops.
_LevelInfo rowWithDrops(int mustIndex, int randomIndex) {
    _LevelInfo row;
    row.mustDrop = true;
    row.mustDropMember = mustIndex;
    row.mustDropItem = 4;
    row.randomDrop = true;
    row.randomDropMember = randomIndex;
    row.randomDropItem = 6;
    row.randomDropChance = 30.f;
    return row;
}

class FormationTest : public EnemyTest {
protected:
    // Runs one formation into a fresh sink and expects the id to be known. Enemies of earlier
    // launches stay under the wave director, but each sink lists only its own, so several launches
    // in one test do not mix. Ids that should be refused need a direct call to runCodedFormation
    // instead.
    RecordingSink launch(int id, const _LevelInfo& row) {
        RecordingSink sink(waves);
        EXPECT_TRUE(runCodedFormation(id, row, sink)) << id;
        return sink;
    }
    // Slots of the members that got the must drop (type 4) and the random drop (6, 30 %).
    static std::vector<size_t> mustSlots(const RecordingSink& sink) {
        // Returns slots rather than enemies, so a result can be compared with the member index in
        // the row. An empty result means that no member got the drop, and more than one entry
        // would show that it was handed out twice.
        std::vector<size_t> slots;
        for (size_t i = 0; i < sink.made.size(); ++i) {
            if (sink.made[i]->getDropPropLimited()) {
                EXPECT_EQ(sink.made[i]->getLimitedDropPropType(), 4);
                slots.push_back(i);
            }
        }
        return slots;
    }
    static std::vector<size_t> randomSlots(const RecordingSink& sink) {
        // Works like mustSlots for the other drop, and also checks that the chance from the row,
        // 30, arrived on the enemy together with the item type.
        std::vector<size_t> slots;
        for (size_t i = 0; i < sink.made.size(); ++i) {
            if (sink.made[i]->getDropRandom()) {
                EXPECT_EQ(sink.made[i]->getRandomPropType(), 6);
                EXPECT_FLOAT_EQ(sink.made[i]->getRandomPropChance(), 30.f);
                slots.push_back(i);
            }
        }
        return slots;
    }
    static void expectAt(const Enemy* enemy, float x, float y) {
        EXPECT_FLOAT_EQ(enemy->getPosition().x, x);
        EXPECT_FLOAT_EQ(enemy->getPosition().y, y);
    }
};

using Slots = std::vector<size_t>;

}  // namespace

// Walks the whole id table and checks the size and both ends of each formation, then the member
// totals of each id range. A wrong member count is caught at its id, and the totals guard the
// table itself against a changed count.
TEST_F(FormationTest, EveryIdCreatesItsMembersWithTheRowsDelayAndAim) {
    struct Family {
        int first;
        int last;
        size_t members;
    };
    // The ranges follow each other without a gap from 1 to 370, so each id adds to exactly one
    // total. For 360 to 369 the sum is six ids of 4 members and four of 8: 24 + 32 = 56.
    const Family families[] = {{1, 160, 729},    {161, 177, 52},  {178, 198, 75}, {199, 213, 73},
                               {214, 237, 72},   {238, 251, 74},  {252, 272, 67}, {273, 338, 128},
                               {339, 359, 120}, {360, 369, 56}, {370, 370, 1}};
    std::vector<size_t> counted(std::size(families), 0);
    int expectedId = 1;
    for (const IdCase& c : kIds) {
        SCOPED_TRACE(c.id);
        // The table must list the ids in rising order without a gap or a duplicate. The check is
        // fatal, because after one slip each following id would fail as well.
        ASSERT_EQ(c.id, expectedId++);
        // A row delay other than zero shows that offsets are added to it and do not replace it.
        // For id 5 the first call has to come at 1.25 and the last at 1.25 + 1.5 = 2.75.
        const RecordingSink sink = launch(c.id, rowWithDelay(1.25f, true));
        ASSERT_EQ(sink.calls.size(), c.count);
        const Call& first = sink.calls.front();
        const Call& last = sink.calls.back();
        EXPECT_EQ(first.kind, c.first.kind);
        EXPECT_EQ(first.path, c.first.path);
        EXPECT_FLOAT_EQ(first.delay, 1.25f + c.first.offset);
        EXPECT_EQ(last.kind, c.last.kind);
        EXPECT_EQ(last.path, c.last.path);
        EXPECT_FLOAT_EQ(last.delay, 1.25f + c.last.offset);
        // These checks reach the middle members too: each takes the aim flag from the row, has no
        // hue change and does not start before the row's delay.
        for (const Call& call : sink.calls) {
            EXPECT_TRUE(call.aim);
            EXPECT_EQ(call.hue, 0.f);
            EXPECT_GE(call.delay, 1.25f);
        }
        for (size_t f = 0; f < std::size(families); ++f)
            if (c.id >= families[f].first && c.id <= families[f].last) counted[f] += sink.calls.size();
    }
    // The counter stands one past the last id seen, so 371 proves that the table runs to 370 and
    // was not cut short.
    EXPECT_EQ(expectedId, 371);
    for (size_t f = 0; f < std::size(families); ++f) EXPECT_EQ(counted[f], families[f].members) << families[f].first;

    // The loop above ran with aim on throughout. This launch with aim off shows that the flag
    // comes from the row and is not fixed in the formation.
    RecordingSink unaimed = launch(100, rowWithDelay(0.f, false));
    for (const Call& call : unaimed.calls) EXPECT_FALSE(call.aim);
}

TEST_F(FormationTest, IdsOutsideTheCatalogueCreateNothing) {
    // 0 and 371 are the direct neighbours of the valid range 1 to 370; the others lie further out.
    // An unknown id has to answer false before any member is requested, so the sink must have no
    // calls at all.
    for (int id : {0, -1, 371, 2001, 1000}) {
        RecordingSink sink(waves);
        EXPECT_FALSE(runCodedFormation(id, rowWithDelay(0.f), sink)) << id;
        EXPECT_TRUE(sink.calls.empty()) << id;
    }
}

// Compares complete member lists for formations of different shapes. Order matters beyond looks,
// since a drop index in the level row picks a member by its place in this list.
TEST_F(FormationTest, MembersComeInListOrderAtTheirOffsets) {
    struct Expected {
        int kind;
        int path;
        float delay;
    };
    struct Case {
        int id;
        float rowDelay;
        std::vector<Expected> members;
    };
    // Id 3 spaces its members by 0.35, so a row delay of 2 gives 2, 2.35, 2.7 and 3.05. Id 5 is
    // two trains of four, and the second starts again at offset 0, so delays need not rise along
    // the list. Id 32 lists its paths as 85, 86, 89, 84 and so on: the order is not sorted by path
    // either.
    const Case cases[] = {
        {3, 2.f, {{0, 9, 2.f}, {0, 9, 2.35f}, {0, 9, 2.7f}, {0, 9, 3.05f}}},
        {5, 0.f, {{0, 11, 0.f}, {0, 11, .5f}, {0, 11, 1.f}, {0, 11, 1.5f},
                  {0, 12, 0.f}, {0, 12, .5f}, {0, 12, 1.f}, {0, 12, 1.5f}}},
        {7, 3.f, {{0, 18, 3.f}, {0, 19, 3.f}, {0, 20, 3.f}, {0, 21, 3.f}, {0, 22, 3.f},
                  {0, 23, 3.f}, {0, 24, 3.f}, {0, 25, 3.f}, {0, 26, 3.f}, {0, 27, 3.f}}},
        {32, 0.f, {{9, 85, 0.f}, {12, 86, 0.f}, {12, 89, 0.f}, {9, 84, 0.f}, {9, 87, 0.f},
                   {9, 88, 0.f}, {9, 90, 0.f}}},
        {62, 1.f, {{1, 28, 1.f}, {1, 29, 1.2f}, {1, 30, 1.4f}}},
        {186, 0.f, {{0, 31, 0.f}, {0, 32, 0.f}, {0, 33, 0.f}, {26, 117, 0.f}}},
        {202, 0.f, {{37, 150, 0.f}, {37, 150, .2f}, {37, 150, .4f}, {37, 150, .6f}, {37, 150, .8f}}},
        {268, 0.f, {{44, 63, 0.f}, {44, 67, 0.f}, {41, 65, 0.f}, {41, 66, 0.f}, {44, 64, 0.f}}},
        {302, 0.f, {{52, 258, 0.f}, {52, 259, 0.f}, {52, 250, 0.f}, {52, 251, 0.f}}},
        {370, 4.f, {{61, 341, 4.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const RecordingSink sink = launch(c.id, rowWithDelay(c.rowDelay));
        // Fatal on purpose: the loop below indexes calls by the expected length and would read
        // past the end of a shorter list.
        ASSERT_EQ(sink.calls.size(), c.members.size());
        for (size_t i = 0; i < c.members.size(); ++i) {
            EXPECT_EQ(sink.calls[i].kind, c.members[i].kind) << i;
            EXPECT_EQ(sink.calls[i].path, c.members[i].path) << i;
            EXPECT_FLOAT_EQ(sink.calls[i].delay, c.members[i].delay) << i;
        }
    }
}

// Pairs of ids that share one member list. Changing one of a pair without the other fails here,
// even if the count and both ends still match the table.
TEST_F(FormationTest, RepeatedIdsFlyTheSameMembers) {
    for (auto [a, b] : {std::pair{5, 98}, {6, 97}, {7, 94}, {153, 158}, {244, 249}, {266, 272}}) {
        SCOPED_TRACE(b);
        const RecordingSink one = launch(a, rowWithDelay(.5f));
        const RecordingSink other = launch(b, rowWithDelay(.5f));
        ASSERT_EQ(one.calls.size(), other.calls.size());
        for (size_t i = 0; i < one.calls.size(); ++i) {
            EXPECT_EQ(one.calls[i].kind, other.calls[i].kind);
            EXPECT_EQ(one.calls[i].path, other.calls[i].path);
            // Exact comparison is fine here, as both sides start from the same row delay and
            // should add the same offsets; no rounding difference is expected.
            EXPECT_EQ(one.calls[i].delay, other.calls[i].delay);
        }
    }
}

// Covers the rule used by most multi-member formations in these cases: an index inside the list
// picks that member, and any other value falls back to the last one. Must drop and random drop are
// resolved separately, so they may land on the same enemy.
TEST_F(FormationTest, StandardDropsPickBySlotAndTheLastForAnIndexOutOfRange) {
    struct Case {
        int id;
        int mustIndex;
        int randomIndex;
        Slots must;
        Slots random;
    };
    // With five members, index 7 and index -1 both end at slot 4. With a pair, index 2 is already
    // outside and gives slot 1. With id 5 slot 7 is the last of eight, so it is a normal hit and
    // not the fallback.
    const Case cases[] = {
        {10, 2, 0, {2}, {0}},       // five members
        {10, 7, -1, {4}, {4}},      // both out of range: the fifth
        {10, 3, 3, {3}, {3}},       // both on one member
        {5, 7, 4, {7}, {4}},        // the last slot holds the second train's last member
        {35, 1, -1, {0}, {0}},      // one member kept in the array: any index
        {161, 2, 1, {1}, {1}},      // a pair: index 2 picks the second
        {192, 9, 2, {9}, {2}},      // ten members
        {98, 0, 7, {0}, {7}},       // a repeated id keeps the standard rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " must " << c.mustIndex << " random " << c.randomIndex);
        const RecordingSink sink = launch(c.id, rowWithDrops(c.mustIndex, c.randomIndex));
        EXPECT_EQ(mustSlots(sink), c.must);
        EXPECT_EQ(randomSlots(sink), c.random);
    }
    // Flags off: nothing, whatever the indexes.
    _LevelInfo quiet = rowWithDrops(0, 0);
    // The indexes stay at 0, which is a valid slot, so only the two flags can be what keeps the
    // drops away.
    quiet.mustDrop = false;
    quiet.randomDrop = false;
    const RecordingSink sink = launch(10, quiet);
    EXPECT_TRUE(mustSlots(sink).empty());
    EXPECT_TRUE(randomSlots(sink).empty());
}

// Here the index has to match a slot exactly, and nothing falls back to the last member. Must
// index 2 on this pair gives no drop, while the same index on pair 161 in the standard test gives
// slot 1.
TEST_F(FormationTest, DirectDropsGiveNothingForAnIndexOutOfRange) {
    struct Case {
        int mustIndex;
        int randomIndex;
        Slots must;
        Slots random;
    };
    // The first two rows swap the indexes, so each drop is seen on each member. The last two put
    // both indexes outside, one below and one above, in both combinations.
    const Case cases[] = {
        {1, 0, {1}, {0}},
        {0, 1, {0}, {1}},
        {2, -1, {}, {}},
        {-1, 2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "must " << c.mustIndex << " random " << c.randomIndex);
        const RecordingSink sink = launch(187, rowWithDrops(c.mustIndex, c.randomIndex));
        ASSERT_EQ(sink.calls.size(), 2u);
        // Confirms which member slot 1 is: the pair opens with kind 26 and ends with kind 22, so a
        // must index of 1 belongs to the kind 22 enemy.
        EXPECT_EQ(sink.calls[1].kind, 22);
        EXPECT_EQ(mustSlots(sink), c.must);
        EXPECT_EQ(randomSlots(sink), c.random);
    }
}

// These one-member formations accept a must drop only for index 0 and ignore the random drop
// altogether. Id 35 also has a single member but follows the standard rule, where any index
// reaches it, so the member count alone does not tell which rule applies.
TEST_F(FormationTest, SingleMembersTakeOnlyAMustDropAtIndexZero) {
    for (int id : {59, 93, 168, 185, 214, 216, 218, 225, 259}) {
        SCOPED_TRACE(id);
        for (int mustIndex : {0, 1, -1}) {
            // The random drop is switched on at index 0, the one slot that exists, so its absence
            // below comes from the rule and not from a bad index.
            const RecordingSink sink = launch(id, rowWithDrops(mustIndex, 0));
            ASSERT_EQ(sink.made.size(), 1u);
            EXPECT_EQ(mustSlots(sink), mustIndex == 0 ? Slots{0} : Slots{}) << mustIndex;
            EXPECT_TRUE(randomSlots(sink).empty());
        }
    }
}

// The row asks for both drops at slot 0, which each of these formations has, so empty results show
// that the request is ignored.
TEST_F(FormationTest, MeteorsAndLaserObstaclesCarryNoDrops) {
    for (int id = 1; id <= 370; ++id) {
        // Skips the ids that may carry drops. What remains is 42 to 51, whose listed members are
        // of kind 27, and everything from 273 to the end of the catalogue at 370.
        if (!((id >= 42 && id <= 51) || id >= 273)) continue;
        SCOPED_TRACE(id);
        const RecordingSink sink = launch(id, rowWithDrops(0, 0));
        EXPECT_TRUE(mustSlots(sink).empty());
        EXPECT_TRUE(randomSlots(sink).empty());
    }
}

// Pins the formations that bosses call in by id, since those calls depend on the exact kinds,
// paths and timing. A new order or spacing in one of these ids would change the boss fights as
// well as any level row using them.
TEST_F(FormationTest, EscortGroupsOfTheBossesAimAndCarryNothing) {
    // The row a boss builds: id, whole seconds, aim; every other field zero.
    for (auto [id, kind, path] : {std::tuple{17, 0, 45}, {18, 0, 46}, {83, 5, 45}, {84, 5, 46}}) {
        SCOPED_TRACE(id);
        const RecordingSink sink = launch(id, rowWithDelay(2.f, true));
        ASSERT_EQ(sink.calls.size(), 5u);
        // The two kind 0 groups follow each other at half a second, the two kind 5 groups at a
        // fifth. With a row delay of 2 the fifth member of id 17 comes at 4 and that of id 83 at
        // 2.8.
        const float step = id < 83 ? .5f : .2f;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(sink.calls[i].kind, kind);
            EXPECT_EQ(sink.calls[i].path, path);
            EXPECT_FLOAT_EQ(sink.calls[i].delay, 2.f + step * static_cast<float>(i));
            EXPECT_TRUE(sink.calls[i].aim);
        }
        EXPECT_TRUE(mustSlots(sink).empty());
        EXPECT_TRUE(randomSlots(sink).empty());
    }
    // These groups start all members at once, each on its own path. The paths are consecutive, so
    // the count follows from the ends: 157 to 160 makes 4 members and 218 to 222 makes 5.
    for (auto [id, first, last] : {std::tuple{137, 157, 160}, {138, 161, 164}, {143, 218, 222}}) {
        const RecordingSink sink = launch(id, rowWithDelay(1.f, true));
        ASSERT_EQ(sink.calls.size(), static_cast<size_t>(last - first + 1)) << id;
        for (size_t i = 0; i < sink.calls.size(); ++i) {
            EXPECT_EQ(sink.calls[i].kind, 6);
            EXPECT_EQ(sink.calls[i].path, first + static_cast<int>(i));
            EXPECT_FLOAT_EQ(sink.calls[i].delay, 1.f);
        }
    }
}

// Reads the laser gates as triples in slot order: the beam, then the left post, then the right
// post. Both posts stand at the height of the beam, at equal distances to either side.
TEST_F(FormationTest, GatesStandWithTheirPostsHalfABeamAway) {
    const RecordingSink sink = launch(339, rowWithDelay(2.f));
    ASSERT_EQ(sink.made.size(), 12u);
    // Row delay 2 plus 1.5 for each further gate. All three parts of a gate must share one delay,
    // otherwise posts and beam would appear at different times.
    const float delays[] = {2.f, 3.5f, 5.f, 6.5f};
    for (size_t gate = 0; gate < 4; ++gate) {
        SCOPED_TRACE(gate);
        // Slot of the gate's beam; the posts follow at +1 and +2. Gate 2, for example, takes slots
        // 6, 7 and 8.
        const size_t beam = gate * 3;
        EXPECT_EQ(sink.calls[beam].kind, 55);
        EXPECT_EQ(sink.calls[beam].path, 329);
        EXPECT_EQ(sink.calls[beam + 1].kind, 58);
        EXPECT_EQ(sink.calls[beam + 2].kind, 59);
        for (size_t m = beam; m < beam + 3; ++m) EXPECT_FLOAT_EQ(sink.calls[m].delay, delays[gate]);
        EXPECT_EQ(sink.calls[beam + 1].path, 330);
        // The beam is centred at x 240 and the posts are 220 to each side: 240 - 220 = 20 and 240
        // + 220 = 460.
        expectAt(sink.made[beam], 240.f, 900.f);
        expectAt(sink.made[beam + 1], 20.f, 900.f);
        expectAt(sink.made[beam + 2], 460.f, 900.f);
    }
    // Shorter beams: posts 120 and 70 points off.
    const RecordingSink medium = launch(345, rowWithDelay(0.f));
    // Slots 3 to 5 are the second gate: its beam at 330 puts the posts at 330 - 120 = 210 and 330
    // + 120 = 450. Slot 9, checked below, opens the fourth gate.
    expectAt(medium.made[3], 330.f, 1000.f);
    expectAt(medium.made[4], 210.f, 1000.f);
    expectAt(medium.made[5], 450.f, 1000.f);
    EXPECT_FLOAT_EQ(medium.calls[9].delay, 6.f);
    const RecordingSink small = launch(359, rowWithDelay(0.f));
    // The first beam at 100 has its left post at 100 - 70 = 30. Slot 5 is the right post of the
    // second gate, which starts one second later and hangs at y 900 instead of 1000.
    expectAt(small.made[0], 100.f, 1000.f);
    expectAt(small.made[1], 30.f, 1000.f);
    expectAt(small.made[5], 410.f, 900.f);
    EXPECT_FLOAT_EQ(small.calls[3].delay, 1.f);
    // The beams lie flat as created. Only the rotor formations turn their members, so any rotation
    // here would be a mistake.
    for (const Enemy* member : small.made) EXPECT_EQ(member->getRotation(), 0.f);
}

// The final positions look alike whichever way a formation places its gates, so this test uses the
// snapshots in Call::earlier to see when the placing happened.
TEST_F(FormationTest, GatesArePlacedAfterTheWholeSetOrAfterEachGate) {
    // 340 places once all twelve exist: while the later gates are made the first still waits.
    const RecordingSink together = launch(340, rowWithDelay(0.f));
    expectAt(together.made.back(), 460.f, 1200.f);
    // The last call saw the eleven members made before it. All of them were still at the origin,
    // where a new enemy stands, although the finished set has its last post at 460, 1200.
    for (const engine::Vec2& at : together.calls.back().earlier) {
        EXPECT_EQ(at.x, 0.f);
        EXPECT_EQ(at.y, 0.f);
    }
    // 357 places each gate right after its three members.
    const RecordingSink each = launch(357, rowWithDelay(0.f));
    // Call 3 asks for the beam of the second gate. By then the first gate already has its final
    // places, with the beam at 100 and the posts 70 to each side at 30 and 170.
    const std::vector<engine::Vec2>& before = each.calls[3].earlier;
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].x, 100.f);
    EXPECT_EQ(before[1].x, 30.f);
    EXPECT_EQ(before[2].x, 170.f);
    expectAt(each.made[3], 380.f, 900.f);
}

// A rotor is one hub and three arms at the same position. The arms are told apart by their
// rotation alone and are pushed away from the hub by a body offset, so moving a rotor means moving
// all four members together.
TEST_F(FormationTest, RotorsPutHubAndArmsTogetherWithTheArmsTurned) {
    struct Case {
        int id;
        float x;
        int path;
        float second;
        float third;
    };
    // Path and turning direction go together: 339 comes with arms at 120 and 240 degrees, 340 with
    // -120 and -240. Modulo 360 these are the same three directions with the second and third arm
    // swapped. The x values cover a centred, a left and a right rotor.
    const Case cases[] = {{360, 240.f, 339, 120.f, 240.f},
                          {361, 240.f, 340, -120.f, -240.f},
                          {363, 100.f, 340, -120.f, -240.f},
                          {364, 380.f, 339, 120.f, 240.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const RecordingSink sink = launch(c.id, rowWithDelay(1.f));
        ASSERT_EQ(sink.made.size(), 4u);
        const int kinds[] = {60, 57, 57, 57};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(sink.calls[i].kind, kinds[i]);
            EXPECT_EQ(sink.calls[i].path, c.path);
            EXPECT_FLOAT_EQ(sink.calls[i].delay, 1.f);
            // Hub and arms must share this point exactly. The 95 points that separate an arm from
            // the hub sit in its body offset, checked below, and must not be added to the position
            // as well.
            expectAt(sink.made[i], c.x, 900.f);
            const engine::Vec2 offset = sink.made[i]->getBodyOffset();
            // Slot 0 is the hub and keeps a zero offset; the three arms all have the same -95,
            // since their different directions come from the rotation.
            EXPECT_EQ(offset.x, i == 0 ? 0.f : -95.f);
            EXPECT_EQ(offset.y, 0.f);
        }
        EXPECT_EQ(sink.made[0]->getRotation(), 0.f);
        // The first arm is the unturned one, so second and third in the case table belong to slots
        // 2 and 3.
        EXPECT_EQ(sink.made[1]->getRotation(), 0.f);
        EXPECT_EQ(sink.made[2]->getRotation(), c.second);
        EXPECT_EQ(sink.made[3]->getRotation(), c.third);
    }
}

// In a double rotor the first four slots are the left one and the next four the right one, each in
// the order hub, arm, arm, arm.
TEST_F(FormationTest, TwoRotorsArePlacedOneAfterTheOther) {
    const RecordingSink sink = launch(368, rowWithDelay(0.f));
    ASSERT_EQ(sink.made.size(), 8u);
    // The first rotor stands when the second one's hub is made.
    const std::vector<engine::Vec2>& before = sink.calls[4].earlier;
    ASSERT_EQ(before.size(), 4u);
    for (const engine::Vec2& at : before) EXPECT_EQ(at.x, 100.f);
    // The two rotors of this id use opposite paths. Slots 2 and 6 are the second arm of each, and
    // their rotations of -120 and 120 show that the direction is chosen for each rotor and not
    // once for the formation.
    EXPECT_EQ(sink.calls[0].path, 340);
    EXPECT_EQ(sink.calls[4].path, 339);
    EXPECT_EQ(sink.made[2]->getRotation(), -120.f);
    EXPECT_EQ(sink.made[6]->getRotation(), 120.f);
    expectAt(sink.made[7], 380.f, 900.f);
    EXPECT_EQ(sink.made[7]->getBodyOffset().x, -95.f);
}

// The place of this rotor depends on the player's state as well as on the id: mode 2 together with
// laserTrapLevel 1 puts it at x 340, while the other combinations tried here leave it at 380.
TEST_F(FormationTest, TheRightRotorOf365MovesInOnlyAtLaserStageDifficultyOne) {
    struct Case {
        int mode;
        int level;
        float x;
    };
    // Each condition is broken on its own: levels 0 and 2 keep mode 2, and modes 0 and 3 keep
    // level 1. Testing just one of the two would move the rotor in at least one of these cases.
    const Case cases[] = {{2, 1, 340.f}, {2, 0, 380.f}, {2, 2, 380.f}, {0, 1, 380.f}, {3, 1, 380.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        // Mode and level have to be set before launch, because the members are placed while the
        // formation runs.
        UserInfo::getInstance()->setGameMode(c.mode);
        UserInfo::getInstance()->laserTrapLevel = c.level;
        const RecordingSink sink = launch(365, rowWithDelay(0.f));
        ASSERT_EQ(sink.made.size(), 4u);
        // All four members are compared, since a shift applied to the hub alone would tear the
        // rotor apart.
        for (const Enemy* member : sink.made) expectAt(member, c.x, 900.f);
        // The shift changes only the place: the last arm keeps the -240 that goes with path 340,
        // as in id 361.
        EXPECT_EQ(sink.made[3]->getRotation(), -240.f);
    }
}

// A sink may return null for a member, and the formation then has to go on without touching it.
// The call still reports true, because that answer tells whether the id is known and not whether
// enemies were made.
TEST_F(FormationTest, MembersTheSinkCouldNotMakeAreSkipped) {
    // The ids stand for the different ways members are used after creation: standard drops (10), a
    // single member (59), direct drops (187), gates (339 and 357) and a rotor (365). The row
    // requests both drops at slot 0, so the drop code meets a null member where it applies.
    for (int id : {10, 59, 187, 339, 357, 365}) {
        RecordingSink sink(waves, true);
        EXPECT_TRUE(runCodedFormation(id, rowWithDrops(0, 0), sink)) << id;
        EXPECT_FALSE(sink.calls.empty());
    }
}
