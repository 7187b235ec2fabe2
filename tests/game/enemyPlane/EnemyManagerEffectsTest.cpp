// The wave director's hit sparks and explosions, and the effects that reach every live enemy.
#include <gtest/gtest.h>

#include "boss/BossFactory.h"
#include "bullet/ParticleNoLoop.h"
#include "bullet/SingleBullet.h"
#include "bullet/SpriteFrameNoLoop.h"
#include "engine/base/Scheduler.h"
#include "game/enemyPlane/WaveFixture.h"

using wavetest::row;
using wavetest::WaveTest;

namespace {

const engine::Vec2 kHit{200.f, 400.f};

// Keeps one bullet for the whole test and reads the results back from the director's counters and
// its direct children. Differences between two readings isolate one hit, because sparks from
// earlier hits stay until time is stepped.
class EffectsTest : public WaveTest {
protected:
    void SetUp() override {
        WaveTest::SetUp();
        bullet = SingleBullet::create(1, 0.f, false, SingleBullet::TEXTURE_SPRITE);
        // The bullet is never added to a node here, so this reference is what the fixture relies
        // on to keep it; TearDown gives it back before the base fixture is taken down.
        bullet->retain();
    }
    void TearDown() override {
        bullet->release();
        WaveTest::TearDown();
    }
    // Rewrites the one shared bullet and returns it, so each call replaces the part and form set
    // by the call before. Pass the result straight to showHitEffect instead of keeping two hits
    // side by side. Plain ints let the case tables use parts such as 0 and 8.
    SingleBullet* hitBy(int part, int form = BULLET_FORM_NORMAL) {
        bullet->setBulletPart(static_cast<SingleBulletPart>(part));
        bullet->setCurForm(static_cast<BulletForm>(form));
        return bullet;
    }
    // Counts direct children only, so an effect that went back to its pool, and so has no parent,
    // drops out of the count.
    template <class T>
    size_t childrenOf() const {
        size_t n = 0;
        for (engine::Node* child : waves->getChildren())
            if (dynamic_cast<T*>(child) != nullptr) ++n;
        return n;
    }
    // Takes the last match in child order, which stands for the newest spark here. Explosions are
    // of the same class and would match too, so use it only while none is shown.
    SpriteFrameNoLoop* lastSpark() const {
        SpriteFrameNoLoop* last = nullptr;
        for (engine::Node* child : waves->getChildren())
            if (auto* effect = dynamic_cast<SpriteFrameNoLoop*>(child)) last = effect;
        return last;
    }
    SingleBullet* bullet = nullptr;
};

}  // namespace

TEST_F(EffectsTest, ASparkIsShownOnlyAwayFromEveryPlayingSpark) {
    waves->showHitEffect(hitBy(BULLET_PART_1), kHit);
    ASSERT_EQ(waves->getLiveSparkCount(), 1u);
    SpriteFrameNoLoop* first = lastSpark();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFrameType(), SPRITE_FRAME_SPARK_1);
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(first->getPosition(), kHit);
    struct Case {
        engine::Vec2 offset;
        bool shown;
    };
    // Both distances strict; a spark of another type blocks as well (part 7 would show type 6).
    const Case cases[] = {
        {{14.f, -7.f}, false}, {{-14.f, 7.f}, false}, {{15.f, 0.f}, true}, {{0.f, 8.f}, true},
    };
    // The order of the cases matters, since each spark shown stays and can block the next. Offset
    // (14, -7) is closer than 15 across and 8 down, so it is blocked; (15, 0) reaches the limit
    // across and is shown. (0, 8) then clears the first spark by height and the second by its 15
    // across.
    for (const Case& c : cases) {
        const size_t before = waves->getLiveSparkCount();
        waves->showHitEffect(hitBy(BULLET_PART_7), kHit + c.offset);
        EXPECT_EQ(waves->getLiveSparkCount() - before, c.shown ? 1u : 0u) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(EffectsTest, TheBulletsFormAndPartChooseTheSpark) {
    struct Case {
        int part;
        int form;
        int sparkType;  // -1: nothing shown
        size_t particles;
    };
    // A shown spark has the type one below its part, so part 2 gives type 1. Forms other than
    // normal show nothing whatever the part, parts 0 and 8 lie outside the range, and part 6 alone
    // adds a particle.
    const Case cases[] = {
        {1, BULLET_FORM_FIRE, -1, 0}, {3, BULLET_FORM_ICE, -1, 0}, {6, BULLET_FORM_THUNDER, -1, 0},
        {0, BULLET_FORM_NORMAL, -1, 0}, {8, BULLET_FORM_NORMAL, -1, 0},
        {2, BULLET_FORM_NORMAL, 1, 0}, {6, BULLET_FORM_NORMAL, 5, 1}, {7, BULLET_FORM_NORMAL, 6, 0},
    };
    // Steps of 40 keep each hit beyond the blocking distance of 15, so a missing spark can come
    // only from the bullet's part or form.
    float x = 20.f;
    for (const Case& c : cases) {
        const size_t sparks = waves->getLiveSparkCount();
        const size_t particles = childrenOf<ParticleNoLoop>();
        waves->showHitEffect(hitBy(c.part, c.form), {x, 300.f});
        x += 40.f;
        EXPECT_EQ(waves->getLiveSparkCount() - sparks, c.sparkType < 0 ? 0u : 1u) << c.part << "/" << c.form;
        // When nothing was shown, lastSpark would return an earlier case's spark or null, so the
        // type is checked only for a new one.
        if (c.sparkType >= 0) {
            EXPECT_EQ(lastSpark()->getFrameType(), c.sparkType) << c.part;
        }
        EXPECT_EQ(childrenOf<ParticleNoLoop>() - particles, c.particles) << c.part;
    }
    // A part-6 hit next to a playing spark shows neither spark nor particle.
    const size_t particles = childrenOf<ParticleNoLoop>();
    // After eight cases x is 340, so this hit lands at 295, 5 away from the last spark at 300 and
    // at the same height.
    waves->showHitEffect(hitBy(6), {x - 45.f, 300.f});
    EXPECT_EQ(childrenOf<ParticleNoLoop>(), particles);
}

TEST_F(EffectsTest, AFinishedSparkGoesBackToItsPoolAndIsReused) {
    waves->showHitEffect(hitBy(BULLET_PART_7), kHit);
    SpriteFrameNoLoop* spark = lastSpark();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(waves->getSparkPoolSize(SPRITE_FRAME_SPARK_7), 0u);
    // Seven frames take 7/35 = 0.2 s, so half a second leaves a wide margin.
    stepSeconds(0.5f);  // seven frames of 1/35 s
    EXPECT_EQ(spark->getParent(), nullptr);
    EXPECT_EQ(waves->getLiveSparkCount(), 0u);
    EXPECT_EQ(waves->getSparkPoolSize(SPRITE_FRAME_SPARK_7), 1u);
    EXPECT_FALSE(spark->isVisible());
    // The spot is free again, and the next type-6 spark is the pooled one; other types are new.
    waves->showHitEffect(hitBy(BULLET_PART_7), kHit);
    EXPECT_EQ(lastSpark(), spark);
    EXPECT_EQ(waves->getSparkPoolSize(SPRITE_FRAME_SPARK_7), 0u);
    // Placed 100 away, so the spark playing at kHit cannot block it and the only question is which
    // pool serves it.
    waves->showHitEffect(hitBy(BULLET_PART_1), kHit + engine::Vec2{100.f, 0.f});
    EXPECT_NE(lastSpark(), spark);
    stepSeconds(0.5f);
    EXPECT_EQ(waves->getSparkPoolSize(SPRITE_FRAME_SPARK_7), 1u);
    EXPECT_EQ(waves->getSparkPoolSize(SPRITE_FRAME_SPARK_1), 1u);
    // Out-of-range types have no pool.
    EXPECT_EQ(waves->getCanUsedHurtParticle(7), nullptr);
    // Type 6 is the last spark type and 7 the first explosion type, so these two calls test the
    // border from both sides.
    EXPECT_EQ(waves->getCanUsedBombParticle(6, 0.f), nullptr);
}

TEST_F(EffectsTest, ExplosionsOfTypes7To10AreShownAfterTheirDelay) {
    EXPECT_EQ(waves->showBomb(SPRITE_FRAME_DISAPEAR, kHit, 0.f), nullptr);
    EXPECT_EQ(waves->showBomb(6, kHit, 0.f), nullptr);
    EXPECT_EQ(childrenOf<SpriteFrameNoLoop>(), 0u);
    // Even with a delay the node is made, attached and placed before the call returns, which is
    // why all the checks below pass without stepping time.
    SpriteFrameNoLoop* bomb = waves->showBomb(SPRITE_FRAME_BOMB_MEDIUM_2, kHit, 0.3f);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getParent(), waves);
    EXPECT_EQ(bomb->getLocalZOrder(), 2);
    EXPECT_EQ(bomb->getPosition(), kHit);
    EXPECT_EQ(bomb->getFrameType(), SPRITE_FRAME_BOMB_MEDIUM_2);
    // Handed back through its callback, it waits in the pool of its type.
    waves->removeBomb(bomb);
    EXPECT_EQ(bomb->getParent(), nullptr);
    SpriteFrameNoLoop* again = waves->showBomb(SPRITE_FRAME_BOMB_MEDIUM_2, kHit, 0.f);
    EXPECT_EQ(again, bomb);
    EXPECT_TRUE(waves->showBomb(SPRITE_FRAME_BOMB_SMALL_1, kHit, 0.f) != bomb);
}

TEST_F(EffectsTest, TheUltimateStrikeKillsEnemiesAndTakesAQuarterOfABossAtMost) {
    struct Case {
        int maxHp;
        int hp;
        int left;
    };
    // The strike takes a quarter of the maximum, not of what is left: 10000 / 4 = 2500, so 6000
    // leaves 3500, while 1000 stops at 0 instead of going negative. With a maximum of 10 the loss
    // is 2, so 10 leaves 8.
    const Case cases[] = {{10000, 6000, 3500}, {10000, 1000, 0}, {10000, 2500, 0}, {10, 10, 8}, {10, 2, 0}};
    UserInfo::getInstance()->setGameMode(EnemyManager::kModeLaser);  // the stats hit points stand
    for (const Case& c : cases) {
        // The stats row must change before makeEnemy, as the boss takes its maximum from it; setHp
        // afterwards lowers only the current hit points.
        waves->enemyQuant[5].hp = c.maxHp;
        Enemy* boss = makeEnemy(5);
        ASSERT_EQ(boss->getEnemyClass(), Enemy::kClassBoss);
        boss->setHp(c.hp);
        Enemy* small = makeEnemy(0);
        waves->slayHurtToAllEnemy();
        EXPECT_EQ(boss->getHp(), c.left) << c.maxHp << " " << c.hp;
        EXPECT_EQ(boss->getIsDead(), c.left <= 0);
        EXPECT_TRUE(small->getIsDead());
        // Killing only queues the enemies; the update with zero time drains the queue without
        // moving the wave clock, so the next case starts with an empty list.
        waves->killallEnemy();
        waves->update(0.f);
    }
    // Members still waiting for their appearance are not reached.
    waves->addEnemyGroup(row(371, 5.f));  // three members, 5 s late
    // The members are listed from the start, so it is their pending appearance that spares them,
    // not their absence from the list.
    ASSERT_EQ(waves->getEnemyList().size(), 3u);
    waves->slayHurtToAllEnemy();
    for (Enemy* enemy : waves->getEnemyList()) EXPECT_FALSE(enemy->getIsDead());
}

TEST_F(EffectsTest, SlowMotionReachesLiveAndLaterEnemiesButNotLaterBosses) {
    Enemy* before = makeEnemy(0);
    waves->setEnemySpeedScaleBuff(0.5f);
    EXPECT_FLOAT_EQ(before->getOwnScheduler()->getTimeScale(), 0.5f);
    Enemy* later = waves->addEnemy(0, 1, 0.f, false, 0.f);
    EXPECT_FLOAT_EQ(later->getOwnScheduler()->getTimeScale(), 0.5f);

    // A boss made by its warning's end keeps its own time until the next change.
    BossCreator saved = BossFactory::setCreator(BossClass::Liemojuxie, [] {
        Enemy* boss = Enemy::create();
        boss->initEnemy(5, 1, 0.f, false);
        return boss;
    });
    // The stage index has to lead addBoss to the class whose creator was replaced above, or the
    // test boss is never made. Calling addBoss directly skips the warning.
    UserInfo::getInstance()->curLevel = 1;
    waves->addBoss();
    // Creators are shared by all tests, so the saved one goes back before the first ASSERT that
    // could leave the test early.
    BossFactory::setCreator(BossClass::Liemojuxie, saved);
    Enemy* boss = waves->getCurBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->getOwnScheduler()->getTimeScale(), 1.f);
    // Unlike the creation of a boss, a change of the factor goes through the whole live list, the
    // boss included.
    waves->setEnemySpeedScaleBuff(1.f);
    for (Enemy* enemy : waves->getEnemyList()) EXPECT_FLOAT_EQ(enemy->getOwnScheduler()->getTimeScale(), 1.f);

    // Scale reaches the live enemies only and is not kept.
    waves->setEnemyScaleBuff(0.7f);
    EXPECT_FLOAT_EQ(before->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(waves->addEnemy(0, 1, 0.f, false, 0.f)->getScale(), 1.f);
}
