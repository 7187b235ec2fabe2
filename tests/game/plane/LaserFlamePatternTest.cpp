/*
 * Checks which whips, beams and bullets a fighter's firing methods leave on its controller at a
 * given evolve stage, weapon level and frame. A test builds a plane and controller, calls the
 * firing method by hand and then reads the controller's children, so nothing depends on the scene
 * running. Whips come from a shared pool, which is destroyed around each test so that capacity and
 * use counts start from nothing. Flame tests first move the frame counter, because it decides
 * whether a call fires.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "bullet/WeaponBulletManager.h"
#include "plane/PlaneLaser.h"
#include "PlayerSideFixture.h"

namespace {

using playertest::PlayerSideTest;

constexpr engine::Vec2 kPlanePos{240.f, 150.f};

class PatternTest : public PlayerSideTest {
protected:
    // The base set-up must run first because the layer used here comes from it. Destroying the
    // manager gives the test a pool without whips from earlier tests, which the exact capacity
    // check relies on.
    void SetUp() override {
        PlayerSideTest::SetUp();
        WeaponBulletManager::destroyForTests();
        layer->getScene()->setTag(SCENE_MAIN_GAME);
    }
    void TearDown() override {
        // The children go while the manager still exists, since whips on a controller belong to
        // its pool.
        layer->removeAllChildren();
        WeaponBulletManager::destroyForTests();
        PlayerSideTest::TearDown();
    }

    // Fighter `selected` (0 the laser fighter, 3 the flame fighter) at a stage and level.
    void setUpFighter(int selected, int stage, int level, float attack = 0.f) {
        // Tests call this repeatedly in loops, replacing both pointers; they clear the layer
        // between cases so that the earlier plane and controller don't linger. A later advanceTo
        // only moves forward, so it needs a controller whose counter is not yet past the wanted
        // frame.
        plane = makePlane(selected, stage);
        plane->setPlanePosition(kPlanePos);
        plane->setIntensifyCount(level, 1000.f, false, false);
        // An attack of 0 means the plane keeps its own stats.
        if (attack > 0.f) {
            _PlaneQuant stats = plane->getQuant();
            stats.attack = attack;
            plane->setQuant(stats);
        }
        controller = makeController();
    }

    // The controller's frame counter moves on with its update (fire stays off).
    void advanceTo(int frame) {
        while (controller->getFrameCounter() < frame) controller->update(0.f);
    }

    std::vector<WeaponWhipBullet*> whips(int tag) const {
        // Walks the children instead of looking up the tag, because two whips can share one tag
        // and a lookup would give a single node.
        std::vector<WeaponWhipBullet*> out;
        for (engine::Node* child : controller->getChildren())
            if (auto* whip = dynamic_cast<WeaponWhipBullet*>(child); whip != nullptr && whip->getTag() == tag)
                out.push_back(whip);
        return out;
    }

    std::vector<SingleBullet*> bullets() const {
        // Keeps child order, which the tests index into. Earlier volleys stay in the list, so an
        // unchanged size means that a call fired nothing.
        std::vector<SingleBullet*> out;
        for (engine::Node* child : controller->getChildren())
            if (auto* bullet = dynamic_cast<SingleBullet*>(child)) out.push_back(bullet);
        return out;
    }

    static float angleOf(const SingleBullet* bullet) {
        // The arguments are x, then y, so 0 is straight up and positive angles lean right: a speed
        // of (100, 100) gives 45, (-100, 100) gives -45. Rounding to hundredths keeps float noise
        // out of the compared text.
        const engine::Vec2 v = bullet->getAdjustSpeed();
        return std::round(std::atan2(v.x, v.y) * 180.f / 3.14159265f * 100.f) / 100.f;
    }

    // "type(dx,dy)angle@opacity" per bullet, the offset from the fighter.
    std::string describe(const std::vector<SingleBullet*>& list) const {
        std::ostringstream out;
        for (const SingleBullet* b : list) {
            const engine::Vec2 d = b->getBulletPosition() - kPlanePos;
            // Puts a space between entries but none before the first, so the text matches the
            // expected string exactly.
            if (out.tellp() > 0) out << ' ';
            out << b->getBulletType() << '(' << std::lround(d.x) << ',' << std::lround(d.y) << ')' << angleOf(b) << '@'
                << static_cast<int>(b->getOpacity());
        }
        return out.str();
    }

    Plane* plane = nullptr;
    PlaneBullet* controller = nullptr;
};

// --- laser fighter, evolve stage 2: whips and the rage beam ---------------------------------------

TEST_F(PatternTest, LevelChangesSwapWhipsAndTheRageBeamUnderTheLevelTag) {
    setUpFighter(0, 2, 1);
    WeaponBulletManager* manager = WeaponBulletManager::Ptr();
    controller->bulletFireOfPlane2_Evolve1();
    ASSERT_EQ(whips(21).size(), 1u);
    WeaponWhipBullet* single = whips(21)[0];
    controller->bulletFireOfPlane2_Evolve1();
    EXPECT_EQ(whips(21).size(), 1u) << "the same level adds nothing";

    plane->setIntensifyCount(2, 1000.f, false, false);
    controller->bulletFireOfPlane2_Evolve1();
    // Whips carry tag 20 plus the level, so the old level's tag must be empty once the new pair is
    // in.
    EXPECT_TRUE(whips(21).empty());
    const std::vector<WeaponWhipBullet*> pair = whips(22);
    ASSERT_EQ(pair.size(), 2u);
    // The level-1 whip went back before the pair was taken: it serves again, the pool stays at 2.
    EXPECT_TRUE(pair[0] == single || pair[1] == single);
    EXPECT_EQ(manager->getPool().getCapacity(), 2);
    EXPECT_EQ(pair[0]->getOffsetPos(), (engine::Vec2{-20.f, 5.f}));
    EXPECT_EQ(pair[1]->getOffsetPos(), (engine::Vec2{20.f, 5.f}));
    EXPECT_EQ(pair[0]->getLocalZOrder(), 99);
    EXPECT_EQ(manager->getPool().getUsed(), 2);

    plane->setIntensifyCount(4, 1000.f, false, false);
    controller->bulletFireOfPlane2_Evolve1();
    EXPECT_TRUE(whips(22).empty());
    auto* beam = dynamic_cast<PlaneLaser*>(controller->getChildByTag(24));
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->getKind(), PlaneLaser::kRageBeamKind);
    // The beam is no pool item: both whips went back and nothing was taken in their place.
    EXPECT_EQ(manager->getPool().getUsed(), 0);

    // Going down a level must clear the beam just as going up cleared the whips.
    plane->setIntensifyCount(3, 1000.f, false, false);
    controller->bulletFireOfPlane2_Evolve1();
    EXPECT_EQ(controller->getChildByTag(24), nullptr);
    EXPECT_EQ(whips(23).size(), 2u);
}

TEST_F(PatternTest, WhipDamageIsTheAttackPerFrameSharedBetweenTheWhips) {
    struct Case {
        float attack;
        int level;
        int damage;
    };
    // Attack is spread over 60 frames, then over the whips, and truncated: 150 gives 2.5, so 2 for
    // one whip and 1 for each of two; 50 gives 0; 250 gives 4.17, so 2 for each of two.
    for (const Case& c : {Case{150.f, 0, 2}, Case{150.f, 2, 1}, Case{50.f, 1, 0}, Case{250.f, 3, 2}}) {
        setUpFighter(0, 2, c.level, c.attack);
        controller->bulletFireOfPlane2_Evolve1();
        const std::vector<WeaponWhipBullet*> list = whips(20 + c.level);
        // Without this an empty list would pass, as the loop below would check nothing.
        ASSERT_FALSE(list.empty());
        for (const WeaponWhipBullet* whip : list) EXPECT_EQ(whip->getHurt(), c.damage) << c.attack << " at " << c.level;
        layer->removeAllChildren();
    }
}

TEST_F(PatternTest, EvolveStageZeroRebuildsBeamsOnlyWhenTheLevelChanges) {
    setUpFighter(0, 0, 1);
    controller->bulletFireOfPlane2_Evolve0();
    EXPECT_EQ(controller->getCurrentBulletLevel(), 1);
    EXPECT_EQ(controller->getLaserNum(), 4);
    // Comparing node pointers in order shows that the same beams stayed, which an equal count
    // alone would not.
    std::vector<engine::Node*> before(controller->getChildren().begin(), controller->getChildren().end());
    controller->bulletFireOfPlane2_Evolve0();
    EXPECT_EQ(std::vector<engine::Node*>(controller->getChildren().begin(), controller->getChildren().end()), before);

    // Stopping forgets the level, so the next call builds again.
    controller->StopFireBullet();
    EXPECT_EQ(controller->getChildrenCount(), 0u);
    controller->bulletFireOfPlane2_Evolve0();
    EXPECT_EQ(controller->getChildrenCount(), 4u);

    // A whip left from stage 2 goes on the next level change.
    WeaponWhipBullet* whip = WeaponBulletManager::Ptr()->getWeaponBullet(engine::Vec2::ZERO, 1);
    controller->addChild(whip, 99, 20);
    plane->setIntensifyCount(4, 1000.f, false, false);
    controller->bulletFireOfPlane2_Evolve0();
    EXPECT_EQ(whip->getParent(), nullptr);
    EXPECT_NE(controller->getChildByTag(7), nullptr);
    EXPECT_EQ(controller->getChildrenCount(), 1u);
}

TEST_F(PatternTest, EvolveStageOneFollowsTheLevelWithItsOwnTable) {
    setUpFighter(0, 1, 0);
    controller->bulletFireOfPlane2_Evolve1();
    EXPECT_NE(controller->getChildByTag(8), nullptr);
    EXPECT_NE(controller->getChildByTag(9), nullptr);
    EXPECT_EQ(controller->getLaserNum(), 2);
    // Sound is switched on only after the first call, so the one effect counted belongs to the
    // second.
    controller->setIsAudio(true);
    controller->bulletFireOfPlane2_Evolve1();
    EXPECT_EQ(effectCount("audio/shot3.ogg"), 1);
}

// --- flame fighter -------------------------------------------------------------------------------

TEST_F(PatternTest, FlameFanAtLevelTwoOnItsFrameAndNothingInBetween) {
    setUpFighter(3, 0, 2);
    controller->setIsAudio(true);
    advanceTo(30);
    controller->bulletFireOfPlane3_Evolve0();
    const std::vector<SingleBullet*> volley = bullets();
    // Pairs lean out by 5, 10, 15 and 20 degrees while opacity falls through 80, 70, 60 and 50
    // percent of 255, truncated: 204, 178, 153, 127. The straight, opaque pair comes last, hence
    // indexes 8 and 9 below.
    EXPECT_EQ(describe(volley),
              "15(-20,15)-5@204 15(20,15)5@204 15(-20,0)-10@178 15(20,0)10@178 15(-20,0)-15@153 15(20,0)15@153 "
              "15(-20,0)-20@127 15(20,0)20@127 15(-10,35)0@255 15(10,35)0@255");
    for (const SingleBullet* b : volley) {
        EXPECT_FALSE(b->getIsAdjustPos());
        EXPECT_EQ(b->getBulletPart(), BULLET_PART_2);
        EXPECT_FLOAT_EQ(b->getAdjustSpeed().length(), b == volley[8] || b == volley[9] ? 1800.f : 1600.f);
    }
    EXPECT_TRUE(volley[0]->isCascadeOpacityEnabled());
    EXPECT_FALSE(volley[8]->isCascadeOpacityEnabled()) << "the straight pair";
    EXPECT_EQ(effectCount("audio/shot4.mp3"), 1);

    advanceTo(31);
    controller->bulletFireOfPlane3_Evolve0();
    EXPECT_EQ(bullets().size(), volley.size()) << "odd frame: only the sound";
    EXPECT_EQ(effectCount("audio/shot4.mp3"), 2);
    advanceTo(32);
    controller->bulletFireOfPlane3_Evolve0();
    EXPECT_EQ(bullets().size(), volley.size());
    EXPECT_EQ(effectCount("audio/shot4.mp3"), 2) << "closed gate: not even the sound";
}

TEST_F(PatternTest, FlameVolleyGrowsByOnePairALevel) {
    for (int level = 0; level < 4; ++level) {
        setUpFighter(3, 0, level);
        advanceTo(16);  // the other open frame of the 30-frame cycle
        controller->bulletFireOfPlane3_Evolve0();
        // Levels 0 to 3 give 6, 8, 10 and 12 bullets.
        EXPECT_EQ(bullets().size(), static_cast<size_t>(6 + 2 * level)) << "level " << level;
        layer->removeAllChildren();
    }
}

TEST_F(PatternTest, RageSprayHasItsSideBulletsAndRandomOnesNearStraightUp) {
    struct Case {
        int stage;
        int frame;
        bool rightSide;  // the eighth bullet is the +17 side bullet
    };
    for (const Case& c : {Case{0, 10, true}, Case{0, 11, false}, Case{1, 20, true}, Case{2, 22, true}}) {
        setUpFighter(3, c.stage, 4, 90.f);
        advanceTo(c.frame);
        controller->bulletFireOfPlane3_Evolve0();
        const std::vector<SingleBullet*> spray = bullets();
        ASSERT_EQ(spray.size(), 8u) << "frame " << c.frame;
        // At stage 0 the side bullets have 60 percent opacity, 255 * 0.6 = 153; at the later
        // stages tested they are opaque.
        const int sideOpacity = c.stage == 0 ? 153 : 255;
        EXPECT_FLOAT_EQ(angleOf(spray[0]), -17.f);
        EXPECT_EQ(spray[0]->getOpacity(), sideOpacity);
        if (c.rightSide) {
            EXPECT_FLOAT_EQ(angleOf(spray[7]), 17.f);
            EXPECT_EQ(spray[7]->getOpacity(), sideOpacity);
        } else {
            // The random angle may fall on either side, so only its size is bounded.
            EXPECT_LE(std::fabs(angleOf(spray[7])), 25.f);
            EXPECT_FALSE(spray[7]->getIsAdjustPos());
        }
        // The first and eighth bullets are left out, having been checked above by their own rules.
        for (size_t j = 1; j < 7; ++j) {
            EXPECT_LE(std::fabs(angleOf(spray[j])), 25.f);
            EXPECT_EQ(spray[j]->getBulletPart(), BULLET_PART_2);
        }
        for (const SingleBullet* b : spray) {
            EXPECT_FLOAT_EQ(b->getAdjustSpeed().length(), 2500.f);
            // The fighter's attack of 90 reaches each bullet as 60, two thirds, at all three
            // stages.
            EXPECT_FLOAT_EQ(b->getAttack(), 60.f);
            EXPECT_EQ(b->getBulletType(), 16);
        }
        layer->removeAllChildren();
    }
    // Same stage and level as the first two cases, which fired on frames 10 and 11; frame 13 lies
    // in the gap.
    setUpFighter(3, 0, 4);
    advanceTo(13);
    controller->bulletFireOfPlane3_Evolve0();
    EXPECT_TRUE(bullets().empty()) << "three frames out of ten";
}

}  // namespace
