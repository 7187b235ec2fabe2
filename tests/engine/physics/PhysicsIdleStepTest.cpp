// A native space that holds only the screen's edges, standing still, has nothing to step: the
// world may pass such steps. Edges that move must still be met where they are, and whatever
// enters later must move and touch exactly as if every step had been taken: the same scenario is
// flown once with the edges alone and once with a second, shapeless body in the space, which
// makes every step a full one, and both flights must agree to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kEdgeCategory = 1;
constexpr int kBallCategory = 2;
constexpr int kProbeCategory = 4;
constexpr Vec2 kScreenCentre{240.f, 400.f};
constexpr Size kEdges{400.f, 700.f};  // the bottom edge at y = 50, the left one at x = 40

struct Flight {
    std::vector<float> xs, ys;         // the ball's node, every frame
    std::vector<std::string> events;   // "frame:code", every contact event
    std::vector<float> rayHits;        // where a downward ray met the edges, between steps
    bool operator==(const Flight&) const = default;
};

class PhysicsIdleStepTest : public testkit::EngineTest {
protected:
    // With `stream`, a stream of bullets the world tests by itself (each held by the native space
    // from its launch to the next step, then let go) crosses the bottom edge first.
    Flight fly(bool everyStepFull, bool stream = false) {
        Flight flight;
        int frame = 0;
        Scene* scene = Scene::createWithPhysics();
        PhysicsWorld* world = scene->getPhysicsWorld();
        world->setGravity(Vec2::ZERO);
        runScene(scene);
        PhysicsContactCallbacks callbacks;
        callbacks.onContactBegin = [&](PhysicsContact&) {
            flight.events.push_back(std::to_string(frame) + ":begin");
            return true;
        };
        callbacks.onContactSeparate = [&](PhysicsContact&) { flight.events.push_back(std::to_string(frame) + ":separate"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(EventListenerPhysicsContact::create(std::move(callbacks)),
                                                             scene);
        auto run = [&](int frames, Node* ball) {
            for (int i = 0; i < frames; ++i, ++frame) {
                step();
                if (!ball) continue;
                flight.xs.push_back(ball->getPositionX());
                flight.ys.push_back(ball->getPositionY());
            }
        };
        auto castDown = [&](const Vec2& from) {
            float hit = -1.f;
            world->rayCast(
                [&hit](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
                    hit = info.contact.y;
                    return false;
                },
                from, from - Vec2{0.f, 40.f});
            flight.rayHits.push_back(hit);
        };
        auto launch = [&](const Vec2& at, const Vec2& velocity) {
            PhysicsBody* body = PhysicsBody::createCircle(10.f, PhysicsMaterial(1.f, 0.8f, 0.2f));
            body->setCategoryBitmask(kBallCategory);
            body->setCollisionBitmask(kEdgeCategory);
            body->setContactTestBitmask(kEdgeCategory);
            body->setVelocity(velocity);
            Node* ball = Node::create();
            ball->setPosition(at);
            ball->setPhysicsBody(body);
            scene->addChild(ball);
            return ball;
        };

        PhysicsBody* edgeBody = PhysicsBody::createEdgeBox(kEdges);
        edgeBody->setDynamic(false);
        edgeBody->setCategoryBitmask(kEdgeCategory);
        edgeBody->setCollisionBitmask(kBallCategory);
        edgeBody->setContactTestBitmask(kBallCategory | kProbeCategory);
        Node* edges = Node::create();
        edges->setPosition(kScreenCentre);
        edges->setPhysicsBody(edgeBody);
        scene->addChild(edges);
        if (everyStepFull) {
            // In the space (it has no shape the world could test by itself), still, touching nothing.
            PhysicsBody* still = PhysicsBody::create();
            still->setDynamic(false);
            Node* company = Node::create();
            company->setPosition({-3000.f, -3000.f});
            company->setPhysicsBody(still);
            scene->addChild(company);
        }
        // A probe the world tests by itself (it pushes nothing), just above the bottom edge.
        PhysicsBody* probeBody = PhysicsBody::createCircle(5.f);
        probeBody->setCategoryBitmask(kProbeCategory);
        probeBody->setCollisionBitmask(0);
        probeBody->setContactTestBitmask(kEdgeCategory);
        Node* probe = Node::create();
        probe->setPosition({300.f, 72.f});
        probe->setPhysicsBody(probeBody);
        scene->addChild(probe);
        run(10, nullptr);

        if (stream) {
            // One launched every frame at the bottom edge, each gone two frames later; the edges
            // move off the stream and back meanwhile.
            std::vector<RefPtr<Node>> bullets;
            for (int i = 0; i < 12; ++i) {
                PhysicsBody* body = PhysicsBody::createCircle(4.f);
                body->setDynamic(false);
                body->setCategoryBitmask(kProbeCategory);
                body->setCollisionBitmask(0);
                body->setContactTestBitmask(kEdgeCategory);
                Node* bullet = Node::create();
                bullet->setPosition({80.f + 20.f * static_cast<float>(i), 52.f});
                bullet->setPhysicsBody(body);
                scene->addChild(bullet);
                bullets.emplace_back(bullet);
                if (i >= 2) bullets[static_cast<size_t>(i - 2)]->removeFromParent();
                if (i == 5) edges->setPosition(kScreenCentre + Vec2{0.f, 30.f});
                if (i == 8) edges->setPosition(kScreenCentre);
                run(1, nullptr);
            }
            for (const RefPtr<Node>& bullet : bullets)
                if (bullet->getParent()) bullet->removeFromParent();
            run(3, nullptr);
            // Scaled in place, the edges' body stays where it is while its outline reaches up onto
            // the probe; then back.
            edges->setScaleY(0.94f);
            run(3, nullptr);
            edges->setScaleY(1.f);
            run(3, nullptr);
        }

        // The edges move up onto the probe while alone, then back down off it; the second time
        // they are measured between steps, before the next step.
        edges->setPosition(kScreenCentre + Vec2{0.f, 20.f});
        run(5, nullptr);
        castDown({240.f, 100.f});
        edges->setPosition(kScreenCentre + Vec2{0.f, 10.f});
        castDown({240.f, 100.f});
        run(5, nullptr);
        edges->setPosition(kScreenCentre + Vec2{0.f, 20.f});
        run(5, nullptr);
        probe->removeFromParent();

        // A ball bounces off the bottom edge where it is now, then flies into the left one.
        Node* ball = launch({240.f, 140.f}, {-30.f, -600.f});
        run(40, ball);
        ball->removeFromParent();
        run(10, nullptr);
        ball = launch({120.f, 300.f}, {-500.f, 40.f});
        run(30, ball);
        ball->removeFromParent();
        run(5, nullptr);
        return flight;
    }
};

TEST_F(PhysicsIdleStepTest, WhatEntersASpaceOfStillEdgesMovesAsIfEveryStepWasTaken) {
    const Flight alone = fly(false);
    const Flight full = fly(true);
    EXPECT_TRUE(alone == full);
    EXPECT_EQ(alone.events, full.events);
    EXPECT_EQ(alone.ys, full.ys);
    EXPECT_EQ(alone.xs, full.xs);

    // The flights did what they set out to: the ray met the bottom edge where it moved to, and
    // each ball touched an edge, let go of it and came back the way it went.
    ASSERT_EQ(alone.rayHits.size(), 2u);
    EXPECT_NEAR(alone.rayHits[0], 70.f, 2.f);
    EXPECT_NEAR(alone.rayHits[1], 60.f, 2.f);
    ASSERT_GE(alone.events.size(), 3u);
    EXPECT_EQ(alone.events[0], "10:begin") << "the probe is touched in the step after the edges moved";
    EXPECT_EQ(alone.events[1], "15:separate");
    EXPECT_EQ(alone.events[2], "20:begin");
    int begins = 0, separates = 0;
    for (const std::string& e : alone.events) {
        begins += e.ends_with(":begin");
        separates += e.ends_with(":separate");
    }
    EXPECT_EQ(begins, 4);
    EXPECT_EQ(separates, 4);
    ASSERT_EQ(alone.ys.size(), 70u);
    EXPECT_GT(alone.ys[39], alone.ys[5]) << "the first ball bounced up";
    EXPECT_GT(alone.xs[69], alone.xs[45]) << "the second ball bounced back to the right";
}

// Bullets that join between steps and whose shapes the world tests itself are held by the
// native space only until the step: the steps of the edges alone stay the same as full ones.
TEST_F(PhysicsIdleStepTest, AStreamOfBulletsTheWorldTestsItselfLeavesTheStepsAsFullOnes) {
    const Flight alone = fly(false, true);
    const Flight full = fly(true, true);
    EXPECT_EQ(alone.events, full.events);
    EXPECT_EQ(alone.ys, full.ys);
    EXPECT_EQ(alone.xs, full.xs);
    EXPECT_EQ(alone.rayHits, full.rayHits);
    // The stream met the bottom edge and parted from it; the edges scaled in place met the probe
    // in the step after, and let it go in the step after they were scaled back.
    ASSERT_GT(alone.events.size(), 8u);
    EXPECT_EQ(alone.events[0], "10:begin");
    EXPECT_NE(std::find(alone.events.begin(), alone.events.end(), "25:begin"), alone.events.end());
    EXPECT_NE(std::find(alone.events.begin(), alone.events.end(), "28:separate"), alone.events.end());
}

}  // namespace
