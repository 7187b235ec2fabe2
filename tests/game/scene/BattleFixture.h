// Fixture of the battle-layer tests: the player-side fixture plus the speed and payment tables,
// a campaign player past the launch animation on a stage without an opening story, and a
// helper that builds and runs the battle scene as the scene manager does.
#pragma once

#include "Braid/BraidData.h"
#include "Braid/LogicManager.h"
#include "common/File/JsonReader.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/base/Director.h"
#include "game/plane/PlayerSideFixture.h"
#include "scene/LayerMaps.h"
#include "scene/MainGameLayer.h"
#include "scene/Pause.h"
#include "scene/Revive.h"

namespace battletest {

constexpr int kSpeedTableId = 12;
constexpr int kSceneObjTableId = 7;
constexpr int kPaymentTableId = 15;
// Campaign stage index 2 (stage 3) has no opening story in the sample data.
constexpr int kStageWithoutStory = 2;

class BattleTest : public playertest::PlayerSideTest {
protected:
    void SetUp() override {
        PlayerSideTest::SetUp();
        // The battle replaces the fixture's scene; its layer must outlive that scene.
        keptLayer.reset(layer);
        JsonReader::GetInstance()->regisiterFile("configs/gameData_speed.json", kSpeedTableId);
        JsonReader::GetInstance()->regisiterFile("configs/payment_Sheet1.json", kPaymentTableId);
        // As the application registers it at start: the dream-land triggers read it.
        JsonReader::GetInstance()->regisiterFile("Dreamland/Door/SceneObj.json", kSceneObjTableId);
        LevelData::destroyInstance();
        BraidData::getInstance()->resetData();
        user()->setGameMode(0);
        user()->curLevel = kStageWithoutStory;
        user()->setShowLanchingAnim(true);
        user()->isJinruLevel = {};
    }
    void TearDown() override {
        engine::Director::getInstance()->resume();
        // The overlay services outlive the test's director.
        if (Pause::getInstance()->isPaused()) Pause::getInstance()->doResume();
        if (Revive::getInstance()->isShown()) Revive::getInstance()->doGiveup();
        PlayerSideTest::TearDown();
        keptLayer.reset();
    }

    static UserInfo* user() { return UserInfo::getInstance(); }
    static EnemyManager* waves() { return EnemyManager::getInstance(); }
    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }

    // Builds the battle scene and runs it; the layer is its child with tag 1.
    MainGameLayer* build() {
        engine::Scene* scene = MainGameLayer::scene();
        runScene(scene);
        battle = dynamic_cast<MainGameLayer*>(scene->getChildByTag(MainGameLayer::kLayerTag));
        return battle;
    }
    engine::Vec2 planeAt() const { return battle->getPlane()->getPlanePosition(false); }
    // The battle's child of type T, or null.
    template <class T>
    T* childOf() const {
        for (engine::Node* child : battle->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    engine::RefPtr<engine::Layer> keptLayer;
    MainGameLayer* battle = nullptr;
};

}  // namespace battletest
