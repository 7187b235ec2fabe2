/*
 * Checks the volleys that a PlaneBullet controller launches for the fighter and its escort wings:
 * bullet types, offsets, angles, attack, speed and timing. A test creates the plane, wings where
 * needed and then the controller, and sets the weapon level on the plane, from which wing volleys
 * take it too; level 4 is rage. It then either starts fire and steps frames, or calls one volley
 * method directly to leave the timers out. Launched bullets are children of the controller, so the
 * helpers read them back from there. Parameter tables cover the levels and evolution stages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "game/plane/PlayerSideFixture.h"

namespace {

using playertest::PlayerSideTest;

// The bullets under the controller, in launch order.
std::vector<SingleBullet*> bulletsOf(const PlaneBullet* controller) {
    // Children that are not bullets are skipped, so an index here is a position in the launch
    // order, which the tests rely on.
    std::vector<SingleBullet*> out;
    for (engine::Node* child : controller->getChildren())
        if (auto* bullet = dynamic_cast<SingleBullet*>(child)) out.push_back(bullet);
    return out;
}

float angleOf(const SingleBullet* bullet) {
    // The arguments of atan2 are swapped on purpose: the angle is measured from straight up and
    // grows to the right, so (0, 1) gives 0 and a shot leaning left is negative. Rounding to
    // hundredths lets computed angles be compared with whole degrees.
    const engine::Vec2 v = bullet->getAdjustSpeed();
    return std::round(std::atan2(v.x, v.y) * 180.f / 3.14159265f * 100.f) / 100.f;
}

// "type(dx,dy)" per bullet, the offset in the fighter's unscaled points, "!" for a bullet that
// keeps its launch position.
std::string describeFighterVolley(const std::vector<SingleBullet*>& bullets, float scale) {
    std::ostringstream out;
    for (const SingleBullet* b : bullets) {
        if (out.tellp() > 0) out << ' ';
        // Dividing by the scale gives back the unscaled offset: at scale 0.5 a stored -10 is
        // printed as -20. Rounding hides small float errors.
        out << b->getBulletType() << '(' << std::lround(b->getOffsetPos().x / scale) << ','
            << std::lround(b->getOffsetPos().y / scale) << ')' << (b->getIsAdjustPos() ? "" : "!");
    }
    return out.str();
}

// --- fighter volleys --------------------------------------------------------------------------------

struct FighterVolley {
    int selected;  // 2 is fighter type 0, 1 is fighter type 1
    int stage;
    int level;
    // The expected volley in the format of describeFighterVolley, with bullets in launch order, so
    // a change of order fails as well.
    const char* bullets;
    SingleBulletPart part;
    // Added to the plane's own attack for every bullet of the volley; negative where each shot is
    // weaker.
    float attackAdd;
};

class FighterVolleyTest : public PlayerSideTest, public ::testing::WithParamInterface<FighterVolley> {};

TEST_P(FighterVolleyTest, FirstVolleyAtEachLevelAndStage) {
    const FighterVolley row = GetParam();
    Plane* plane = makePlane(row.selected, row.stage);
    plane->setIntensifyCount(row.level, 5.f, false, false);
    PlaneBullet* controller = makeController();
    // The first flag turns on the fighter's volleys and the second those of the wings, so only the
    // fighter fires here.
    controller->StartFireBullet(true, false, true);
    // One frame is enough, because the fighter's first volley comes on the first frame after the
    // start.
    step(1);
    const std::vector<SingleBullet*> bullets = bulletsOf(controller);
    // Fighter type 0 multiplies its offsets by the plane's scale and type 1 does not, so only the
    // former is divided back.
    const float k = row.selected == 2 ? plane->getPlaneScale() : 1.f;
    EXPECT_EQ(describeFighterVolley(bullets, k), row.bullets);
    const float attack = plane->getQuant().attack + row.attackAdd;
    for (const SingleBullet* b : bullets) {
        EXPECT_EQ(b->getBulletPart(), row.part);
        EXPECT_FLOAT_EQ(b->getAttack(), attack);
        // Fighter shots fly straight up whatever their offset; only the wings use angles.
        EXPECT_EQ(angleOf(b), 0.f);
    }
}

// Reading a row: {2, 0, 1} is fighter type 0, not evolved, at weapon level 1. It fires two bullets
// of type 2 at 20 points to each side and one of type 3 in the middle, all keeping their launch
// position, each with 10 less attack than the plane.
INSTANTIATE_TEST_SUITE_P(
    Fighters, FighterVolleyTest,
    ::testing::Values(
        FighterVolley{2, 0, 0, "1(-20,10) 1(20,10)", BULLET_PART_1, 0},
        FighterVolley{2, 0, 1, "2(-20,10)! 2(20,10)! 3(0,10)!", BULLET_PART_1, -10},
        FighterVolley{2, 0, 2, "2(-20,10) 2(20,10) 3(0,20)", BULLET_PART_1, -10},
        FighterVolley{2, 0, 3, "3(-30,10) 3(30,10) 3(-10,20) 3(10,20)", BULLET_PART_1, -15},
        FighterVolley{2, 0, 4, "4(-30,10) 4(30,10) 4(-10,20) 4(10,20)", BULLET_PART_1, 0},
        FighterVolley{2, 1, 0, "5(-20,0) 5(20,0)", BULLET_PART_1, 0},
        FighterVolley{2, 1, 1, "5(-25,0) 5(25,0) 5(0,25)", BULLET_PART_1, -10},
        FighterVolley{2, 1, 2, "5(-30,0) 5(30,0) 5(-10,20) 5(10,20)", BULLET_PART_1, -10},
        FighterVolley{2, 1, 3, "5(-40,0) 5(40,0) 5(-25,15) 5(25,15) 4(-10,0) 4(10,0)", BULLET_PART_1, -15},
        FighterVolley{2, 1, 4, "4(-50,-5) 4(50,-5) 4(-30,10) 4(30,10) 4(-10,30) 4(10,30)", BULLET_PART_1, -20},
        FighterVolley{2, 2, 0, "6(-20,0) 6(20,0)", BULLET_PART_1, 0},
        FighterVolley{2, 2, 1, "6(-20,-30) 6(20,-30) 6(0,0)", BULLET_PART_1, 0},
        FighterVolley{2, 2, 2, "6(-20,0) 6(-10,20) 6(0,30) 6(10,20) 6(20,0)", BULLET_PART_1, 0},
        FighterVolley{2, 2, 3, "6(-30,0) 6(-20,10) 6(-10,20) 6(0,30) 6(10,20) 6(20,10) 6(30,0)", BULLET_PART_1, 0},
        FighterVolley{2, 2, 4, "7(-36,0) 7(-24,8) 7(-12,20) 7(0,32) 7(12,20) 7(24,8) 7(36,0)", BULLET_PART_1, 0},
        FighterVolley{1, 0, 0, "8(-30,0)! 8(30,0)!", BULLET_PART_2, 0},
        FighterVolley{1, 0, 1, "8(-30,0)! 8(30,0)! 8(-20,0)! 8(20,0)!", BULLET_PART_2, 0},
        FighterVolley{1, 0, 2, "8(-30,0)! 8(30,0)! 8(-20,0)! 8(20,0)! 8(-10,0)! 8(10,0)!", BULLET_PART_2, 0},
        FighterVolley{1, 0, 3, "8(-35,0)! 8(35,0)! 8(-25,0)! 8(25,0)! 8(-15,0)! 8(15,0)! 8(-5,0)! 8(5,0)!",
                      BULLET_PART_2, 0},
        // The first rage volley is of type 9 and not fixed: the alternation flag starts false.
        FighterVolley{1, 0, 4, "9(-35,0) 9(35,0) 9(-25,0) 9(25,0) 9(-15,0) 9(15,0) 9(-5,0) 9(5,0)", BULLET_PART_2, 0},
        FighterVolley{1, 1, 0, "10(-30,0)! 10(30,0)!", BULLET_PART_2, 0},
        FighterVolley{1, 1, 3, "10(-35,0)! 10(35,0)! 10(-25,0)! 10(25,0)! 10(-15,0)! 10(15,0)! 10(-5,0)! 10(5,0)!",
                      BULLET_PART_2, 0},
        FighterVolley{1, 1, 4, "11(-35,0) 11(35,0) 11(-25,0) 11(25,0) 11(-15,0) 11(15,0) 11(-5,0) 11(5,0)",
                      BULLET_PART_2, 0},
        FighterVolley{1, 2, 2, "12(-30,0)! 12(30,0)! 12(-20,0)! 12(20,0)! 12(-10,0)! 12(10,0)!", BULLET_PART_2, 0},
        // The weave keeps fixed offsets of -35 and 35 whatever its positions.
        FighterVolley{1, 2, 4, "13(-35,0)! 13(35,0)! 13(-35,0)! 13(35,0)! 13(-35,0)! 13(35,0)! 13(-35,0)! 13(35,0)!",
                      BULLET_PART_2, 0}));

TEST_F(PlayerSideTest, FighterZeroScalesItsOffsetsAndSpeedsUpItsMiddleShot) {
    Plane* plane = makePlane(2);
    // Half scale turns the table's offset of (-20, 10) into (-10, 5), for both the start position
    // and the offset the bullet keeps.
    plane->setPlaneScale(0.5f);
    plane->setIntensifyCount(1, 5.f, false, false);
    PlaneBullet* controller = makeController();
    controller->StartFireBullet(true, false, true);
    step(1);
    const std::vector<SingleBullet*> b = bulletsOf(controller);
    ASSERT_EQ(b.size(), 3u);
    const engine::Vec2 p = plane->getPlanePosition(true);
    const float s = plane->getQuant().bulletSpeed;
    EXPECT_EQ(b[0]->getBulletPosition(), p + engine::Vec2(-10.f, 5.f));
    EXPECT_EQ(b[0]->getOffsetPos(), engine::Vec2(-10.f, 5.f));
    EXPECT_FLOAT_EQ(b[0]->getAdjustSpeed().y, s);
    // The bullet at index 2 is the middle shot, which flies at one and a half times the speed of
    // the side shots.
    EXPECT_FLOAT_EQ(b[2]->getAdjustSpeed().y, 1.5f * s);
    // The middle shot starts 0.1 s after the side shots.
    step(1);
    EXPECT_TRUE(b[0]->getSprite()->isVisible());
    EXPECT_FALSE(b[2]->getSprite()->isVisible());
    // Together with the frames already stepped this passes the 0.1 s delay, so the middle shot
    // must have appeared.
    stepSeconds(0.12f);
    EXPECT_TRUE(b[2]->getSprite()->isVisible());
}

TEST_F(PlayerSideTest, EvolvedFighterZeroArchFadesAndShrinksTheInnerShots) {
    makePlane(2, 2)->setIntensifyCount(2, 5.f, false, false);
    PlaneBullet* controller = makeController();
    controller->StartFireBullet(true, false, true);
    step(2);
    const std::vector<SingleBullet*> b = bulletsOf(controller);
    ASSERT_EQ(b.size(), 5u);
    // Indexes 1 and 3 are the shots at 10 points to each side of the middle. Their opacity of 153
    // is 60 percent of 255.
    const uint8_t opacity[] = {255, 153, 255, 153, 255};
    const float scale[] = {1.f, 0.7f, 1.f, 0.7f, 1.f};
    for (size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i]->getOpacity(), opacity[i]) << i;
        // Opacity is set on the bullet and scale on its sprite, so the bullet has to pass its
        // opacity down for the sprite to fade.
        EXPECT_TRUE(b[i]->isCascadeOpacityEnabled());
        EXPECT_FLOAT_EQ(b[i]->getSprite()->getScale(), scale[i]) << i;
    }
}

TEST_F(PlayerSideTest, FighterOneRageVolleysAlternateTypesAndStaggerTheirSpeeds) {
    Plane* plane = makePlane(1);
    plane->setIntensifyCount(4, 50.f, false, false);
    PlaneBullet* controller = makeController();
    controller->StartFireBullet(true, false, true);
    const float s = plane->getQuant().bulletSpeed;
    std::vector<int> types;
    // Stops after three volleys, with a limit of 30 frames so that a controller that never fires
    // fails the test instead of hanging it.
    for (int frame = 0; frame < 30 && types.size() < 3; ++frame) {
        const size_t before = bulletsOf(controller).size();
        step(1);
        const std::vector<SingleBullet*> b = bulletsOf(controller);
        // A volley shows as a rise in the bullet count during one frame. New bullets are added at
        // the end, so the last one carries the type of the newest volley.
        if (b.size() > before) {
            types.push_back(b.back()->getBulletType());
            if (types.size() == 1) {
                // Rage adds 1000 to the base speed, and the eighth bullet flies at 1.9 times the
                // first. With a base of 500 that would be 1500 and 2850.
                EXPECT_FLOAT_EQ(b[0]->getAdjustSpeed().y, s + 1000.f);
                EXPECT_FLOAT_EQ(b[7]->getAdjustSpeed().y, 1.9f * (s + 1000.f));
            }
        }
    }
    EXPECT_EQ(types, (std::vector<int>{9, 8, 9}));
}

TEST_F(PlayerSideTest, WeaveVolleyBreathesWithTheVolleyCounter) {
    Plane* plane = makePlane(1, 2);
    plane->setIntensifyCount(4, 50.f, false, false);
    PlaneBullet* controller = makeController();
    const engine::Vec2 p = plane->getPlanePosition(true);
    // Counter 9: cos 180 degrees, the first bullet of each pair goes left; counter 19: cos 360.
    struct Case {
        // Volleys fired in total when the positions are checked. The angle is 18 degrees times one
        // more than this count: 9 gives 180, 10 gives 198 and 19 gives 360, so the swing of 5
        // points repeats every 20 volleys.
        int volleys;
        float firstX;
    } cases[] = {{9, -5.f}, {10, 5.f * std::cos(198.f * 3.14159265f / 180.f)}, {19, 5.f}};
    // Carries over from case to case, so the cases must be in rising order: 9 volleys, then 1
    // more, then 9 more.
    int fired = 0;
    for (const Case& c : cases) {
        while (fired < c.volleys) {
            // Earlier bullets are removed before each call, which leaves just the eight of the
            // latest volley to inspect.
            for (SingleBullet* b : bulletsOf(controller)) b->removeFromParent();
            controller->bulletFireOfPlane1_Evolve1();
            ++fired;
        }
        const std::vector<SingleBullet*> b = bulletsOf(controller);
        ASSERT_EQ(b.size(), 8u);
        EXPECT_NEAR(b[0]->getBulletPosition().x - p.x, c.firstX, 1e-3f) << c.volleys;
        // The two bullets of a pair mirror each other around the plane, so they swap sides as the
        // cosine changes sign.
        EXPECT_NEAR(b[1]->getBulletPosition().x - p.x, -c.firstX, 1e-3f) << c.volleys;
        EXPECT_EQ(b[0]->getLocalZOrder(), 99);
    }
    EXPECT_EQ(controller->getVolleyCounter(), 19);
}

TEST_F(PlayerSideTest, WeaponLevelOutsideTheTableLaunchesNothing) {
    makePlane(2)->setIntensifyCount(-1, 5.f, false, false);
    PlaneBullet* controller = makeController();
    // The volley methods are called directly, so an empty result cannot come from a fire timer
    // that has not run out.
    controller->bulletFireOfPlane0_Evolve0();
    controller->bulletFireOfPlane1_Evolve0();
    EXPECT_TRUE(bulletsOf(controller).empty());
}

// --- wing volleys ---------------------------------------------------------------------------------

struct WingVolley {
    int selected;  // wing type 4 + selected
    int stage;
    int level;
    int type;
    // Bullets per escort for each angle, not in total. The row for level 1 of the first wing has 3
    // bullets and two angles, so each escort fires 6 and the volley 12.
    int perEscort;
    std::vector<float> leftAngles;  // of the left escort's first i; the right escort's mirror
    float attackAdd;
    // The expected bullet scale; a value of 0 or less would skip the check.
    float scale;
    SingleBulletPart part;
};

class WingVolleyTest : public PlayerSideTest, public ::testing::WithParamInterface<WingVolley> {};

TEST_P(WingVolleyTest, FirstVolleyAtEachLevelAndStage) {
    const WingVolley row = GetParam();
    Plane* plane = makePlane(2);
    // The weapon level belongs to the plane, so it is set there even though only the wings fire.
    plane->setIntensifyCount(row.level, 50.f, false, false);
    WingPlane* wings = makeWings(row.selected, row.stage);
    PlaneBullet* controller = makeController();
    controller->StartFireBullet(false, true, true);
    // Wings do not all fire on the first frame: the homing wing needs 72 frames at level 0. The
    // limit of 120 leaves room for that and still ends the loop if nothing is fired.
    for (int frame = 0; frame < 120 && bulletsOf(controller).empty(); ++frame) step(1);
    const std::vector<SingleBullet*> b = bulletsOf(controller);
    const size_t perAngle = row.leftAngles.size();
    ASSERT_EQ(b.size(), 2u * row.perEscort * perAngle);
    // The left escort launches its whole share before the right one, so the halves of the list
    // separate the two.
    const size_t half = b.size() / 2;
    for (size_t i = 0; i < b.size(); ++i) {
        const bool left = i < half;
        EXPECT_EQ(b[i]->getLaunchType(), row.type);
        EXPECT_EQ(b[i]->getBulletPart(), row.part);
        // Wing bullets build on the attack of the wings, not on that of the plane.
        EXPECT_FLOAT_EQ(b[i]->getAttack(), wings->getQuant().attack + row.attackAdd);
        // The escort's shoot offset with its orbit at the time of the volley.
        EXPECT_EQ(b[i]->getOffsetPos(), b[left ? 0 : half]->getOffsetPos());
        EXPECT_EQ(b[i]->getOffsetPos().x < 0.f, left);
        if (row.scale > 0.f) {
            EXPECT_FLOAT_EQ(b[i]->getAdjustScale(), row.scale);
        }
    }
    // Only the first bullet for each angle is checked in either half; the size check above covers
    // the repeats.
    for (size_t j = 0; j < perAngle; ++j) {
        EXPECT_FLOAT_EQ(angleOf(b[j]), row.leftAngles[j]) << j;
        // The right escort fires the same angles, except in the fan of the evolved rage.
        const float right = angleOf(b[half + j]);
        // This is the one mirrored case: where the left escort fires at -3 degrees the right one
        // fires at 3. Elsewhere both fire the same angles in the same order.
        if (row.selected == 0 && row.stage > 0 && row.level == 4)
            EXPECT_FLOAT_EQ(right, -row.leftAngles[j]);
        else
            EXPECT_FLOAT_EQ(right, row.leftAngles[j]);
    }
}

// Rage on the first wing drops from three bullets per angle to one, while the attack bonus grows.
// The third wing instead doubles from four bullets to eight.
INSTANTIATE_TEST_SUITE_P(
    Wings, WingVolleyTest,
    ::testing::Values(WingVolley{0, 0, 0, 18, 3, {0}, 0, 0.8f, BULLET_PART_4},
                      WingVolley{0, 0, 1, 18, 3, {-3, 3}, 5, 0.8f, BULLET_PART_4},
                      WingVolley{0, 0, 2, 18, 3, {-3, 3, 0}, 10, 0.8f, BULLET_PART_4},
                      WingVolley{0, 0, 3, 18, 3, {-3, 3, 0}, 15, 1.f, BULLET_PART_4},
                      WingVolley{0, 0, 4, 18, 1, {-3, 3, 0}, 30, 1.f, BULLET_PART_4},
                      WingVolley{0, 1, 0, 19, 3, {0}, 0, 0.8f, BULLET_PART_4},
                      WingVolley{0, 1, 3, 19, 3, {-3, 3, -1, 1}, 30, 1.f, BULLET_PART_4},
                      WingVolley{0, 1, 4, 20, 1, {-3, -1, 1, 3}, 60, 1.f, BULLET_PART_4},
                      WingVolley{0, 2, 2, 21, 3, {-3, 3, 0}, 20, 0.8f, BULLET_PART_4},
                      WingVolley{0, 2, 4, 22, 1, {-3, -1, 1, 3}, 60, 1.f, BULLET_PART_4},
                      WingVolley{2, 0, 0, 29, 4, {0}, 0, 1.f, BULLET_PART_6},
                      WingVolley{2, 0, 4, 29, 8, {0}, 20, 1.f, BULLET_PART_6},
                      WingVolley{2, 1, 2, 30, 4, {0}, 40, 1.f, BULLET_PART_6},
                      WingVolley{2, 2, 4, 30, 8, {0}, 120, 1.f, BULLET_PART_6}));

struct RandomWingVolley {
    int stage;
    int level;
    int type;
    // Three plus the weapon level, and one more once evolved: stage 1 at level 3 gives 7. Rage
    // breaks the pattern with a single bullet per escort.
    int perEscort;
    float attackAdd;
};

class RandomWingVolleyTest : public PlayerSideTest, public ::testing::WithParamInterface<RandomWingVolley> {};

TEST_P(RandomWingVolleyTest, EveryShotLeansTwoToFourteenDegreesOutward) {
    const RandomWingVolley row = GetParam();
    makePlane(2)->setIntensifyCount(row.level, 50.f, false, false);
    WingPlane* wings = makeWings(1, row.stage);
    PlaneBullet* controller = makeController();
    controller->StartFireBullet(false, true, true);
    // This wing fires on the first frame, so unlike the test above no waiting loop is needed.
    step(1);
    const std::vector<SingleBullet*> b = bulletsOf(controller);
    ASSERT_EQ(b.size(), 2u * row.perEscort);
    for (size_t i = 0; i < b.size(); ++i) {
        const float angle = angleOf(b[i]);
        const bool left = i < b.size() / 2;
        // The lean is random, so only its range and side can be checked: from 2 to 14 degrees, to
        // the left for the first half of the bullets and to the right for the second.
        EXPECT_GE(std::fabs(angle), 2.f);
        EXPECT_LE(std::fabs(angle), 14.f);
        EXPECT_EQ(angle < 0.f, left);
        EXPECT_EQ(b[i]->getLaunchType(), row.type);
        EXPECT_EQ(b[i]->getBulletPart(), BULLET_PART_5);
        EXPECT_FLOAT_EQ(b[i]->getAttack(), wings->getQuant().attack + row.attackAdd);
    }
}

INSTANTIATE_TEST_SUITE_P(Wings, RandomWingVolleyTest,
                         ::testing::Values(RandomWingVolley{0, 0, 23, 3, 0}, RandomWingVolley{0, 1, 23, 4, 5},
                                           RandomWingVolley{0, 2, 23, 5, 10}, RandomWingVolley{0, 3, 23, 6, 15},
                                           RandomWingVolley{0, 4, 23, 1, 30}, RandomWingVolley{1, 0, 24, 4, 0},
                                           RandomWingVolley{1, 3, 24, 7, 30}, RandomWingVolley{1, 4, 24, 1, 60},
                                           RandomWingVolley{2, 2, 25, 6, 20}, RandomWingVolley{2, 4, 25, 1, 60}));

TEST_F(PlayerSideTest, EvolvedSecondWingRageLookFollowsTheFrameCounter) {
    makePlane(2)->setIntensifyCount(4, 50.f, false, false);
    makeWings(1, 2);
    PlaneBullet* controller = makeController();
    // Indexed by the frame counter modulo 3. Three updates in a row visit each remainder once,
    // wherever the counter starts.
    const uint8_t opacity[] = {178, 216, 255};
    for (int frame = 0; frame < 3; ++frame) {
        for (SingleBullet* b : bulletsOf(controller)) b->removeFromParent();
        controller->update(0.f);  // the counter grows; fire is off
        controller->fireOfWingPlane1_Evolve1();
        const int c = controller->getFrameCounter() % 3;
        const std::vector<SingleBullet*> b = bulletsOf(controller);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0]->getLocalZOrder(), c);
        EXPECT_EQ(b[0]->getOpacity(), opacity[c]);
        EXPECT_FLOAT_EQ(b[0]->getAdjustScale(), 0.8f);
        const engine::BlendFunc oneOne{engine::blend::ONE, engine::blend::ONE};
        // The blend that adds source and target at full strength is used only on the frame with
        // remainder 2, which is also the one with full opacity.
        EXPECT_EQ(b[0]->getSprite()->getBlendFunc() == oneOne, c == 2);
    }
}

TEST_F(PlayerSideTest, ThirdWingStreamsConvergeOnTheirFrames) {
    Plane* plane = makePlane(2);
    makeWings(3, 1);
    PlaneBullet* controller = makeController();
    struct Case {
        int level;
        int period;
    } cases[] = {{0, 60}, {2, 48}};
    for (const Case& c : cases) {
        plane->setIntensifyCount(c.level, 50.f, false, false);
        std::vector<int> fired;
        // From a counter of 0 the first case covers frames 1 to 121 and fires at 60 and 120. The
        // second goes on with 122 to 218 and fires at 144 and 192. Each window therefore holds
        // exactly two volleys.
        for (int i = 0; i < 2 * c.period + 1; ++i) {
            for (SingleBullet* b : bulletsOf(controller)) b->removeFromParent();
            controller->update(0.f);
            controller->fireOfWingPlane3_Evolve0();
            const std::vector<SingleBullet*> b = bulletsOf(controller);
            if (b.empty()) continue;
            fired.push_back(controller->getFrameCounter() % c.period);
            EXPECT_EQ(b[0]->getLaunchType(), 27);
            // The first bullet leans right and the second left by the same angle, so the two
            // streams cross ahead of the plane.
            EXPECT_FLOAT_EQ(angleOf(b[0]), 10.f);
            EXPECT_FLOAT_EQ(angleOf(b[1]), -10.f);
        }
        EXPECT_EQ(fired, (std::vector<int>{0, 0})) << c.level;
    }
    // Rage: four volleys in the first 19 frames of every 30, at 5, 10, 15 and 20 degrees.
    plane->setIntensifyCount(4, 50.f, false, false);
    std::vector<float> angles;
    // Thirty frames cover one full cycle from any starting point, so each of the four rage volleys
    // is seen once.
    for (int i = 0; i < 30; ++i) {
        for (SingleBullet* b : bulletsOf(controller)) b->removeFromParent();
        controller->update(0.f);
        controller->fireOfWingPlane3_Evolve0();
        const std::vector<SingleBullet*> b = bulletsOf(controller);
        if (!b.empty()) angles.push_back(angleOf(b[0]));
    }
    // The counter has run on from the cases above, so the window can begin in the middle of a
    // cycle and meet the angles out of order.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<float>{5.f, 10.f, 15.f, 20.f}));
}

// --- timing -------------------------------------------------------------------------------------------

TEST_F(PlayerSideTest, FighterVolleysComeAtItsIntervalAndFasterInRage) {
    Plane* plane = makePlane(2);  // fighter type 0
    const float interval = plane->getQuant().fireInterval;
    ASSERT_GT(interval, 0.f);
    PlaneBullet* controller = makeController();
    controller->StartFireBullet(true, false, true);
    std::vector<int> volleyFrames;
    for (int frame = 1; frame <= 60; ++frame) {
        const size_t before = controller->getChildrenCount();
        step(1);
        if (controller->getChildrenCount() > before) volleyFrames.push_back(frame);
    }
    // A volley falls on the first whole frame at or after the interval: 0.16 s is 9.6 frames, so
    // 10. The small subtraction keeps a float just above a whole number from costing an extra
    // frame.
    const int framesPerVolley = static_cast<int>(std::ceil(interval * 60.f - 1e-3f));
    ASSERT_GE(volleyFrames.size(), 2u);
    EXPECT_EQ(volleyFrames[0], 1);
    EXPECT_EQ(volleyFrames[1] - volleyFrames[0], framesPerVolley);

    plane->setIntensifyCount(4, 50.f, false, false);
    volleyFrames.clear();
    for (int frame = 1; frame <= 60; ++frame) {
        const size_t before = controller->getChildrenCount();
        step(1);
        if (controller->getChildrenCount() > before) volleyFrames.push_back(frame);
    }
    ASSERT_GE(volleyFrames.size(), 3u);
    // In rage the interval shrinks to a quarter: 0.16 s becomes 2.4 frames, so 3. The gap after
    // the first volley is used because the wait before it includes time gathered before the level
    // changed.
    EXPECT_EQ(volleyFrames[2] - volleyFrames[1], static_cast<int>(std::ceil(0.25f * interval * 60.f - 1e-3f)));

    // Stopping freezes the accumulator; the start resumes it.
    controller->StopFireBullet();
    const size_t stopped = controller->getChildrenCount();
    step(30);
    // Bullets in flight may disappear during these frames, so the count may fall but must not
    // rise.
    EXPECT_LE(controller->getChildrenCount(), stopped);
    // The muzzle sprite may not exist at all; if it does, it has to be hidden once fire stops.
    EXPECT_FALSE(plane->getMuzzleSprite() != nullptr && plane->getMuzzleSprite()->isVisible());
}

TEST_F(PlayerSideTest, HomingWingFiresOnItsOwnClockAndTheTutorialHoldsTheWingsBack) {
    makePlane(2);
    makeWings(2);
    PlaneBullet* controller = makeController();
    UserInfo::getInstance()->setJiaoxueJindu(-50);
    controller->StartFireBullet(false, true, true);
    // At level 0 the homing wing would fire after 72 frames, so 120 empty frames show that the
    // tutorial value holds it back and not its clock.
    step(120);
    EXPECT_EQ(controller->getChildrenCount(), 0u);
    UserInfo::getInstance()->setJiaoxueJindu(0);
    // Its fixed times by weapon level, whatever the stats say, in whole frames at 60 a second:
    // exactly, volley after volley.
    struct Timing {
        int level;
        int frames;
    };
    // At 60 frames a second these are 1.2, 0.9, 0.75, 0.6 and 0.35 seconds.
    for (const Timing t : {Timing{0, 72}, Timing{1, 54}, Timing{2, 45}, Timing{3, 36}, Timing{4, 21}}) {
        SCOPED_TRACE(t.level);
        Plane::getCurInstance()->setIntensifyCount(t.level, 50.f, false, false);
        // Clears the time gathered so far, so that each level's first volley comes after one full
        // period and the frame numbers can be compared exactly.
        controller->setWingRate(0.0);
        std::vector<int> volleyFrames;
        for (int frame = 1; frame <= 10 * t.frames; ++frame) {
            // The accumulator grows from frame to frame and drops only when a volley uses it up,
            // so a fall marks a volley without counting bullets.
            const double before = controller->getWingRate();
            step(1);
            if (controller->getWingRate() < before) volleyFrames.push_back(frame);
        }
        ASSERT_EQ(volleyFrames.size(), 10u);
        // Checks the frame number itself rather than the gap, so an error that builds up would
        // show: at level 4 the volleys must come at 21, 42 and so on up to 210.
        for (size_t i = 0; i < volleyFrames.size(); ++i)
            EXPECT_EQ(volleyFrames[i], static_cast<int>(i + 1) * t.frames) << "volley " << i;
    }
}

TEST_F(PlayerSideTest, ShotSoundsStaySilent) {
    makePlane(2);
    PlaneBullet* controller = makeController();
    // Both the fighter and the wings are switched on, yet the sound flag stays off and half a
    // second of fire plays no shot effect.
    controller->StartFireBullet(true, true, true);
    EXPECT_FALSE(controller->getIsAudio());
    step(30);
    EXPECT_EQ(effectCount("audio/shot1.ogg"), 0);
}

}  // namespace
