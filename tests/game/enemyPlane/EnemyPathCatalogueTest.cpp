// The whole flight-path catalogue on the fake clock: every path number's start, end point,
// duration, fire and release, then the special forms one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "bullet/Barrage.h"
#include "enemyPlane/EnemyPath.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "game/enemyPlane/EnemyFixture.h"
#include "plane/Plane.h"

using enemytest::EnemyTest;

namespace {

// Flies enemies along catalogue paths by stepping the director's main loop in frames of this
// length, and compares where they are, whether they were released and how many actions still run
// with figures written down here. The big table drives one test over its rows at two speed
// factors; the later tests take single paths whose aim, spline, mirroring, look or loop needs
// closer sampling. The usual order is to list an enemy, finish setting it up, start its path, run
// frames and then drop it. At 240 frames a second, the table's shortest time, 0.075, is still 18
// frames.
constexpr float kDt = 1.f / 240.f;
// Where a formation puts an enemy whose path keeps its position.
constexpr engine::Vec2 kFormationPoint{240.f, 900.f};

// One path as its row gives it: start (for a kept path the formation's point), the end point of
// its sequence (for a kept path the offset from its start), and its duration at speed factor 1
// and 2; for the loops, the point and time where the entry hands on to the loop.
struct Expected {
    // Catalogue number, handed to initEnemy and also to fires(), releases() and loops(), which
    // hold the expectations that are not columns of the table.
    int path;
    // Chooses how the next two points are read. When it is set, the row's start is not read at all
    // and its end is added to the formation point: path 329 with (0, -1400) must finish at (240,
    // -500).
    bool kept;
    // The start is where the enemy stands before the first frame, which need not be on its flight.
    // Path 39 has (0, 0) here, yet one frame later it is near (10, 850), the first point of its
    // spline.
    engine::Vec2 start, end;
    // The second time is a column of its own because it is not t1 / 2 in each row: a wait kept as
    // written is not divided. Path 166 waits 0.2 and flies 3, so it takes 3.2 at factor 1 and 0.2
    // + 3 / 2 = 1.7 at factor 2. Path 341 has 17 in both columns.
    float t1, t2;
};

// The times are double literals stored in float members. Brace initialisation accepts that only
// because they are constants within float's range; a value computed at run time would need a cast.
// A new row also needs the count in the table test raised and, where they apply, the ranges in the
// three functions below extended.
constexpr Expected kPaths[] = {
    {1, false, {5, 741}, {265, 602}, 0.7, 0.35},
    {2, false, {-65, 771}, {195, 632}, 0.7, 0.35},
    {3, false, {-135, 801}, {125, 662}, 0.7, 0.35},
    {4, false, {-205, 851}, {55, 692}, 0.7, 0.35},
    {5, false, {475, 741}, {215, 602}, 0.7, 0.35},
    {6, false, {545, 771}, {285, 632}, 0.7, 0.35},
    {7, false, {615, 801}, {355, 662}, 0.7, 0.35},
    {8, false, {685, 851}, {425, 692}, 0.7, 0.35},
    {9, false, {58, 851}, {-27, 312}, 2.4, 1.2},
    {10, false, {422, 851}, {507, 312}, 2.4, 1.2},
    {11, false, {479, 822}, {-196, 804}, 2.6, 1.3},
    {12, false, {1, 722}, {676, 704}, 2.6, 1.3},
    {13, false, {240, 852}, {240, 676}, 0.9, 0.45},
    {14, false, {160, 792}, {160, 616}, 0.9, 0.45},
    {15, false, {160, 912}, {160, 736}, 0.9, 0.45},
    {16, false, {320, 792}, {320, 616}, 0.9, 0.45},
    {17, false, {320, 912}, {320, 736}, 0.9, 0.45},
    {18, false, {138, 854}, {138, 685}, 0.9, 0.45},
    {19, false, {58, 794}, {58, 625}, 0.9, 0.45},
    {20, false, {58, 914}, {58, 745}, 0.9, 0.45},
    {21, false, {218, 794}, {218, 625}, 0.9, 0.45},
    {22, false, {218, 914}, {218, 745}, 0.9, 0.45},
    {23, false, {348, 854}, {348, 685}, 0.9, 0.45},
    {24, false, {268, 794}, {268, 625}, 0.9, 0.45},
    {25, false, {268, 914}, {268, 745}, 0.9, 0.45},
    {26, false, {428, 794}, {428, 625}, 0.9, 0.45},
    {27, false, {428, 914}, {428, 745}, 0.9, 0.45},
    {28, false, {300, 880}, {300, -160}, 10.4, 5.2},
    {29, false, {200, 930}, {200, -110}, 10.4, 5.2},
    {30, false, {100, 980}, {100, -60}, 10.4, 5.2},
    {31, false, {100, 880}, {100, -160}, 10.4, 5.2},
    {32, false, {200, 930}, {200, -110}, 10.4, 5.2},
    {33, false, {300, 980}, {300, -60}, 10.4, 5.2},
    {34, false, {80, 980}, {80, -60}, 10.4, 5.2},
    {35, false, {160, 930}, {160, -110}, 10.4, 5.2},
    {36, false, {240, 880}, {240, -160}, 10.4, 5.2},
    {37, false, {320, 930}, {320, -110}, 10.4, 5.2},
    {38, false, {400, 980}, {400, -60}, 10.4, 5.2},
    {39, false, {0, 0}, {540, 50}, 7, 3.5},
    {40, false, {0, 0}, {-60, 50}, 7, 3.5},
    {41, false, {0, 0}, {540, 400}, 3, 1.5},
    {42, false, {0, 0}, {-60, 400}, 3, 1.5},
    {43, false, {0, 0}, {10, 200}, 3, 1.5},
    {44, false, {0, 0}, {510, 200}, 3, 1.5},
    {45, false, {0, 0}, {510, 840}, 3, 1.5},
    {46, false, {0, 0}, {-30, 840}, 3, 1.5},
    {47, false, {135, 914}, {135, 690}, 1.2, 0.6},
    {48, false, {246, 854}, {246, 630}, 0.9, 0.45},
    {49, false, {351, 914}, {351, 690}, 1.1, 0.55},
    {50, false, {120, 934}, {120, 540}, 2.8, 1.4},
    {51, false, {180, 854}, {300, 755}, 3.6, 1.8},
    {52, false, {300, 854}, {185, 755}, 3.4, 1.7},
    {53, false, {360, 934}, {360, 540}, 2.2, 1.1},
    {54, false, {240, 854}, {240, 545}, 1.1, 0.55},
    {55, false, {150, 969}, {150, 660}, 0.9, 0.45},
    {56, false, {330, 969}, {330, 660}, 1.1, 0.55},
    {57, false, {365, 860}, {365, 625}, 1.2, 0.6},
    {58, false, {125, 860}, {125, 715}, 1.3, 0.65},
    {59, false, {235, 530}, {235, 530}, 1, 0.5},
    {60, false, {230, 695}, {230, 695}, 1.1, 0.55},
    {61, false, {120, 860}, {120, 625}, 0.8, 0.4},
    {62, false, {360, 860}, {360, 625}, 0.9, 0.45},
    {63, false, {165, 854}, {165, 635}, 1, 0.5},
    {64, false, {300, 934}, {300, 715}, 0.8, 0.4},
    {65, false, {115, 924}, {115, 705}, 0.9, 0.45},
    {66, false, {235, 924}, {235, 705}, 0.7, 0.35},
    {67, false, {335, 924}, {335, 705}, 0.6, 0.3},
    {68, false, {240, 854}, {240, 550}, 0.8, 0.4},
    {69, false, {120, 974}, {120, 635}, 0.9, 0.45},
    {70, false, {240, 700}, {240, 700}, 1, 0.5},
    {71, false, {360, 974}, {360, 635}, 1.1, 0.55},
    {72, false, {120, 860}, {120, 560}, 0.8, 0.4},
    {73, false, {180, 860}, {180, 560}, 0.9, 0.45},
    {74, false, {300, 860}, {300, 560}, 0.7, 0.35},
    {75, false, {150, 985}, {150, 705}, 1, 0.5},
    {76, false, {325, 985}, {325, 705}, 1.1, 0.55},
    {77, false, {360, 860}, {360, 560}, 0.2, 0.1},
    {78, false, {115, 1005}, {115, 750}, 0.25, 0.125},
    {79, false, {235, 1005}, {235, 750}, 0.3, 0.15},
    {80, false, {355, 1005}, {355, 750}, 0.15, 0.075},
    {81, false, {230, 690}, {230, 690}, 1, 0.5},
    {82, false, {150, 860}, {150, 635}, 0.4, 0.2},
    {83, false, {320, 860}, {320, 635}, 0.35, 0.175},
    {84, false, {91, 860}, {91, 620}, 0.25, 0.125},
    {85, false, {180, 870}, {180, 610}, 0.45, 0.225},
    {86, false, {300, 870}, {300, 610}, 0.35, 0.175},
    {87, false, {390, 860}, {390, 620}, 0.3, 0.15},
    {88, false, {120, 940}, {120, 700}, 0.15, 0.075},
    {89, false, {240, 950}, {240, 710}, 0.6, 0.3},
    {90, false, {360, 940}, {360, 700}, 0.35, 0.175},
    {91, false, {60, 955}, {60, 645}, 0.2, 0.1},
    {92, false, {120, 955}, {120, 645}, 0.15, 0.075},
    {93, false, {240, 550}, {240, 550}, 1, 0.5},
    {94, false, {360, 955}, {360, 645}, 0.4, 0.2},
    {95, false, {420, 955}, {420, 645}, 0.25, 0.125},
    {96, false, {120, 1035}, {120, 725}, 0.45, 0.225},
    {97, false, {240, 680}, {240, 680}, 1, 0.5},
    {98, false, {360, 1035}, {360, 725}, 0.2, 0.1},
    {99, false, {180, 860}, {180, 640}, 0.45, 0.225},
    {100, false, {300, 860}, {300, 640}, 0.4, 0.2},
    {101, false, {90, 700}, {90, 700}, 1, 0.5},
    {102, false, {240, 700}, {240, 700}, 1.1, 0.55},
    {103, false, {395, 700}, {395, 700}, 1.2, 0.6},
    {104, false, {111, 860}, {111, 718}, 0.15, 0.075},
    {105, false, {111, 860}, {111, 718}, 0.25, 0.125},
    {106, false, {371, 860}, {371, 718}, 0.2, 0.1},
    {107, false, {111, 860}, {111, 651}, 0.15, 0.075},
    {108, false, {371, 860}, {371, 651}, 0.4, 0.2},
    {109, false, {111, 860}, {111, 718}, 0.25, 0.125},
    {110, false, {371, 860}, {371, 718}, 0.2, 0.1},
    {111, false, {100, 860}, {100, 651}, 0.2, 0.1},
    {112, false, {382, 860}, {382, 651}, 0.15, 0.075},
    {113, false, {261, 860}, {261, 635}, 0.2, 0.1},
    {114, false, {391, 860}, {391, 635}, 0.25, 0.125},
    {115, false, {100, 860}, {100, 640}, 0.4, 0.2},
    {116, false, {240, 860}, {240, 680}, 0.6, 0.3},
    {117, false, {135, 860}, {135, 679}, 0.7, 0.35},
    {118, false, {360, 860}, {360, 679}, 0.6, 0.3},
    {119, false, {120, 950}, {120, 750}, 0.6, 0.3},
    {120, false, {240, 950}, {240, 600}, 0.65, 0.325},
    {121, false, {360, 950}, {360, 750}, 0.55, 0.275},
    {122, false, {0, 840}, {480, 0}, 2.5, 1.25},
    {123, false, {240, 840}, {240, 0}, 2.5, 1.25},
    {124, false, {480, 840}, {0, 0}, 2.5, 1.25},
    {125, false, {178, 853}, {178, -158}, 5, 2.5},
    {126, false, {358, 840}, {358, -171}, 5, 2.5},
    {127, false, {102, 1003}, {102, -8}, 5, 2.5},
    {128, false, {245, 954}, {245, -57}, 5, 2.5},
    {129, false, {376, 1011}, {376, 0}, 5, 2.5},
    {130, false, {107, 840}, {107, -265}, 5, 2.5},
    {131, false, {282, 862}, {282, -243}, 5, 2.5},
    {132, false, {426, 897}, {426, -208}, 5, 2.5},
    {133, false, {176, 933}, {176, -172}, 5, 2.5},
    {134, false, {333, 979}, {333, -126}, 5, 2.5},
    {135, false, {80, 1036}, {80, -69}, 5, 2.5},
    {136, false, {231, 1075}, {231, -30}, 5, 2.5},
    {137, false, {383, 1105}, {383, 0}, 5, 2.5},
    {138, false, {240, 840}, {240, 0}, 2, 1},
    {139, false, {120, 840}, {120, 0}, 2, 1},
    {140, false, {350, 840}, {350, 0}, 2, 1},
    {141, false, {90, 840}, {90, -160}, 1.5, 0.75},
    {142, false, {390, 840}, {390, -160}, 1.5, 0.75},
    {143, false, {240, 840}, {240, -160}, 1.5, 0.75},
    {144, false, {40, 840}, {40, -160}, 1.5, 0.75},
    {145, false, {140, 840}, {140, -160}, 1.5, 0.75},
    {146, false, {190, 840}, {190, -160}, 1.5, 0.75},
    {147, false, {290, 840}, {290, -160}, 1.5, 0.75},
    {148, false, {0, 850}, {450, 0}, 4, 2},
    {149, false, {480, 850}, {30, 0}, 4, 2},
    {150, false, {0, 0}, {240, -15}, 3.5, 1.75},
    {151, false, {0, 0}, {250, -15}, 3.5, 1.75},
    {152, false, {0, 0}, {230, -15}, 3.5, 1.75},
    {153, false, {0, 0}, {480, 480}, 3.5, 1.75},
    {154, false, {0, 0}, {480, 620}, 3.5, 1.75},
    {155, false, {0, 0}, {0, 480}, 3.5, 1.75},
    {156, false, {0, 0}, {0, 620}, 3.5, 1.75},
    {157, false, {-50, 800}, {-50, 500}, 2, 1},
    {158, false, {-50, 740}, {-50, 440}, 2.1, 1.05},
    {159, false, {-50, 680}, {-50, 380}, 2.2, 1.1},
    {160, false, {-50, 620}, {-50, 320}, 2.3, 1.15},
    {161, false, {530, 800}, {530, 500}, 2, 1},
    {162, false, {530, 740}, {530, 440}, 2.1, 1.05},
    {163, false, {530, 680}, {530, 380}, 2.2, 1.1},
    {164, false, {530, 620}, {530, 320}, 2.3, 1.15},
    {165, false, {50, 950}, {430, -50}, 3, 1.5},
    {166, false, {50, 950}, {430, -50}, 3.2, 1.7},
    {167, false, {50, 950}, {430, -50}, 3.4, 1.7},
    {168, false, {50, 950}, {430, -50}, 3.6, 1.8},
    {169, false, {50, 950}, {430, -50}, 3.8, 1.9},
    {170, false, {430, 950}, {50, -50}, 3, 1.5},
    {171, false, {430, 950}, {50, -50}, 3.2, 1.6},
    {172, false, {430, 950}, {50, -50}, 3.4, 1.7},
    {173, false, {430, 950}, {50, -50}, 3.6, 1.8},
    {174, false, {430, 950}, {50, -50}, 3.8, 1.9},
    {175, false, {-50, 900}, {530, 100}, 3, 1.5},
    {176, false, {-50, 900}, {530, 100}, 3.2, 1.6},
    {177, false, {-50, 900}, {530, 100}, 3.4, 1.7},
    {178, false, {-50, 900}, {530, 100}, 3.6, 1.8},
    {179, false, {-50, 900}, {530, 100}, 3.8, 1.9},
    {180, false, {530, 900}, {-50, 100}, 3, 1.5},
    {181, false, {530, 900}, {-50, 100}, 3.2, 1.6},
    {182, false, {530, 900}, {-50, 100}, 3.4, 1.7},
    {183, false, {530, 900}, {-50, 100}, 3.6, 1.8},
    {184, false, {530, 900}, {-50, 100}, 3.8, 1.9},
    {185, false, {-50, 600}, {200, -50}, 3, 1.5},
    {186, false, {-50, 600}, {200, -50}, 3.2, 1.6},
    {187, false, {-50, 600}, {200, -50}, 3.4, 1.7},
    {188, false, {-50, 600}, {200, -50}, 3.6, 1.8},
    {189, false, {-50, 600}, {200, -50}, 3.8, 1.9},
    {190, false, {530, 600}, {280, -50}, 3, 1.5},
    {191, false, {530, 600}, {280, -50}, 3.2, 1.6},
    {192, false, {530, 600}, {280, -50}, 3.4, 1.7},
    {193, false, {530, 600}, {280, -50}, 3.6, 1.8},
    {194, false, {530, 600}, {280, -50}, 3.8, 1.9},
    {195, false, {530, 800}, {-50, 750}, 3, 1.5},
    {196, false, {530, 800}, {-50, 750}, 3.4, 1.7},
    {197, false, {530, 800}, {-50, 750}, 3.8, 1.9},
    {198, false, {530, 800}, {-50, 750}, 4.2, 2.1},
    {199, false, {-50, 650}, {530, 600}, 3, 1.5},
    {200, false, {-50, 650}, {530, 600}, 3.4, 1.7},
    {201, false, {-50, 650}, {530, 600}, 3.8, 1.9},
    {202, false, {-50, 650}, {530, 600}, 4.2, 2.1},
    {203, false, {60, 950}, {60, -50}, 2.2, 1.1},
    {204, false, {150, 950}, {150, -50}, 2.1, 1.05},
    {205, false, {240, 950}, {240, -50}, 2, 1},
    {206, false, {330, 950}, {330, -50}, 2.1, 1.1},
    {207, false, {420, 950}, {420, -50}, 2.2, 1.1},
    {208, false, {-50, 900}, {530, 300}, 2, 1},
    {209, false, {-50, 900}, {530, 300}, 2.2, 1.1},
    {210, false, {-50, 900}, {530, 300}, 2.4, 1.2},
    {211, false, {-50, 900}, {530, 300}, 2.6, 1.3},
    {212, false, {-50, 900}, {530, 300}, 2.8, 1.4},
    {213, false, {530, 900}, {-50, 300}, 2, 1},
    {214, false, {530, 900}, {-50, 300}, 2.2, 1.1},
    {215, false, {530, 900}, {-50, 300}, 2.4, 1.2},
    {216, false, {530, 900}, {-50, 300}, 2.6, 1.3},
    {217, false, {530, 900}, {-50, 300}, 2.8, 1.4},
    {218, false, {-50, 850}, {80, -50}, 2, 1},
    {219, false, {-50, 900}, {160, -50}, 2, 1},
    {220, false, {240, 950}, {240, -50}, 2, 1},
    {221, false, {530, 900}, {320, -50}, 2, 1},
    {222, false, {530, 850}, {400, -50}, 2, 1},
    {223, false, {240, 1000}, {240, -100}, 22, 11},
    {224, false, {240, 1000}, {240, -100}, 11, 5.5},
    {225, false, {240, 1000}, {240, -100}, 7.33, 3.665},
    {226, false, {240, 1000}, {240, 450}, 1.375, 0.6875},
    {227, false, {240, 1000}, {240, 300}, 1.75, 0.875},
    {228, false, {160, 1000}, {160, -100}, 22, 11},
    {229, false, {320, 1000}, {320, -100}, 22, 11},
    {230, false, {160, 1000}, {160, -100}, 11, 5.5},
    {231, false, {320, 1000}, {320, -100}, 11, 5.5},
    {232, false, {60, 1000}, {60, -100}, 22, 11},
    {233, false, {60, 1000}, {60, -100}, 11, 5.5},
    {234, false, {60, 1000}, {60, 400}, 1.5, 0.75},
    {235, false, {420, 1000}, {420, -100}, 22, 11},
    {236, false, {420, 1000}, {420, -100}, 11, 5.5},
    {237, false, {420, 1000}, {420, 400}, 1.5, 0.75},
    {238, false, {50, 1000}, {50, -100}, 22, 11},
    {239, false, {240, 1000}, {240, -100}, 22, 11},
    {240, false, {430, 1000}, {430, -100}, 22, 11},
    {241, false, {50, 1000}, {50, -100}, 11, 5.5},
    {242, false, {240, 1000}, {240, -100}, 11, 5.5},
    {243, false, {430, 1000}, {430, -100}, 11, 5.5},
    {244, false, {160, 1000}, {160, -100}, 11, 5.5},
    {245, false, {160, 1000}, {160, -100}, 5.5, 2.75},
    {246, false, {160, 1000}, {160, -100}, 3.14, 1.57},
    {247, false, {320, 1000}, {320, -100}, 11, 5.5},
    {248, false, {320, 1000}, {320, -100}, 5.5, 2.75},
    {249, false, {320, 1000}, {320, -100}, 3.14, 1.57},
    {250, false, {60, 1000}, {60, -100}, 11, 5.5},
    {251, false, {160, 1000}, {160, -100}, 11, 5.5},
    {252, false, {60, 1000}, {60, -100}, 5.5, 2.75},
    {253, false, {160, 1000}, {160, -100}, 5.5, 2.75},
    {254, false, {60, 1000}, {60, -100}, 3.67, 1.835},
    {255, false, {160, 1000}, {160, -100}, 3.67, 1.835},
    {256, false, {60, 1000}, {60, 300}, 1.4, 0.7},
    {257, false, {160, 1000}, {160, 300}, 1.4, 0.7},
    {258, false, {320, 1000}, {320, -100}, 11, 5.5},
    {259, false, {420, 1000}, {420, -100}, 11, 5.5},
    {260, false, {320, 1000}, {320, -100}, 5.5, 2.75},
    {261, false, {420, 1000}, {420, -100}, 5.5, 2.75},
    {262, false, {320, 1000}, {320, -100}, 3.67, 1.835},
    {263, false, {420, 1000}, {420, -100}, 3.67, 1.835},
    {264, false, {320, 1000}, {320, 300}, 1.4, 0.7},
    {265, false, {420, 1000}, {420, 300}, 1.4, 0.7},
    {266, false, {-50, 1000}, {450, -100}, 6, 3},
    {267, false, {530, 1000}, {30, -100}, 6, 3},
    {268, false, {-50, 1000}, {450, -100}, 4, 2},
    {269, false, {530, 1000}, {30, -100}, 4, 2},
    {270, false, {-50, 1000}, {450, -100}, 2.7, 1.35},
    {271, false, {530, 1000}, {30, -100}, 2.7, 1.35},
    {272, false, {530, 1000}, {30, -100}, 6.3, 3.15},
    {273, false, {530, 1000}, {30, -100}, 4.3, 2.15},
    {274, false, {530, 1000}, {30, -100}, 3.3, 1.65},
    {275, false, {240, 1000}, {240, -100}, 7.33, 3.665},
    {276, false, {240, 1000}, {240, -100}, 4.4, 2.2},
    {277, false, {240, 1000}, {240, -100}, 3.143, 1.5715},
    {278, false, {96, 1000}, {96, -100}, 7.33, 3.665},
    {279, false, {96, 1000}, {96, -100}, 4.4, 2.2},
    {280, false, {96, 1000}, {96, -100}, 3.143, 1.5715},
    {281, false, {384, 1000}, {384, -100}, 7.33, 3.665},
    {282, false, {384, 1000}, {384, -100}, 4.4, 2.2},
    {283, false, {384, 1000}, {384, -100}, 3.143, 1.5715},
    {284, false, {-30, 1000}, {270, -100}, 4.56, 2.28},
    {285, false, {510, 1000}, {210, -100}, 4.56, 2.28},
    {286, false, {-30, 1000}, {270, -100}, 3.26, 1.63},
    {287, false, {510, 1000}, {210, -100}, 3.26, 1.63},
    {288, false, {-30, 1000}, {270, -100}, 2.28, 1.14},
    {289, false, {510, 1000}, {210, -100}, 2.28, 1.14},
    {290, false, {510, 1000}, {210, -100}, 4.86, 2.43},
    {291, false, {510, 1000}, {210, -100}, 3.56, 1.78},
    {292, false, {510, 1000}, {210, -100}, 2.8, 1.4},
    {293, false, {500, 760}, {-50, 150}, 7, 3.5},
    {294, false, {500, 760}, {-50, 150}, 4.25, 2.125},
    {295, false, {500, 760}, {-50, 150}, 3, 1.5},
    {296, false, {-20, 760}, {530, 150}, 7, 3.5},
    {297, false, {-20, 760}, {530, 150}, 4.25, 2.125},
    {298, false, {-20, 760}, {530, 150}, 3, 1.5},
    {299, false, {70, 1000}, {70, -100}, 7.83, 3.915},
    {300, false, {170, 1000}, {170, -100}, 7.33, 3.665},
    {301, false, {200, 1000}, {200, -100}, 8.33, 4.165},
    {302, false, {280, 1000}, {280, -100}, 8.33, 4.165},
    {303, false, {310, 1000}, {310, -100}, 7.33, 3.665},
    {304, false, {410, 1000}, {410, -100}, 7.83, 3.915},
    {305, false, {70, 1000}, {70, -100}, 4.9, 2.45},
    {306, false, {170, 1000}, {170, -100}, 4.4, 2.2},
    {307, false, {200, 1000}, {200, -100}, 5.4, 2.7},
    {308, false, {280, 1000}, {280, -100}, 5.4, 2.7},
    {309, false, {310, 1000}, {310, -100}, 4.4, 2.2},
    {310, false, {410, 1000}, {410, -100}, 4.9, 2.45},
    {311, false, {70, 1000}, {70, -100}, 3.64, 1.82},
    {312, false, {170, 1000}, {170, -100}, 3.14, 1.57},
    {313, false, {200, 1000}, {200, -100}, 4.14, 2.07},
    {314, false, {280, 1000}, {280, -100}, 4.14, 2.07},
    {315, false, {310, 1000}, {310, -100}, 3.14, 1.57},
    {316, false, {410, 1000}, {410, -100}, 3.64, 1.82},
    {317, false, {70, 1000}, {70, -100}, 7.83, 3.915},
    {318, false, {170, 1000}, {170, -100}, 7.33, 3.665},
    {319, false, {310, 1000}, {310, -100}, 7.33, 3.665},
    {320, false, {410, 1000}, {410, -100}, 7.83, 4.165},
    {321, false, {70, 1000}, {70, -100}, 4.9, 2.45},
    {322, false, {170, 1000}, {170, -100}, 4.4, 2.2},
    {323, false, {310, 1000}, {310, -100}, 4.4, 2.2},
    {324, false, {410, 1000}, {410, -100}, 4.9, 2.45},
    {325, false, {70, 1000}, {70, -100}, 3.64, 1.82},
    {326, false, {170, 1000}, {170, -100}, 3.14, 1.57},
    {327, false, {310, 1000}, {310, -100}, 3.14, 1.57},
    {328, false, {410, 1000}, {410, -100}, 3.64, 1.82},
    {329, true, {0, 0}, {0, -1400}, 14, 7},
    {330, true, {0, 0}, {0, -1500}, 15, 7.5},
    {331, true, {0, 0}, {0, -950}, 9.5, 4.75},
    {332, true, {0, 0}, {0, -950}, 9.5, 4.75},
    {333, true, {0, 0}, {0, -1000}, 10, 5},
    {334, true, {0, 0}, {0, -1000}, 10, 5},
    {335, true, {0, 0}, {0, -1200}, 12, 6},
    {336, true, {0, 0}, {0, -1200}, 12, 6},
    {337, true, {0, 0}, {0, -1200}, 12, 6},
    {338, true, {0, 0}, {0, -1200}, 12, 6},
    {339, true, {0, 0}, {0, -1000}, 10, 5},
    {340, true, {0, 0}, {0, -1000}, 10, 5},
    {341, false, {240, 1200}, {240, 450}, 17, 17},  // the seal: every duration as written
    {342, false, {-50, 550}, {530, 300}, 2, 1},
    {343, false, {-50, 650}, {530, 400}, 2, 1},
    {344, false, {-50, 750}, {530, 500}, 2, 1},
    {345, false, {80, -50}, {200, -50}, 3.1, 1.55},
    {346, false, {400, -50}, {280, -50}, 3.1, 1.55},
    {347, false, {-50, 280}, {100, -50}, 4.1, 2.05},
    {348, false, {530, 280}, {380, -50}, 4.1, 2.05},
    {349, false, {-50, 700}, {100, 700}, 0.3, 0.15},
    {350, false, {150, 900}, {150, 600}, 0.6, 0.3},
    {351, false, {240, 900}, {240, 750}, 0.3, 0.15},
    {352, false, {330, 900}, {330, 600}, 0.6, 0.3},
    {353, false, {530, 700}, {380, 700}, 0.3, 0.15},
    {354, false, {140, 900}, {140, 720}, 0.36, 0.18},
    {355, false, {240, 900}, {240, 550}, 0.7, 0.35},
    {356, false, {340, 900}, {340, 720}, 0.36, 0.18},
    {357, false, {-50, 600}, {120, 600}, 0.34, 0.17},
    {358, false, {530, 600}, {360, 600}, 0.34, 0.17},
    {359, false, {240, 900}, {240, 600}, 0.6, 0.3},
    {360, false, {80, 900}, {80, 700}, 0.4, 0.2},
    {361, false, {240, 900}, {240, 705}, 0.39, 0.195},
    {362, false, {400, 900}, {400, 700}, 0.4, 0.2},
    {363, false, {-50, 600}, {160, 600}, 0.42, 0.21},
    {364, false, {530, 600}, {320, 600}, 0.42, 0.21},
    {365, false, {240, 900}, {240, 600}, 0.6, 0.3},
    {366, false, {240, 900}, {240, 600}, 0.6, 0.3},
    {367, false, {-50, 550}, {120, 550}, 0.34, 0.17},
    {368, false, {-50, 700}, {120, 700}, 0.34, 0.17},
    {369, false, {530, 550}, {360, 550}, 0.34, 0.17},
    {370, false, {530, 500}, {360, 700}, 0.525, 0.2625},
    {371, false, {-50, 550}, {165, 550}, 0.43, 0.215},
    {372, false, {-50, 650}, {100, 650}, 0.3, 0.15},
    {373, false, {530, 550}, {315, 550}, 0.43, 0.215},
    {374, false, {530, 650}, {380, 650}, 0.3, 0.15},
    {375, false, {-50, 600}, {160, 600}, 0.42, 0.21},
    {376, false, {530, 600}, {320, 600}, 0.42, 0.21},
    {377, false, {240, 900}, {240, 700}, 0.4, 0.2},
    {378, false, {-50, 600}, {160, 600}, 0.42, 0.21},
    {379, false, {530, 600}, {320, 600}, 0.42, 0.21},
};

using Ranges = std::initializer_list<std::pair<int, int>>;
// Tells whether a path number lies in one of the given ranges. Both ends count, so {9, 12} covers
// 9, 10, 11 and 12, and a single path would be written with the same number twice.
bool inRanges(int path, Ranges ranges) {
    // The ranges may stand in any order and may overlap, since the scan stops at the first one
    // that holds the number.
    for (const auto& [first, last] : ranges)
        if (path >= first && path <= last) return true;
    // Reached also for an empty list, which therefore holds no path.
    return false;
}

// The path-number table: which paths fire, which release, which hand on to an endless loop.
bool fires(int path) { return inRanges(path, {{1, 121}, {148, 222}, {342, 379}}); }
// The gaps matter as much as the ranges. 226, 227, 234, 237, 256, 257, 264 and 265 are left out
// because those paths stop on the screen and stay: 226 ends at (240, 450), while 225 goes on to y
// = -100 and is released.
bool releases(int path) {
    return inRanges(path, {{9, 12}, {28, 46}, {122, 225}, {228, 233}, {235, 236}, {238, 255}, {258, 263}, {266, 348}});
}
// These paths must not appear in releases(), because the table test asks about loops only for an
// enemy that was not released. 377 is missing between 376 and 378 since it holds its end point
// instead of looping.
bool loops(int path) { return inRanges(path, {{50, 53}, {365, 366}, {375, 376}, {378, 379}}); }

// Straight-line distance, so one tolerance covers both axes: 3 off in x and 4 off in y count as 5.
float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Gives the tests one way to set up, fly and remove an enemy. listed() leaves room to attach a
// look before the path starts, started() does both steps at once, run() moves the clock,
// pathActions() tells a path that still runs from one that holds, and drop() clears up between
// cases that share one test. Enemies that a test does not drop stay listed until the base
// fixture's TearDown.
class EnemyPathCatalogueTest : public EnemyTest {
protected:
    // The catalogue and the current plane are reached through static calls and so outlive a single
    // test. Both are reset before the base class tears down, so that the next test does not start
    // with a plane left over from this one.
    void TearDown() override {
        EnemyPathCatalogue::restoreBuiltIn();
        Plane::setCurInstance(nullptr);
        EnemyTest::TearDown();
    }

    // An enemy listed by the director at the formation's point, its own start delay far away,
    // with a barrage to show whether the path fires.
    Enemy* listed(int path, float factor, float delay = 1e5f) {
        // The position is set before the path starts because a kept path flies from wherever the
        // enemy stands; the other paths replace it with their own start.
        Enemy* enemy = Enemy::create();
        enemy->setPosition(kFormationPoint);
        waves->addChild(enemy);
        // Being a child of the waves node is not enough: the manager's list is what a
        // transformation goes through to reach the other enemies, and drop() takes the enemy out
        // of both.
        EnemyManager::getInstance()->addEnemy(enemy);
        // The default delay of 100000 seconds keeps the enemy from setting off by itself during a
        // test, so the path begins exactly when initPathAndRun() is called. The pending delay is
        // also the one action that pathActions() takes off.
        enemy->initEnemy(0, path, delay, false);
        // Set before the path is started, so that the durations can be scaled when its actions are
        // built.
        enemy->setSpeedFactor(factor);
        enemy->setBarrage(Barrage::create());
        return enemy;
    }

    // Lists an enemy and starts its path at once, without waiting for the start delay. On return
    // the enemy already stands at the path's start although no frame has run, which the table test
    // checks before it moves the clock.
    Enemy* started(int path, float factor = 1.f) {
        Enemy* enemy = listed(path, factor);
        enemy->initPathAndRun();
        return enemy;
    }

    // Runs frames of kDt; `fired` records whether the barrage was on in any of them.
    void run(float seconds, Barrage* barrage = nullptr, bool* fired = nullptr) {
        // Rounded to the nearest frame, not cut off: 0.7 / kDt may come out a hair below 168 in
        // float, and cutting would lose a frame. Times between frames are rounded too, so 7.33
        // seconds, or 1759.2 frames, run as 1759.
        const long frames = std::lround(seconds / kDt);
        for (long i = 0; i < frames; ++i) {
            // Each call moves the whole scene by one step, so all enemies started in a test
            // advance together and can be compared at the same moment.
            engine::Director::getInstance()->mainLoop(kDt);
            // Looked at after each frame because a barrage may be on for only part of the flight.
            // The flag is set but never cleared here, so the caller starts it at false and may add
            // up several runs. A barrage must come with a flag to write to.
            if (barrage != nullptr && barrage->getFireState()) *fired = true;
        }
    }

    // The actions of the enemy's path: besides them its far-off start delay stays pending.
    static size_t pathActions(const Enemy* enemy) { return enemy->getNumberOfRunningActions() - 1; }

    // Takes an enemy out of the scene whether or not its path has released it, so that the next
    // case starts without it.
    void drop(Enemy* enemy) {
        EnemyManager* manager = EnemyManager::getInstance();
        // An update of zero length moves no time but lets the manager clear an enemy that is
        // already marked dead.
        manager->update(0.f);
        // Without a parent the enemy has been taken out already, and removing it by hand would do
        // the work twice.
        if (enemy->getParent() == nullptr) return;
        // Path holders and loops are still alive here. They leave the manager's list first and the
        // scene after that, with cleanup so that their running actions stop as well.
        manager->removeEnemy(enemy);
        enemy->removeFromParentAndCleanup(true);
    }
};

}  // namespace

// Flies each row twice, 758 flights in all, and looks at them two frames before and two frames
// after the expected end. A path that is too short fails the first look, one that is too long
// fails the second.
TEST_F(EnemyPathCatalogueTest, EveryPathRunsItsRowAtSpeedFactorsOneAndTwo) {
    // Guards against a row lost or doubled in editing. It is an ASSERT because a table of the
    // wrong size makes the remaining checks pointless.
    ASSERT_EQ(std::size(kPaths), 379u);
    for (const Expected& row : kPaths) {
        for (float factor : {1.f, 2.f}) {
            // Puts the path number and factor into each failure message below, since one test body
            // serves all the rows.
            SCOPED_TRACE(testing::Message() << "path " << row.path << " at speed factor " << factor);
            Enemy* enemy = started(row.path, factor);
            Barrage* barrage = enemy->getBarrage();
            // Keeps the barrage alive for the polling in run() even if the enemy gives it up when
            // its path ends. The release() near the end of the loop balances it.
            barrage->retain();
            const engine::Vec2 start = row.kept ? kFormationPoint : row.start;
            // For a kept path the row holds an offset: path 331 ends at (240, 900) + (0, -950) =
            // (240, -50).
            const engine::Vec2 end = row.kept ? kFormationPoint + row.end : row.end;
            const float t = factor == 1.f ? row.t1 : row.t2;
            // Compared exactly and before any frame, because the start is set as a position and
            // not reached by moving.
            EXPECT_EQ(enemy->getPosition(), start);

            // Starts at false for each flight and is shared by both runs, so firing counts
            // wherever in the flight it happens.
            bool fired = false;
            // Stops two frames short of the end. Path 80 at factor 2 lasts 0.075, or 18 frames, so
            // this runs 16 and the enemy must still be alive and busy.
            run(t - 2.f * kDt, barrage, &fired);
            EXPECT_FALSE(enemy->getIsDeath()) << "released early";
            // Being alive is not proof enough for a path that holds its end point, since it would
            // also be alive after ending too soon. A remaining action shows that it is still under
            // way.
            EXPECT_GT(pathActions(enemy), 0u) << "ended early";
            // Four frames lead from two before the end to two after it. That margin takes up the
            // rounding of times that are not whole frames.
            run(4.f * kDt, barrage, &fired);
            // The tolerance leaves room for loops that go on without a pause: path 375 enters its
            // first arc straight away, so two frames past the hand-over it has already left the
            // point in its row.
            EXPECT_LT(distance(enemy->getPosition(), end), 3.f)
                << "at (" << enemy->getPosition().x << ", " << enemy->getPosition().y << ")";
            EXPECT_EQ(fired, fires(row.path));
            // An equality and not a one-way check, so a path that should hold but releases its
            // enemy fails as well.
            EXPECT_EQ(enemy->getIsDeath(), releases(row.path));
            // Once released, an enemy is judged by its death flag alone; the number of its actions
            // is only asked of those that stay.
            if (!releases(row.path)) {
                // Two frames past the end a holding path has no action left beside the start
                // delay, while a looping one still has its loop.
                EXPECT_EQ(pathActions(enemy) > 0, loops(row.path)) << "holds or loops";
            }
            // Gives back the reference taken before the flight, once the barrage is no longer
            // looked at.
            barrage->release();
            drop(enemy);
        }
    }
}

// Compares three paths with the same end points at one moment, so that a difference in height
// comes from their waits alone.
TEST_F(EnemyPathCatalogueTest, WaitsMarkedAsWrittenKeepTheirLengthAtSpeedFactorTwo) {
    // 165 has no wait, 166 waits 0.2 as written, 167 waits 0.4 / 2: 166 and 167 set off together.
    Enemy* first = started(165, 2.f);
    // At factor 2 its wait stays 0.2. Were it divided like the rest, the enemy would set off at
    // 0.1 and be well below the one on 167.
    Enemy* written = started(166, 2.f);
    Enemy* divided = started(167, 2.f);
    // Chosen to fall after both waits of 0.2 but early in the flights of 1.5: path 165 has then
    // flown for 0.3, the other two for 0.1.
    run(0.3f);
    // At an even pace 165 would have fallen 1000 * 0.3 / 1.5 = 200 and 166 about 67, so a gap of
    // 20 is a loose bound that still shows the wait.
    EXPECT_LT(first->getPosition().y, written->getPosition().y - 20.f);
    // Shows that 166 has really set off. Without it, two enemies still standing at the start would
    // pass the comparison below.
    EXPECT_LT(written->getPosition().y, 950.f - 20.f);
    EXPECT_NEAR(written->getPosition().y, divided->getPosition().y, 0.5f);
}

// Flies path 141 from (90, 840) towards planes in different places. The dive has a fixed length of
// 1000, so the plane gives the direction and not the end point.
TEST_F(EnemyPathCatalogueTest, AimedDivesTakeThePlaneOnceAsTheyStart) {
    Plane* plane = Plane::create();
    battle->addChild(plane);
    // Registers the plane as the current one, which the dive aims at; TearDown clears it again.
    Plane::setCurInstance(plane);
    struct Case {
        engine::Vec2 planeAt, offset, end;
    };
    // With the plane at (690, 40) the way from the start is (600, -800), exactly 1000 long, so the
    // dive ends on the plane's place. At (600, 840) it is only 510 to the right, and the dive
    // flies on past it to x = 90 + 1000. A plane on the start point gives no direction at all, and
    // the dive then goes straight down.
    const Case cases[] = {
        {{90.f, 400.f}, {}, {90.f, -160.f}},                // straight below: falls out at -160
        {{600.f, 840.f}, {}, {1090.f, 840.f}},              // level with the start: leaves sideways
        {{90.f, 700.f}, {0.f, -300.f}, {90.f, -160.f}},     // the plane's offset counts
        {{90.f, 840.f}, {}, {90.f, -160.f}},                // on the start point: straight down
        {{690.f, 40.f}, {}, {90.f + 600.f, 840.f - 800.f}}, // any direction, 1000 long
    };
    for (const Case& c : cases) {
        plane->setPlanePosition(c.planeAt);
        // Set for each case, zero included, so that an offset from one case does not carry over
        // into the next.
        plane->setAbsoluteVec2(c.offset);
        // The plane has to be in place before this call, because the direction is taken as the
        // path starts.
        Enemy* enemy = started(141);
        // Moved after the start and before the first frame. A dive that looked at the plane again
        // would bend towards (400, 100) and miss the expected end.
        plane->setPlanePosition({400.f, 100.f});  // the dive does not follow
        // The dive lasts 1.5, so this runs 12 frames beyond its end, by which time the enemy must
        // have been released.
        run(1.55f);
        EXPECT_LT(distance(enemy->getPosition(), c.end), 1.f)
            << "plane at " << c.planeAt.x << ", " << c.planeAt.y << ": ended at " << enemy->getPosition().x << ", "
            << enemy->getPosition().y;
        EXPECT_TRUE(enemy->getIsDeath());
        drop(enemy);
    }
}

// Checks the points between the ends, which the table cannot show: a spline with a wrong middle
// point would still start, end and last as its row says.
TEST_F(EnemyPathCatalogueTest, SplinesStartAtTheirFirstPointAndPassThroughTheirPoints) {
    // 39: placed at (0, 0), then through five screen points in 7 (1.75 a segment).
    Enemy* enemy = started(39);
    // This is the position before the spline acts, not its first point. The jump to that point
    // comes with the first frame.
    EXPECT_EQ(enemy->getPosition(), (engine::Vec2{0.f, 0.f}));
    run(kDt);
    // Not exact, because the frame that puts the enemy on the first point also moves it a little
    // way along the curve.
    EXPECT_LT(distance(enemy->getPosition(), {10.f, 850.f}), 5.f);
    // Takes off the frame already run, so the two together make 1.75, or 420 frames. Five points
    // make four segments, and 7 / 4 = 1.75 is one of them.
    run(1.75f - kDt);
    EXPECT_LT(distance(enemy->getPosition(), {400.f, 600.f}), 2.f);
    run(1.75f);
    EXPECT_LT(distance(enemy->getPosition(), {50.f, 400.f}), 2.f);
}

// Flies both paths of a pair side by side and expects mirror images about x = 240, the middle of a
// width of 480. Path 1 starts at x = 5 and path 5 at 475, which add up to 480.
TEST_F(EnemyPathCatalogueTest, MirroredPathsFlyMirroredPoints) {
    // The two paths of a pair have equal durations in the table; otherwise the samples would
    // compare different stages of the flights.
    const std::pair<int, int> pairs[] = {{1, 5},     {9, 10},    {39, 40},   {151, 152}, {175, 180},
                                         {208, 213}, {266, 267}, {345, 346}, {347, 348}};
    for (const auto& [one, other] : pairs) {
        Enemy* a = started(one);
        Enemy* b = started(other);
        for (int sample = 0; sample < 8; ++sample) {
            // Comes before the comparison on purpose: 39 and 40 both stand at (0, 0) until their
            // first frame, where the sum would be 0 and not 480. Eight samples reach 2.4 seconds
            // into the flight.
            run(0.3f);
            // Testing one of the two is enough, as both end at the same time. Pair 208 and 213
            // lasts 2, so it stops at the seventh sample, at 2.1.
            if (a->getIsDeath()) break;
            EXPECT_NEAR(a->getPosition().x + b->getPosition().x, 480.f, 0.5f) << one << " and " << other;
            EXPECT_NEAR(a->getPosition().y, b->getPosition().y, 0.5f) << one << " and " << other;
        }
        drop(a);
        drop(b);
    }
}

// Tells an eased drop from an even one by looking half way through its time, then checks that the
// enemy stays where it stopped.
TEST_F(EnemyPathCatalogueTest, EasedHoldsCoverMostOfTheDropEarlyAndStay) {
    Enemy* enemy = started(226);
    run(1.375f / 2.f);
    // Path 226 falls 550 from y = 1000. At half time it must have covered more than 495 and be
    // below 505, where an even fall would only be at 725.
    EXPECT_LT(enemy->getPosition().y, 1000.f - 0.9f * 550.f);
    // The second half and 12 frames more, so the drop is over and the end point can be compared
    // exactly.
    run(1.375f / 2.f + 0.05f);
    EXPECT_EQ(enemy->getPosition(), (engine::Vec2{240.f, 450.f}));
    // Five idle seconds would bring out a late release or a loop, neither of which this path may
    // have.
    run(5.f);
    EXPECT_EQ(enemy->getPosition(), (engine::Vec2{240.f, 450.f}));
    EXPECT_FALSE(enemy->getIsDeath());
}

// Follows path 51 through its entry and several rounds, to show that the loop neither ends nor
// drifts and that its waits are divided by the factor too.
TEST_F(EnemyPathCatalogueTest, PatrolsLoopForEverAtTheSpeedFactor) {
    for (float factor : {1.f, 2.f}) {
        // 51: the entry ends at (300, 755) after 3.6; then W 0.5 > M(180, 625) 2.5 > W 0.5 > M(300, 755) 2.5.
        Enemy* enemy = started(51, factor);
        // Lands on the first arrival at (180, 625): 3.6 + 3 = 6.6 seconds at factor 1 and 3.3 at
        // factor 2. A wait of 0.5 or 0.25 follows there, so being a frame late does no harm.
        run(3.6f / factor + (0.5f + 2.5f) / factor);
        EXPECT_LT(distance(enemy->getPosition(), {180.f, 625.f}), 2.f) << factor;
        // One round is 0.5 + 2.5 + 0.5 + 2.5 = 6, so after whole rounds the enemy must be back at
        // the same point.
        for (int pass = 0; pass < 3; ++pass) run(6.f / factor);
        EXPECT_LT(distance(enemy->getPosition(), {180.f, 625.f}), 2.f) << factor;
        EXPECT_GT(pathActions(enemy), 0u);
        drop(enemy);
    }
}

// Samples the top or bottom of the first arc and then the end of the return arc. The middle is
// what sets the shapes apart: from a line at y = 600, 375 rises to 675 and 376 dips to 525.
TEST_F(EnemyPathCatalogueTest, TwoPointLoopsArchAndDipByPath) {
    // Entries of 0.42 to (160, 600) or (320, 600); then arcs of 3 (378 waits 1 first).
    struct Case {
        int path;
        float midY;     // half way along the first arc
        engine::Vec2 p;  // where each pass ends
    };
    for (const Case c : {Case{375, 675.f, {160.f, 600.f}}, Case{376, 525.f, {320.f, 600.f}},
                         Case{378, 525.f, {160.f, 600.f}}, Case{379, 525.f, {320.f, 600.f}}}) {
        Enemy* enemy = started(c.path);
        // Applies before each arc, not just the first, which is why it is added again in the
        // second run.
        const float wait = c.path >= 378 ? 1.f : 0.f;
        // Entry, wait and half of an arc of 3. Half way between 160 and 320 is x = 240 for either
        // direction.
        run(0.42f + wait + 1.5f);
        EXPECT_NEAR(enemy->getPosition().x, 240.f, 1.f) << c.path;
        EXPECT_NEAR(enemy->getPosition().y, c.midY, 1.f) << c.path;
        // Finishes the first arc, then waits and flies the second one back. From the end of the
        // entry that makes 6 seconds for 375 and 8 for 378.
        run(1.5f + wait + 3.f);
        EXPECT_LT(distance(enemy->getPosition(), c.p), 1.f) << c.path;
        drop(enemy);
    }
}

// Checks that a beam's look and its physics body go on and off together, that the last cycle
// leaves the look on, and that the turning drifts reach their full angle.
TEST_F(EnemyPathCatalogueTest, LaserDriftsSwitchTheirLookSpinAndRepeat) {
    // 333: four cycles of lit 1, dark 1.5; the blink of K leaves the node visible.
    Enemy* beam = listed(333, 1.f);
    engine::Sprite* look = engine::Sprite::create();
    look->setPhysicsBody(engine::PhysicsBody::createCircle(5.f));
    // Attached between listing and starting, which is why started() is not used here: the path
    // needs a look to switch from its first frame on.
    beam->setBodySprite(look);
    beam->initPathAndRun();
    for (int cycle = 0; cycle < 4; ++cycle) {
        // Samples in the middle of the lit second, away from the moments of switching where one
        // frame would decide the result.
        run(0.5f);
        EXPECT_TRUE(look->isVisible()) << cycle;
        EXPECT_TRUE(look->getPhysicsBody()->isEnabled()) << cycle;
        // Now 1.75 into the cycle, half way through the dark part that lasts from 1 to 2.5.
        run(1.25f);
        EXPECT_FALSE(look->isVisible()) << cycle;
        // The body must go off with the picture; a hidden beam with its body still enabled could
        // still collide.
        EXPECT_FALSE(look->getPhysicsBody()->isEnabled()) << cycle;
        // Fills the cycle up to 0.5 + 1.25 + 0.75 = 2.5, so the next round samples at the same
        // stage. Four cycles make 10 seconds, the whole length of path 333.
        run(0.75f);
    }
    run(0.05f);
    // The last dark part must also end by switching the look on again, even though the path is
    // over.
    EXPECT_TRUE(look->isVisible());
    EXPECT_TRUE(beam->getIsDeath());
    EXPECT_EQ(beam->getPosition(), (kFormationPoint + engine::Vec2{0.f, -1000.f}));

    // 339 and 340 turn by 1000 degrees either way as they fall.
    Enemy* clockwise = started(339);
    // Started together with 339 so that one run covers both. They differ in the sign of their
    // turn.
    Enemy* anticlockwise = started(340);
    // Both drifts last 10, so the turn is complete and no longer moving when it is read. 1000
    // degrees are more than two full turns, and the rotation is compared without being wrapped to
    // 360.
    run(10.05f);
    EXPECT_NEAR(clockwise->getRotation(), 1000.f, 0.5f);
    EXPECT_NEAR(anticlockwise->getRotation(), -1000.f, 0.5f);
}

// Shows that the factor changes the width of the swing and not its timing: the look swings out for
// 2 seconds and back for 2 at both factors, but goes 180 aside at factor 1 and 360 at factor 2.
TEST_F(EnemyPathCatalogueTest, SwingingDriftsSwingTheirLookFartherAtAHigherSpeedFactor) {
    for (float factor : {1.f, 2.f}) {
        Enemy* beam = listed(335, factor);
        engine::Sprite* look = engine::Sprite::create();
        beam->setBodySprite(look);
        beam->initPathAndRun();
        // Read after the path has started, and the later checks use differences from it, so they
        // do not depend on where the look sits.
        const float start = look->getPosition().x;
        // Not divided by the factor, unlike in the other tests. One frame is left off to read the
        // look just before it turns back.
        run(2.f - kDt);  // one period: v T^2 / 4 to the right
        EXPECT_NEAR(look->getPosition().x - start, 180.f * factor, 4.f * factor) << factor;
        run(2.f);  // and back
        EXPECT_NEAR(look->getPosition().x - start, 0.f, 4.f * factor) << factor;
        // The node falls at 100 a second, as 1200 in 12 gives for path 335, so nearly 4 seconds
        // make about 400, or 800 at factor 2. It is read apart from the look, whose swing must not
        // disturb it.
        EXPECT_NEAR(beam->getPosition().y, kFormationPoint.y - 400.f * factor, 2.f) << "the node keeps its own drift";
        drop(beam);
    }
}

namespace {

// The end of an enemy's transformation, as its look reports it.
void transformEnds(Enemy* enemy) {
    // Delivers the end of the movement straight to the enemy without an armature playing it, so a
    // test can choose the exact moment. Both the COMPLETE type and the movement's name are passed,
    // as the handler is given them to tell this event from others.
    enemy->animationEvent(nullptr, static_cast<int>(engine::MovementEventType::COMPLETE), "Deformation");
}

}  // namespace

// Sends the event to one enemy and expects all listed ones to react: those still dropping, one
// that has not yet set off, and one whose path has no hover loop.
TEST_F(EnemyPathCatalogueTest, TheFirstTransformationStartsEveryListedHoverLoopAtOnce) {
    // 54 and 56 drop in 1.1, 55 in 0.9; a fourth waits out a start delay; a fifth flies path 1.
    Enemy* a = started(54);
    // This one gets the event after 0.5 of its 0.9 drop. The 0.4 that remain are over before the
    // loop's first wait of 0.5 ends, so its first move is not disturbed.
    Enemy* b = started(55);
    Enemy* c = started(56);
    // Listed but not started, so it is still at the formation point when the event comes and must
    // be brought to the loop's start from there.
    Enemy* waiting = listed(54, 1.f, 3.f);
    Enemy* other = started(1);
    run(0.5f);
    transformEnds(b);
    // The mark is set on the enemy flying path 1 as well, although it gets no loop.
    for (Enemy* e : {a, b, c, waiting, other}) EXPECT_TRUE(e->getTransformFinish());
    // Each is set to its loop's start at once; the rest of a drop runs beside the loop.
    EXPECT_EQ(a->getPosition(), (engine::Vec2{240.f, 545.f}));
    // Compared without a frame in between, so the enemy must be placed by the event itself and not
    // by a move that begins later.
    EXPECT_EQ(b->getPosition(), (engine::Vec2{150.f, 660.f}));
    EXPECT_EQ(c->getPosition(), (engine::Vec2{330.f, 660.f}));
    EXPECT_EQ(waiting->getPosition(), (engine::Vec2{240.f, 545.f}));
    // Path 1 lasts 0.7 and only 0.5 have run, so its own flight is the one action counted. A loop
    // would make it two.
    EXPECT_EQ(pathActions(other), 1u) << "path 1 gets no loop";
    // 55's loop: W 0.5 > M(330, 450) 3 > W 0.5 > M(150, 660) 3.
    run(0.5f + 3.f);
    // Measured from the event: a wait of 0.5 and a move of 3 lead to the far point, and the same
    // again leads back.
    EXPECT_LT(distance(b->getPosition(), {330.f, 450.f}), 1.f);
    run(0.5f + 3.f);
    EXPECT_LT(distance(b->getPosition(), {150.f, 660.f}), 1.f);
    // A later transformation starts no second loop.
    const size_t running = pathActions(a);
    // By now 7 seconds have passed since the first event and the drop of 54 is long over, so the
    // count covers the loop alone. Starting another would raise it.
    transformEnds(a);
    EXPECT_EQ(pathActions(a), running);
}

// Calls the loop directly on one enemy, without an event, and checks one sample of each kind:
// where the loop sets the enemy, where it is some time later, and whether it still runs.
TEST_F(EnemyPathCatalogueTest, HoverLoopsByKind) {
    struct Case {
        // A path may appear more than once, as 113 does, to look at it at two different times.
        int path;
        engine::Vec2 from;   // where the loop sets the enemy
        // Written as a sum of the loop's waits and moves up to the sampled point and divided by
        // the factor when used. For 82, 1.5 + 2.8 + 1.5 + 2.2 = 8 seconds, which become 4 at
        // factor 2.
        float after;         // base seconds into the loop
        engine::Vec2 there;  // where it is then
        bool moving;         // still running a loop then
    };
    // Path 93 enters to (240, 550) but its loop starts at 500, so the enemy is set down 50 lower
    // and needs a wait of 1 and a move of 1 to return. Path 113 waits 1 and moves 4.2 each way: at
    // 5.2 it is at the far point, and at 11.4 it has been back for a second with nothing left to
    // run.
    const Case cases[] = {
        {93, {240.f, 500.f}, 1.f + 1.f, {240.f, 550.f}, true},           // 50 lower, then up in 1
        {102, {240.f, 700.f}, 10.f, {240.f, 700.f}, false},              // no loop
        {113, {261.f, 635.f}, 1.f + 4.2f, {433.f, 741.f}, true},         // out once...
        {113, {261.f, 635.f}, 2.f * 5.2f + 1.f, {261.f, 635.f}, false},  // ...and back for good
        {106, {371.f, 718.f}, 4.2f + 1.f + 4.2f, {379.f, 622.f}, true},  // to (111, 622), then the line
        {115, {100.f, 640.f}, 1.f + 4.2f + 1.f + 1.f + 4.2f, {100.f, 589.f}, true},
        {84, {91.f, 620.f}, 2.5f, {35.f, 700.f}, true},                  // shuttle without pauses
        {82, {150.f, 635.f}, 1.5f + 2.8f + 1.5f + 2.2f, {150.f, 635.f}, true},
    };
    for (float factor : {1.f, 2.f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "path " << c.path << " at speed factor " << factor);
            Enemy* enemy = started(c.path, factor);
            // The longest entry among these cases is 1.1, for path 102. With the entry finished,
            // the actions counted later belong to the loop alone.
            run(2.f / factor);  // past every entry
            enemy->enemyMoveAfterTransform();
            EXPECT_EQ(enemy->getPosition(), c.from);
            // The extra 0.02 takes the sample just past an arrival, so that rounding cannot leave
            // the enemy a frame short of it.
            run(c.after / factor + 0.02f);
            EXPECT_LT(distance(enemy->getPosition(), c.there), 1.5f)
                << "at " << enemy->getPosition().x << ", " << enemy->getPosition().y;
            // Tells a loop that is only pausing at a point from one that has ended there, which
            // the position alone cannot show.
            EXPECT_EQ(pathActions(enemy) > 0, c.moving);
            drop(enemy);
        }
    }
}

// The places an enemy roams to are not predicted, so the test checks the bounds: x from 140 to 350
// and y from 611 to 768 over ten seconds.
TEST_F(EnemyPathCatalogueTest, RoamingStartsAfterTwoBaseSecondsInsideItsRectangle) {
    for (float factor : {1.f, 2.f}) {
        Enemy* enemy = started(116, factor);
        // Lets the entry of path 116 finish first; it takes 0.6 at factor 1 and 0.3 at factor 2.
        run(1.f);
        enemy->enemyMoveAfterTransform();
        // Stops 0.05 before the wait is over. At factor 2 the wait is only 1 second, so a wait
        // left undivided would keep the enemy still for longer than intended.
        run(2.f / factor - 0.05f);
        // Exact, because nothing may have moved the enemy yet.
        EXPECT_EQ(enemy->getPosition(), (engine::Vec2{240.f, 680.f})) << factor;
        for (int step = 0; step < 20; ++step) {
            // Twenty samples half a second apart catch the enemy on its way between targets as
            // well as at them.
            run(0.5f);
            // The rectangle is convex and holds the loop's start, so the whole way lies inside.
            EXPECT_GE(enemy->getPosition().x, 140.f);
            EXPECT_LE(enemy->getPosition().x, 350.f);
            EXPECT_GE(enemy->getPosition().y, 611.f);
            EXPECT_LE(enemy->getPosition().y, 768.f);
        }
        // Needed beside the bounds, which an enemy that never left (240, 680) would also satisfy.
        EXPECT_NE(enemy->getPosition(), (engine::Vec2{240.f, 680.f}));
        drop(enemy);
    }
}

// Tries one path of each other kind: 1 and 119 stop and hold, 53 already has a patrol of its own,
// and 341 ends in a release.
TEST_F(EnemyPathCatalogueTest, PathsOutsideTheHoverFamilyGetNoLoop) {
    for (int path : {1, 53, 119, 341}) {
        Enemy* enemy = started(path);
        // Taken right after the start, with the path still running, so the call has both a
        // position and an action count it could upset.
        const engine::Vec2 at = enemy->getPosition();
        const size_t running = pathActions(enemy);
        enemy->enemyMoveAfterTransform();
        // A hover loop begins by setting the enemy to its own start point, so an unchanged
        // position shows that none was begun.
        EXPECT_EQ(enemy->getPosition(), at) << path;
        // Covers the case where a loop's start happened to match the enemy's position: the extra
        // action would still show.
        EXPECT_EQ(pathActions(enemy), running) << path;
        drop(enemy);
    }
}
