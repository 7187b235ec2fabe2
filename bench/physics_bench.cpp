// One physics step with 1,000 bodies of the kinds a battle uses: player bullets (small boxes)
// and enemy bullets (small circles) moved by their nodes, enemies (polygons, some concave) moved
// by their nodes, pickups bouncing in the screen's edge box, effect areas turning, plus the
// plane's three bodies. Also a ray cast up the screen through all of them.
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

constexpr float kWidth = Director::kDesignWidth;
constexpr float kHeight = Director::kDesignHeight;
constexpr float kFrame = 1.f / 60.f;

constexpr int kPlayerBullets = 500;
constexpr int kEnemyBullets = 250;
constexpr int kEnemies = 120;
constexpr int kPickups = 100;
constexpr int kAreas = 30;

struct Mover {
    Node* node;
    Vec2 velocity;  // points per second, wrapped around the screen
    float spin;     // degrees per second
};

struct Battle {
    Scene* scene = nullptr;
    std::vector<Mover> movers;
    long contacts = 0;
};

Node* place(Scene* scene, PhysicsBody* body, float x, float y, int category, int collision, int test) {
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(test);
    Node* node = Node::create();
    node->setPosition(x, y);
    node->setPhysicsBody(body);
    scene->addChild(node);
    return node;
}

float spread(int i, int n, float span) { return span * (static_cast<float>(i) + 0.5f) / static_cast<float>(n); }

void build(Battle& b) {
    Director::resetInstance();
    b.scene = Scene::createWithPhysics();
    Director::getInstance()->runWithScene(b.scene);
    b.scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    PhysicsContactCallbacks callbacks;
    callbacks.onContactBegin = [&b](PhysicsContact&) {
        ++b.contacts;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerPhysicsContact::create(std::move(callbacks)), b.scene);

    PhysicsBody* edge = PhysicsBody::createEdgeBox({kWidth, kHeight}, kPhysicsBodyMaterialDefault, 2.f);
    edge->getFirstShape()->setRestitution(1.f);
    edge->getFirstShape()->setFriction(0.f);
    place(b.scene, edge, kWidth / 2, kHeight / 2, 16, 544, 544);
    place(b.scene, PhysicsBody::createCircle(6.f), 240.f, 150.f, 1, 0, 3082);
    place(b.scene, PhysicsBody::createCircle(60.f), 240.f, 150.f, 64, 0, 32);
    place(b.scene, PhysicsBody::createCircle(30.f), 240.f, 150.f, 8192, 0, 8);

    for (int i = 0; i < kPlayerBullets; ++i) {
        PhysicsBody* body = PhysicsBody::createBox({8.f, 20.f}, kPhysicsShapeMaterialDefault);
        Node* n = place(b.scene, body, spread(i % 25, 25, kWidth), spread(i, kPlayerBullets, kHeight), 4, 0, 2);
        b.movers.push_back({n, {0.f, 900.f}, 0.f});
    }
    for (int i = 0; i < kEnemyBullets; ++i) {
        PhysicsBody* body = PhysicsBody::createCircle(5.f, kPhysicsShapeMaterialDefault);
        body->setDynamic(false);
        Node* n = place(b.scene, body, spread(i % 50, 50, kWidth), spread(i, kEnemyBullets, kHeight), 8, 0, 16417);
        b.movers.push_back({n, {40.f * std::sin(static_cast<float>(i)), -250.f}, 0.f});
    }
    const Vec2 convex[] = {{-30, -10}, {0, -25}, {30, -10}, {25, 15}, {0, 25}, {-25, 15}};
    const Vec2 concave[] = {{-40, -20}, {40, -20}, {40, 20}, {10, 20}, {10, 0}, {-10, 0}, {-10, 20}, {-40, 20}};
    for (int i = 0; i < kEnemies; ++i) {
        PhysicsBody* body = PhysicsBody::create();
        if (i % 3 == 0)
            body->addShape(PhysicsShapePolygon::create(concave, 8));
        else
            body->addShape(PhysicsShapePolygon::create(convex, 6));
        Node* n = place(b.scene, body, spread(i % 12, 12, kWidth), kHeight * 0.4f + spread(i / 12, 10, kHeight * 0.55f),
                        2, 0, 20997);
        b.movers.push_back({n, {60.f * std::cos(static_cast<float>(i)), -30.f}, 0.f});
    }
    for (int i = 0; i < kPickups; ++i) {
        PhysicsBody* body = PhysicsBody::createCircle(12.f);
        body->getFirstShape()->setRestitution(1.f);
        body->getFirstShape()->setFriction(0.f);
        float a = static_cast<float>(i) * 2.399963f;
        body->setVelocity({200.f * std::cos(a), 200.f * std::sin(a)});
        place(b.scene, body, spread(i % 10, 10, kWidth), spread(i / 10, 10, kHeight), 32, 16, 80);
    }
    for (int i = 0; i < kAreas; ++i) {
        PhysicsBody* body = PhysicsBody::createBox({120.f, 16.f});
        body->setDynamic(false);
        Node* n = place(b.scene, body, spread(i % 6, 6, kWidth), spread(i / 6, 5, kHeight), 16384, 0, 1026);
        b.movers.push_back({n, {0.f, 0.f}, 90.f});
    }
    Director::getInstance()->mainLoop(kFrame);
}

void moveAll(Battle& b) {
    for (Mover& m : b.movers) {
        Vec2 p = m.node->getPosition() + m.velocity * kFrame;
        if (p.y > kHeight) p.y -= kHeight;
        if (p.y < 0.f) p.y += kHeight;
        if (p.x > kWidth) p.x -= kWidth;
        if (p.x < 0.f) p.x += kWidth;
        m.node->setPosition(p);
        if (m.spin != 0.f) m.node->setRotation(m.node->getRotation() + m.spin * kFrame);
    }
}

}  // namespace

static void BM_PhysicsStepBattle(benchmark::State& state) {
    Battle b;
    build(b);
    for (auto _ : state) {
        moveAll(b);
        b.scene->stepSimulation(kFrame);
    }
    benchmark::DoNotOptimize(b.contacts);
    state.counters["bodies"] = static_cast<double>(b.scene->getPhysicsWorld()->getAllBodies().size());
    state.counters["begins/step"] =
        benchmark::Counter(static_cast<double>(b.contacts), benchmark::Counter::kAvgIterations);
    Director::resetInstance();
}
BENCHMARK(BM_PhysicsStepBattle)->Unit(benchmark::kMicrosecond);

static void BM_PhysicsRayCastBattle(benchmark::State& state) {
    Battle b;
    build(b);
    int hits = 0;
    for (auto _ : state) {
        moveAll(b);
        int recorded = 0;
        b.scene->getPhysicsWorld()->rayCast(
            [&recorded](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
                if (info.shape->getBody()->getCategoryBitmask() == 2) ++recorded;
                return recorded < 5;
            },
            {240.f, 150.f}, {240.f, kHeight});
        hits += recorded;
    }
    benchmark::DoNotOptimize(hits);
    Director::resetInstance();
}
BENCHMARK(BM_PhysicsRayCastBattle)->Unit(benchmark::kMicrosecond);
