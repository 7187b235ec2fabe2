// Fixture of the pickup tests: the player-side fixture with the battle layer of a physics scene
// running (its edge box round the screen), the fighter on it at kPlaneAt, every pickup and
// gem frame cached (PickupFrames.h), the score table loaded and the run record fresh.
#pragma once

#include <string>
#include <vector>

#include "common/quantitative/LevelData.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "game/plane/PlayerSideFixture.h"
#include "game/prop/PickupFrames.h"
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
        EnemyManager::getInstance();  // the wave director exists, as in a battle
        cachePickupFrames();
        engine::Scene* scene = MainGameLayer::scene();
        battle = static_cast<MainGameLayer*>(scene->getChildByTag(MainGameLayer::kLayerTag));
        runScene(scene);
        layer = battle;  // the fighter flies on the battle layer
        plane = makePlane(0);
        plane->setPlanePosition(kPlaneAt);
    }
    void TearDown() override {
        PlayerSideTest::TearDown();
        LevelData::destroyInstance();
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
