// The enemy base class: hit points and speed factor by game mode, damage, heading, own clocks,
// the death show and what it drops and scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bullet/ArmatureNoLoop.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "game/enemyPlane/EnemyFixture.h"

using enemytest::EnemyTest;


namespace {

struct HpCase {
    const char* name;
    int mode;
    int kind;
    int stage;       // campaign stage, challenge stage or bonus difficulty by mode
    int tier;        // challenge level
    int hp;
    int enemyClass;
    float speed;
};

}  // namespace

TEST_F(EnemyTest, HitPointsAndSpeedFollowTheGameMode) {
    const HpCase cases[] = {
        // campaign: row = stage, base 7 + stage, factor cell by class (cell + 0.5), speed row stage + 10
        {"small fighter", 0, 0, 3, 0, 25, 0, 0.93f},            // 10 x 2.5
        {"large plane", 0, 3, 0, 0, 38, 3, 0.9f},               // 7 x 5.5 = 38.5
        {"meteor 53 cell 6", 0, 53, 0, 0, 45, 6, 0.9f},         // 7 x 6.5
        {"meteor 27 cell 8", 0, 27, 0, 0, 59, 6, 0.9f},         // 7 x 8.5
        {"other meteor keeps", 0, 20, 0, 0, 50, 6, 0.9f},
        {"treasure plane keeps", 0, 8, 0, 0, 50, 8, 0.9f},
        {"obstacle", 0, 55, 0, 0, 100, 9, 0.9f},
        // meteor shower: row 4 / 7 / 15 by difficulty, speed row difficulty + 7
        {"shower difficulty 0", 3, 0, 0, 0, 27, 0, 1.f},       // 11 x 2.5 = 27.5
        {"shower difficulty 2", 3, 0, 2, 0, 55, 0, 1.3f},      // 22 x 2.5
        // laser trap: stats HP, speed row difficulty + 4
        {"laser trap", 2, 0, 1, 0, 50, 0, 1.15f},
        // challenge: row stage - 1, cell by type, speed row = level
        {"challenge same cell", 1, 3, 2, 0, 2003, 3, 1.f},
        {"challenge 31 reads 44", 1, 31, 2, 1, 2044, 0, 1.1f},
        {"challenge 27 reads 28", 1, 27, 1, 0, 1028, 6, 1.f},
        {"challenge 36 level 0", 1, 36, 1, 0, 2000, 0, 1.f},
        {"challenge 36 level 2", 1, 36, 1, 2, 5000, 0, 1.2f},
        {"challenge 15 keeps", 1, 15, 1, 0, 50, 0, 1.f},
        {"challenge obstacle", 1, 55, 1, 0, 100, 9, 1.f},
    };
    for (const HpCase& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfo* user = UserInfo::getInstance();
        user->setGameMode(c.mode);
        user->curLevel = c.stage;
        user->challengeStage = c.stage;
        user->challengeTier = c.tier;
        user->laserTrapLevel = c.stage;
        user->meteorShowerLevel = c.stage;
        Enemy* enemy = makeEnemy(c.kind);
        EXPECT_EQ(enemy->getHp(), c.hp);
        EXPECT_FLOAT_EQ(enemy->getMaxHp(), static_cast<float>(c.hp));
        EXPECT_EQ(enemy->getEnemyClass(), c.enemyClass);
        EXPECT_EQ(enemy->getEnemyType(), c.kind);
        EXPECT_NEAR(enemy->getSpeedFactor(), c.speed, 1e-5f);
    }
}

TEST_F(EnemyTest, MissingRowsFallBackToAKillableEnemy) {
    EnemyManager* manager = EnemyManager::getInstance();
    manager->enemyQuant.resize(10);
    Enemy* missing = makeEnemy(40);
    EXPECT_EQ(missing->getEnemyClass(), 0);
    EXPECT_EQ(missing->getHp(), 1);
    EXPECT_EQ(missing->getScoreId(), 0);
    EXPECT_FLOAT_EQ(missing->getSpeedFactor(), 1.f);
    EXPECT_TRUE(missing->hurt(1.f));

    // No story row for the stage and no speed row: the stats HP and a factor of 1.
    UserInfo::getInstance()->curLevel = 200;
    Enemy* noHpRow = makeEnemy(0);
    EXPECT_EQ(noHpRow->getHp(), 50);
    EXPECT_FLOAT_EQ(noHpRow->getSpeedFactor(), 1.f);

    // A challenge stage beyond the rows keeps the stats HP.
    UserInfo::getInstance()->setGameMode(1);
    UserInfo::getInstance()->challengeStage = 9;
    EXPECT_EQ(makeEnemy(3)->getHp(), 50);
}

TEST_F(EnemyTest, DamageIsTruncatedAndOnlyTheFirstKillCounts) {
    struct Case {
        int hp;
        float damage;
        int left;
        bool killed;
    };
    for (const Case& c : {Case{1, 0.5f, 0, true}, Case{10, 9.5f, 0, true}, Case{10, 3.7f, 6, false},
                          Case{3, 5.f, -2, true}}) {
        Enemy* enemy = makeEnemy(0);
        enemy->setHp(c.hp);
        EXPECT_EQ(enemy->hurt(c.damage), c.killed) << c.hp << " - " << c.damage;
        EXPECT_EQ(enemy->getHp(), c.left);
        EXPECT_TRUE(enemy->getHitFlag());
    }
    const int killsBefore = kills();
    Enemy* enemy = makeEnemy(0);
    EXPECT_TRUE(enemy->hurt(100.f));
    EXPECT_FALSE(enemy->hurt(100.f));
    EXPECT_EQ(kills(), killsBefore + 1);
    EXPECT_EQ(EnemyManager::getInstance()->getLostCount(), 4u);

    Enemy* obstacle = makeEnemy(55);
    EXPECT_FALSE(obstacle->hurt(1000.f));
    EXPECT_EQ(obstacle->getHp(), 100);
    EXPECT_TRUE(obstacle->getHitFlag());
}

TEST_F(EnemyTest, SmallFightersTurnTowardTheirTravel) {
    struct Case {
        engine::Vec2 move;
        float rotation;
    };
    for (const Case& c : {Case{{0.f, -10.f}, 360.f}, Case{{0.f, 10.f}, 180.f}, Case{{10.f, 0.f}, -90.f},
                          Case{{-10.f, 0.f}, 90.f}, Case{{10.f, -10.f}, 315.f}}) {
        Enemy* enemy = makeEnemy(0);
        step();  // the first heading update turns the nose from the origin
        enemy->setPosition(enemy->getPosition() + c.move);
        step();
        EXPECT_NEAR(enemy->getRotation(), c.rotation, 1e-3f) << c.move.x << "," << c.move.y;
    }
    // One that stops after flying down turns back by a fifth each frame.
    Enemy* enemy = makeEnemy(0);
    step();
    enemy->setPosition(enemy->getPosition() + engine::Vec2{0.f, -10.f});
    step();
    step();
    EXPECT_NEAR(enemy->getRotation(), 288.f, 1e-3f);
    step();
    EXPECT_NEAR(enemy->getRotation(), 230.4f, 1e-3f);
    // Larger planes do not turn.
    Enemy* medium = makeEnemy(1);
    medium->setPosition(medium->getPosition() + engine::Vec2{10.f, 0.f});
    step();
    EXPECT_FLOAT_EQ(medium->getRotation(), 0.f);
}

TEST_F(EnemyTest, OwnClocksStretchTheDeathShowAndGoWithTheEnemy) {
    Enemy* enemy = makeEnemy(2);
    EnemyManager::getInstance()->setEnemySpeedScaleBuff(0.5f);
    engine::Scheduler* own = enemy->getOwnScheduler();
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own->getTimeScale(), 0.5f);
    ASSERT_TRUE(enemy->hurt(1000.f));
    // A large plane finishes after 1 s of its own time: 2 s at half speed.
    stepSeconds(1.5f);
    EXPECT_EQ(kills(), 0);
    EXPECT_EQ(battle->getHitCombo(), 0);
    stepSeconds(0.6f);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(battle->getHitCombo(), 1);
    EXPECT_EQ(LevelData::getInstance()->getScoreEnemy(), 150);

    // Handed back: dropped on the director's next frame, its clocks unregistered.
    engine::Scheduler* main = engine::Director::getInstance()->getScheduler();
    EXPECT_TRUE(main->isUpdateScheduled(own));
    EnemyManager::getInstance()->update(0.f);
    EXPECT_FALSE(main->isUpdateScheduled(own));
    EXPECT_TRUE(EnemyManager::getInstance()->getEnemyList().empty());
}

TEST_F(EnemyTest, TheExplosionSoundPlaysAtMostOnceIn100Ms) {
    makeEnemy(0)->hurt(100.f);
    makeEnemy(1, {200.f, 200.f})->hurt(100.f);
    EXPECT_EQ(sounds(), 1u);
    EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->effectCalls()[0].file, "audio/eft_enemy_baozha.ogg");
    stepSeconds(0.05f);
    makeEnemy(0)->hurt(100.f);
    EXPECT_EQ(sounds(), 1u);
    stepSeconds(0.1f);
    makeEnemy(0)->hurt(100.f);
    EXPECT_EQ(sounds(), 2u);
}

TEST_F(EnemyTest, DeathsDropPickupsGemsAndTheBossKillBonus) {
    // Drop row: small fighters one gem of type 0, medium planes two of type 5 (makes none).
    battle->getDropRow() = {0, 1, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3};
    Enemy* both = makeEnemy(0);
    both->setDropMustInfo(true, MainGameLayer::kPropArmor);
    both->setDropRandomInfo(true, MainGameLayer::kPropMolotov, 100.f);
    both->hurt(100.f);
    ASSERT_EQ(battle->props.size(), 2u);
    EXPECT_EQ(battle->props[0].type, MainGameLayer::kPropArmor);
    EXPECT_EQ(battle->props[1].type, MainGameLayer::kPropMolotov);
    EXPECT_EQ(battle->gems.size(), 1u);

    Enemy* never = makeEnemy(1);
    never->setDropRandomInfo(true, MainGameLayer::kPropMolotov, 0.f);
    never->setDropMustInfo(true, 4);  // names no pickup
    never->hurt(100.f);
    EXPECT_EQ(battle->props.size(), 2u);
    EXPECT_EQ(battle->gems.size(), 1u);  // type 5 makes no gem and is not counted

    // Meteors and treasure planes drop no gems; the treasure plane opens the gate, scores nothing.
    makeEnemy(20)->hurt(100.f);
    EXPECT_EQ(battle->gems.size(), 1u);
    const int killsBefore = kills();
    makeEnemy(8, {50.f, 60.f})->hurt(100.f);
    ASSERT_EQ(battle->gates.size(), 1u);
    EXPECT_EQ(battle->gates[0], (engine::Vec2{50.f, 60.f}));
    EXPECT_EQ(kills(), killsBefore);

    // With a boss on screen the fifth small-fighter kill and every later one drop a bonus.
    UserInfo* user = UserInfo::getInstance();
    user->setIsBossShowed(true);
    user->setBossEnemyDead(3);
    makeEnemy(0)->hurt(100.f);
    EXPECT_EQ(user->getBossEnemyDead(), 4);
    const size_t propsBefore = battle->props.size();
    makeEnemy(0)->hurt(100.f);
    makeEnemy(0)->hurt(100.f);
    EXPECT_EQ(user->getBossEnemyDead(), 6);
    EXPECT_EQ(battle->props.size(), propsBefore + 2);
    makeEnemy(5)->addAssistEnemyGrounp(1, 0.f, 1);
    EXPECT_EQ(user->getBossEnemyDead(), 0);
}

TEST_F(EnemyTest, HugeTableCellsAreCappedOrSaturated) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // A drop count far past any real row makes the cap's 100 gems, and says so once.
    battle->getDropRow() = {0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Enemy* rich = makeEnemy(0);
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    rich->hurt(100.f);
    engine::setLogSink(previous);
    EXPECT_EQ(battle->gems.size(), 100u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Assert failed: Gem drop count above its cap"), 1);

    // Hit points past the int range stop at its end and survive a hit.
    waves->storyHp[0].baseHp = kMax;
    UserInfo::getInstance()->curLevel = 0;
    Enemy* strong = makeEnemy(0);
    EXPECT_EQ(strong->getHp(), kMax);
    EXPECT_FALSE(strong->hurt(1.f));
    EXPECT_GT(strong->getHp(), 0);
}

TEST_F(EnemyTest, BossSpreadsGemsAndRestartsFireAfterTwoSeconds) {
    battle->getDropRow() = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 20};
    UserInfo::getInstance()->setIsBossShowed(true);
    Enemy* boss = makeEnemy(5, {200.f, 400.f});
    ASSERT_TRUE(boss->hurt(1e6f));
    EXPECT_FALSE(UserInfo::getInstance()->getIsBossShowed());
    stepSeconds(1.9f);
    EXPECT_TRUE(battle->gems.empty());
    stepSeconds(0.2f);
    ASSERT_EQ(battle->gems.size(), 20u);
    for (const auto& gem : battle->gems) {
        EXPECT_LE(std::abs(gem.at.x - 200.f), 90.f);
        EXPECT_LE(std::abs(gem.at.y - 400.f), 100.f);
    }
    EXPECT_EQ(kills(), 1);
}

TEST_F(EnemyTest, ABossWhoseBlastArmatureCannotBeReadStillSoundsItsBlast) {
    engine::ArmatureDataManager::destroyInstance();
    tempDir().write("particle/bomb1.armature.json", "not a description");
    engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    auto blasts = [] {
        int n = 0;
        for (const auto& call : engine::SimpleAudioEngine::getInstance()->effectCalls())
            n += call.file == "audio/eft_boss_baozha.ogg";
        return n;
    };
    Enemy* boss = makeEnemy(5, {200.f, 400.f});
    const int reported = engine::assertFailureCount();
    ASSERT_TRUE(boss->hurt(1e6f));
    EXPECT_GT(engine::assertFailureCount(), reported);
    for (engine::Node* child : waves->getChildren())
        EXPECT_EQ(dynamic_cast<ArmatureNoLoop*>(child), nullptr) << "no empty effect left behind";
    stepSeconds(1.4f);
    EXPECT_EQ(blasts(), 0);
    stepSeconds(0.15f);
    EXPECT_EQ(blasts(), 1);
    stepSeconds(0.6f);
    EXPECT_EQ(kills(), 1);
    engine::ArmatureDataManager::destroyInstance();
}

TEST_F(EnemyTest, OutsideTheBattleChainADeathShowsNothing) {
    Enemy* enemy = makeEnemy(0);
    enemy->retain();
    enemy->removeFromParent();
    engine::Node* elsewhere = engine::Node::create();
    battle->addChild(elsewhere);
    elsewhere->addChild(enemy);
    enemy->release();
    enemy->setDropMustInfo(true, MainGameLayer::kPropArmor);
    EXPECT_TRUE(enemy->hurt(100.f));
    EXPECT_TRUE(enemy->getIsDead());
    EXPECT_EQ(kills(), 0);
    EXPECT_TRUE(battle->props.empty());
    EXPECT_EQ(sounds(), 0u);
    EXPECT_EQ(EnemyManager::getInstance()->getLostCount(), 0u);
}

TEST_F(EnemyTest, NoEnemyMakesAWaveDirector) {
    EnemyManager::destroyInstance();
    ASSERT_EQ(EnemyManager::peekInstance(), nullptr);
    // An enemy made, hit to death and summoning escorts with no director: the missing row's
    // fallback, no death show, no escorts, and still no director.
    Enemy* loose = Enemy::create();
    battle->addChild(loose);
    loose->initEnemy(0, 0, 0.f, false);
    step();
    EXPECT_EQ(loose->getHp(), 1);
    EXPECT_TRUE(loose->hurt(100.f));
    loose->addAssistEnemyGrounp(1, 0.f, 1);
    stepSeconds(2.5f);
    EXPECT_EQ(EnemyManager::peekInstance(), nullptr);
    EXPECT_EQ(kills(), 0);
    EXPECT_EQ(sounds(), 0u);
}

TEST_F(EnemyTest, ScoreIdOutOfRangeScoresNothingAndHpBarShowsZeroForZeroMax) {
    EnemyManager::getInstance()->enemyQuant[1].scoreId = 999;
    Enemy* enemy = makeEnemy(1);
    enemy->hurt(100.f);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(LevelData::getInstance()->getScoreEnemy(), 0);

    EnemyManager::getInstance()->enemyQuant[2].hp = 0;
    UserInfo::getInstance()->setGameMode(2);
    EXPECT_FLOAT_EQ(makeEnemy(2)->getHpPercent(), 0.f);
    Enemy* half = makeEnemy(3);
    half->hurt(25.f);
    EXPECT_FLOAT_EQ(half->getHpPercent(), 50.f);
}

TEST_F(EnemyTest, BurnShakeRunsOneAtATimeOnTheLookAndNotWhenDead) {
    Enemy* enemy = makeEnemy(1);
    engine::Sprite* look = engine::Sprite::create();
    enemy->setBodySprite(look);
    enemy->showHurtWithMolotov();
    enemy->showHurtWithMolotov();
    EXPECT_EQ(look->getNumberOfRunningActions(), 1u);
    stepSeconds(0.25f);
    EXPECT_EQ(look->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(look->getPosition(), (engine::Vec2{0.f, 0.f}));
    enemy->hurt(1000.f);
    enemy->showHurtWithMolotov();
    EXPECT_EQ(look->getNumberOfRunningActions(), 0u);
    // Without a look nothing shakes.
    makeEnemy(1)->showHurtWithMolotov();
}
