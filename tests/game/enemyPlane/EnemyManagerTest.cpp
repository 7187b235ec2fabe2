// The wave director: its clock, wave rows and files, the dispatch of rows to formations and
// fences, drops, the live count, the boss warning and the boss, and its own life.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "boss/BossFactory.h"
#include "bullet/ArmatureNoLoop.h"
#include "common/UserInfoKeys.h"
#include "enemyPlane/EnemyLaser.h"
#include "enemyPlane/FormationDrops.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "scene/LayerJiaoXue.h"
#include "game/enemyPlane/WaveFixture.h"

using wavetest::multiRow;
using wavetest::row;
using wavetest::WaveTest;

namespace {

constexpr int kGroupA = 371;  // members 0, 1 and (slot 3) 0
constexpr int kGroupB = 372;  // one member, in slot 2

// The stand-in boss of the tests: a boss-class enemy.
Enemy* makeTestBoss() {
    Enemy* boss = Enemy::create();
    boss->initEnemy(5, 1, 0.f, false);
    return boss;
}

class BossTest : public WaveTest {
protected:
    void SetUp() override {
        WaveTest::SetUp();
        for (int c = 0; c < static_cast<int>(BossClass::Count); ++c)
            saved[static_cast<size_t>(c)] = BossFactory::setCreator(static_cast<BossClass>(c), makeTestBoss);
    }
    void TearDown() override {
        for (int c = 0; c < static_cast<int>(BossClass::Count); ++c)
            BossFactory::setCreator(static_cast<BossClass>(c), saved[static_cast<size_t>(c)]);
        WaveTest::TearDown();
    }
    ArmatureNoLoop* warning() const {
        for (engine::Node* child : waves->getChildren())
            if (auto* effect = dynamic_cast<ArmatureNoLoop*>(child)) return effect;
        return nullptr;
    }
    size_t warningSounds() const {
        size_t n = 0;
        for (const auto& call : engine::SimpleAudioEngine::getInstance()->effectCalls())
            if (call.file == "audio/eft_boss_jinggao.ogg") ++n;
        return n;
    }
    std::array<BossCreator, static_cast<size_t>(BossClass::Count)> saved{};
};

}  // namespace

TEST_F(WaveTest, TheClockTicksOnlyPastHalfASecondAndDropsTheExcess) {
    setWaves({row(kGroupA), row(kGroupB)});
    frame(0.25f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(waves->getWaveClock(), 0.5f);
    EXPECT_EQ(waves->getCurGroupIndex(), 0);
    frame(0.25f);  // 0.75 > 0.5: a tick, and the clock starts again from 0
    EXPECT_FLOAT_EQ(waves->getWaveClock(), 0.f);
    EXPECT_EQ(waves->getCurGroupIndex(), 1);
    EXPECT_EQ(waves->getLiveCount(), 3);

    // With enemies alive a tick only restarts the clock.
    frame(0.6f);
    EXPECT_FLOAT_EQ(waves->getWaveClock(), 0.f);
    EXPECT_EQ(waves->getCurGroupIndex(), 1);

    // Switched off, the clock gathers; the first frame after it is on ticks.
    waves->killallEnemy();
    waves->setUpdateSwitch(false);
    frame(0.2f);  // the drain: nothing alive any more
    EXPECT_EQ(waves->getLiveCount(), 0);
    frame(2.f);
    EXPECT_EQ(waves->getCurGroupIndex(), 1);
    waves->setUpdateSwitch(true);
    frame(0.01f);
    EXPECT_EQ(waves->getCurGroupIndex(), 2);
    EXPECT_EQ(waves->getLiveCount(), 1);
}

TEST_F(WaveTest, MultiRowsTakeAlongTheRowsThatRemain) {
    struct Case {
        std::vector<_LevelInfo> rows;
        int start;
        int index;  // after one tick
    };
    const Case cases[] = {
        // Count 2: itself and the next two, whatever their own multi fields say.
        {{multiRow(kGroupB, 2), multiRow(kGroupB, 5), row(kGroupB), row(kGroupB)}, 0, 3},
        // A count past the last row takes what is left.
        {{row(kGroupB), multiRow(kGroupB, 9), row(kGroupB)}, 1, 3},
        // A negative count launches the row alone.
        {{multiRow(kGroupB, -4), row(kGroupB)}, 0, 1},
    };
    for (const Case& c : cases) {
        waves->killallEnemy();
        frame(0.f);
        setWaves(c.rows);
        waves->setCurGroupIndex(c.start);
        frame();
        EXPECT_EQ(waves->getCurGroupIndex(), c.index) << c.start;
        EXPECT_EQ(waves->getLiveCount(), c.index - c.start) << c.start;
    }
    // The delayed launch after a stage mark with no row left launches nothing.
    const int before = waves->getLiveCount();
    waves->setCurGroupIndex(2);
    waves->addMultiGroup();
    EXPECT_EQ(waves->getCurGroupIndex(), 2);
    EXPECT_EQ(waves->getLiveCount(), before);
}

TEST_F(WaveTest, AHugeRepeatCountIsCappedAndTheAppearScoreSaturates) {
    constexpr int kMax = std::numeric_limits<int>::max();
    LevelData::getInstance()->scoreTable[2].score = kMax;  // the score id of every stats row
    setWaves({row(kGroupB), multiRow(kGroupB, kMax), row(kGroupB)});
    waves->setCurGroupIndex(1);
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    frame();
    engine::setLogSink(previous);
    EXPECT_EQ(waves->getCurGroupIndex(), 3);
    EXPECT_EQ(waves->getLiveCount(), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Assert failed: Wave row repeat count above its cap"), 1);
    EXPECT_EQ(LevelData::getInstance()->getScoreEnemyAppear(), kMax);
}

TEST_F(WaveTest, AnEmptyWaveListWinsAtTheFirstTickWithNothingAlive) {
    setWaves({});
    frame();
    EXPECT_FALSE(waves->getUpdateSwitch());
    EXPECT_GT(battle->getNumberOfRunningActions(), 0u);  // the win after 3 s

    // Without a battle layer the win cannot be shown: nothing is called, the clock goes on.
    EnemyManager::destroyInstance();
    EnemyManager* alone = EnemyManager::create();
    engine::RefPtr<EnemyManager> keep(alone);
    alone->setWaveList({});
    alone->setUpdateSwitch(true);
    alone->update(0.6f);
    EXPECT_TRUE(alone->getUpdateSwitch());
    EnemyManager::destroyInstance();
}

TEST_F(WaveTest, EachGameModeReadsItsOwnWaveFile) {
    struct Case {
        int mode;
        const char* file;
        int firstId;
    };
    const Case cases[] = {
        {0, "configs/level/EnemyData_level_4.json", 11},    // stage index 3
        {1, "configs/challenge_enemy_info_2.json", 12},     // challenge tier 2, as stored
        {2, "configs/level/EnemyData_laser_2.json", 13},    // laser difficulty 1
        {3, "configs/level/EnemyData_meter_3.json", 14},    // meteor difficulty 2
        {7, "configs/level/EnemyData_meter_3.json", 14},    // any other mode: the meteor file
    };
    UserInfo* user = UserInfo::getInstance();
    user->curLevel = 3;
    user->challengeTier = 2;
    user->laserTrapLevel = 1;
    user->meteorShowerLevel = 2;
    for (const Case& c : cases)
        tempDir().write(c.file, "[[\"header\"],[" + std::to_string(c.firstId) + ",0,0,0,0,0,0,0,0,0,0,0,0]]");
    for (const Case& c : cases) {
        user->setGameMode(c.mode);
        waves->initEnemyGroupWithLevelNum();
        ASSERT_EQ(waves->getWaveList().size(), 1u) << c.file;
        EXPECT_EQ(waves->getWaveList()[0].formationId, c.firstId) << c.file;
    }
}

TEST_F(WaveTest, GroupIdsChooseCodedFormationsTableFormationsOrFences) {
    struct Case {
        int groupId;
        int liveCount;
        size_t listed;
        int fences;
    };
    const Case cases[] = {
        {370, 1, 1, 0},          // the last coded formation: the laser seal (score id 1)
        {kGroupA, 3, 3, 0},      // table row 0: three members, the empty slot skipped
        {373, 1, 1, 0},          // members with a kind or path out of range are skipped
        {2000, 0, 0, 0},         // the last table id, no row
        {0, 0, 0, 0},            // table lookups of ids below 371 find nothing
        {-5, 0, 0, 0},
        {2001, 1, 0, 1},         // a fence: counted, not listed
    };
    for (const Case& c : cases) {
        const int before = waves->getLiveCount();
        const size_t listedBefore = live();
        const size_t childrenBefore = waves->getChildrenCount();
        waves->addEnemyGroup(row(c.groupId, 0.5f));
        EXPECT_EQ(waves->getLiveCount() - before, c.liveCount) << c.groupId;
        EXPECT_EQ(live() - listedBefore, c.listed) << c.groupId;
        int fences = 0;
        for (size_t i = childrenBefore; i < waves->getChildrenCount(); ++i)
            if (dynamic_cast<EnemyLaser*>(waves->getChildren()[i]) != nullptr) ++fences;
        EXPECT_EQ(fences, c.fences) << c.groupId;
    }
    // Every member made counts in the run record, and the combo appear score follows.
    EXPECT_EQ(LevelData::getInstance()->getEnemyCount(), 5);
    EXPECT_EQ(LevelData::getInstance()->getScoreComboAppear(), 500);
    const auto& scores = LevelData::getInstance()->scoreTable;
    EXPECT_EQ(LevelData::getInstance()->getScoreEnemyAppear(), 4 * scores[2].score + scores[1].score);
}

TEST_F(WaveTest, TableFormationMembersTakeTheRowDelayAimAndDropsBySlot) {
    _LevelInfo r = row(kGroupA, 1.f);
    r.memberFlag = true;
    r.mustDrop = true;
    r.mustDropMember = 3;  // slot 3 is the third member made
    r.mustDropItem = MainGameLayer::kPropArmor;
    r.randomDrop = true;
    r.randomDropMember = 2;  // the empty slot: no random drop
    r.randomDropItem = MainGameLayer::kPropMolotov;
    r.randomDropChance = 100.f;
    waves->addEnemyGroup(r);
    ASSERT_EQ(live(), 3u);
    const auto& list = waves->getEnemyList();
    for (Enemy* enemy : list) EXPECT_TRUE(enemy->getAimPlane());
    EXPECT_FALSE(list[0]->getDropPropLimited());
    EXPECT_FALSE(list[1]->getDropPropLimited());
    EXPECT_TRUE(list[2]->getDropPropLimited());
    // Set up after the row delay plus their own offset: 1.0, 1.5 and 2.0 s.
    stepSeconds(1.05f);
    EXPECT_TRUE(list[0]->getInit());
    EXPECT_FALSE(list[1]->getInit());
    stepSeconds(1.f);
    EXPECT_TRUE(list[2]->getInit());
    for (Enemy* enemy : std::vector<Enemy*>(list)) enemy->hurt(1000.f);
    ASSERT_EQ(battle->props.size(), 1u);
    EXPECT_EQ(battle->props[0].type, MainGameLayer::kPropArmor);
}

TEST_F(WaveTest, DropIndexesPickTheirMemberTheLastOneOrNone) {
    struct Case {
        int mustIndex;
        int randomIndex;
        int usualMust;    // member given the must drop by the usual form
        int directMust;   // by the direct form (-1 none)
    };
    const Case cases[] = {
        {2, 2, 2, -1},
        {7, 0, 4, -1},
        {-1, 4, 4, -1},
        {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<Enemy*> members;
        for (int i = 0; i < 5; ++i) members.push_back(makeEnemy(0));
        _LevelInfo r = row(1);
        r.mustDrop = true;
        r.mustDropMember = c.mustIndex;
        r.mustDropItem = MainGameLayer::kPropArmor;
        r.randomDrop = true;
        r.randomDropMember = c.randomIndex;
        r.randomDropItem = MainGameLayer::kPropMolotov;
        r.randomDropChance = 100.f;
        applyFormationDrops(members.data(), 5, r);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(members[static_cast<size_t>(i)]->getDropPropLimited(), i == c.usualMust) << c.mustIndex << " " << i;
        // The random drop follows the same rule: killing the picked member drops both kinds
        // when the indexes agree.
        battle->props.clear();
        const int randomPick = (c.randomIndex < 0 || c.randomIndex >= 5) ? 4 : c.randomIndex;
        members[static_cast<size_t>(randomPick)]->hurt(1000.f);
        bool molotov = false;
        for (const auto& drop : battle->props) molotov = molotov || drop.type == MainGameLayer::kPropMolotov;
        EXPECT_TRUE(molotov) << c.randomIndex;
        EXPECT_EQ(battle->props.size(), randomPick == c.usualMust ? 2u : 1u);

        // The direct form gives nothing for an index outside the members.
        std::vector<Enemy*> pair = {makeEnemy(0), makeEnemy(0)};
        r.mustDropMember = c.mustIndex;
        applyDirectFormationDrops(pair.data(), 2, r);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(pair[static_cast<size_t>(i)]->getDropPropLimited(), i == c.directMust);
    }
    // A single member without a member array: the must drop only for index 0.
    for (int index : {0, 1}) {
        Enemy* one = makeEnemy(0);
        _LevelInfo r = row(59);
        r.mustDrop = true;
        r.mustDropMember = index;
        r.mustDropItem = MainGameLayer::kPropArmor;
        applySingleMemberDrop(one, r);
        EXPECT_EQ(one->getDropPropLimited(), index == 0);
    }
}

TEST_F(WaveTest, TheLiveCountFallsOnlyForEnemiesThatLeaveTheList) {
    setWaves({row(kGroupA), row(kGroupB)});
    frame();
    ASSERT_EQ(waves->getLiveCount(), 3);
    Enemy* first = waves->getEnemyList()[0];
    // Queued twice, and then again by killing everything: it still leaves once.
    waves->loseEnemy(first);
    waves->loseEnemy(first);
    waves->killallEnemy();
    EXPECT_EQ(waves->getLostCount(), 3u);
    frame(0.f);
    EXPECT_EQ(waves->getLiveCount(), 0);
    EXPECT_EQ(live(), 0u);
    // The stage goes on: the next row comes at the next tick.
    frame();
    EXPECT_EQ(waves->getCurGroupIndex(), 2);
    EXPECT_EQ(waves->getLiveCount(), 1);
}

TEST_F(WaveTest, TutorialStepMinus46HoldsTheWavesAtTheFirstAndThirdRows) {
    UserInfo* user = UserInfo::getInstance();
    user->setJiaoxueJindu(EnemyManager::kTutorialWaveStep);
    user->setBoolUserInfo(userkey::kChufaDaoju, false);
    setWaves({row(kGroupB), row(kGroupB), row(kGroupB), row(kGroupB)});
    // The first row is launched, and the clock stops until the pickup introduction is read.
    frame();
    EXPECT_EQ(waves->getCurGroupIndex(), 1);
    EXPECT_FALSE(waves->getUpdateSwitch());
    user->setBoolUserInfo(userkey::kChufaDaoju, true);
    waves->setUpdateSwitch(true);
    waves->killallEnemy();
    frame(0.f);
    frame();
    EXPECT_EQ(waves->getCurGroupIndex(), 2);
    EXPECT_TRUE(waves->getUpdateSwitch());

    // At index 2 without the tutorial overlay the waves go on rather than wait.
    setWaves({row(kGroupB), row(kGroupB), row(kGroupB), row(kGroupB)});
    waves->setCurGroupIndex(2);
    waves->killallEnemy();
    frame(0.f);
    frame();
    EXPECT_EQ(waves->getCurGroupIndex(), 3);
    EXPECT_TRUE(waves->getUpdateSwitch());

    // With the overlay: the clock stops before the row, and that frame drains nothing.
    LayerJiaoXue* overlay = LayerJiaoXue::create();
    ASSERT_NE(overlay, nullptr);
    battle->addChild(overlay, 0, EnemyManager::kTutorialOverlayTag);
    waves->setCurGroupIndex(2);
    waves->killallEnemy();
    frame(0.f);
    Enemy* queued = makeEnemy(0);
    waves->loseEnemy(queued);
    frame();
    EXPECT_EQ(waves->getCurGroupIndex(), 2);
    EXPECT_FALSE(waves->getUpdateSwitch());
    EXPECT_EQ(waves->getLostCount(), 1u);
    frame(0.f);
    EXPECT_EQ(waves->getLostCount(), 0u);
}

TEST_F(WaveTest, ChallengeStageMarksAnnounceTheNextStageAndLaunchAfterASecond) {
    UserInfo* user = UserInfo::getInstance();
    user->setGameMode(EnemyManager::kModeChallenge);
    user->challengeStage = 1;
    _LevelInfo marked = row(kGroupB);
    marked.stageMark = true;
    setWaves({marked, row(kGroupB), row(kGroupB), marked});
    frame();
    EXPECT_EQ(waves->getCurGroupIndex(), 1);
    waves->killallEnemy();
    frame(0.f);
    // The mark on the row just cleared: banner at once, the row 1.0 s later.
    frame();
    EXPECT_EQ(battle->stageBanners, std::vector<int>{2});
    EXPECT_EQ(user->challengeStage, 2);
    EXPECT_EQ(waves->getCurGroupIndex(), 1);
    // The next tick does not look at the mark again and launches the next row at once.
    frame();
    EXPECT_EQ(waves->getCurGroupIndex(), 2);
    stepSeconds(1.05f);
    EXPECT_EQ(waves->getCurGroupIndex(), 3);
    EXPECT_EQ(battle->stageBanners.size(), 1u);
}

TEST_F(WaveTest, OnlyItsOwnDirectorClearsTheCurrentDirector) {
    EnemyManager* old = waves;
    engine::RefPtr<EnemyManager> keep(old);
    EnemyManager::idle();
    EXPECT_EQ(EnemyManager::peekInstance(), nullptr);
    EXPECT_EQ(old->getParent(), nullptr);
    EnemyManager* next = battle->getEnemyManager();
    ASSERT_NE(next, old);
    keep.reset();  // the old director goes
    step();
    EXPECT_EQ(EnemyManager::peekInstance(), next);
    // A static call with no director makes none.
    EnemyManager::idle();
    EnemyManager::setEnemyTransformFinish();
    EXPECT_TRUE(EnemyManager::liveEnemies().empty());
    EXPECT_EQ(EnemyManager::peekInstance(), nullptr);
    waves = battle->getEnemyManager();
}

TEST(BossChoice, ByChallengeRowCampaignStageOrMeteorDifficulty) {
    struct Case {
        int mode;
        int groupId;
        int stage;
        int meteor;
        BossClass boss;
    };
    const Case cases[] = {
        {1, 1000, 0, 0, BossClass::HuiMieShiZhe},     {1, 1007, 0, 0, BossClass::JianCiLiuXing},
        {1, 1008, 0, 0, BossClass::BYJinSeShanGuang}, {1, 1009, 0, 0, BossClass::None},
        {0, -1, 12, 0, BossClass::JinSeShanGuang},    {0, -1, 23, 0, BossClass::JiSuMeiYing},
        {0, -1, 9, 0, BossClass::JiSuMeiYing},        {0, -1, 31, 0, BossClass::JianCiLiuXing},
        {0, -1, 2, 0, BossClass::None},               {0, -1, 32, 0, BossClass::None},
        {3, -1, 0, 0, BossClass::MachineBlade},       {3, -1, 0, 1, BossClass::AnYeShiZhe},
        {3, -1, 0, 2, BossClass::None},               {2, -1, 1, 0, BossClass::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyManager::chooseBossClass(c.mode, c.groupId, c.stage, c.meteor), c.boss)
            << c.mode << " " << c.groupId << " " << c.stage << " " << c.meteor;
}

TEST_F(BossTest, ChallengeWarningStartsAfterASecondThenTheBossOfItsRowComes) {
    UserInfo* user = UserInfo::getInstance();
    user->setGameMode(EnemyManager::kModeChallenge);
    setWaves({row(1007), row(kGroupB)});
    frame();
    EXPECT_EQ(waves->getLiveCount(), 1);
    EXPECT_EQ(waves->getCurGroupIndex(), 1);
    ArmatureNoLoop* effect = warning();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), EnemyManager::bossWarningPosition());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_FLOAT_EQ(effect->getPositionX(), visible.width / 2);
    EXPECT_NEAR(effect->getPositionY(), visible.height * 2 / 3, 1e-3f);
    stepSeconds(0.9f);
    EXPECT_EQ(warningSounds(), 0u);
    stepSeconds(0.2f);
    EXPECT_EQ(warningSounds(), 1u);
    // The index moving on does not change the boss: it is the warning's row.
    waves->setCurGroupIndex(2);
    const int appearBefore = LevelData::getInstance()->getScoreEnemyAppear();
    stepSeconds(2.1f);  // the two-second movement
    ASSERT_EQ(warning(), nullptr);
    Enemy* boss = waves->getCurBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(waves->getAddBossShow());
    EXPECT_EQ(boss->getScoreId(), 24);
    EXPECT_EQ(LevelData::getInstance()->getScoreEnemyAppear() - appearBefore,
              LevelData::getInstance()->scoreTable[24].score);
    EXPECT_EQ(live(), 1u);
    EXPECT_EQ(waves->getLiveCount(), 1);  // the warning's count stands for the boss
    // Drained, the boss takes the count back and stops being the current boss.
    waves->loseEnemy(boss);
    frame(0.f);
    EXPECT_EQ(waves->getLiveCount(), 0);
    EXPECT_EQ(waves->getCurBoss(), nullptr);
}

TEST_F(BossTest, CampaignWarningStartsAtOnceAndShowsTheFaceOnMap12) {
    UserInfo* user = UserInfo::getInstance();
    user->setGameMode(EnemyManager::kModeCampaign);
    user->curLevel = 12;
    user->setCurMapID(12);
    setWaves({row(EnemyManager::kBossRow)});
    frame();
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(battle->mapFaces, 1);
    stepSeconds(0.1f);
    EXPECT_EQ(warningSounds(), 1u);
    stepSeconds(2.1f);
    ASSERT_NE(waves->getCurBoss(), nullptr);
    EXPECT_EQ(waves->getCurBoss()->getScoreId(), 2);  // its own stats row's

    // A challenge row raises no face.
    EnemyManager::destroyInstance();
    waves = battle->getEnemyManager();
    waves->stopUpdate();
    waves->setUpdateSwitch(true);
    user->setGameMode(EnemyManager::kModeChallenge);
    setWaves({row(1003)});
    frame();
    EXPECT_EQ(battle->mapFaces, 1);
}

TEST_F(BossTest, ABossRowWithoutABossLetsTheStageGoOn) {
    BossFactory::setCreator(BossClass::JinSeShanGuang, nullptr);
    UserInfo* user = UserInfo::getInstance();
    user->setGameMode(EnemyManager::kModeCampaign);
    user->curLevel = 12;  // a class not built
    setWaves({row(EnemyManager::kBossRow), row(kGroupB)});
    frame();
    EXPECT_EQ(waves->getLiveCount(), 1);
    stepSeconds(2.2f);
    EXPECT_EQ(warning(), nullptr);
    EXPECT_EQ(waves->getLiveCount(), 0);
    EXPECT_FALSE(waves->getAddBossShow());
    EXPECT_EQ(waves->getCurBoss(), nullptr);
    frame();
    EXPECT_EQ(waves->getCurGroupIndex(), 2);
    // Stage index 2 names no boss at all.
    user->curLevel = 2;
    setWaves({row(EnemyManager::kBossRow)});
    waves->setCurGroupIndex(0);
    waves->killallEnemy();
    frame(0.f);
    frame();
    stepSeconds(2.2f);
    EXPECT_EQ(waves->getLiveCount(), 0);
}
