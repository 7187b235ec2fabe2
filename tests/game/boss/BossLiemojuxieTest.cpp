// The first boss through the real chain (boss under the wave director's layer under the battle
// layer): set-up and hit points, entry and wander, the story hand-over, phases by hit points,
// the attack chain, the hit flash, escorts, and death.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boss/BossFactory.h"
#include "boss/BossLiemojuxie.h"
#include "bullet/Shader.h"
#include "bullet/ShaderManager.h"
#include "engine/action/Action.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "game/boss/BossFixture.h"
#include "scene/LayerJuqing.h"

namespace {

constexpr int kBossType = BossLiemojuxie::kEnemyType;
constexpr float kTop = 854.f;
constexpr float kHp = 1000.f;

// Records the formations it summons, then summons them as the boss does.
class RecordingLiemojuxie : public BossLiemojuxie {
public:
    ENGINE_CREATE_FUNC(RecordingLiemojuxie)
    std::vector<int> summoned;

protected:
    void summonEscort(int formation, float delay, int aim) override {
        summoned.push_back(formation);
        EXPECT_FLOAT_EQ(delay, 0.f);
        EXPECT_EQ(aim, 1);
        BossLiemojuxie::summonEscort(formation, delay, aim);
    }
};

class LiemojuxieTest : public bosstest::BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        setClass(kBossType, Enemy::kClassBoss);
        UserInfo* user = UserInfo::getInstance();
        user->curLevel = 1;
        user->isJinruLevel[1] = true;  // won before: no story unless a test says so
        // Stage 1's boss: 100 x 10 = 1000 hit points.
        EnemyManager::getInstance()->storyHp[1].baseHp = 100;
        EnemyManager::getInstance()->storyHp[1].factors[7] = 10.f;
        writeArmature("boss_2", 6);
    }
    RecordingLiemojuxie* makeBoss() { return addBoss<RecordingLiemojuxie>(); }
    // Entry (1 s) and "Deformation" (1 s): the boss fights from here, wander from 3 s.
    RecordingLiemojuxie* fightingBoss() {
        RecordingLiemojuxie* boss = makeBoss();
        stepSeconds(2.1f);
        return boss;
    }
    static bool inWanderRect(const engine::Vec2& p) {
        return p.x >= 164.f && p.x <= 309.f && p.y >= 555.f && p.y <= 802.f;
    }
};

}  // namespace

TEST_F(LiemojuxieTest, SetUpFromTheFamilyRowAndTheFactoryTable) {
    auto* made = dynamic_cast<BossLiemojuxie*>(BossFactory::createBoss(BossClass::Liemojuxie));
    ASSERT_NE(made, nullptr);
    battle->addChild(made);  // the scene cleans it up: its own clocks hold it until then
    EXPECT_EQ(made->getEnemyType(), kBossType) << "made and set up";
    EXPECT_EQ(BossFactory::createBoss(BossClass::None), nullptr);

    BossLiemojuxie* boss = makeBoss();
    EXPECT_EQ(boss->getEnemyType(), kBossType);
    EXPECT_EQ(boss->getHp(), 1000);
    EXPECT_FLOAT_EQ(boss->getMaxHp(), kHp);
    EXPECT_EQ(boss->getEnemyClass(), Enemy::kClassBoss);
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, kTop + 500.f}));
    EXPECT_EQ(boss->getHomePos(), (engine::Vec2{240.f, 752.f}));
    ASSERT_NE(boss->getBarrage(), nullptr);
    EXPECT_FALSE(boss->getBarrage()->getFireState()) << "silent until the transformation ends";
    EXPECT_EQ(boss->getBarrage()->getFireBones().size(), 6u);
    EXPECT_NE(boss->getOwnActionManager(), nullptr);
    EXPECT_EQ(boss->getActionManager(), boss->getOwnActionManager());

    // The body: the rectangle and the 70-point contour, each whole.
    const engine::PhysicsBody* body = boss->getArmature()->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getShapes().size(), 2u);
    EXPECT_EQ(body->getCategoryBitmask(), 2);
    EXPECT_EQ(body->getContactTestBitmask(), 517);
}

TEST_F(LiemojuxieTest, HitPointsByModeWithCheckedRows) {
    struct Case {
        int mode;
        int stage;        // curLevel, challenge stage or meteor difficulty
        int expectedHp;
        int asserts;
    };
    EnemyManager* manager = EnemyManager::getInstance();
    manager->enemyQuant[kBossType].hp = 321;
    const std::vector<Case> cases = {
        {0, 1, 1000, 0},
        {0, 40, 321, 1},   // no story row: the stats row's hit points
        {1, 2, 2044, 0},   // challenge row 1, column 44
        {1, 9, 321, 1},    // no challenge row
        {3, 0, 104, 0},    // meteor difficulty 0: story row 4, base 11 x 9.5
        {3, 1, 14 * 9 + 7, 0},  // difficulty 1: row 7, base 14 x 9.5 = 133
        {3, 2, 321, 1},    // difficulty 2 has no boss row
    };
    UserInfo* user = UserInfo::getInstance();
    for (const Case& c : cases) {
        user->setGameMode(c.mode);
        user->curLevel = c.stage;
        user->challengeStage = c.stage;
        user->meteorShowerLevel = c.stage;
        const int before = engine::assertFailureCount();
        BossLiemojuxie* boss = makeBoss();
        EXPECT_EQ(boss->getHp(), c.expectedHp) << "mode " << c.mode << " stage " << c.stage;
        EXPECT_EQ(engine::assertFailureCount() - before, c.asserts) << "mode " << c.mode << " stage " << c.stage;
    }

    // A maximum of 0 is raised to 1: one hit kills, no phase runs before it.
    user->setGameMode(0);
    user->curLevel = 1;
    manager->storyHp[1].baseHp = 0;
    BossLiemojuxie* weak = makeBoss();
    EXPECT_EQ(weak->getHp(), 1);
    EXPECT_FLOAT_EQ(weak->getMaxHp(), 1.f);
    step();
    EXPECT_FALSE(weak->getPhaseDone(0));
    EXPECT_FALSE(weak->getPhaseDone(1));
}

TEST_F(LiemojuxieTest, MissingBonesAndArmatureAreReportedAndSkipped) {
    // No "shoot_6", and a round contour of 70 points.
    engine::ArmatureDataManager::destroyInstance();
    writeArmature("boss_2", 6, 6, 70);
    const int before = engine::assertFailureCount();
    BossLiemojuxie* boss = makeBoss();
    EXPECT_GE(engine::assertFailureCount(), before + 1);
    ASSERT_NE(boss->getArmature()->getPhysicsBody(), nullptr);
    EXPECT_EQ(boss->getArmature()->getPhysicsBody()->getShapes().size(), 2u) << "the long contour is taken whole";
    ASSERT_EQ(boss->getBossFireBones().size(), 6u);
    const engine::Bone* standIn = boss->getBossFireBones()[5];
    ASSERT_NE(standIn, nullptr);
    EXPECT_FLOAT_EQ(standIn->getWorldInfo()->x, 0.f);
    EXPECT_FLOAT_EQ(standIn->getWorldInfo()->y, 0.f);
    EXPECT_EQ(boss->getArmature()->findBone("shoot_6"), nullptr);
    stepSeconds(2.5f);
    EXPECT_TRUE(boss->getBarrage()->getFireState()) << "the fight goes on";

    engine::ArmatureDataManager::destroyInstance();
    const int again = engine::assertFailureCount();
    BossLiemojuxie* bare = makeBoss();
    EXPECT_GT(engine::assertFailureCount(), again) << "the armature is reported missing";
    ASSERT_NE(bare->getArmature(), nullptr);
    stepSeconds(2.f);
    EXPECT_EQ(movement(bare), "fly") << "the stand-in armature still runs the chain";
}

TEST_F(LiemojuxieTest, EntryFromAboveThenFiveSecondWanderLegs) {
    BossLiemojuxie* boss = makeBoss();
    step();
    EXPECT_GT(boss->getPositionY(), 1300.f);
    EXPECT_NE(boss->getActionByTag(BossBase::kEntryTag), nullptr);
    stepSeconds(1.f);
    EXPECT_NEAR(boss->getPositionY(), 752.f, 0.01f);
    EXPECT_NEAR(boss->getPositionX(), 240.f, 0.01f);
    EXPECT_EQ(movement(boss), "Deformation");
    EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag), nullptr);

    stepSeconds(1.f);  // "Deformation" ends: stage already won, so the fight starts
    EXPECT_EQ(movement(boss), "fly");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_FALSE(boss->getDoDeformationAction());
    EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag), nullptr) << "the wander starts 2 s after the transformation";
    stepSeconds(1.05f);
    auto* leg = dynamic_cast<engine::ActionInterval*>(boss->getActionByTag(BossBase::kWanderTag));
    ASSERT_NE(leg, nullptr);
    EXPECT_FLOAT_EQ(leg->getDuration(), 5.f) << "whatever the distance";
    const engine::Vec2 home = boss->getPosition();

    // One leg: 5 s to an integral point of the rectangle; halfway after 2.5 s.
    stepSeconds(2.5f);
    const engine::Vec2 half = boss->getPosition();
    stepSeconds(2.5f);
    const engine::Vec2 end = boss->getPosition();
    EXPECT_TRUE(inWanderRect(end)) << end.x << "," << end.y;
    EXPECT_NEAR(half.x, (home.x + end.x) / 2.f, 1.f);
    EXPECT_NEAR(half.y, (home.y + end.y) / 2.f, 1.f);
    ASSERT_NE(boss->getActionByTag(BossBase::kWanderTag), nullptr) << "the next leg follows";
    for (int k = 0; k < 4; ++k) {
        stepSeconds(5.f);
        EXPECT_TRUE(inWanderRect(boss->getPosition()));
    }
}

TEST_F(LiemojuxieTest, StoryHandOverOncePerBattleOnAStageNotYetWon) {
    UserInfo::getInstance()->isJinruLevel[1] = false;
    // Stage 1 has a dialogue: its opening part ran when the battle started.
    battle->showJuqing();
    ASSERT_NE(battle->getJuqingLayer(), nullptr);
    BossLiemojuxie* boss = makeBoss();
    stepSeconds(2.1f);
    EXPECT_TRUE(battle->getIsBossJuqingShown());
    EXPECT_EQ(battle->getJuqingLayer()->getJieduan(), 1) << "the boss part is next";
    EXPECT_EQ(boss->getActionByTag(BossBase::kEntryTag), nullptr) << "the entry stopped";
    const engine::Vec2 waiting = boss->getPosition();
    stepSeconds(5.f);
    EXPECT_EQ(boss->getPosition(), waiting);
    EXPECT_FALSE(boss->getBarrage()->getFireState());
    EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag), nullptr);

    // The boss part of the dialogue ends: the battle calls resumeMove.
    battle->getJuqingLayer()->setIsOver(true);
    step(3);
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_EQ(movement(boss), "fly");
    // 1 s later the first boss's story is followed by the ultimate-strike introduction in a
    // pushed pause scene; it is closed at once.
    stepSeconds(1.f);
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), battle->getScene());
    engine::Director::getInstance()->popScene();
    step();
    stepSeconds(0.75f);
    EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag), nullptr);
    stepSeconds(0.3f);
    EXPECT_NE(boss->getActionByTag(BossBase::kWanderTag), nullptr);

    // A second boss in the same battle goes straight on.
    boss->hurt(5000.f);
    BossLiemojuxie* next = makeBoss();
    stepSeconds(2.1f);
    EXPECT_TRUE(next->getBarrage()->getFireState());
    EXPECT_EQ(movement(next), "fly");
}

TEST_F(LiemojuxieTest, StoryWithoutDialogueFileResumesAtOnceAndNeverOutsideTheCampaign) {
    UserInfo::getInstance()->curLevel = 2;  // no dialogue file: the battle resumes the boss at once
    UserInfo::getInstance()->isJinruLevel[2] = false;
    BossLiemojuxie* boss = makeBoss();
    stepSeconds(2.1f);
    EXPECT_TRUE(battle->getIsBossJuqingShown());
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag), nullptr);
    stepSeconds(2.f);
    EXPECT_NE(boss->getActionByTag(BossBase::kWanderTag), nullptr);
    boss->hurt(5000.f);

    battle->setIsBossJuqingShown(false);
    UserInfo::getInstance()->setGameMode(Enemy::kModeChallenge);
    UserInfo::getInstance()->challengeStage = 1;
    BossLiemojuxie* challenge = makeBoss();
    stepSeconds(2.1f);
    EXPECT_FALSE(battle->getIsBossJuqingShown());
    EXPECT_TRUE(challenge->getBarrage()->getFireState());
}

TEST_F(LiemojuxieTest, PhasesByRemainingHitPoints) {
    struct Case {
        float damage;
        bool halfLife;
        bool lessLife;
        int mode;
    };
    const std::vector<Case> cases = {
        {499.f, false, false, 0},  // 501 left
        {500.f, true, false, 1},   // exactly half
        {799.f, true, false, 1},   // 201 left
        {800.f, true, true, 2},    // exactly a fifth: both in one frame
        {850.f, true, true, 2},    // one hit across both thresholds
        {1000.f, false, false, 0}, // the killing hit runs no phase
    };
    for (const Case& c : cases) {
        BossLiemojuxie* boss = fightingBoss();
        battle->props.clear();
        boss->hurt(c.damage);
        step();
        EXPECT_EQ(boss->getPhaseDone(0), c.halfLife) << c.damage;
        EXPECT_EQ(boss->getPhaseDone(1), c.lessLife) << c.damage;
        EXPECT_EQ(boss->getAttackMode(), c.mode) << c.damage;
        EXPECT_EQ(battle->props.size(), c.halfLife ? 2u : 0u) << c.damage << ": armor and weapon upgrade";
        if (c.halfLife || c.lessLife) {
            EXPECT_TRUE(boss->getDoDeformationAction()) << c.damage;
            EXPECT_FALSE(boss->getBarrage()->getFireState()) << c.damage;
        }
        if (c.damage >= kHp) {
            EXPECT_TRUE(boss->getDieTag());
            EXPECT_EQ(movement(boss), "die");
            EXPECT_EQ(boss->getBarrage(), nullptr) << "barrages removed";
        } else {
            EXPECT_NEAR(boss->getEnemyPer(), (kHp - c.damage) / kHp, 1e-6f);
            boss->hurt(5000.f);
        }
        step();
    }
    // A step at a time: each phase once.
    BossLiemojuxie* boss = fightingBoss();
    boss->hurt(500.f);
    step();
    EXPECT_EQ(movement(boss), "Deformation_1");
    EXPECT_EQ(battle->props[0].type, MainGameLayer::kPropArmor);
    EXPECT_EQ(battle->props[1].type, MainGameLayer::kPropWeaponUpgrades);
    boss->hurt(10.f);
    step();
    EXPECT_EQ(battle->props.size(), 2u) << "the half-life phase runs once";
    stepSeconds(1.1f);
    EXPECT_EQ(movement(boss), "fly_1");
    EXPECT_TRUE(boss->getBarrage()->getFireState()) << "now the half-life program";
    EXPECT_FALSE(boss->getDoDeformationAction());
}

TEST_F(LiemojuxieTest, AttackChainFromHomeToTheClosingAndBack) {
    BossLiemojuxie* boss = fightingBoss();
    boss->hurt(850.f);
    step();
    EXPECT_EQ(movement(boss), "Deformation_1");
    stepSeconds(0.55f);
    EXPECT_EQ(movement(boss), "attack_qian_1") << "replaces the form animation half a second later";
    stepSeconds(0.55f);
    EXPECT_EQ(movement(boss), "attack_zhong_1");
    ASSERT_NE(boss->getAttackBarrage(), nullptr);
    EXPECT_TRUE(boss->getAttackBarrage()->getFireState());
    EXPECT_FALSE(boss->getBarrage()->getFireState()) << "the form animation never ended";
    EXPECT_FALSE(boss->getDoDeformationAction());

    int frames = 0;
    while (movement(boss) != "attack_hou_1" && frames < 60 * 20) {
        step();
        ++frames;
    }
    ASSERT_EQ(movement(boss), "attack_hou_1") << "the program ran once";
    EXPECT_FALSE(boss->getAttackBarrage()->getFireState());
    stepSeconds(0.6f);
    EXPECT_EQ(movement(boss), "fly_1");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_NE(boss->getAttackBarrage(), nullptr) << "kept until death";
    boss->hurt(5000.f);
    step();
    EXPECT_EQ(boss->getAttackBarrage(), nullptr);
}

TEST_F(LiemojuxieTest, WhiteFlashLastsATenthAndReArmsAfterSeventyMilliseconds) {
    BossLiemojuxie* boss = fightingBoss();
    engine::Node* look = boss->getArmature();
    if (boss->getShaders().empty()) boss->addShader(Singleton<ShaderManager>::Ptr()->getShader(look));
    Shader* shader = boss->getShaders().front();
    std::vector<int> white;
    for (int f = 0; f < 40; ++f) {  // hit every frame for 2/3 s
        boss->hurt(1.f);
        step();
        white.push_back(shader->getWhite());
    }
    // On for 6 frames, off for at least 4, on again.
    int firstOff = 0;
    while (firstOff < 40 && white[static_cast<size_t>(firstOff)] == 1) ++firstOff;
    EXPECT_GE(firstOff, 5);
    EXPECT_LE(firstOff, 7);
    int nextOn = firstOff;
    while (nextOn < 40 && white[static_cast<size_t>(nextOn)] == 0) ++nextOn;
    EXPECT_GE(nextOn - firstOff, 4);
    EXPECT_LE(nextOn - firstOff, 6);
    EXPECT_LT(nextOn, 40);
}

TEST_F(LiemojuxieTest, EscortsByStepCounter) {
    RecordingLiemojuxie* boss = makeBoss();
    const std::vector<int>& escorts = boss->summoned;
    stepSeconds(2.f);
    EXPECT_TRUE(escorts.empty()) << "none during the entry and the transformation";
    // Formation 17 when the opening program's counter shows 3, once per pass.
    int frames = 0;
    while (escorts.empty() && frames < 60 * 60) {
        step();
        ++frames;
    }
    ASSERT_EQ(escorts, (std::vector<int>{17}));
    EXPECT_EQ(boss->getBarrage()->getBarrayIndex(), 3);
    while (boss->getBarrage()->getBarrayIndex() != 4 && frames < 60 * 120) {
        step();
        ++frames;
    }
    EXPECT_EQ(escorts.size(), 1u) << "once in this pass";

    // At half life the half-life program: formation 18 at counter 7, no more 17.
    boss->hurt(500.f);
    stepSeconds(1.2f);
    const size_t before = escorts.size();
    frames = 0;
    while (escorts.size() == before && frames < 60 * 120) {
        step();
        ++frames;
    }
    ASSERT_EQ(escorts.size(), before + 1);
    EXPECT_EQ(escorts.back(), 18);
    EXPECT_EQ(boss->getBarrage()->getBarrayIndex(), 7);
    for (size_t i = before; i < escorts.size(); ++i) EXPECT_NE(escorts[i], 17);

    // A killing hit from above half summons nothing more.
    RecordingLiemojuxie* other = fightingBoss();
    other->hurt(5000.f);
    stepSeconds(3.f);
    EXPECT_TRUE(other->summoned.empty());
}
