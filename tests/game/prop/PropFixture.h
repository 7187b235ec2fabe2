// Fixture of the pickup tests: the player-side fixture with a bare battle layer in a physics
// scene running (its edge box round the screen as the battle's), the fighter on it at kPlaneAt,
// every pickup and gem frame cached (PickupFrames.h), the score table loaded, a fresh record.
#pragma once

#include <string>
#include <vector>

#include "common/PhysicsCategory.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/plane/PlayerSideFixture.h"
#include "game/prop/PickupFrames.h"
#include "game/scene/BareBattleLayer.h"
#include "prop/Prop.h"
#include "scene/MainGameLayer.h"

namespace proptest {

const engine::Vec2 kPlaneAt{240.f, 200.f};

class PropTest : public playertest::PlayerSideTest {
protected:
    void SetUp() override {
        PlayerSideTest::SetUp();
        LevelData::destroyInstance();
        LevelData::getInstance();
        cachePickupFrames();
        runScene(physicsScene());
        // The wave director exists under the battle layer, as in a battle.
        if (EnemyManager* waves = EnemyManager::getInstance(); waves->getParent() == nullptr)
            battle->addChild(waves, EnemyManager::kZOrder);
        layer = battle;  // the fighter flies on the battle layer
        plane = makePlane(0);
        plane->setPlanePosition(kPlaneAt);
    }

    // A physics scene as the battle's (no gravity, a bouncing edge box round the screen)
    // holding a battle layer without its battle build.
    engine::Scene* physicsScene() {
        engine::Scene* scene = engine::Scene::createWithPhysics();
        scene->getPhysicsWorld()->setGravity(engine::Vec2::ZERO);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::PhysicsBody* edge = engine::PhysicsBody::createEdgeBox(visible);
        for (engine::PhysicsShape* shape : edge->getShapes()) {
            shape->setRestitution(1.f);
            shape->setFriction(0.f);
        }
        edge->setCategoryBitmask(CATEGORY_EDGE);
        edge->setCollisionBitmask(CATEGORY_PROP | CATEGORY_FIRE_AREA);
        edge->setContactTestBitmask(CATEGORY_PROP | CATEGORY_FIRE_AREA);
        engine::Node* holder = engine::Node::create();
        holder->setPosition(visible.width / 2, visible.height / 2);
        holder->setPhysicsBody(edge);
        scene->addChild(holder);
        battle = BareBattleLayer::create();
        battle->setphysicsWorld(scene->getPhysicsWorld());
        scene->addChild(battle, 0, MainGameLayer::kLayerTag);
        return scene;
    }

    engine::Vec2 planeCentre() const { return plane->getPlanePosition(true); }
    // The pickup placed at `at` and handed to the battle.
    template <class Kind>
    Kind* drop(Kind* prop, const engine::Vec2& at) {
        EXPECT_NE(prop, nullptr);
        if (prop == nullptr) return nullptr;
        prop->setPropPos(at);
        battle->addProp(prop);
        return prop;
    }
    bool listed(const Prop* prop) const {
        for (const Prop* p : battle->getPropList())
            if (p == prop) return true;
        return false;
    }
    // The children of the battle layer of a class.
    template <class T>
    std::vector<T*> childrenOf() const {
        std::vector<T*> found;
        for (engine::Node* child : battle->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }

    MainGameLayer* battle = nullptr;
    Plane* plane = nullptr;
};

}  // namespace proptest
