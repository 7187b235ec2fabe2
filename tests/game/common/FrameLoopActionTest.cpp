// The one-action frame loop against the actions it stands for, a repeat for ever of the
// animation's Animate: two sprites run one each and show the same frame on every frame, at the
// game's pace, at slowed and sped-up clocks (the treasure stage slows time to a crawl), and after
// a stop and a new start. Animations it cannot stand for are left to the general actions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Repeat.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "common/FrameLoopAction.h"
#include "support/EngineFixture.h"

namespace {

class FrameLoopActionTest : public testkit::EngineTest {
protected:
    engine::Animation* animation(int count, float delay) {
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, 10.f + i, 10.f)));
        return engine::Animation::createWithSpriteFrames(frames, delay);
    }
};

TEST_F(FrameLoopActionTest, ShowsTheFramesOfARepeatedAnimateOnEveryFrame) {
    struct Case {
        const char* name;
        int frames;
        float delay;
        float timeScale;
        int steps;
    };
    const Case cases[] = {
        {"a gem's six frames", 6, 1.f / 6.f, 1.f, 400},
        {"slow motion", 6, 1.f / 6.f, 0.02f, 300},
        {"sped up past a pass per step", 6, 1.f / 6.f, 90.f, 50},
        {"uneven delay", 5, 0.137f, 0.7f, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        runScene(scene);
        engine::Director::getInstance()->getScheduler()->setTimeScale(c.timeScale);
        const engine::RefPtr<engine::Animation> loop = animation(c.frames, c.delay);
        engine::Sprite* general = engine::Sprite::createWithSpriteFrame(loop->getFrames().front().get());
        engine::Sprite* gem = engine::Sprite::createWithSpriteFrame(loop->getFrames().front().get());
        scene->addChild(general);
        scene->addChild(gem);
        general->runAction(engine::RepeatForever::create(engine::Animate::create(loop.get())));
        engine::Action* frames = FrameLoopAction::create(loop.get());
        ASSERT_NE(frames, nullptr);
        gem->runAction(frames);
        for (int i = 0; i < c.steps; ++i) {
            step();
            ASSERT_EQ(gem->getSpriteFrame(), general->getSpriteFrame()) << "step " << i;
            if (i == c.steps / 2) {  // stopped and started again
                general->stopAllActions();
                gem->stopAllActions();
                general->runAction(engine::RepeatForever::create(engine::Animate::create(loop.get())));
                gem->runAction(FrameLoopAction::create(loop.get()));
            }
        }
        engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);
    }
}

TEST_F(FrameLoopActionTest, LeavesOtherAnimationsToTheGeneralActions) {
    EXPECT_EQ(FrameLoopAction::create(nullptr), nullptr);
    EXPECT_EQ(FrameLoopAction::create(animation(0, 0.1f)), nullptr) << "no frames";
    EXPECT_EQ(FrameLoopAction::create(animation(4, 0.f)), nullptr) << "no duration";
    engine::Animation* twice = animation(4, 0.1f);
    twice->setLoops(2);
    EXPECT_EQ(FrameLoopAction::create(twice), nullptr);
    engine::Animation* restoring = animation(4, 0.1f);
    restoring->setRestoreOriginalFrame(true);
    EXPECT_EQ(FrameLoopAction::create(restoring), nullptr);
}

}  // namespace
