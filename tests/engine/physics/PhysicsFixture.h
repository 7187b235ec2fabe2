// A running scene with a zero-gravity physics world and a contact listener that records every
// contact event by the names of the two bodies' nodes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace physics_test {

using engine::PhysicsContact;

// Turns the four contact callbacks into a log that a test queries after stepping. SetUp routes
// each callback through record, which appends one entry, and begins and separates total the
// matching entries by way of count. The onBegin and onSeparate hooks run after the entry is
// stored, so a hook finds its own event last in the log. Nothing here clears the log, so a count
// covers the whole test so far, not just the latest step.
struct ContactEvent {
    PhysicsContact::EventCode code;
    std::string a, b;
    engine::Vec2 point;
    // 0 when the contact data held no points; point is then the default Vec2.
    int pointCount;
};

class PhysicsTest : public testkit::EngineTest {
protected:
    // An override must call this before it uses world() or addBody, as both need scene.
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::createWithPhysics();
        world()->setGravity(engine::Vec2::ZERO);
        runScene(scene);
        engine::PhysicsContactCallbacks callbacks;
        // The hook is looked up at each call, so a test may set or replace onBegin after SetUp.
        callbacks.onContactBegin = [this](PhysicsContact& c) {
            record(c);
            return onBegin ? onBegin(c) : true;
        };
        // Pre-solve and post-solve add entries too, so the size of events is not the number of
        // touches.
        callbacks.onContactPreSolve = [this](PhysicsContact& c, engine::PhysicsContactPreSolve&) {
            record(c);
            return true;
        };
        callbacks.onContactPostSolve = [this](PhysicsContact& c, const engine::PhysicsContactPostSolve&) {
            record(c);
        };
        callbacks.onContactSeparate = [this](PhysicsContact& c) {
            record(c);
            if (onSeparate) onSeparate(c);
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(
            engine::EventListenerPhysicsContact::create(std::move(callbacks)), scene);
    }

    engine::PhysicsWorld* world() const { return scene->getPhysicsWorld(); }

    // A plain node carrying `body`, placed at `position` in `parent` (the scene by default).
    engine::Node* addBody(engine::PhysicsBody* body, const engine::Vec2& position, const std::string& name,
                          engine::Node* parent = nullptr) {
        // Name, position and body are set before addChild, so a body entering the world there
        // already has its named, placed node. A null body gives a plain node.
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setPosition(position);
        node->setPhysicsBody(body);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    static void setMasks(engine::PhysicsBody* body, int category, int collision, int contactTest) {
        body->setCategoryBitmask(category);
        body->setCollisionBitmask(collision);
        body->setContactTestBitmask(contactTest);
    }

    // Events of one kind between the nodes named x and y, in either order.
    int count(PhysicsContact::EventCode code, const std::string& x, const std::string& y) const {
        int n = 0;
        for (const ContactEvent& e : events)
            if (e.code == code && ((e.a == x && e.b == y) || (e.a == y && e.b == x))) ++n;
        return n;
    }
    int begins(const std::string& x, const std::string& y) const {
        return count(PhysicsContact::EventCode::BEGIN, x, y);
    }
    int separates(const std::string& x, const std::string& y) const {
        return count(PhysicsContact::EventCode::SEPARATE, x, y);
    }

    static std::string nameOf(engine::PhysicsShape* shape) {
        engine::PhysicsBody* body = shape ? shape->getBody() : nullptr;
        engine::Node* node = body ? body->getNode() : nullptr;
        return node ? node->getName() : std::string("<none>");
    }

    void record(PhysicsContact& c) {
        // Returns before getContactData, so that call is never made for such a begin.
        if (!readsBeginPoints && c.getEventCode() == PhysicsContact::EventCode::BEGIN) {
            events.push_back({c.getEventCode(), nameOf(c.getShapeA()), nameOf(c.getShapeB()), engine::Vec2{}, -1});
            return;
        }
        const engine::PhysicsContactData* data = c.getContactData();
        // Keeps just the first point; the count check avoids reading points[0] when there is none.
        events.push_back({c.getEventCode(), nameOf(c.getShapeA()), nameOf(c.getShapeB()),
                          data->count > 0 ? data->points[0] : engine::Vec2{}, data->count});
    }

    engine::Scene* scene = nullptr;
    std::vector<ContactEvent> events;
    // Whether record reads the points of a begin (pointCount -1 where it does not).
    bool readsBeginPoints = true;
    // Its result becomes the begin callback's answer; left empty, the answer is true.
    std::function<bool(PhysicsContact&)> onBegin;
    std::function<void(PhysicsContact&)> onSeparate;
};

}  // namespace physics_test
