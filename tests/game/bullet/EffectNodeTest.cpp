/*
 * Plays one-shot effect nodes (sprite frames, armature, particles) in the fixture's battle layer
 * and checks when they end and who takes them out of the scene. A test adds the node to the
 * battle, advances whole frames with step or run, then reads its parent and the count kept by its
 * finish callback. Nodes read after they leave are held in a RefPtr, since the battle's reference
 * goes with the removal. With a callback, a frame effect leaves its removal to that callback,
 * while the armature and particle effects both call it and leave.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "bullet/ArmatureNoLoop.h"
#include "bullet/ParticleFireSystems.h"
#include "bullet/ParticleNoLoop.h"
#include "bullet/SpriteFrameNoLoop.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "game/bullet/EnemyFireFixture.h"

namespace {

using EffectNodeTest = enemyfire::EnemyFireTest;

TEST_F(EffectNodeTest, FrameEffectRemovesItselfOrHandsItselfToItsCallback) {
    // Held here too: the checks read nodes after they have left the scene.
    engine::RefPtr<SpriteFrameNoLoop> alone(SpriteFrameNoLoop::create(SPRITE_FRAME_DISAPEAR, false, 0.f));
    battle->addChild(alone.get());
    SpriteFrameNoLoop* pooled = SpriteFrameNoLoop::create(SPRITE_FRAME_DISAPEAR, false, 0.f);
    int calls = 0;
    // This callback only counts and removes nothing, so the node must still hang in the battle at
    // the end. That is also why a raw pointer is enough for it.
    pooled->setFinishCallback([&](engine::Node* node) {
        EXPECT_EQ(node, pooled);
        ++calls;
    });
    battle->addChild(pooled);
    step(2);
    EXPECT_EQ(alone->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("effect_disapear_0.png"));
    // Eight frames of 0.3/7 s.
    run(8.f * 0.3f / 7.f + 0.05f);
    // 0.343 s of animation plus 0.05 s of slack rounds to 24 frames, or 0.4 s, which is past the
    // last picture.
    EXPECT_EQ(alone->getParent(), nullptr);
    EXPECT_EQ(pooled->getParent(), battle);
    EXPECT_EQ(calls, 1);
    // A type outside the table finishes at once; a delay holds the start.
    engine::RefPtr<SpriteFrameNoLoop> odd(SpriteFrameNoLoop::create(static_cast<SpriteFrameType>(12), false, 0.5f));
    battle->addChild(odd.get());
    // 24 frames make 0.4 s, still inside the 0.5 s delay; the next 12 bring it to 0.6 s, when the
    // effect has started and ended.
    run(0.4f);
    EXPECT_EQ(odd->getParent(), battle);
    run(0.2f);
    EXPECT_EQ(odd->getParent(), nullptr);
}

TEST_F(EffectNodeTest, ARestartedFrameEffectPlaysTheFramesOfItsNewType) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::RefPtr<SpriteFrameNoLoop> effect(SpriteFrameNoLoop::create(SPRITE_FRAME_SPARK_1, false, 0.f));
    int finished = 0;
    // Takes the node out of its parent as a pool would, leaving it free to be added again in the
    // next pass. The RefPtr keeps it alive in between.
    auto pool = [&](engine::Node* node) {
        ++finished;
        node->removeFromParentAndCleanup(true);
    };
    // Each pass: the type it is restarted as, the frames of that type, its length.
    struct Pass {
        SpriteFrameType type;
        const char* pattern;
        int frames;
        float seconds;
    };
    // The order covers a restart as the same type, a change to another type with fewer frames, and
    // a change back.
    const Pass passes[] = {
        {SPRITE_FRAME_SPARK_1, "zidan0_shouji%d.png", 6, 6.f / 30.f},
        {SPRITE_FRAME_SPARK_1, "zidan0_shouji%d.png", 6, 6.f / 30.f},
        {SPRITE_FRAME_SPARK_2, "zidan1_shouji%d.png", 5, 5.f * 0.04f},
        {SPRITE_FRAME_SPARK_1, "zidan0_shouji%d.png", 6, 6.f / 30.f},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.pattern);
        // The first pass plays what create set up. Later ones restart the node while it is
        // detached, then set the callback and add it again.
        if (finished > 0) effect->init(pass.type, true, 0.f);
        effect->setFinishCallback(pool);
        battle->addChild(effect.get());
        const int before = finished;
        run(pass.seconds / 2.f);
        // Half-way: a later frame of the type's own, not the first.
        int shown = 0;
        char name[64];
        // Starts at 2 because the first picture would not show that the animation moves on. The
        // result stays 0 if the sprite shows a picture outside this type's later frames.
        for (int i = 2; i <= pass.frames; ++i) {
            std::snprintf(name, sizeof name, pass.pattern, i);
            if (effect->getSpriteFrame() == cache->getSpriteFrameByName(name)) shown = i;
        }
        EXPECT_GT(shown, 0);
        // For the six-frame type this is 9 frames after the first 6, so 0.25 s in all against a
        // length of 0.2 s.
        run(pass.seconds / 2.f + 0.05f);
        EXPECT_EQ(finished, before + 1);
        EXPECT_EQ(effect->getParent(), nullptr);
    }
}

TEST_F(EffectNodeTest, ArmatureEffectEndsOnlyWithItsOwnMovement) {
    engine::RefPtr<ArmatureNoLoop> effect(ArmatureNoLoop::create("tongyong_feijisiwang", "Animation1", 0.2f));
    ASSERT_NE(effect.get(), nullptr);
    effect->setAudioEffectName("audio/boom.ogg");
    int calls = 0;
    effect->setFinishCallback([&](engine::Node*) { ++calls; });
    battle->addChild(effect.get());
    run(0.1f);
    EXPECT_EQ(effectCount("audio/boom.ogg"), 0) << "the sound starts with the movement";
    // 0.1 s lies inside the 0.2 s start delay; with this run the total is 0.3 s, so the movement
    // has begun and its sound has been played once.
    run(0.2f);
    EXPECT_EQ(effectCount("audio/boom.ogg"), 1);
    // Events are handed in directly instead of waiting for the armature. A completed movement of
    // another name and the start of its own must both leave the node in place.
    effect->animationEvent(effect.get(), engine::MovementEventType::COMPLETE, "other");
    effect->animationEvent(effect.get(), engine::MovementEventType::START, "Animation1");
    EXPECT_EQ(effect->getParent(), battle);
    effect->animationEvent(effect.get(), engine::MovementEventType::LOOP_COMPLETE, "Animation1");
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(calls, 1);

    // Without loaded data nothing plays and the node stays.
    ArmatureNoLoop* empty = ArmatureNoLoop::create("not_loaded", "die", 0.f);
    // A raw pointer will do here, because the node is expected to stay in the battle, which keeps
    // it alive.
    battle->addChild(empty);
    run(1.f);
    EXPECT_EQ(empty->getParent(), battle);
}

TEST_F(EffectNodeTest, ParticleEffectWithACallbackEndsOnceNoParticleLives) {
    engine::RefPtr<ParticleNoLoop> spark(ParticleNoLoop::create("particle/zidancapeng_huohua.plist"));
    ASSERT_NE(spark.get(), nullptr);
    battle->addChild(spark.get());
    int calls = 0;
    step(2);
    // Particles must be alive before the callback is set; otherwise the node could end at once and
    // the check at 0.1 s would prove nothing.
    ASSERT_GT(spark->getParticleCount(), 0);
    spark->setFinishCallback([&](engine::Node*) { ++calls; });
    run(0.1f);
    EXPECT_EQ(spark->getParent(), battle);
    run(0.5f);
    EXPECT_EQ(spark->getParent(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ParticleNoLoop::create("particle/missing.plist"), nullptr);

    ParticleMolotovShell* molotov = ParticleMolotovShell::createWithTotalParticles(200);
    ASSERT_NE(molotov, nullptr);
    EXPECT_FLOAT_EQ(molotov->getEmissionRate(), 666.f);
    EXPECT_FLOAT_EQ(molotov->getDuration(), -1.f);
    engine::RefPtr<ParticleFirePong> pong(ParticleFirePong::createWithTotalParticles(50));
    battle->addChild(pong.get());
    run(1.f);
    EXPECT_EQ(pong->getParent(), nullptr) << "a 0.1 s burst removes itself";
}

}  // namespace
