// What each pickup kind does when collected, and the battle's screen-wide effects they start:
// the used-pickup icon, slow motion and its end, the storm and the strike.
#include <gtest/gtest.h>

#include <string>

#include "common/UserInfoKeys.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/prop/PropFixture.h"
#include "prop/BlastBoobShow.h"
#include "prop/EngineFountainShow.h"
#include "prop/Gem.h"
#include "prop/LayoutPickups.h"
#include "prop/MolotovShow.h"
#include "prop/SeckillShow.h"
#include "prop/SpaceBreakShow.h"
#include "prop/SpritePickups.h"

namespace {

using engine::Vec2;

// About 323 points from the fighter at kPlaneAt, so beyond the 150-point attraction distance.
// Later checks compare effect positions with this exact point, so it has to be one that setPropPos
// leaves unchanged.
const Vec2 kDropAt{120.f, 500.f};

class PropEffectTest : public proptest::PropTest {
protected:
    // Collects the pickup from the battle layer; true when it left the battle.
    bool collect(Prop* prop) {
        drop(prop, kDropAt);
        // useProp takes the pickup out of the battle, which may drop the last other reference.
        // This one keeps the object alive for the two reads in the return line.
        const engine::RefPtr<Prop> held(prop);
        prop->useProp();
        // The battle's pickup list and the node tree are separate records, so a pickup counts as
        // gone only when it has left both.
        return !listed(prop) && prop->getParent() == nullptr;
    }
    // The pictures of the used-pickup icons on the battle layer.
    std::vector<std::string> icons() const {
        std::vector<std::string> found;
        // After-images and other effects are sprites on the same layer too, so the z-order is what
        // singles out an icon. The null check comes before getPath, which needs a texture.
        for (engine::Sprite* sprite : childrenOf<engine::Sprite>())
            if (sprite->getLocalZOrder() == MainGameLayer::kPropUseEffectZOrder && sprite->getTexture() != nullptr)
                found.push_back(sprite->getTexture()->getPath());
        return found;
    }
    // Matching only the tail lets a check ignore any folder in front of the path. The size test
    // must come first: with a shorter s the unsigned subtraction would wrap to a huge offset and
    // compare would throw.
    static bool endsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(PropEffectTest, WeaponUpgradesRaiseTheLevelAndAtFourStartAFiveSecondRage) {
    // Starting at level 2 puts the first upgrade at 3, a plain raise, and the second at 4, where
    // the rage starts with its own icon.
    plane->setIntensifyCount(2, 5.f, true, true);
    ASSERT_TRUE(collect(WeaponUpgrades::create()));
    EXPECT_EQ(plane->getIntensifyCount(), 3);
    ASSERT_EQ(icons().size(), 1u);
    EXPECT_TRUE(endsWith(icons()[0], "NewUI/wuqishengji.png"));
    // Waiting out the first icon also matters for the next check, which expects exactly one icon
    // and reads its picture at index 0.
    stepSeconds(1.f);
    EXPECT_TRUE(icons().empty()) << "the icon floats 0.9 s and goes";

    ASSERT_TRUE(collect(WeaponUpgrades::create()));
    EXPECT_EQ(plane->getIntensifyCount(), Plane::kRageLevel);
    ASSERT_EQ(icons().size(), 1u);
    EXPECT_TRUE(endsWith(icons()[0], "NewUI/kuangbao.png"));
    // With the rage starting at 0 s, the max pickup comes at 3 s and moves the end from 5 s to 8
    // s. The check at 7.5 s would fail without the restart, and at 8.5 s the level has dropped by
    // one, to 3.
    stepSeconds(3.f);
    // During the rage the max pickup keeps level 4 and restarts the 5 seconds.
    ASSERT_TRUE(collect(WeaponUpgradeMax::create()));
    EXPECT_EQ(plane->getIntensifyCount(), Plane::kRageLevel);
    stepSeconds(4.5f);
    EXPECT_EQ(plane->getIntensifyCount(), Plane::kRageLevel);
    stepSeconds(1.f);
    EXPECT_EQ(plane->getIntensifyCount(), Plane::kRageLevel - 1);
}

TEST_F(PropEffectTest, ArmorGivesAThreeSecondShieldRestartedByAnotherOne) {
    ASSERT_TRUE(collect(Armor::create()));
    EXPECT_TRUE(plane->haveFanghuzhao());
    EXPECT_EQ(plane->getShieldState(), Plane::BUFF_RUNNING);
    ASSERT_EQ(icons().size(), 1u);
    EXPECT_TRUE(endsWith(icons()[0], "NewUI/kongjianpingzhang.png"));
    // The first shield would end at 3 s. The second, taken at 2 s, moves the end to 5 s, so the
    // shield still runs at 4.5 s and is over at 5.5 s.
    stepSeconds(2.f);
    ASSERT_TRUE(collect(Armor::create()));
    stepSeconds(2.5f);
    EXPECT_EQ(plane->getShieldState(), Plane::BUFF_RUNNING);
    stepSeconds(1.f);
    EXPECT_NE(plane->getShieldState(), Plane::BUFF_RUNNING);
}

TEST_F(PropEffectTest, BulletFormPickupsLastFiveSeconds) {
    // The table holds functions, not pickups, so that each pickup is made in its own round, just
    // before it is collected. The explicit Prop* return type gives the three lambdas one common
    // pointer type.
    const std::pair<Prop* (*)(), BulletForm> cases[] = {
        {[]() -> Prop* { return FireBullet::create(); }, BULLET_FORM_FIRE},
        {[]() -> Prop* { return IceBullet::create(); }, BULLET_FORM_ICE},
        {[]() -> Prop* { return ThunderBullet::create(); }, BULLET_FORM_THUNDER}};
    for (const auto& [make, form] : cases) {
        ASSERT_TRUE(collect(make()));
        EXPECT_EQ(plane->getBulletForm(), form);
        // The checks at 4.9 s and 5.1 s enclose the 5-second end. Falling back to the normal form
        // also means that the next round starts without a form left over.
        stepSeconds(4.9f);
        EXPECT_EQ(plane->getBulletForm(), form);
        stepSeconds(0.2f);
        EXPECT_EQ(plane->getBulletForm(), BULLET_FORM_NORMAL);
    }
}

TEST_F(PropEffectTest, StormAndStrikePickupsAddAChargeToTheRecordAndTheHud) {
    UserInfo* user = UserInfo::getInstance();
    // The two counters start at different values, so a pickup that raised the wrong one would
    // show: the expected results are 6 and 1.
    user->cibaoNum = 5;
    user->bishaNum = 0;
    engine::ui::Text* cibao = engine::ui::Text::create();
    engine::ui::Text* bisha = engine::ui::Text::create();
    battle->addChild(cibao);
    battle->addChild(bisha);
    battle->setCibaoNumText(cibao);
    battle->setBishaNumText(bisha);
    ASSERT_TRUE(collect(Storm::create()));
    ASSERT_TRUE(collect(Seckill::create()));
    // A charge lives in three places, the field, the stored key and the label on screen, and one
    // pickup has to bring all three to the same number.
    EXPECT_EQ(user->cibaoNum, 6);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kCibaoNum), 6);
    EXPECT_EQ(cibao->getString(), "6");
    EXPECT_EQ(user->bishaNum, 1);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kBishaNum), 1);
    EXPECT_EQ(bisha->getString(), "1");
}

TEST_F(PropEffectTest, EffectPickupsStartTheirNodeWhereTheyWereCollected) {
    // No frame is stepped anywhere in this test, so each effect node is still in its starting
    // state and can be compared with the exact drop point.
    ASSERT_TRUE(collect(Molotov::create()));
    ASSERT_EQ(childrenOf<MolotovShow>().size(), 1u);
    EXPECT_EQ(childrenOf<MolotovShow>()[0]->getLocalZOrder(), MolotovShow::kZOrder);
    EXPECT_EQ(childrenOf<MolotovShow>()[0]->getFireball()->getPosition(), kDropAt);
    EXPECT_EQ(effectCount("audio/eft_huoyandan.ogg"), 1);

    ASSERT_TRUE(collect(BlastBoob::create()));
    ASSERT_EQ(childrenOf<BlastBoobShow>().size(), 1u);
    EXPECT_EQ(childrenOf<BlastBoobShow>()[0]->getLocalZOrder(), BlastBoobShow::kZOrder);
    EXPECT_FLOAT_EQ(childrenOf<BlastBoobShow>()[0]->getOriginX(), kDropAt.x);

    ASSERT_TRUE(collect(EngineFountain::create()));
    ASSERT_EQ(childrenOf<EngineFountainShow>().size(), 1u);
    EXPECT_EQ(childrenOf<EngineFountainShow>()[0]->getLocalZOrder(), EngineFountainShow::kZOrder);
    EXPECT_EQ(childrenOf<EngineFountainShow>()[0]->getRay(0)->getPosition(), kDropAt);

    // The space tear slows enemies and their bullets at once, before its node's first tick.
    ASSERT_TRUE(collect(SpaceBreak::create()));
    ASSERT_EQ(childrenOf<SpaceBreakShow>().size(), 1u);
    EXPECT_EQ(childrenOf<SpaceBreakShow>()[0]->getLocalZOrder(), SpaceBreakShow::kZOrder);
    EXPECT_EQ(childrenOf<SpaceBreakShow>()[0]->getTickCount(), 0);
    EXPECT_TRUE(battle->getIsSlowing());
    EXPECT_FLOAT_EQ(EnemyManager::getInstance()->getEnemyTimeScale(), MainGameLayer::kSlowSpeedFactor);
    EXPECT_EQ(effectCount("audio/eft_jiansu.ogg"), 1);

    // The random one starts one of the three.
    const size_t before = childrenOf<BlastBoobShow>().size() + childrenOf<SpaceBreakShow>().size() +
                          childrenOf<EngineFountainShow>().size();
    // Which effect starts is left to chance, so only the sum of the three counts can be predicted.
    // Comparing with the sum from before also allows for the nodes that the earlier pickups left
    // on the layer.
    ASSERT_TRUE(collect(RankBoob::create()));
    EXPECT_EQ(childrenOf<BlastBoobShow>().size() + childrenOf<SpaceBreakShow>().size() +
                  childrenOf<EngineFountainShow>().size(),
              before + 1);
}

TEST_F(PropEffectTest, PickupsOffTheBattleLayerDoNothing) {
    // This node sits beside the battle layer in the same running scene, so the pickups differ from
    // collected ones only in their parent.
    engine::Node* elsewhere = engine::Node::create();
    battle->getParent()->addChild(elsewhere);
    plane->setIntensifyCount(1, 5.f, true, true);
    // The charge count is compared with its value at the start, so the check does not depend on
    // what a fresh record holds.
    const int charges = UserInfo::getInstance()->cibaoNum;
    Prop* kinds[] = {WeaponUpgrades::create(), Armor::create(), Molotov::create(), Slow::create(),
                     Storm::create(),          SpaceBreak::create(), RankBoob::create(), Gem::create(GEM_SMALL, 1.f, 1.f)};
    for (Prop* prop : kinds) {
        ASSERT_NE(prop, nullptr);
        elsewhere->addChild(prop);
        prop->setPropPos({400.f, 700.f});
        // The gem is only placed, and useProp is called on the other seven. It still counts among
        // the eight children expected at the end.
        if (dynamic_cast<Gem*>(prop) == nullptr) prop->useProp();
    }
    EXPECT_EQ(plane->getIntensifyCount(), 1);
    EXPECT_FALSE(plane->haveFanghuzhao());
    EXPECT_FALSE(battle->getIsSlowing());
    EXPECT_EQ(UserInfo::getInstance()->cibaoNum, charges);
    EXPECT_TRUE(childrenOf<MolotovShow>().empty());
    EXPECT_EQ(elsewhere->getChildrenCount(), 8u) << "they stay where they are";
}

TEST_F(PropEffectTest, SlowMotionRunsItsTimeWithOneRingAndEndsWithFullSpeed) {
    EnemyManager* waves = EnemyManager::getInstance();
    ASSERT_TRUE(collect(Slow::create()));
    EXPECT_TRUE(battle->getIsSlowing());
    engine::Node* ring = battle->getSlowEffectNode();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getLocalZOrder(), 14);
    EXPECT_FLOAT_EQ(waves->getEnemyTimeScale(), 0.3f);
    stepSeconds(0.3f);
    // The exact scale after 0.3 s ties the ring's growth to time, so a change to its speed or its
    // final size shows here.
    EXPECT_NEAR(ring->getScale(), 6.1f, 1e-3f);
    int traces = 0;
    // Each comparison adds 0 or 1, which counts the sprites at z-order 8, the layer of the
    // after-images.
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>()) traces += sprite->getLocalZOrder() == 8;
    EXPECT_GE(traces, 2) << "after-images every 0.1 s";

    // A second one 3 s in restarts the 5 s without a second ring.
    stepSeconds(2.7f);
    // It is now 3 s into the slow motion. The count is taken just before the second call, so that
    // an extra ring would show up in it.
    const size_t children = battle->getChildrenCount();
    battle->showSlow(5.f);
    EXPECT_EQ(battle->getSlowEffectNode(), ring);
    EXPECT_LE(battle->getChildrenCount(), children + 1) << "at most one after-image more";
    // The first run would end at 5 s and the restarted one at 8 s. At 7.8 s the slowing still
    // holds, which proves the restart, and at 8.1 s it is over.
    stepSeconds(4.8f);
    EXPECT_TRUE(battle->getIsSlowing());
    stepSeconds(0.3f);
    EXPECT_FALSE(battle->getIsSlowing());
    EXPECT_EQ(battle->getSlowEffectNode(), nullptr);
    EXPECT_FLOAT_EQ(waves->getEnemyTimeScale(), 1.f);
    // After-images made near the end outlive the slow motion for a moment, so they get half a
    // second to go before none may be left.
    stepSeconds(0.5f);
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>()) EXPECT_NE(sprite->getLocalZOrder(), 8);

    // The space tear ends slow motion again after it ended by itself: nothing breaks.
    battle->slowTimer(1.f);
    EXPECT_FALSE(battle->getIsSlowing());
}

TEST_F(PropEffectTest, TheUseIconShowsOnlyForItsThreeValues) {
    // The casts build values on either side of the enum's three. Each has to be ignored without
    // leaving an icon, which is why the list is checked before a valid value is used.
    battle->addPorpUseEffect(static_cast<Prop_Use_Effect>(3));
    battle->addPorpUseEffect(static_cast<Prop_Use_Effect>(-1));
    EXPECT_TRUE(icons().empty());
    battle->addPorpUseEffect(PROP_USE_EFFECT_SHIELD);
    ASSERT_EQ(icons().size(), 1u);
    engine::Sprite* icon = nullptr;
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>())
        if (sprite->getLocalZOrder() == MainGameLayer::kPropUseEffectZOrder) icon = sprite;
    ASSERT_NE(icon, nullptr);
    // Nothing has been stepped since the call, so this is the icon's starting state: 50 points
    // above the fighter's centre and at a tenth of its size, before any action changes it.
    EXPECT_EQ(icon->getPosition(), (planeCentre() + Vec2{0.f, 50.f}));
    EXPECT_FLOAT_EQ(icon->getScale(), 0.1f);
}

TEST_F(PropEffectTest, TheStormWithoutBulletsShowsItsRingsUnderTheMask) {
    engine::LayerColor* mask = engine::LayerColor::create({0, 0, 0, 255});
    // The mask starts hidden, so seeing it later proves that the storm showed it.
    mask->setVisible(false);
    battle->addChild(mask);
    battle->setStormMask(mask);
    // Counted after the mask was added, so the difference of three is the storm's own nodes. With
    // no enemy bullets there are no gems among them.
    const size_t before = battle->getChildrenCount();
    battle->showStorm();
    EXPECT_EQ(battle->getChildrenCount(), before + 3);
    // The mask is checked only after one frame has run, while the rings are counted straight after
    // the call. The mask is still up 0.45 s later and hidden 0.1 s after that, when the rings have
    // left too.
    step();
    EXPECT_TRUE(mask->isVisible());
    stepSeconds(0.45f);
    EXPECT_TRUE(mask->isVisible());
    stepSeconds(0.1f);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(battle->getChildrenCount(), before);
    EXPECT_TRUE(battle->getPropList().empty());
}

TEST_F(PropEffectTest, TheStrikeFlashesThenClearsTheScreenASecondLater) {
    battle->showSeckill();
    ASSERT_EQ(childrenOf<SeckillShow>().size(), 1u);
    SeckillShow* flash = childrenOf<SeckillShow>()[0];
    EXPECT_EQ(flash->getLocalZOrder(), SeckillShow::kZOrder);
    EXPECT_EQ(flash->getFlashSprite()->getPosition(), planeCentre());
    // The explosion sound marks the moment of the clearing. At 0.7 s the flash is already hidden
    // and the sound has not played; by 1.05 s it has played once.
    stepSeconds(0.7f);
    EXPECT_FALSE(flash->getFlashSprite()->isVisible());
    EXPECT_EQ(effectCount("audio/boom_l.mp3"), 0);
    stepSeconds(0.35f);
    EXPECT_EQ(effectCount("audio/boom_l.mp3"), 1);
    stepSeconds(2.f);
    EXPECT_EQ(flash->getParent(), battle) << "the flash node stays";
}

}  // namespace
