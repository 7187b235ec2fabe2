// The physics world's per-frame costs that grow with the bodies alive: one ray cast through
// 1,000 bodies (between steps, nodes still, every hit reported), and the step of 600 bodies
// that sit under nested, turned and scaled nodes (as bullets under their barrage under the
// battle layer), with their nodes moved every frame or left still.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kWidth = Director::kDesignWidth;
constexpr float kHeight = Director::kDesignHeight;
constexpr float kFrame = 1.f / 60.f;

Scene* physicsScene() {
    Director::resetInstance();
    Scene* scene = Scene::createWithPhysics();
    Director::getInstance()->runWithScene(scene);
    scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    return scene;
}

Node* withBody(Node* parent, float x, float y, PhysicsBody* body) {
    body->setDynamic(false);
    body->setCategoryBitmask(8);
    body->setContactTestBitmask(1);
    body->setCollisionBitmask(0);
    Node* node = Node::create();
    node->setPosition(x, y);
    node->setPhysicsBody(body);
    parent->addChild(node);
    return node;
}

}  // namespace

static void BM_RayCastThrough1000Bodies(benchmark::State& state) {
    Scene* scene = physicsScene();
    constexpr int kBodies = 1000;
    for (int i = 0; i < kBodies; ++i) {
        const float x = kWidth * static_cast<float>(i % 40 + 0.5f) / 40.f;
        const float y = kHeight * static_cast<float>(i / 40 + 0.5f) / 25.f;
        withBody(scene, x, y, i % 2 ? PhysicsBody::createCircle(5.f) : PhysicsBody::createBox({8.f, 20.f}));
    }
    Director::getInstance()->mainLoop(kFrame);
    PhysicsWorld* world = scene->getPhysicsWorld();
    long hits = 0;
    for (auto _ : state) {
        // Up the screen through one column of bodies.
        world->rayCast([&hits](PhysicsWorld&, const PhysicsRayCastInfo&, void*) { return ++hits > 0; },
                       {kWidth * 20.5f / 40.f, 0.f}, {kWidth * 20.5f / 40.f, kHeight});
    }
    state.counters["hits/cast"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    Director::resetInstance();
}
BENCHMARK(BM_RayCastThrough1000Bodies)->Unit(benchmark::kMicrosecond);

// Argument: 1 moves every body's node each frame, 2 shakes the layer above them all (as the
// battle's screen shake does), 0 leaves them; 3 moves them too, each body's node inside a node of
// its own that stays (as a bullet's sprite inside the bullet).
static void BM_BodySync600UnderNestedNodes(benchmark::State& state) {
    const bool moving = state.range(0) == 1 || state.range(0) == 3;
    const bool shaking = state.range(0) == 2;
    const bool ownHolders = state.range(0) == 3;
    Scene* scene = physicsScene();
    Node* layer = Node::create();
    layer->setScale(0.9f);
    scene->addChild(layer);
    std::vector<Node*> bullets;
    constexpr int kGroups = 12;
    constexpr int kPerGroup = 50;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        group->setPosition(kWidth * static_cast<float>(g % 4 + 0.5f) / 4.f, kHeight * static_cast<float>(g / 4 + 0.5f) / 3.f);
        group->setRotation(15.f * static_cast<float>(g));
        layer->addChild(group);
        Node* holder = Node::create();
        holder->setScale(1.1f);
        group->addChild(holder);
        for (int i = 0; i < kPerGroup; ++i) {
            // Spread so that no two touch: the step is the sync and the index, no contacts.
            const float a = static_cast<float>(i) * 0.125664f;
            Node* bullet = holder;
            if (ownHolders) {
                bullet = Node::create();
                holder->addChild(bullet);
            }
            bullets.push_back(withBody(bullet, 90.f * std::cos(a), 90.f * std::sin(a), PhysicsBody::createCircle(4.f)));
        }
    }
    Director::getInstance()->mainLoop(kFrame);
    float t = 0.f;
    for (auto _ : state) {
        if (moving) {
            t += kFrame;
            for (Node* b : bullets) b->setPosition(b->getPosition() + Vec2{std::sin(t), std::cos(t)} * 0.5f);
        }
        if (shaking) {
            t += kFrame;
            layer->setPosition(Vec2{std::sin(t * 40.f), std::cos(t * 40.f)} * 3.f);
        }
        scene->stepSimulation(kFrame);
    }
    state.counters["bodies"] = static_cast<double>(scene->getPhysicsWorld()->getAllBodies().size());
    Director::resetInstance();
}
BENCHMARK(BM_BodySync600UnderNestedNodes)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
