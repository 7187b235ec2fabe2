// The wave director's boss rows with the real boss table: each campaign stage, challenge row and
// meteor difficulty that ends with a boss gets that boss after the warning.
#include <gtest/gtest.h>

#include <functional>

#include "boss/BossAnYeShiZhe.h"
#include "boss/BossBYJinSeShanGuang.h"
#include "boss/BossHuiMieShiZhe.h"
#include "boss/BossJiSuMeiYing.h"
#include "boss/BossJianCiLiuXing.h"
#include "boss/BossJinSeShanGuang.h"
#include "boss/BossJucuitufu.h"
#include "boss/BossLiemojuxie.h"
#include "boss/MachineBlade.h"
#include "bullet/BarrageManager.h"
#include "game/enemyPlane/WaveFixture.h"

using wavetest::row;
using wavetest::WaveTest;

namespace {

// Each case sets the mode, stage and difficulty in UserInfo, gives the wave director a single boss
// row and steps until a boss appears. The predicate stored with the case then checks the boss's
// class by a dynamic cast, which is false for a null pointer. Every case runs on a freshly built
// fixture, so no boss or wave state carries over from the one before.
template <class T>
bool is(Enemy* boss) {
    return dynamic_cast<T*>(boss) != nullptr;
}

struct Case {
    const char* name;
    int mode;
    int groupId;     // the boss row: -1, or 1000-1008 in a challenge
    int stage;       // campaign stage index
    int difficulty;  // meteor stage
    std::function<bool(Enemy*)> expected;
};

class BossChoiceTest : public WaveTest {
protected:
    // The bullet manager is placed in the battle and published as the current instance before any
    // boss is made, as bosses bring barrages with them.
    void SetUp() override {
        WaveTest::SetUp();
        bullets = BarrageManager::create();
        battle->addChild(bullets);
        BarrageManager::setCurInstance(bullets);
    }
    // The published pointer is cleared first, so it can't outlive the battle that holds the
    // manager.
    void TearDown() override {
        BarrageManager::setCurInstance(nullptr);
        WaveTest::TearDown();
    }
    BarrageManager* bullets = nullptr;
};

TEST_F(BossChoiceTest, EachBossStageGetsItsBossAfterTheWarning) {
    constexpr int kCampaign = EnemyManager::kModeCampaign;
    constexpr int kChallenge = EnemyManager::kModeChallenge;
    constexpr int kMeteor = EnemyManager::kModeMeteor;
    // Campaign stages are indexed from zero, so "stage 2" carries 1. Fields that the case's mode
    // has no use for are left at 0.
    const Case cases[] = {
        {"stage 2", kCampaign, EnemyManager::kBossRow, 1, 0, is<BossLiemojuxie>},
        {"stage 5", kCampaign, EnemyManager::kBossRow, 4, 0, is<MachineBlade>},
        {"stage 8", kCampaign, EnemyManager::kBossRow, 7, 0, is<BossAnYeShiZhe>},
        {"stage 10", kCampaign, EnemyManager::kBossRow, 9, 0, is<BossJiSuMeiYing>},
        {"stage 13", kCampaign, EnemyManager::kBossRow, 12, 0, is<BossJinSeShanGuang>},
        {"stage 16", kCampaign, EnemyManager::kBossRow, 15, 0, is<BossHuiMieShiZhe>},
        {"stage 18", kCampaign, EnemyManager::kBossRow, 17, 0, is<BossJianCiLiuXing>},
        {"stage 21", kCampaign, EnemyManager::kBossRow, 20, 0, is<BossBYJinSeShanGuang>},
        {"challenge row 1003", kChallenge, 1003, 0, 0, is<BossJucuitufu>},
        {"challenge row 1008", kChallenge, 1008, 0, 0, is<BossBYJinSeShanGuang>},
        {"meteor difficulty 1", kMeteor, EnemyManager::kBossRow, 0, 1, is<BossAnYeShiZhe>},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already set up the first case; the later ones take the fixture
        // down and build it again by hand.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // Fetched again in each case, after the fixture was rebuilt, so that no pointer to an
        // earlier instance is kept.
        UserInfo* user = UserInfo::getInstance();
        user->setGameMode(c.mode);
        user->curLevel = c.stage;
        user->meteorShowerLevel = c.difficulty;
        setWaves({row(c.groupId)});
        // A single frame starts the row but must not yet show the boss. The loop below then allows
        // up to 360 frames, or 6 s, and stops at the first one with a boss.
        frame();
        EXPECT_EQ(waves->getCurBoss(), nullptr) << "the warning comes first";
        // The warning's animation, after a second's delay in a challenge.
        for (int f = 0; f < 6 * 60 && waves->getCurBoss() == nullptr; ++f) step();
        Enemy* boss = waves->getCurBoss();
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(c.expected(boss));
        EXPECT_TRUE(waves->getAddBossShow());
        EXPECT_EQ(boss->getParent(), waves);
    }
}

}  // namespace
