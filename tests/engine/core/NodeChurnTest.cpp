// Many short-lived nodes: child order through appends, removals and reorders, and the
// scheduler and action manager kept in order while nodes come and go inside and outside updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Move.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NodeChurnTest : public testkit::EngineTest {};

// A bullet-like node: a per-frame update that logs its id, a per-frame timer and a long move.
struct Ticker : Node {
    static Ticker* create(int id, std::vector<int>* log) {
        auto* t = makeAutoreleased<Ticker>();
        t->id = id;
        t->log = log;
        return t;
    }
    void update(float) override { log->push_back(id); }
    int id = 0;
    std::vector<int>* log = nullptr;
};

struct Field {
    Scene* scene = nullptr;
    std::vector<int> log;
    std::vector<Ticker*> live;    // in spawn order; held by the scene
    std::vector<Ticker*> parked;  // removed without cleanup: held by their running actions
    int nextId = 0;
    int timerTicks = 0;

    void spawn() {
        Ticker* t = Ticker::create(nextId++, &log);
        scene->addChild(t, 1);
        t->scheduleUpdate();
        t->schedule([this](float) { ++timerTicks; }, "tick");
        t->runAction(MoveBy::create(1e6f, Vec2{1.f, 0.f}));
        live.push_back(t);
    }
    // Removes the live nodes whose id `pick` accepts; every third one without cleanup.
    template <class Pick>
    void remove(Pick pick) {
        std::vector<Ticker*> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            if (pick(live[i]->id)) {
                const bool cleanup = live[i]->id % 3 != 0;
                if (!cleanup) parked.push_back(live[i]);
                live[i]->removeFromParentAndCleanup(cleanup);
            } else
                kept.push_back(live[i]);
        }
        live = kept;
    }
    std::vector<int> liveIds() const {
        std::vector<int> ids;
        for (const Ticker* t : live) ids.push_back(t->id);
        return ids;
    }
};

TEST_F(NodeChurnTest, ChildOrderStaysAStableSortByZThroughAppendsRemovalsAndReorders) {
    // A model of the expected order: stable by z, then by (re)arrival.
    struct Entry {
        Node* node;
        int z;
        int arrival;
    };
    std::vector<Entry> model;
    int arrivals = 0;
    auto sorted = [&] {
        std::vector<Entry> m = model;
        std::sort(m.begin(), m.end(), [](const Entry& a, const Entry& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        return m;
    };
    RefPtr<Node> root(Node::create());
    std::mt19937 rng(kRandomSeed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int zs[] = {0, 0, 1, 1, 1, 2, -1};  // mostly appends at the top, some below it

    for (int op = 0; op < 2000; ++op) {
        const int kind = pick(10);
        if (kind < 5 || model.empty()) {
            const int z = zs[pick(7)];
            const int tag = pick(6);
            Node* n = Node::create();
            n->setName("n" + std::to_string(tag));
            root->addChild(n, z, tag);
            model.push_back({n, z, arrivals++});
        } else if (kind < 8) {
            const size_t i = static_cast<size_t>(pick(static_cast<int>(model.size())));
            root->removeChild(model[i].node, pick(2) == 0);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (kind < 9) {
            Entry& e = model[static_cast<size_t>(pick(static_cast<int>(model.size())))];
            const int z = zs[pick(7)];
            e.node->setLocalZOrder(z);
            if (z != e.z) {
                e.z = z;
                e.arrival = arrivals++;
            }
        } else {
            // Lookups by tag and name find the first match in order, holes and all.
            const int tag = pick(6);
            const std::vector<Entry> m = sorted();
            Node* expected = nullptr;
            for (const Entry& e : m)
                if (e.node->getTag() == tag) {
                    expected = e.node;
                    break;
                }
            ASSERT_EQ(root->getChildByTag(tag), expected) << "op " << op;
            ASSERT_EQ(root->getChildByName("n" + std::to_string(tag)), expected) << "op " << op;
        }
        if (op % 7 == 0) {
            const std::vector<Entry> m = sorted();
            const std::vector<Node*>& kids = root->getChildren();
            ASSERT_EQ(kids.size(), m.size()) << "op " << op;
            for (size_t i = 0; i < m.size(); ++i) ASSERT_EQ(kids[i], m[i].node) << "op " << op;
        }
        ASSERT_EQ(root->getChildrenCount(), model.size());
        AutoreleasePool::getInstance().clear();
    }
}

TEST_F(NodeChurnTest, NodesComingAndGoingInsideAndOutsideUpdatesKeepTheOrderOfUpdates) {
    Field field;
    field.scene = Scene::create();
    runScene(field.scene);
    Scheduler* main = Director::getInstance()->getScheduler();
    ActionManager* actions = Director::getInstance()->getActionManager();
    const size_t baseUpdates = main->updateTargetCount();

    // A spawner whose update runs before every bullet's: it removes and spawns mid-frame.
    struct Spawner : Node {
        Field* field = nullptr;
        bool churn = false;
        void update(float) override {
            if (!churn) return;
            churn = false;
            field->remove([](int id) { return id % 4 == 1; });
            for (int i = 0; i < 50; ++i) field->spawn();  // first update on the next frame
        }
    };
    auto* spawner = makeAutoreleased<Spawner>();
    spawner->field = &field;
    field.scene->addChild(spawner);
    spawner->scheduleUpdate();

    // Outside updates: 300 spawned, then 100 removed, enough to sweep between frames.
    for (int i = 0; i < 300; ++i) field.spawn();
    step(1);
    EXPECT_EQ(field.log, field.liveIds());
    field.remove([](int id) { return id % 3 == 0; });
    field.log.clear();
    step(1);
    EXPECT_EQ(field.log, field.liveIds()) << "the survivors keep their order";

    // Inside an update earlier in the frame: removed nodes no longer run this frame, and
    // nodes spawned now start with the next.
    std::vector<int> before = field.liveIds();
    spawner->churn = true;
    field.log.clear();
    step(1);
    std::vector<int> expected;
    for (int id : before)
        if (id % 4 != 1) expected.push_back(id);
    EXPECT_EQ(field.log, expected);
    field.log.clear();
    const int ticksBefore = field.timerTicks;
    step(1);
    EXPECT_EQ(field.log, field.liveIds());
    EXPECT_EQ(field.timerTicks - ticksBefore, static_cast<int>(field.live.size()));

    // Nodes removed without cleanup stay alive, paused, while their actions hold them; once
    // those stop, the pool's release was the last and they go with their entries.
    const size_t parked = field.parked.size();
    EXPECT_EQ(main->updateTargetCount(), baseUpdates + 1 + field.live.size() + parked);
    EXPECT_EQ(actions->getNumberOfRunningActions(), field.live.size() + parked);
    for (Ticker* t : field.parked) t->stopAllActions();
    field.parked.clear();
    EXPECT_EQ(main->updateTargetCount(), baseUpdates + 1 + field.live.size());
    EXPECT_EQ(main->timerCount(), field.live.size());
    EXPECT_EQ(actions->getNumberOfRunningActions(), field.live.size());
    const float x = field.live.front()->getPositionX();
    step(1);
    EXPECT_GT(field.live.front()->getPositionX(), x);
}

}  // namespace
