// The magnetic storm over live enemy fire: every bullet becomes a small gem where it flew and
// the barrages are emptied.
#include <gtest/gtest.h>

#include "common/quantitative/LevelData.h"
#include "game/bullet/EnemyFireFixture.h"
#include "game/prop/PickupFrames.h"
#include "prop/Gem.h"

namespace {

using engine::Vec2;

class StormTest : public enemyfire::EnemyFireTest {
protected:
    void SetUp() override {
        EnemyFireTest::SetUp();
        // The record is dropped so that the count of gems that appeared starts at zero. The frames
        // are cached because the storm creates gems, which this fixture does not otherwise prepare
        // for.
        LevelData::destroyInstance();
        proptest::cachePickupFrames();
    }
    void TearDown() override {
        EnemyFireTest::TearDown();
        LevelData::destroyInstance();
    }
};

TEST_F(StormTest, EveryEnemyBulletBecomesASmallGemWhereItFlew) {
    Barrage* barrage = manager->getNewBarrage();
    const Vec2 at[] = {{100.f, 600.f}, {200.f, 650.f}, {300.f, 700.f}};
    for (const Vec2& p : at) barrage->addSingleBulletWithType(0, 57, p, {0.f, -100.f});
    ASSERT_EQ(manager->getAllEnemyBullet().size(), 3u);
    std::vector<Vec2> where;
    // The positions are noted before the storm, as the bullets are gone afterwards.
    for (SingleBullet* bullet : manager->getAllEnemyBullet()) where.push_back(bullet->getBulletPosition());

    battle->showStorm();
    EXPECT_TRUE(manager->getAllEnemyBullet().empty());
    ASSERT_EQ(battle->getPropList().size(), 3u);
    size_t i = 0;
    for (Prop* prop : battle->getPropList()) {
        auto* gem = dynamic_cast<GemSmall*>(prop);
        ASSERT_NE(gem, nullptr);
        // The index advances with the list, so the gems must also come in the same order as the
        // bullets.
        EXPECT_EQ(gem->getPropPos(), where[i++]);
        // The force stays at 1, below the 1.05 that calcForce gives even for a single gem.
        EXPECT_FLOAT_EQ(gem->getForce(), 1.f);
        EXPECT_EQ(gem->getLocalZOrder(), MainGameLayer::kPropZOrder);
    }
    EXPECT_EQ(LevelData::getInstance()->getGemCount(), 3) << "counted as appearing";
}

}  // namespace
