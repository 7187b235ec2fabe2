// Shared pieces of the action tests: a node that also shows frames and a percentage (recording
// what it is shown), an action that records the progress it is driven with, and a fixture that
// steps its own action manager at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/action/FrameTarget.h"
#include "engine/action/ProgressTarget.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

namespace actiontest {

// Sixty of these steps add up to about one second of action time.
inline constexpr float kStep = 1.f / 60.f;

// Code that has just a Node pointer reaches the frame and percentage sides through asFrameTarget()
// and asProgressTarget(), which both return this very object.
class TestNode : public engine::Node, public engine::FrameTarget, public engine::ProgressTarget {
public:
    static TestNode* create() { return engine::makeAutoreleased<TestNode>(); }
    engine::FrameTarget* asFrameTarget() override { return this; }
    engine::ProgressTarget* asProgressTarget() override { return this; }

    // _frame refers to the latest frame, while shownFrames stores bare pointers that keep nothing
    // alive. Hold a frame elsewhere before reading through an older entry.
    void setSpriteFrame(engine::SpriteFrame* frame) override {
        _frame.reset(frame);
        shownFrames.push_back(frame);
    }
    engine::SpriteFrame* getSpriteFrame() const override { return _frame.get(); }
    void setPercentage(float percentage) override { _percentage = percentage; }
    float getPercentage() const override { return _percentage; }

    std::vector<engine::SpriteFrame*> shownFrames;

private:
    engine::RefPtr<engine::SpriteFrame> _frame;
    float _percentage = 0.f;
};

// Records every progress it is updated with, and its starts and stops.
class RecordingAction : public engine::ActionInterval {
public:
    static RecordingAction* create(float duration) {
        auto* a = new RecordingAction();
        a->initWithDuration(duration);
        a->autorelease();
        return a;
    }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    // Stores the progress value as given and does not call the base class, so times has one entry
    // per update.
    void update(float time) override { times.push_back(time); }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    // Copies the duration alone; the clone starts with empty times and zero counts.
    RecordingAction* clone() const override { return create(_duration); }

    std::vector<float> times;
    int starts = 0;
    int stops = 0;
};

class ActionTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = engine::ActionManager::create();
        node = TestNode::create();
    }
    // Undoes SetUp in reverse: actions go first, while the node they were run on is still held,
    // then the two handles, and the base fixture last.
    void TearDown() override {
        manager->removeAllActions();
        node.reset();
        manager.reset();
        EngineTest::TearDown();
    }

    engine::Action* run(engine::Action* action) { return run(action, node.get()); }
    engine::Action* run(engine::Action* action, engine::Node* target) {
        manager->addAction(action, target, false);
        return action;
    }
    // Calls the manager directly, so one count is exactly one pass and the engine's own frame loop
    // is not involved.
    void steps(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) manager->update(dt);
    }
    size_t running() const { return manager->getNumberOfRunningActions(); }
    // The x of the rectangle tells one frame from another, so no texture is needed.
    static engine::SpriteFrame* makeFrame(float x) {
        return engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(x, 0.f, 8.f, 8.f));
    }

    engine::RefPtr<engine::ActionManager> manager;
    engine::RefPtr<TestNode> node;
};

}  // namespace actiontest
