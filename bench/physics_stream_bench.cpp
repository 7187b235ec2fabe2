// One physics step of a player's fire: columns of node-driven bullets (small boxes) flying up
// side by side, a few still ones parked below the screen, a handful of enemies drifting in their
// way and the plane. Bullets pair with enemies only, never with each other, so the step should
// cost what the bullets meet rather than what they fly beside. Argument: bullets per column.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Builds one scene of bullet columns, enemies and a plane, then times a loop that places the nodes
// by hand and steps the world once. The scene, the nodes to move, the frame number and the contact
// count share one struct, which the contact listener refers to, so it must outlive the running
// scene. The build ends with a full frame outside the timing, and the director is reset only after
// the body count has been read.
constexpr float kWidth = Director::kDesignWidth;
constexpr float kHeight = Director::kDesignHeight;
constexpr float kFrame = 1.f / 60.f;
constexpr int kColumns = 6;
constexpr int kParked = 40;
constexpr int kEnemies = 8;
constexpr float kBulletSpeed = 1200.f;

struct Stream {
    Scene* scene = nullptr;
    std::vector<Node*> bullets;
    std::vector<Node*> enemies;
    long contacts = 0;
    int frame = 0;
};

// A collision mask of 0 on every body means that none pushes another: contacts are only reported,
// and the nodes alone decide where things are.
Node* place(Scene* scene, PhysicsBody* body, float x, float y, int category, int test) {
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(test);
    Node* node = Node::create();
    node->setPosition(x, y);
    node->setPhysicsBody(body);
    scene->addChild(node);
    return node;
}

void build(Stream& s, int perColumn) {
    Director::resetInstance();
    s.scene = Scene::createWithPhysics();
    Director::getInstance()->runWithScene(s.scene);
    s.scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    PhysicsContactCallbacks callbacks;
    callbacks.onContactBegin = [&s](PhysicsContact&) {
        ++s.contacts;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerPhysicsContact::create(std::move(callbacks)), s.scene);
    place(s.scene, PhysicsBody::createCircle(6.f), kWidth / 2, 150.f, 1, 3082);
    for (int c = 0; c < kColumns; ++c)
        for (int i = 0; i < perColumn; ++i) {
            // Columns are 14 points apart and the boxes 8 wide, so bullets of neighbouring columns
            // never touch.
            const float x = kWidth / 2 + 14.f * (static_cast<float>(c) - kColumns / 2.f);
            const float y = 150.f + (kHeight - 150.f) * static_cast<float>(i) / static_cast<float>(perColumn);
            // 130 is 128 + 2 and lacks the bullets' own category 4, so bullets do not test for
            // each other.
            s.bullets.push_back(place(s.scene, PhysicsBody::createBox({8.f, 20.f}), x, y, 4, 130));
        }
    for (int i = 0; i < kParked; ++i)
        place(s.scene, PhysicsBody::createBox({8.f, 20.f}), 10.f * static_cast<float>(i), -100.f, 4, 130);
    for (int i = 0; i < kEnemies; ++i)
        s.enemies.push_back(place(s.scene, PhysicsBody::createCircle(30.f),
                                  kWidth * (static_cast<float>(i) + 0.5f) / kEnemies, kHeight * 0.7f, 2, 20997));
    Director::getInstance()->mainLoop(kFrame);
}

void fly(Stream& s) {
    // Raised before use, so the first measured frame is 1.
    ++s.frame;
    for (Node* n : s.bullets) {
        Vec2 p = n->getPosition();
        p.y += kBulletSpeed * kFrame;
        // Subtracts the flight length instead of setting a fixed start, so the columns keep their
        // spacing: kHeight + 5 becomes 155.
        if (p.y > kHeight) p.y -= kHeight - 150.f;
        n->setPosition(p);
    }
    for (size_t i = 0; i < s.enemies.size(); ++i) {
        const float phase = static_cast<float>(s.frame) * kFrame + static_cast<float>(i);
        // Computed from the home place and not from the last position, so the drift stays within
        // 40 points sideways and 60 up or down for any run length.
        s.enemies[i]->setPosition(kWidth * (static_cast<float>(i) + 0.5f) / kEnemies + 40.f * std::sin(phase),
                                  kHeight * 0.7f + 60.f * std::cos(phase));
    }
}

}  // namespace

static void BM_PhysicsStepBulletStreams(benchmark::State& state) {
    Stream s;
    build(s, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fly(s);
        s.scene->stepSimulation(kFrame);
    }
    benchmark::DoNotOptimize(s.contacts);
    state.counters["bodies"] = static_cast<double>(s.scene->getPhysicsWorld()->getAllBodies().size());
    state.counters["begins/step"] =
        benchmark::Counter(static_cast<double>(s.contacts), benchmark::Counter::kAvgIterations);
    Director::resetInstance();
}
// Four times the bullets per column, 60 against 240 in flight, with the same enemies and parked
// boxes, shows how the cost grows with the bullets.
BENCHMARK(BM_PhysicsStepBulletStreams)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
