/*
 * Checks one fire step of an enemy from creation to end: the speed factor, the fire points, the
 * logged line and the finished flag. The tests hang a step player under a barrage that records
 * launches instead of making bullets, and call fireBarrage by hand for single ticks. Some first
 * install a small pattern body for the id they use. Game mode and stage sit in the shared
 * UserInfo, so they must be set before the call that reads them: creation for the speed factor,
 * the tick for the mode multiplier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/platform/LogCapture.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "game/bullet/EnemyFireFixture.h"

namespace {

using enemyfire::EnemyFireTest;
using enemyfire::finishAfter;
using enemyfire::tickLog;

// A barrage that records what its step players hand it.
class RecordingBarrage : public Barrage {
public:
    ENGINE_CREATE_FUNC(RecordingBarrage)
    struct Launch {
        int patternId;
        int type;
        engine::Vec2 position;
        engine::Vec2 velocity;
    };
    void addSingleBulletWithType(int patternId, int type, const engine::Vec2& position,
                                 const engine::Vec2& velocity) override {
        launches.push_back({patternId, type, position, velocity});
    }
    std::vector<Launch> launches;
};

// Hands over an unscaled velocity and no pattern id, so the 9 and the -156 that the test finds in
// the record are supplied by the player.
void emitOne(BarrageFire& player) { player.addSingleBulletWithType(31, {5.f, 6.f}, {0.f, -130.f}); }

class BarrageFireTest : public EnemyFireTest {
protected:
    // Here a and b are bone indices for fire points A and B. The player is attached to the same
    // node it was created for, so passing a plain node covers the case without a barrage.
    BarrageFire* makePlayer(engine::Node* barrage, engine::Node* owner, int pattern, int a = 0, int b = 0,
                            std::vector<engine::Bone*> bones = {}, int enemyType = 0) {
        barrragePositionAndType step;
        step.type = pattern;
        step.firePositionA = a;
        step.firePositionB = b;
        BarrageFire* player = BarrageFire::create(barrage, owner, step, bones, enemyType);
        barrage->addChild(player);
        return player;
    }
};

// Only the value that belongs to the mode may count: mode 0 uses stage, 1 tier, 2 laser, 3 meteor.
// Mode 1 with stage 3 and tier 2 must give 1 + 0.1 * 2 = 1.2, not the 0.88 of stage 3.
struct SpeedCase {
    int mode;
    int stage;
    int tier;
    int laser;
    int meteor;
    float factor;
};

TEST_F(BarrageFireTest, BulletSpeedFactorComesFromTheSpeedRowOfTheGameMode) {
    // Sample rows: stage s is row 10 + s with bullet 0.85 + 0.01 s, challenge tier t row t with
    // 1 + 0.1 t, laser stage d row 4 + d with 1, meteor stage d row 7 + d with 1 + 0.1 d.
    const SpeedCase cases[] = {
        {0, 3, 0, 0, 0, 0.88f}, {1, 3, 2, 0, 0, 1.2f}, {2, 3, 0, 1, 0, 1.f},
        {3, 3, 0, 0, 2, 1.2f},  {0, 90, 0, 0, 0, 1.f},  {7, 3, 0, 0, 0, 1.f},
    };
    RecordingBarrage* barrage = RecordingBarrage::create();
    battle->addChild(barrage);
    for (const SpeedCase& c : cases) {
        UserInfo* user = UserInfo::getInstance();
        user->setGameMode(c.mode);
        user->curLevel = c.stage;
        user->challengeTier = c.tier;
        user->laserTrapLevel = c.laser;
        user->meteorShowerLevel = c.meteor;
        BarrageFire* player = makePlayer(barrage, makeEnemy({0.f, 0.f}), 0);
        EXPECT_NEAR(player->getBulletSpeedFactor(), c.factor, 1e-5f) << "mode " << c.mode;
    }
    // Fixed at creation; emission scales the velocity, not the position.
    setPatternBody(9, &emitOne);
    UserInfo::getInstance()->setGameMode(1);
    UserInfo::getInstance()->challengeTier = 2;
    BarrageFire* player = makePlayer(barrage, makeEnemy({0.f, 0.f}), 9);
    // Changing the tier after creation tells the two moments apart: the launch must still use 1.2,
    // turning -130 into -156. A tier read at the tick would leave -130.
    UserInfo::getInstance()->challengeTier = 0;
    player->fireBarrage();
    ASSERT_EQ(barrage->launches.size(), 1u);
    EXPECT_EQ(barrage->launches[0].patternId, 9);
    EXPECT_EQ(barrage->launches[0].type, 31);
    EXPECT_EQ(barrage->launches[0].position, engine::Vec2(5.f, 6.f));
    EXPECT_NEAR(barrage->launches[0].velocity.y, -156.f, 1e-3f);
    // Under a node that is not a barrage nothing is emitted.
    engine::Node* plain = engine::Node::create();
    battle->addChild(plain);
    makePlayer(plain, makeEnemy({0.f, 0.f}), 9)->fireBarrage();
    EXPECT_EQ(barrage->launches.size(), 1u);
}

TEST_F(BarrageFireTest, ModeMultiplierOnlyInChallengeStagesZeroToSeven) {
    RecordingBarrage* barrage = RecordingBarrage::create();
    battle->addChild(barrage);
    BarrageFire* player = makePlayer(barrage, makeEnemy({0.f, 0.f}), 16);
    struct Case {
        int mode;
        int stage;
        float m;
    };
    // One player runs through all cases, so the multiplier must be worked out anew at each tick.
    // In mode 1 it is 1 + 0.1 * (stage + 1), so stage 3 gives 1.4; stage 8 and mode 0 give 1.
    for (const Case& c : {Case{1, 0, 1.1f}, Case{1, 3, 1.4f}, Case{1, 7, 1.8f}, Case{1, 8, 1.f}, Case{0, 3, 1.f}}) {
        UserInfo::getInstance()->setGameMode(c.mode);
        UserInfo::getInstance()->curLevel = c.stage;
        player->fireBarrage();
        EXPECT_FLOAT_EQ(player->getModeMultiplier(), c.m);
    }
    EXPECT_FALSE(player->getIsFinished()) << "id 16 has no body";
}

TEST_F(BarrageFireTest, FirePointsComeFromTheOwnersBones) {
    Enemy* enemy = makeEnemy({100.f, 200.f});
    engine::Armature* skeleton = engine::Armature::create("plane2");
    enemy->setArmature(skeleton);
    std::vector<engine::Bone*> bones = {skeleton->getBoneDic()[0].second, skeleton->getBoneDic()[1].second};
    bones[0]->getWorldInfo()->x = 10.f;
    bones[0]->getWorldInfo()->y = 5.f;
    bones[1]->getWorldInfo()->x = -10.f;
    bones[1]->getWorldInfo()->y = 5.f;
    RecordingBarrage* barrage = RecordingBarrage::create();
    battle->addChild(barrage);

    // A uses bone 1 and B bone 0, so swapped points would show: A is at 100 - 10 = 90, B at 100 +
    // 10 = 110, both at height 200 + 5 = 205.
    BarrageFire* player = makePlayer(barrage, enemy, 16, 1, 0, bones);
    player->fireBarrage();
    EXPECT_EQ(player->getFirePointA(), engine::Vec2(90.f, 205.f));
    EXPECT_EQ(player->getFirePointB(), engine::Vec2(110.f, 205.f));
    // Bones move between ticks: the points follow.
    bones[0]->getWorldInfo()->x = 20.f;
    player->fireBarrage();
    EXPECT_EQ(player->getFirePointB(), engine::Vec2(120.f, 205.f));

    // The boss of type 28 fires from 74 points below its bones.
    BarrageFire* low = makePlayer(barrage, enemy, 16, 1, 0, bones, 28);
    low->fireBarrage();
    EXPECT_EQ(low->getFirePointA(), engine::Vec2(90.f, 131.f));

    // An index outside the bones, or no bones at all, fires from the owner's position.
    engine::resetAssertFailureCount();
    // The fallback works per point: index 5 lies beyond the two bones and sends A to the owner,
    // while B keeps its valid bone 1 at 100 - 10 = 90.
    BarrageFire* outside = makePlayer(barrage, enemy, 16, 5, 1, bones);
    outside->fireBarrage();
    EXPECT_EQ(outside->getFirePointA(), engine::Vec2(100.f, 200.f));
    EXPECT_EQ(outside->getFirePointB(), engine::Vec2(90.f, 205.f));
    BarrageFire* boneless = makePlayer(barrage, enemy, 16, 0, 0);
    boneless->fireBarrage();
    EXPECT_EQ(boneless->getFirePointA(), engine::Vec2(100.f, 200.f));
    EXPECT_GE(engine::assertFailureCount(), 1);

    // Without a skeleton: A is the owner's position, B the origin.
    BarrageFire* plain = makePlayer(barrage, makeEnemy({30.f, 40.f}), 16, 1, 1, bones);
    plain->fireBarrage();
    EXPECT_EQ(plain->getFirePointA(), engine::Vec2(30.f, 40.f));
    EXPECT_EQ(plain->getFirePointB(), engine::Vec2(0.f, 0.f));
}

TEST_F(BarrageFireTest, EveryTickLogsItsPatternBetweenDashes) {
    RecordingBarrage* barrage = RecordingBarrage::create();
    battle->addChild(barrage);
    servicetest::LogCapture capture;
    // The line is 11 dashes, the id and 12 dashes, so the minus sign of -5 reads as a twelfth
    // leading dash. Id 16 has no body and still logs.
    for (int pattern : {16, 227, -5, 2147483647}) makePlayer(barrage, makeEnemy({0.f, 0.f}), pattern)->fireBarrage();
    makePlayer(barrage, nullptr, 16)->fireBarrage();  // no owner, no tick
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"-----------16------------", "-----------227------------",
                                                         "------------5------------",
                                                         "-----------2147483647------------"}));
}

TEST_F(BarrageFireTest, NoOwnerNoTickAndTheEndOfAStepIsItsFlag) {
    setPatternBody(3, &finishAfter<1>);
    RecordingBarrage* barrage = RecordingBarrage::create();
    battle->addChild(barrage);
    BarrageFire* orphan = makePlayer(barrage, nullptr, 3);
    orphan->fireBarrage();
    EXPECT_TRUE(tickLog().empty());
    EXPECT_FALSE(orphan->getIsFinished());

    BarrageFire* player = makePlayer(barrage, makeEnemy({0.f, 0.f}), 3);
    int calls = 0;
    player->setFinishCallback([&](engine::Node* node) {
        EXPECT_EQ(node, player);
        ++calls;
    });
    // A non-zero start makes the final 0 evidence of a reset, not of a counter that was never
    // touched.
    player->shotCount = 4;
    player->fireBarrage();
    EXPECT_TRUE(player->getIsFinished());
    player->checkBarrageVector();
    EXPECT_TRUE(player->getIsFinished());
    EXPECT_EQ(player->shotCount, 0);
    // Counted over fireBarrage and checkBarrageVector together: the callback is not limited to one
    // run per step, so it must bear being called again.
    EXPECT_EQ(calls, 2);
}

}  // namespace
