// The pickup base and the gems: prop type numbers, placement inside the screen, the drift and
// its bounces, homing from the attraction distance, and the gems' force, burst and fall,
// collection, sound throttle, dead fighter and treasure stage.
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "Braid/DuoBaoLayer.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Move.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "game/prop/PropFixture.h"
#include "prop/Gem.h"
#include "prop/LayoutPickups.h"
#include "prop/PropTypes.h"
#include "prop/SpritePickups.h"

namespace {

using engine::Vec2;
using proptest::PropTest;

constexpr const char* kGemSound = "audio/eft_baoshi.ogg";

TEST_F(PropTest, PropTypesNameTheirPickupAndTheGapsNameNone) {
    struct Case {
        int type;
        const std::type_info* kind;  // null: nothing
    };
    // Types 10 and 11 both give an EngineFountain. The null rows cover the gaps at 0, 4, 6 and 7
    // and the values just outside the range, 12 and -1.
    const Case cases[] = {
        {0, nullptr},
        {1, &typeid(WeaponUpgrades)},
        {2, &typeid(WeaponUpgradeMax)},
        {3, &typeid(Armor)},
        {4, nullptr},
        {5, &typeid(Molotov)},
        {6, nullptr},
        {7, nullptr},
        {8, &typeid(SpaceBreak)},
        {9, &typeid(BlastBoob)},
        {10, &typeid(EngineFountain)},
        {11, &typeid(EngineFountain)},
        {12, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        Prop* prop = createPropOfType(c.type);
        if (c.kind == nullptr) {
            EXPECT_EQ(prop, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(prop, nullptr) << c.type;
        battle->addChild(prop);  // a pickup runs its look's actions from the start
        // typeid on the dereferenced pointer gives the object's real class, so the match is exact:
        // a class derived from the expected one would fail, where a dynamic_cast would accept it.
        EXPECT_EQ(typeid(*prop), *c.kind) << c.type;
    }
    // Through the battle, as the enemies drop them: placed and listed at z-order 10.
    battle->addProp(3, {100.f, 300.f});
    // Type 4 names no pickup, so this call must add nothing, not even a null entry. The list
    // therefore holds one pickup after two calls.
    battle->addProp(4, {100.f, 300.f});
    ASSERT_EQ(battle->getPropList().size(), 1u);
    EXPECT_EQ(battle->getPropList().front()->getLocalZOrder(), MainGameLayer::kPropZOrder);
    EXPECT_EQ(battle->getPropList().front()->getPropPos(), (Vec2{100.f, 300.f}));
}

TEST_F(PropTest, ADropIsPlacedInsideTheScreenByItsSpriteSize) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // One number serves for both width and height in the cases below, since the cached test frames
    // are square.
    const float w = proptest::kFrameSide;
    struct Case {
        Vec2 at;
        Vec2 placed;
    };
    // The limit and the landing spot differ: a drop beyond the limit w is moved to w + 5, not to
    // w. So x = 0 lands at w + 5, while x = w is not beyond the limit and stays. The right and top
    // edges mirror this.
    const Case cases[] = {
        {{0.f, 300.f}, {w + 5.f, 300.f}},
        {{visible.width, 300.f}, {visible.width - w - 5.f, 300.f}},
        {{200.f, 0.f}, {200.f, w + 5.f}},
        {{200.f, visible.height}, {200.f, visible.height - w - 5.f}},
        {{w, w}, {w, w}},  // at the limits it stays
        {{200.f, 300.f}, {200.f, 300.f}},
    };
    for (const Case& c : cases) {
        WeaponUpgrades* prop = WeaponUpgrades::create();
        ASSERT_NE(prop, nullptr);
        battle->addChild(prop);
        prop->setPropPos(c.at);
        EXPECT_EQ(prop->getPropPos(), c.placed) << c.at.x << "," << c.at.y;
    }
    // The layout kinds and the gems are placed as asked.
    SpaceBreak* tear = SpaceBreak::create();
    ASSERT_NE(tear, nullptr);
    battle->addChild(tear);
    tear->setPropPos({0.f, 0.f});
    // The corner itself stays as asked, although a sprite pickup would be moved inwards on both
    // axes here.
    EXPECT_EQ(tear->getPropPos(), Vec2::ZERO);
    Gem* gem = Gem::create(GEM_SMALL, 1.f, 1.f);
    ASSERT_NE(gem, nullptr);
    battle->addChild(gem);
    gem->setPropPos({0.f, visible.height});
    EXPECT_EQ(gem->getPropPos(), (Vec2{0.f, visible.height}));
}

TEST_F(PropTest, ADropDriftsDownwardAt200AndKeepsItsSpeedOffTheEdges) {
    std::vector<Prop*> props;
    for (int i = 0; i < 12; ++i) {
        // Sprite kinds and layout kinds alternate because they carry the physics body on different
        // nodes, the sprite or the layout node, and both must drift alike.
        Prop* prop = i % 2 == 0 ? static_cast<Prop*>(Armor::create()) : static_cast<Prop*>(BlastBoob::create());
        ASSERT_NE(prop, nullptr);
        engine::Node* look = i % 2 == 0 ? static_cast<engine::Node*>(prop->getPropSprite())
                                        : static_cast<LayoutProp*>(prop)->getPropCsbNode();
        const Vec2 v = look->getPhysicsBody()->getVelocity();
        EXPECT_NEAR(v.length(), Prop::kDriftSpeed, 1e-3f);
        // The heading lies within 80 degrees of straight down. As cos 80° is about 0.174, the
        // downward part of the speed is at least 34.7 of the 200, so no pickup starts out level or
        // rising.
        EXPECT_LE(v.y, -Prop::kDriftSpeed * std::cos(80.f * 3.14159265f / 180.f) + 1e-3f);
        EXPECT_EQ(look->getPhysicsBody()->getCategoryBitmask(), Prop::kBodyCategory);
        EXPECT_EQ(look->getPhysicsBody()->getCollisionBitmask(), Prop::kBodyCollision);
        EXPECT_EQ(look->getPhysicsBody()->getContactTestBitmask(), Prop::kBodyContactTest);
        // The twelve drops are spread from x = 60 to x = 390 in steps of 30, all at the same
        // height.
        drop(prop, {60.f + 30.f * static_cast<float>(i), 700.f});
        props.push_back(prop);
    }
    // The fighter is elsewhere: after 8 s of bouncing every pickup is still on screen at 200.
    plane->setPlanePosition({-500.f, -500.f});
    stepSeconds(8.f);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    for (Prop* prop : props) {
        const Vec2 at = prop->getPropPos();
        // The 5 points of slack allow for a pickup that is just turning round at an edge when the
        // time is up.
        EXPECT_GE(at.x, -5.f);
        EXPECT_LE(at.x, visible.width + 5.f);
        EXPECT_GE(at.y, -5.f);
        EXPECT_LE(at.y, visible.height + 5.f);
        // A layout kind has no sprite, so here the null test tells the two kinds apart in place of
        // the index used above.
        engine::Node* look = prop->getPropSprite() != nullptr ? static_cast<engine::Node*>(prop->getPropSprite())
                                                              : static_cast<LayoutProp*>(prop)->getPropCsbNode();
        // The speed survives the bounces because the fixture's edge box has a restitution of 1 and
        // no friction. The tolerance is wider than at the start to allow for rounding in the
        // physics steps.
        EXPECT_NEAR(look->getPhysicsBody()->getVelocity().length(), Prop::kDriftSpeed, 1.f);
    }
}

TEST_F(PropTest, AttractionStartsAtExactly150PointsAndHomesOnTheFighter) {
    // One pickup is at the attraction distance and one 0.1 beyond it, so the limit itself counts
    // as in range.
    Armor* near = drop(Armor::create(), planeCentre() + Vec2{150.f, 0.f});
    Armor* far = drop(Armor::create(), planeCentre() + Vec2{0.f, 150.1f});
    near->setAdsorb(true);
    far->setAdsorb(true);
    // The updates are called by hand with a time of 0 and no frame is stepped, so the drift cannot
    // change the two distances before they are judged.
    near->adsorbUpdate(0.f);
    far->adsorbUpdate(0.f);
    EXPECT_TRUE(near->getIsAdsorbing());
    EXPECT_EQ(near->getPropSprite()->getPhysicsBody()->getVelocity(), Vec2::ZERO) << "the drift stops";
    EXPECT_FALSE(far->getIsAdsorbing());
    EXPECT_NE(far->getPropSprite()->getPhysicsBody()->getVelocity(), Vec2::ZERO);
    // Without attraction nothing homes, however close.
    Armor* plain = drop(Armor::create(), planeCentre() + Vec2{10.f, 0.f});
    plain->adsorbUpdate(0.f);
    EXPECT_FALSE(plain->getIsAdsorbing());

    // The homing move runs at 800 points a second, tagged 199.
    near->adsorbUpdate(0.f);
    ASSERT_NE(near->getPropSprite()->getActionByTag(Prop::kAdsorbTag), nullptr);
    // Both others leave before time runs, so only the homing pickup is near the fighter while its
    // flight is measured.
    battle->removeProp(far);
    battle->removeProp(plain);
    stepSeconds(0.1f);
    // At 800 points a second, 0.1 s covers 80 of the 150 points and leaves 70. The limit of 90
    // gives 20 points of slack for frame timing. The whole way takes 0.1875 s, so 0.25 s is enough
    // to arrive.
    EXPECT_LT(near->getPropPos().distance(planeCentre()), 150.f - 60.f);
    stepSeconds(0.15f);
    EXPECT_LT(near->getPropPos().distance(planeCentre()), 1.f) << "150 points in under 0.25 s";
}

TEST_F(PropTest, ADeadFighterFreezesHomingButAPickupCanStillStartIt) {
    Armor* homing = drop(Armor::create(), planeCentre() + Vec2{100.f, 0.f});
    homing->setAdsorb(true);
    homing->adsorbUpdate(0.f);
    ASSERT_TRUE(homing->getIsAdsorbing());
    // The fighter dies after homing has started but before a move is aimed. The next update passes
    // a whole second, far beyond the re-aim interval, and still may not start a move.
    plane->setIsDead(true);
    homing->adsorbUpdate(1.f);
    EXPECT_EQ(homing->getPropSprite()->getActionByTag(Prop::kAdsorbTag), nullptr) << "no re-aim while dead";
    // At 120 points this pickup is in range, and being near is enough to switch homing on. Only
    // the aimed move has to wait for a living fighter.
    Armor* late = drop(Armor::create(), planeCentre() + Vec2{-120.f, 0.f});
    late->setAdsorb(true);
    late->adsorbUpdate(0.f);
    EXPECT_TRUE(late->getIsAdsorbing());
    plane->setIsDead(false);
    // After the revival an update with no time passed already aims the move, so the pickup need
    // not wait for another interval.
    homing->adsorbUpdate(0.f);
    EXPECT_NE(homing->getPropSprite()->getActionByTag(Prop::kAdsorbTag), nullptr);
}

TEST_F(PropTest, GemForceGrowsWithTheNumberDroppedTogether) {
    // The counts sit at the ends of each band. From 1 to 5 the force rises by 0.05 a gem, so 5
    // gives 1.25; 6 and 10 both give 1.4, and 11 and above give 1.7. Zero and negative counts fall
    // back to 1.
    const std::pair<int, float> cases[] = {{-3, 1.f}, {0, 1.f},   {1, 1.05f}, {5, 1.25f},
                                           {6, 1.4f}, {10, 1.4f}, {11, 1.7f}, {500, 1.7f}};
    for (const auto& [n, force] : cases) EXPECT_FLOAT_EQ(Gem::calcForce(n), force) << n;
    // Values outside the gem kinds give no gem at all, so callers of create have to expect null.
    EXPECT_EQ(Gem::create(static_cast<GemType>(3), 1.f, 1.f), nullptr);
    EXPECT_EQ(Gem::create(static_cast<GemType>(-1), 1.f, 1.f), nullptr);
    // The battle's own gem drop takes the force of the count.
    ASSERT_TRUE(battle->addGem(GEM_LARGE, 6, {100.f, 600.f}));
    EXPECT_FALSE(battle->addGem(7, 1, {100.f, 600.f}));
    ASSERT_EQ(battle->getPropList().size(), 1u);
    auto* gem = dynamic_cast<GemLarge*>(battle->getPropList().front());
    ASSERT_NE(gem, nullptr);
    EXPECT_FLOAT_EQ(gem->getForce(), 1.4f);
    // Nothing here called setAdsorb, so a gem is attracted to the fighter from the start, unlike
    // the pickups above that had to be told.
    EXPECT_TRUE(gem->getAdsorb());
}

TEST_F(PropTest, AGemCloseToTheFighterIsCollectedAtOnceAndPaysItsRow) {
    LevelData* record = LevelData::getInstance();
    Gem* gem = drop(Gem::create(GEM_MIDDLE, 1.f, 1.f), planeCentre() + Vec2{30.f, 0.f});
    // Collection removes the gem from its parent and the list. The reference keeps it readable for
    // the checks that follow.
    const engine::RefPtr<Gem> held(gem);
    step();
    EXPECT_FALSE(listed(gem));
    EXPECT_EQ(gem->getParent(), nullptr);
    EXPECT_EQ(record->getScoreGem(), record->scoreTable[GemMiddle::kScoreEntry].score);
    EXPECT_EQ(record->getGemGetCount(), 1);
    EXPECT_EQ(effectCount(kGemSound), 1);

    // Two more within 100 ms: one sound, both paid.
    drop(Gem::create(GEM_SMALL, 1.f, 1.f), planeCentre());
    drop(Gem::create(GEM_LARGE, 1.f, 1.f), planeCentre());
    step();
    EXPECT_EQ(record->getGemGetCount(), 3);
    // The record adds up over the whole test: the middle gem from before plus the small and the
    // large one make up rows 7, 8 and 9. The sound count is a total as well, so it stays at the 1
    // of the first gem.
    EXPECT_EQ(record->getScoreGem(), record->scoreTable[7].score + record->scoreTable[8].score +
                                         record->scoreTable[9].score);
    EXPECT_EQ(effectCount(kGemSound), 1);
}

TEST_F(PropTest, AGemFarFromTheFighterBurstsUpThenFallsOffTheBottom) {
    // With the fighter this far away the gem can neither home nor be collected, which leaves only
    // the burst and the fall.
    plane->setPlanePosition({-1000.f, -1000.f});
    Gem* gem = drop(Gem::create(GEM_SMALL, 1.f, 1.f), {240.f, 854.f});
    const engine::RefPtr<Gem> held(gem);
    // This waits until the burst has ended, so y is taken near its peak, between 914 and 954 with
    // a point of slack.
    stepSeconds(0.4f);
    step();
    const float y = gem->getPropPos().y;
    EXPECT_GE(y, 854.f + 60.f - 1.f) << "lifted 60 to 100 points";
    EXPECT_LE(y, 854.f + 100.f + 1.f);
    // The fall covers the height plus one frame side, so that the gem is wholly below the bottom,
    // at 300 points per 0.7 s. If the two add up to 900, it takes 2.1 s. The checks 0.1 s before
    // and after that time enclose the removal.
    const float fall = ((y + proptest::kFrameSide) / 300.f) * 0.7f;
    stepSeconds(fall - 0.1f);
    EXPECT_TRUE(listed(gem));
    stepSeconds(0.2f);
    EXPECT_FALSE(listed(gem));
    EXPECT_EQ(gem->getParent(), nullptr);
    // Leaving by the bottom must not count as a collection.
    EXPECT_EQ(LevelData::getInstance()->getGemGetCount(), 0);
}

TEST_F(PropTest, AGemHomesFrom150AndADeadFighterCollectsNothingUntilItLives) {
    Gem* gem = drop(Gem::create(GEM_SMALL, 1.f, 1.f), planeCentre() + Vec2{0.f, 140.f});
    const engine::RefPtr<Gem> held(gem);
    step();
    EXPECT_TRUE(gem->getIsAdsorbing());
    // At 1100 points a second the 140 points take about 0.13 s, so half a second leaves ample
    // room.
    stepSeconds(0.5f);
    EXPECT_FALSE(listed(gem)) << "homed at 1100 points a second and collected";
    EXPECT_EQ(LevelData::getInstance()->getGemGetCount(), 1);

    plane->setIsDead(true);
    Gem* lying = drop(Gem::create(GEM_SMALL, 1.f, 1.f), planeCentre());
    // Without this the burst would carry the gem away from the fighter, and its staying in the
    // list would no longer prove that the dead fighter is the reason.
    lying->getPropNode()->stopAllActions();  // lies still on the fighter
    stepSeconds(0.2f);
    EXPECT_TRUE(listed(lying));
    plane->setIsDead(false);
    step();
    EXPECT_FALSE(listed(lying));
    EXPECT_EQ(LevelData::getInstance()->getGemGetCount(), 2);
}

// A homing gem is, on every frame, where a node is that gets a new 1100 points-a-second move to
// the fighter every 0.1 s in place of the one it runs, while the fighter moves away for a while.
TEST_F(PropTest, AHomingGemFliesAsANewMoveToTheFighterEveryTenthOfASecond) {
    Gem* gem = drop(Gem::create(GEM_MIDDLE, 1.f, 1.f), planeCentre() + Vec2{40.f, 120.f});
    const engine::RefPtr<Gem> held(gem);
    // The shadow is a plain node that repeats the expected flight with ordinary moves. It gives a
    // position to compare with on each frame, instead of just an arrival time.
    engine::Node* shadow = engine::Node::create();
    battle->addChild(shadow);
    bool following = false;
    float timer = 0.f;
    int aims = 0;
    auto aim = [&] {
        const Vec2 target = planeCentre();
        shadow->stopAllActions();
        // The duration is the distance over the speed, so the shadow flies at the same pace
        // however far the target is: 110 points take 0.1 s. The old move is stopped first, as two
        // running moves would both set the position.
        shadow->runAction(engine::MoveTo::create(target.distance(shadow->getPosition()) / Gem::kHomingSpeed, target));
        timer = 0.f;
        ++aims;
    };
    // Scheduled after the gem's own update, it runs just after the gem in every frame.
    shadow->schedule(
        [&](float dt) {
            if (!following) {
                // The shadow waits until the gem's own tagged move appears, so both start from the
                // same frame. The position is copied just this once; from then on the shadow flies
                // by itself.
                if (gem->getPropNode()->getActionByTag(Prop::kAdsorbTag) == nullptr) return;
                following = true;  // the gem's first aim, this frame
                shadow->setPosition(gem->getPropPos());
                aim();
                // Returning here keeps the time of the first frame out of the timer, which starts
                // to count on the next one.
                return;
            }
            timer += dt;
            if (timer >= Prop::kReaimSeconds) aim();
        },
        "shadow");
    // The frame limit ends the loop if the gem is never collected, and the check after the loop
    // then reports it.
    for (int frame = 0; frame < 300 && listed(gem); ++frame) {
        if (frame < 30) plane->setPlanePosition(plane->getPlanePosition(false) + Vec2{-10.f, 8.f});
        step();
        if (following && listed(gem)) {
            // The positions must match exactly, without a tolerance, so a single re-aim one frame
            // early or late is enough to fail. The frame number shows where the paths part.
            ASSERT_EQ(gem->getPropPos(), shadow->getPosition()) << frame;
        }
    }
    EXPECT_FALSE(listed(gem)) << "collected";
    // At least two re-aims must follow the first aim. Otherwise the gem could have arrived on a
    // single move and the comparison would say nothing about re-aiming.
    EXPECT_GE(aims, 3);
}

TEST_F(PropTest, TreasureStageGemsPayTheTreasureScoreAndNotTheRunRecord) {
    DuoBaoLayer* stage = DuoBaoLayer::create();
    battle->getParent()->addChild(stage);
    Plane::setCurInstance(plane);  // the stage made a fighter of its own; the gems seek this one
    Gem* gem = Gem::create(GEM_LARGE, 0.3f, 1.f);
    ASSERT_NE(gem, nullptr);
    const engine::RefPtr<Gem> held(gem);
    // The gem is placed before it joins the stage, so its first frame there already finds it 10
    // points from the fighter and collects it.
    gem->setPropPos(planeCentre() + Vec2{10.f, 0.f});
    stage->addChild(gem);
    step();
    EXPECT_EQ(gem->getParent(), nullptr);
    EXPECT_EQ(stage->getDuobaoScore(), LevelData::getInstance()->scoreTable[GemLarge::kScoreEntry].score);
    EXPECT_EQ(LevelData::getInstance()->getScoreGem(), 0);
    EXPECT_EQ(LevelData::getInstance()->getGemGetCount(), 0);

    // Its drops: below 10 of the range a gem on the layer at z-order 6, counted.
    for (int i = 0; i < 40; ++i) stage->dropGem({240.f, 600.f}, 12.f);
    int onLayer = 0;
    for (engine::Node* child : stage->getChildren())
        if (auto* dropped = dynamic_cast<Gem*>(child)) {
            ++onLayer;
            EXPECT_EQ(dropped->getLocalZOrder(), 6);
            EXPECT_FLOAT_EQ(dropped->getTimeFactor(), 0.3f);
        }
    // How many gems fall is left to chance, so the number is checked against the stage's own
    // counter and then only loosely: more than 20 of the 40 calls, but not all of them.
    EXPECT_EQ(onLayer, stage->getDroppedGemCount());
    EXPECT_GT(onLayer, 20);
    EXPECT_LT(onLayer, 40);
    // A gem on any other parent goes without score.
    engine::Node* other = engine::Node::create();
    battle->getParent()->addChild(other);
    Gem* stray = Gem::create(GEM_SMALL, 1.f, 1.f);
    stray->setPropPos(planeCentre());
    other->addChild(stray);
    step();
    // The stray gem is still taken off its parent, and the stage score below keeps its old value.
    EXPECT_TRUE(other->getChildren().empty());
    EXPECT_EQ(stage->getDuobaoScore(), LevelData::getInstance()->scoreTable[GemLarge::kScoreEntry].score);
}

TEST_F(PropTest, AGemWithoutItsScoreRowIsCollectedForNothing) {
    LevelData* record = LevelData::getInstance();
    record->scoreTable.resize(8);  // rows 8 and 9 missing
    // The failure counter runs on across the program, so only the difference counts. Row 7 is
    // still there for one of the two gems; the other raises one assertion and pays nothing, yet
    // both are counted as collected.
    const int asserts = engine::assertFailureCount();
    drop(Gem::create(GEM_LARGE, 1.f, 1.f), planeCentre());
    drop(Gem::create(GEM_SMALL, 1.f, 1.f), planeCentre());
    step();
    EXPECT_EQ(record->getGemGetCount(), 2);
    EXPECT_EQ(record->getScoreGem(), record->scoreTable[7].score);
    EXPECT_EQ(engine::assertFailureCount(), asserts + 1);
    EXPECT_TRUE(battle->getPropList().empty());
}

}  // namespace
