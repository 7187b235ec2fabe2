// One physics step with 1,000 bodies of the kinds a battle uses: player bullets (small boxes)
// and enemy bullets (small circles) moved by their nodes, enemies (polygons, some concave) moved
// by their nodes, pickups bouncing in the screen's edge box, effect areas turning, plus the
// plane's three bodies. Also a ray cast up the screen through all of them. And a player's fire
// alone: columns of node-driven bullets flying up side by side, some parked below the screen, a
// handful of enemies drifting in their way; bullets pair with enemies only, never with each
// other, so that step should cost what the bullets meet rather than what they fly beside
// (argument: bullets per column).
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

// Times physics steps and a ray cast on synthetic scenes built from plain nodes that carry bodies.
// A build function resets the director, starts a scene that counts contact begins, places the
// bodies and runs one full frame; the loops then move nodes by hand and step the world or cast a
// ray, so the reported time covers both. The contact listener holds a reference to the counter
// inside the scene's struct, so that struct must stay where it is until the run ends. Each
// benchmark resets the director last, after reading what it needs from the scene.
constexpr float kWidth = Director::kDesignWidth;
constexpr float kHeight = Director::kDesignHeight;
constexpr float kFrame = 1.f / 60.f;

// With the edge box and the plane's three circles the battle holds 500 + 250 + 120 + 100 + 30 + 4
// = 1004 bodies.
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

// The masks are set before the node enters the scene, so no step sees the body with its default
// ones.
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

// Gives the middle of cell i when span is cut into n equal cells, so nothing starts on a border:
// with n = 25, i = 0 gives 0.02 of the span and i = 24 gives 0.98.
float spread(int i, int n, float span) { return span * (static_cast<float>(i) + 0.5f) / static_cast<float>(n); }

// A running zero-gravity physics scene whose begins are counted in `contacts`.
Scene* countingScene(long& contacts) {
    Director::resetInstance();
    Scene* scene = Scene::createWithPhysics();
    Director::getInstance()->runWithScene(scene);
    scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    PhysicsContactCallbacks callbacks;
    callbacks.onContactBegin = [&contacts](PhysicsContact&) {
        ++contacts;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerPhysicsContact::create(std::move(callbacks)), scene);
    return scene;
}

void build(Battle& b) {
    b.scene = countingScene(b.contacts);

    PhysicsBody* edge = PhysicsBody::createEdgeBox({kWidth, kHeight}, kPhysicsBodyMaterialDefault, 2.f);
    // Full restitution and no friction here and on the pickups, with gravity off, are meant to
    // keep the pickups bouncing however many steps a run takes.
    edge->getFirstShape()->setRestitution(1.f);
    edge->getFirstShape()->setFriction(0.f);
    place(b.scene, edge, kWidth / 2, kHeight / 2, 16, 544, 544);
    // 3082 is 2048 + 1024 + 8 + 2, so it holds the categories of the enemies (2) and the enemy
    // bullets (8), whose own test masks hold this body's 1.
    place(b.scene, PhysicsBody::createCircle(6.f), 240.f, 150.f, 1, 0, 3082);
    place(b.scene, PhysicsBody::createCircle(60.f), 240.f, 150.f, 64, 0, 32);
    place(b.scene, PhysicsBody::createCircle(30.f), 240.f, 150.f, 8192, 0, 8);

    for (int i = 0; i < kPlayerBullets; ++i) {
        PhysicsBody* body = PhysicsBody::createBox({8.f, 20.f}, kPhysicsShapeMaterialDefault);
        // Each bullet starts kHeight / 500 above the one before and one column further on, which
        // makes 25 slanted rows of columns with 20 bullets each, kHeight / 20 apart.
        Node* n = place(b.scene, body, spread(i % 25, 25, kWidth), spread(i, kPlayerBullets, kHeight), 4, 0, 2);
        b.movers.push_back({n, {0.f, 900.f}, 0.f});
    }
    for (int i = 0; i < kEnemyBullets; ++i) {
        PhysicsBody* body = PhysicsBody::createCircle(5.f, kPhysicsShapeMaterialDefault);
        body->setDynamic(false);
        Node* n = place(b.scene, body, spread(i % 50, 50, kWidth), spread(i, kEnemyBullets, kHeight), 8, 0, 16417);
        // The sine of the index, in radians, gives each bullet its own sideways speed within 40
        // points per second, the same in every run.
        b.movers.push_back({n, {40.f * std::sin(static_cast<float>(i)), -250.f}, 0.f});
    }
    const Vec2 convex[] = {{-30, -10}, {0, -25}, {30, -10}, {25, 15}, {0, 25}, {-25, 15}};
    // A block 80 by 40 with a notch 20 wide and 20 deep in one long side; every third enemy gets
    // it, 40 of the 120.
    const Vec2 concave[] = {{-40, -20}, {40, -20}, {40, 20}, {10, 20}, {10, 0}, {-10, 0}, {-10, 20}, {-40, 20}};
    for (int i = 0; i < kEnemies; ++i) {
        PhysicsBody* body = PhysicsBody::create();
        if (i % 3 == 0)
            body->addShape(PhysicsShapePolygon::create(concave, 8));
        else
            body->addShape(PhysicsShapePolygon::create(convex, 6));
        // Twelve columns by ten rows; the row centres run from about 0.43 to 0.92 of the height,
        // so the enemies start in the upper part of the screen.
        Node* n = place(b.scene, body, spread(i % 12, 12, kWidth), kHeight * 0.4f + spread(i / 12, 10, kHeight * 0.55f),
                        2, 0, 20997);
        b.movers.push_back({n, {60.f * std::cos(static_cast<float>(i)), -30.f}, 0.f});
    }
    for (int i = 0; i < kPickups; ++i) {
        PhysicsBody* body = PhysicsBody::createCircle(12.f);
        body->getFirstShape()->setRestitution(1.f);
        body->getFirstShape()->setFriction(0.f);
        // Steps of the golden angle in radians spread the 100 headings evenly round the circle
        // without a random source.
        float a = static_cast<float>(i) * 2.399963f;
        body->setVelocity({200.f * std::cos(a), 200.f * std::sin(a)});
        // Pickups get no Mover, as their body's velocity carries them. Their collision mask 16
        // names the edge box alone, and the edge's 544 (512 + 32) holds their 32, so they bounce
        // off the edge and not off one another.
        place(b.scene, body, spread(i % 10, 10, kWidth), spread(i / 10, 10, kHeight), 32, 16, 80);
    }
    for (int i = 0; i < kAreas; ++i) {
        PhysicsBody* body = PhysicsBody::createBox({120.f, 16.f});
        body->setDynamic(false);
        Node* n = place(b.scene, body, spread(i % 6, 6, kWidth), spread(i / 6, 5, kHeight), 16384, 0, 1026);
        b.movers.push_back({n, {0.f, 0.f}, 90.f});
    }
    // Runs the first frame here, so that its one-time work stays out of the measured loop.
    Director::getInstance()->mainLoop(kFrame);
}

void moveAll(Battle& b) {
    for (Mover& m : b.movers) {
        Vec2 p = m.node->getPosition() + m.velocity * kFrame;
        // One subtraction is enough, because the fastest mover covers 900 / 60 = 15 points a
        // frame. The overshoot is kept: kHeight + 10 becomes 10.
        if (p.y > kHeight) p.y -= kHeight;
        if (p.y < 0.f) p.y += kHeight;
        if (p.x > kWidth) p.x -= kWidth;
        if (p.x < 0.f) p.x += kWidth;
        m.node->setPosition(p);
        if (m.spin != 0.f) m.node->setRotation(m.node->getRotation() + m.spin * kFrame);
    }
}

}  // namespace

namespace {

// Moves the nodes and steps the world once an iteration; counts the bodies and the begins a step.
template <typename World, typename Move>
void stepEachIteration(benchmark::State& state, World& w, Move move) {
    for (auto _ : state) {
        move(w);
        w.scene->stepSimulation(kFrame);
    }
    benchmark::DoNotOptimize(w.contacts);
    state.counters["bodies"] = static_cast<double>(w.scene->getPhysicsWorld()->getAllBodies().size());
    // kAvgIterations divides the total by the number of iterations, which here is the number of
    // measured steps.
    state.counters["begins/step"] =
        benchmark::Counter(static_cast<double>(w.contacts), benchmark::Counter::kAvgIterations);
    Director::resetInstance();
}

}  // namespace

static void BM_PhysicsStepBattle(benchmark::State& state) {
    Battle b;
    build(b);
    stepEachIteration(state, b, moveAll);
}
BENCHMARK(BM_PhysicsStepBattle)->Unit(benchmark::kMicrosecond);

static void BM_PhysicsRayCastBattle(benchmark::State& state) {
    Battle b;
    build(b);
    int hits = 0;
    for (auto _ : state) {
        // No step runs in this loop, so the time is that of moving the nodes and casting.
        moveAll(b);
        int recorded = 0;
        b.scene->getPhysicsWorld()->rayCast(
            [&recorded](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
                // Counts enemies only, yet other shapes are reported too; the fifth enemy makes
                // the callback return false, so recorded is at most 5 per cast.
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

namespace {

constexpr int kStreamColumns = 6;
constexpr int kStreamParked = 40;
constexpr int kStreamEnemies = 8;
constexpr float kStreamBulletSpeed = 1200.f;
constexpr float kStreamBottom = 150.f;

struct Stream {
    Scene* scene = nullptr;
    std::vector<Node*> bullets;
    std::vector<Node*> enemies;
    long contacts = 0;
    int frame = 0;
};

// The place depends on the index and frame alone, so no rounding error builds up and every run
// repeats the same path. Adding i to the phase keeps the enemies out of step with each other; one
// round takes 2π seconds, about 377 frames.
Vec2 streamEnemyPlace(size_t i, int frame) {
    const float phase = static_cast<float>(frame) * kFrame + static_cast<float>(i);
    return {kWidth * (static_cast<float>(i) + 0.5f) / kStreamEnemies + 40.f * std::sin(phase),
            kHeight * 0.7f + 60.f * std::cos(phase)};
}

void buildStream(Stream& s, int perColumn) {
    s.scene = countingScene(s.contacts);
    place(s.scene, PhysicsBody::createCircle(6.f), kWidth / 2, kStreamBottom, 1, 0, 3082);
    for (int c = 0; c < kStreamColumns; ++c)
        for (int i = 0; i < perColumn; ++i) {
            // Offsets run from -42 to 28 in steps of 14; the boxes are 8 wide, so neighbouring
            // columns stay 6 points apart.
            const float x = kWidth / 2 + 14.f * (static_cast<float>(c) - kStreamColumns / 2.f);
            const float y = kStreamBottom + (kHeight - kStreamBottom) * static_cast<float>(i) / static_cast<float>(perColumn);
            s.bullets.push_back(place(s.scene, PhysicsBody::createBox({8.f, 20.f}), x, y, 4, 0, 130));
        }
    // These are not added to s.bullets, so flyStream never moves them.
    for (int i = 0; i < kStreamParked; ++i)
        place(s.scene, PhysicsBody::createBox({8.f, 20.f}), 10.f * static_cast<float>(i), -100.f, 4, 0, 130);
    for (size_t i = 0; i < kStreamEnemies; ++i) {
        const Vec2 p = streamEnemyPlace(i, 0);
        s.enemies.push_back(place(s.scene, PhysicsBody::createCircle(30.f), p.x, p.y, 2, 0, 20997));
    }
    Director::getInstance()->mainLoop(kFrame);
}

void flyStream(Stream& s) {
    ++s.frame;
    for (Node* n : s.bullets) {
        Vec2 p = n->getPosition();
        p.y += kStreamBulletSpeed * kFrame;
        // Going back by the whole flight length keeps the overshoot and the even spacing in the
        // column: kHeight + 5 lands at 155.
        if (p.y > kHeight) p.y -= kHeight - kStreamBottom;
        n->setPosition(p);
    }
    for (size_t i = 0; i < s.enemies.size(); ++i) s.enemies[i]->setPosition(streamEnemyPlace(i, s.frame));
}

}  // namespace

static void BM_PhysicsStepBulletStreams(benchmark::State& state) {
    Stream s;
    buildStream(s, static_cast<int>(state.range(0)));
    stepEachIteration(state, s, flyStream);
}
// The arguments give 60 and 240 flying bullets, so 109 and 289 bodies with the 40 parked ones, the
// enemies and the plane.
BENCHMARK(BM_PhysicsStepBulletStreams)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

namespace {

constexpr float kBeamLength = 300.f;
constexpr float kBeamHeight = 30.f;

// The player's fire with bodies leaving and joining: each bullet past the top of the screen is
// taken off the tree (its body leaves the world) and fired again from the bottom (it joins),
// between two steps as the battle's pool does, and a laser beam between two posts gets a new box
// body every frame.
struct Churn {
    Stream stream;
    Node* beam = nullptr;
    long handedBack = 0;
};

void buildChurn(Churn& c, int perColumn) {
    buildStream(c.stream, perColumn);
    c.beam = place(c.stream.scene, PhysicsBody::createBox({kBeamLength, kBeamHeight}), kWidth / 2, kHeight * 0.5f,
                   2, 0, 20997);
}

void flyChurn(Churn& c) {
    Stream& s = c.stream;
    ++s.frame;
    for (Node* n : s.bullets) {
        Vec2 p = n->getPosition();
        p.y += kStreamBulletSpeed * kFrame;
        if (p.y <= kHeight) {
            n->setPosition(p);
            continue;
        }
        // Holds a reference while the node has no parent; without it the removal could destroy a
        // node that s.bullets still points to and that is added back below.
        RefPtr<Node> keep(n);
        n->removeFromParentAndCleanup(true);
        n->setPosition(p.x, p.y - (kHeight - kStreamBottom));
        s.scene->addChild(n);
        ++c.handedBack;
    }
    for (size_t i = 0; i < s.enemies.size(); ++i) s.enemies[i]->setPosition(streamEnemyPlace(i, s.frame));
    // The masks belong to the body, not the node, so each new one needs the values buildChurn gave
    // the first, or bullets would stop pairing with the beam.
    PhysicsBody* beam = PhysicsBody::createBox({kBeamLength, kBeamHeight});
    beam->setCategoryBitmask(2);
    beam->setCollisionBitmask(0);
    beam->setContactTestBitmask(20997);
    c.beam->setPhysicsBody(beam);
}

}  // namespace

static void BM_PhysicsStepWithBodiesJoiningAndLeaving(benchmark::State& state) {
    Churn c;
    buildChurn(c, static_cast<int>(state.range(0)));
    // Drops the begins of the set-up frame. handedBack needs no such reset, since only flyChurn
    // raises it.
    c.stream.contacts = 0;
    long frames = 0;
    for (auto _ : state) {
        flyChurn(c);
        c.stream.scene->stepSimulation(kFrame);
        ++frames;
    }
    benchmark::DoNotOptimize(c.stream.contacts);
    state.counters["bodies"] = static_cast<double>(c.stream.scene->getPhysicsWorld()->getAllBodies().size());
    // About 20 * 6 * perColumn / (kHeight - 150) on average, as a bullet climbs 20 points a frame.
    state.counters["rejoins/step"] = frames > 0 ? static_cast<double>(c.handedBack) / static_cast<double>(frames) : 0.0;
    state.counters["begins/step"] =
        benchmark::Counter(static_cast<double>(c.stream.contacts), benchmark::Counter::kAvgIterations);
    Director::resetInstance();
}
BENCHMARK(BM_PhysicsStepWithBodiesJoiningAndLeaving)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
