// The quick-time event through real taps on a running scene: buttons coming up, the order of
// taps, wrong taps, time-outs under a slowed game, layouts and dealing, and the rating badge.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "Braid/DuoBaoEvaluate.h"
#include "Braid/QTE.h"
#include "common/UserInfo.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/media/ClippingNode.h"
#include "engine/ui/MenuItem.h"
#include "support/EngineFixture.h"

namespace {

// Each test starts an event through start(), whose two callbacks append a Report, then moves the
// clock with step() or stepSeconds() and reads the widget and the collected reports. The scene
// must be running before the widget can take a tap, so SetUp() puts both in place and steps once.
// One widget serves every event of a test, and reports pile up across events until a test clears
// them. The last test leaves the event aside and checks the badge class on the same scene.
struct Report {
    bool success;
    int section;
    float elapsed;
};

class QTETest : public testkit::EngineTest {
protected:
    // The UserInfo singleton is dropped before and after each test, so a game mode set by the
    // layout test can't choose another test's positions.
    void SetUp() override {
        testkit::EngineTest::SetUp();
        UserInfo::destroyInstance();
        scene = engine::Scene::create();
        runScene(scene);
        qte = QTE::create();
        scene->addChild(qte);
        step();
    }
    void TearDown() override {
        UserInfo::destroyInstance();
        testkit::EngineTest::TearDown();
    }

    // Both callbacks read the elapsed time at the moment of the report, so a Report keeps the
    // value even if the widget changes later. A success records section 0 by itself and doesn't
    // ask the widget for its fail section.
    void start(int count, float timeScale = 1.f) {
        qte->showQTE(
            count, timeScale, {240.f, 427.f},
            [this](engine::Node* n) { reports.push_back({true, 0, static_cast<QTE*>(n)->getQteElapse()}); },
            [this](engine::Node* n) {
                auto* w = static_cast<QTE*>(n);
                reports.push_back({false, w->getFailSection(), w->getQteElapse()});
            });
    }
    // The button's own origin is turned into world space, since the tap is given a point on the
    // scene and not a button. Where buttons overlap, the point can't tell them apart.
    void tapButton(int tag) { tap(qte->getButton(tag)->convertToWorldSpaceAR({0.f, 0.f})); }
    bool shown(int tag) const { return qte->getButton(tag)->isVisible(); }

    engine::Scene* scene = nullptr;
    QTE* qte = nullptr;
    std::vector<Report> reports;
};

}  // namespace

TEST_F(QTETest, ButtonsComeUpInTurnAndTapsInOrderSucceedOnce) {
    start(3);
    EXPECT_FLOAT_EQ(qte->getQteTimeLimit(), 6.f);
    step();
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    // About 0.17 s have passed here, and 0.27 s after the next wait, so the second button must
    // come up between the two. The third is still hidden at 0.27 s and is up by 0.47 s.
    stepSeconds(0.15f);
    EXPECT_FALSE(shown(1));
    stepSeconds(0.1f);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    stepSeconds(0.2f);
    EXPECT_TRUE(shown(2));

    tapButton(0);
    tapButton(1);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(shown(0));
    tapButton(2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].success);
    EXPECT_GT(reports[0].elapsed, 0.4f);
    EXPECT_LT(reports[0].elapsed, 6.f);

    // The wait that follows is longer than the 6 s limit, so a time-out still running would add a
    // second report.
    const float frozen = qte->getQteElapse();
    stepSeconds(7.f);  // no time-out after the end, and the elapsed time stays
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(qte->getQteElapse(), frozen);
    EXPECT_EQ(qte->getFailSection(), 0);
}

TEST_F(QTETest, SlowedGameKeepsTheWidgetOnRealTime) {
    engine::Director::getInstance()->getScheduler()->setTimeScale(0.02f);
    // The event gets the same factor as the scheduler. That lets it undo the slowdown: 0.25 s of
    // real stepping is only 0.005 scheduler seconds, yet the second button is up.
    start(4, 0.02f);
    stepSeconds(0.15f);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    stepSeconds(0.1f);
    EXPECT_TRUE(shown(1));
    // This brings the total to 5.75 s, just short of the 6 s limit; the next wait takes it to 6.35
    // s.
    stepSeconds(5.5f);
    EXPECT_TRUE(reports.empty());
    stepSeconds(0.6f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].success);
    EXPECT_EQ(reports[0].section, 0) << "a time-out without a wrong tap";
    // Elapsed time is counted in scheduler seconds: 6 s x 0.02 = 0.12.
    EXPECT_NEAR(reports[0].elapsed, 0.12f, 0.001f);
    stepSeconds(1.f);
    EXPECT_EQ(reports.size(), 1u) << "the time-out reports once";
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);
}

TEST_F(QTETest, WrongTapReportsAtOnceThenAfterTheShake) {
    start(3);
    // Long enough for all three buttons to be up, so the tap on button 1 is wrong by its order and
    // not because it was hidden.
    stepSeconds(0.5f);
    tapButton(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].success);
    // The failure callback runs twice for one wrong tap: with section 1 at the tap, and with
    // section 2 once the shake is over.
    EXPECT_EQ(reports[0].section, 1);
    const float atTap = qte->getQteElapse();
    EXPECT_NEAR(atTap, reports[0].elapsed, 1e-6f);
    for (int j = 0; j < 3; ++j) EXPECT_FALSE(qte->getButton(j)->isEnabled());

    stepSeconds(0.6f);  // three pulses take 0.72 s
    EXPECT_EQ(reports.size(), 1u);
    // At 0.6 s the third pulse is still running, so the button is larger than normal. At 0.8 s the
    // pulses are over and its scale must be back at exactly 1.
    EXPECT_GT(qte->getButton(1)->getScale(), 1.f);
    stepSeconds(0.2f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].section, 2);
    EXPECT_FLOAT_EQ(qte->getButton(1)->getScale(), 1.f);

    stepSeconds(7.f);
    EXPECT_EQ(reports.size(), 2u) << "no time-out follows";
    EXPECT_FLOAT_EQ(qte->getQteElapse(), atTap);
    tapButton(0);
    EXPECT_EQ(reports.size(), 2u) << "taps after the end report nothing";

    // A later event on the same widget times out with the fail section the last one left.
    reports.clear();
    start(3);
    stepSeconds(6.1f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].section, 2);
}

TEST_F(QTETest, LayoutsByCountAndMode) {
    struct Case {
        int count;
        int mode;
        std::vector<engine::Vec2> expected;
    };
    // The round layouts lie on a circle of radius 100: for three buttons 93.969 = 100 cos 20° and
    // 34.202 = 100 sin 20°, for four 70.711 = 100 / √2, for five steps of 72°. Mode 2 with five
    // buttons uses fixed points off that circle.
    const float r = QTE::kDefaultBtnRadius;
    const std::vector<Case> cases = {
        {3, 0, {{-93.969f, 34.202f}, {0.f, r}, {93.969f, 34.202f}}},
        {4, 0, {{70.711f, 70.711f}, {70.711f, -70.711f}, {-70.711f, -70.711f}, {-70.711f, 70.711f}}},
        {5, 0, {{0.f, r}, {95.106f, 30.902f}, {58.779f, -80.902f}, {-58.779f, -80.902f}, {-95.106f, 30.902f}}},
        {5, 2, {{0.f, 150.f}, {-150.f, 0.f}, {150.f, 0.f}, {-80.f, -150.f}, {80.f, -150.f}}},
    };
    for (const Case& c : cases) {
        // The mode must be set before start(), because the positions are read straight after it
        // with no frame between.
        UserInfo::getInstance()->setGameMode(c.mode);
        start(c.count);
        std::vector<engine::Vec2> dealt;
        for (int j = 0; j < c.count; ++j) dealt.push_back(qte->getButton(j)->getPosition());
        // Which button gets which position is random, so the points are compared without order.
        // There are as many buttons as points, so one hit per point means that each position is
        // used once.
        for (const engine::Vec2& want : c.expected) {
            int hits = 0;
            for (const engine::Vec2& p : dealt) hits += (std::abs(p.x - want.x) < 0.01f && std::abs(p.y - want.y) < 0.01f);
            EXPECT_EQ(hits, 1) << c.count << " buttons, mode " << c.mode << ": one button at " << want.x << "," << want.y;
        }
        EXPECT_EQ(qte->getDimClip()->getStencil() != nullptr, true);
    }

    // Two buttons have no layout: the event records one assertion, leaves the position list empty
    // and puts both buttons at the origin.
    const int asserts = engine::assertFailureCount();
    start(2);
    EXPECT_EQ(engine::assertFailureCount(), asserts + 1);
    EXPECT_TRUE(qte->getBtnPositions().empty());
    for (int j = 0; j < 2; ++j) EXPECT_EQ(qte->getButton(j)->getPosition(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(qte->getButton(2), nullptr) << "the previous event's buttons are gone";
    stepSeconds(0.5f);
    qte->btnCallback(qte->getButton(0));  // both at the centre: a tap would find the top one
    qte->btnCallback(qte->getButton(1));
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().success) << "the event otherwise runs normally";
}

TEST_F(QTETest, DealingIsUniformOverPositions) {
    constexpr int kEvents = 3000;
    std::map<std::pair<int, int>, int> landed;  // (button, position index)
    for (int e = 0; e < kEvents; ++e) {
        start(3);
        std::set<int> used;
        for (int j = 0; j < 3; ++j) {
            const engine::Vec2 p = qte->getButton(j)->getPosition();
            // The three-button layout has x at about -94, 0 and 94, so the sign of x, with a
            // margin of 1, names the position.
            const int index = p.x < -1.f ? 0 : (p.x > 1.f ? 2 : 1);
            used.insert(index);
            ++landed[{j, index}];
        }
        ASSERT_EQ(used.size(), 3u) << "every button on a different position";
    }
    // Each pair is expected 1000 times, give or take 200; the standard deviation is about 26, so
    // chance alone won't fail this. A pair that never occurs has no entry in the map, but it is
    // still caught: that button's 3000 deals would fall on two positions, and one of them would
    // reach at least 1500.
    for (const auto& [key, n] : landed) EXPECT_NEAR(n, kEvents / 3, kEvents / 15) << key.first << "@" << key.second;
}

TEST_F(QTETest, RatingBadges) {
    // The second argument t sets the bounds: below t is perfect, from t up to but not including 2t
    // is great, and 2t itself is already cool.
    EXPECT_EQ(DuoBaoEvaluate::rate(0.019f, 0.02f), DuoBaoEvaluate::kPerfect);
    EXPECT_EQ(DuoBaoEvaluate::rate(0.02f, 0.02f), DuoBaoEvaluate::kGreat);
    EXPECT_EQ(DuoBaoEvaluate::rate(0.039f, 0.02f), DuoBaoEvaluate::kGreat);
    EXPECT_EQ(DuoBaoEvaluate::rate(0.04f, 0.02f), DuoBaoEvaluate::kCool);

    const int asserts = engine::assertFailureCount();
    EXPECT_EQ(DuoBaoEvaluate::create(static_cast<DuoBaoEvaluate::Evaluate_type>(4), 1.f), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), asserts + 1);

    // A miss with t = 0.02 under the slowed game: fades in over 0.016, goes 0.02 later.
    engine::Director::getInstance()->getScheduler()->setTimeScale(0.02f);
    // The reference keeps the badge alive after it leaves the scene, so its parent can still be
    // read.
    engine::RefPtr<DuoBaoEvaluate> miss(DuoBaoEvaluate::create(DuoBaoEvaluate::kMiss, 0.02f));
    ASSERT_NE(miss.get(), nullptr);
    scene->addChild(miss.get());
    EXPECT_EQ(miss->getOpacity(), 0);
    stepSeconds(0.85f);  // 0.017 scheduler seconds
    EXPECT_EQ(miss->getOpacity(), 255);
    EXPECT_EQ(miss->getParent(), scene);
    // 1.85 s in all is 0.037 scheduler seconds, just past 0.016 + 0.02 = 0.036.
    stepSeconds(1.0f);
    EXPECT_EQ(miss->getParent(), nullptr);
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);

    engine::RefPtr<DuoBaoEvaluate> perfect(DuoBaoEvaluate::create(DuoBaoEvaluate::kPerfect, 1.f));
    scene->addChild(perfect.get());
    EXPECT_FLOAT_EQ(perfect->getScale(), 0.1f);
    // At normal speed again, the badge has grown from a tenth to full size and risen by 1.2 s, and
    // is gone by 1.8 s.
    stepSeconds(1.2f);
    EXPECT_NEAR(perfect->getScale(), 1.f, 0.01f);
    EXPECT_GT(perfect->getPositionY(), 0.f);
    EXPECT_EQ(perfect->getParent(), scene);
    stepSeconds(0.6f);
    EXPECT_EQ(perfect->getParent(), nullptr);
}
