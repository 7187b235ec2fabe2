// What the nine bosses share: the boss table by class, set-up through it as
// the wave director does, the wander that waits for leave to move, and the sample armatures
// holding every movement and fire bone a boss's tables name.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "boss/BossFactory.h"
#include "bullet/ArmatureNoLoop.h"
#include "engine/2d/Scene.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/Log.h"
#include "game/boss/BossFixture.h"

namespace {

// Most of the tests walk one table of expected values, build each boss through the factory and
// compare it with its row. SetUp() writes a small armature for every row, and the sample test
// swaps these for the shipped files. Bosses made in one loop share the wave director and the
// singletons, so a check that counts something takes the count before the step it tests or resets
// it after each row.
struct FamilyRow {
    BossClass bossClass;
    int enemyType;
    const char* armature;
    // Used both ways: writeArmature() writes this many "shoot_" bones, and the boss must then
    // report the same number.
    int fireBones;
    float homeHeight;
    // True where moveInLimitedRect() does nothing while the boss may not move; the others start a
    // leg regardless.
    bool wanderNeedsLeave;
};

constexpr FamilyRow kFamily[] = {
    {BossClass::HuiMieShiZhe, 47, "boss1", 5, 752.f, false},
    {BossClass::Liemojuxie, 28, "boss_2", 6, 752.f, false},
    {BossClass::MachineBlade, 29, "boss_8", 9, 612.f, false},
    {BossClass::Jucuitufu, 30, "boss_6", 7, 612.f, true},
    {BossClass::AnYeShiZhe, 31, "boss_3", 8, 612.f, false},
    {BossClass::JiSuMeiYing, 32, "boss_5", 10, 612.f, true},
    {BossClass::JinSeShanGuang, 33, "boss_7", 10, 612.f, false},
    {BossClass::JianCiLiuXing, 48, "boss_9", 6, 612.f, true},
    {BossClass::BYJinSeShanGuang, 49, "boss10", 6, 612.f, false},
};

class FamilyTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        for (const FamilyRow& row : kFamily) writeArmature(row.armature, row.fireBones);
    }
    // Made through the table and put under the wave director as it does.
    BossBase* madeByTable(BossClass bossClass) {
        // Unlike addBoss() in the fixture, this doesn't call initBoss() itself, so the tests see
        // just the set-up that the factory path gives.
        auto* boss = dynamic_cast<BossBase*>(BossFactory::createBoss(bossClass));
        if (boss == nullptr) return nullptr;
        waves->addChild(boss);
        EnemyManager::getInstance()->addEnemy(boss);
        EnemyManager::getInstance()->setCurBoss(boss);
        return boss;
    }
};

}  // namespace

TEST_F(FamilyTest, TheTableMakesEveryBossSetUpByClass) {
    for (const FamilyRow& row : kFamily) {
        SCOPED_TRACE(row.armature);
        BossBase* boss = madeByTable(row.bossClass);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->getEnemyType(), row.enemyType);
        EXPECT_EQ(boss->getEnemyClass(), Enemy::kClassBoss);
        // Story row 1 of the fixture: base 100 x factor 10.
        EXPECT_EQ(boss->getHp(), 1000);
        EXPECT_STREQ(boss->getProfile().armature, row.armature);
        EXPECT_EQ(boss->getBossFireBones().size(), static_cast<size_t>(row.fireBones));
        EXPECT_EQ(boss->getHomePos(), (engine::Vec2{240.f, row.homeHeight}));
        ASSERT_NE(boss->getBarrage(), nullptr);
        EXPECT_FALSE(boss->getBarrage()->getFireState()) << "silent until the fight";
    }
    EXPECT_EQ(BossFactory::createBoss(BossClass::None), nullptr);
}

TEST_F(FamilyTest, ABossMadeWithNoWaveDirectorMakesNone) {
    // With the manager gone there is no stats row to read. Making the boss must neither fail nor
    // bring the manager back.
    EnemyManager::destroyInstance();
    Enemy* boss = BossFactory::createBoss(BossClass::AnYeShiZhe);
    ASSERT_NE(boss, nullptr);
    battle->addChild(boss);  // the scene cleans it up: its own clocks hold it until then
    EXPECT_EQ(EnemyManager::peekInstance(), nullptr);
    EXPECT_EQ(boss->getHp(), 1);  // the missing stats row's fallback
}

TEST_F(FamilyTest, HitPointsFromEachBossesChallengeColumn) {
    UserInfo::getInstance()->setGameMode(Enemy::kModeChallenge);
    UserInfo::getInstance()->challengeStage = 2;
    std::set<int> columns;
    for (const FamilyRow& row : kFamily) {
        SCOPED_TRACE(row.armature);
        BossBase* boss = madeByTable(row.bossClass);
        ASSERT_NE(boss, nullptr);
        // The challenge figures for stage 2 hold 2000 plus the column number, so the hit points
        // show which column was read: 2044 means column 44.
        EXPECT_EQ(boss->getHp(), 2000 + boss->getProfile().challengeColumn);
        columns.insert(boss->getProfile().challengeColumn);
    }
    // Nine bosses and nine different columns, so no two bosses share one.
    EXPECT_EQ(columns, (std::set<int>{44, 45, 46, 47, 48, 49, 50, 51, 52}));
}

TEST_F(FamilyTest, StoryHitPointsPastTheIntRangeStopAtItsEnd) {
    // Stage 1's row: a boss factor (cell 9) the size a downloaded table may hold.
    UserInfo::getInstance()->setGameMode(0);  // the campaign
    UserInfo::getInstance()->curLevel = 1;
    // 100 x 1e30 fits in a float but is far beyond an int. Converting such a float to int is
    // undefined in C++, so the value has to be limited before the conversion.
    EnemyManager::getInstance()->storyHp[1].factors[7] = 1e30f;
    BossBase* boss = madeByTable(BossClass::HuiMieShiZhe);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getHp(), INT_MAX);
}

TEST_F(FamilyTest, ThreeBossesStartNoWanderLegWhileTheyMayNotMove) {
    for (const FamilyRow& row : kFamily) {
        SCOPED_TRACE(row.armature);
        BossBase* boss = madeByTable(row.bossClass);
        ASSERT_NE(boss, nullptr);
        // Clears what entry and set-up started, so an action found under the wander tag can only
        // come from the call below.
        boss->stopAllActions();
        boss->setIsCanMove(false);
        boss->moveInLimitedRect();
        // Compares two booleans: no leg must be found for the three bosses that need leave, and a
        // leg must be found for the other six.
        EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag) == nullptr, row.wanderNeedsLeave);
        boss->stopAllActions();
        boss->setIsCanMove(true);
        boss->moveInLimitedRect();
        EXPECT_NE(boss->getActionByTag(BossBase::kWanderTag), nullptr);
    }
}

TEST_F(FamilyTest, SampleArmaturesHoldEveryMovementAndFireBoneTheBossesName) {
    // Drops the armatures written by SetUp(), which have the same names; otherwise the lookups
    // below could find those instead of the samples.
    engine::ArmatureDataManager::destroyInstance();
    engine::FileUtils::getInstance()->addSearchPath(SHMUP_TEST_ASSETS, true);
    for (const FamilyRow& row : kFamily) {
        SCOPED_TRACE(row.armature);
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(std::string("boss/") + row.armature +
                                                                        ".ExportJson");
        const auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(row.armature);
        ASSERT_NE(data, nullptr);
        // A missing armature or fire bone would be recorded as a failed assertion, so an unchanged
        // count means that set-up found them all.
        const int before = engine::assertFailureCount();
        BossBase* boss = madeByTable(row.bossClass);
        EXPECT_EQ(engine::assertFailureCount(), before) << "armature and fire bones found";
        const BossProfile& profile = boss->getProfile();
        // Gathers the movement names that the boss's profile can ask for. Every boss needs the
        // death movement, "Deformation" counts only for the two entry kinds that play it, and null
        // table entries are skipped. The set drops names used by several phases.
        std::set<std::string> names = {BossBase::kDie};
        if (profile.entry == BossProfile::kFlyIn || profile.entry == BossProfile::kAtHomeDeformation)
            names.insert(BossBase::kDeformation);
        for (const char* name : {profile.openingForm, profile.fightLoop})
            if (name != nullptr) names.insert(name);
        for (const BossPhase& phase : profile.phases)
            for (const char* name : {phase.start, phase.loop, phase.closing, phase.after, phase.loopNext})
                if (name != nullptr) names.insert(name);
        for (const std::string& name : names) EXPECT_NE(data->findMovement(name), nullptr) << name;
        // Bone names count from 1, so a profile with 5 fire bones needs "shoot_1" to "shoot_5".
        for (int i = 1; i <= profile.fireBones; ++i) {
            const std::string bone = "shoot_" + std::to_string(i);
            bool found = false;
            for (const auto& b : data->bones) found = found || b.name == bone;
            EXPECT_TRUE(found) << bone;
        }
    }
}

TEST_F(FamilyTest, ADyingBossLeavesContactsAtOnceAndItsBlastSoundsAfterOneAndAHalfSeconds) {
    // The battle in a scene with a physics world, so that bodies are in one while they take part.
    engine::Scene* physics = engine::Scene::createWithPhysics();
    // Holds the battle while it has no parent. Without this reference, removing it from the old
    // scene could destroy it before the new one takes it.
    engine::RefPtr<engine::Node> keep(battle);
    battle->removeFromParent();
    physics->addChild(battle);
    runScene(physics);
    step();
    // The list of played effects grows through the whole test, so each boss compares with the
    // count taken just before its own death.
    auto blastCalls = [] {
        int n = 0;
        for (const auto& call : engine::SimpleAudioEngine::getInstance()->effectCalls())
            n += call.file == "audio/eft_boss_baozha.ogg";
        return n;
    };
    for (const FamilyRow& row : kFamily) {
        SCOPED_TRACE(row.armature);
        BossBase* boss = madeByTable(row.bossClass);
        ASSERT_NE(boss, nullptr);
        boss->setPosition({200.f, 500.f});
        // Looked up anew at each call and not kept, because the boss has no body at first and may
        // have none again later.
        auto body = [boss] { return boss->getArmature()->getPhysicsBody(); };
        for (int f = 0; f < 60 * 20 && body() == nullptr; ++f) step();
        ASSERT_NE(body(), nullptr) << "the fight gave the boss its bone shapes";
        ASSERT_EQ(body()->getWorld(), physics->getPhysicsWorld());
        ASSERT_TRUE(body()->isEnabled());
        const int blasts = blastCalls();
        ASSERT_TRUE(boss->hurt(1e6f));
        // Checked with no step after the killing hit, so the body must be switched off inside
        // hurt() itself.
        EXPECT_FALSE(body()->isEnabled()) << "out of every contact at once";
        ArmatureNoLoop* blast = nullptr;
        // The blast is a child of the wave director, not of the boss; if several match, the last
        // one is kept.
        for (engine::Node* child : waves->getChildren())
            if (auto* found = dynamic_cast<ArmatureNoLoop*>(child)) blast = found;
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->getLocalZOrder(), 2);
        EXPECT_EQ(blast->getPosition(), (engine::Vec2{200.f, 500.f}));
        // Silent at 1.4 s and played exactly once by 1.55 s, which brackets the 1.5 s delay.
        stepSeconds(1.4f);
        EXPECT_EQ(blastCalls(), blasts);
        stepSeconds(0.15f);
        EXPECT_EQ(blastCalls(), blasts + 1);
        EXPECT_EQ(blast->getAnimation()->getCurrentMovementID(), "Animation1");
        // Whatever its animations and barrages end meanwhile, and through a pause's scene and
        // back, the boss stays out until it goes.
        engine::Director::getInstance()->pushScene(engine::Scene::create());
        step();
        engine::Director::getInstance()->popScene();
        for (int f = 0; f < 30; ++f) {
            step();
            // Once the boss has gone there may be no body left, and then there is nothing to
            // check.
            if (engine::PhysicsBody* now = body()) {
                EXPECT_FALSE(now->isEnabled());
            }
        }
        stepSeconds(0.5f);
        EXPECT_EQ(kills(), 1) << "handed back after 2 s";
        // Resets the kill count, so that the next boss is again expected to bring it to exactly 1.
        LevelData::getInstance()->resetData();
    }
}
