// Fixture of the player-side tests: the shipped level-up table, the frames and armatures the
// title preloads, a running scene with a layer to hang the fighter, its wing planes and the fire
// controller on, and helpers that select a fighter or wing plane before building it.
#pragma once

#include <string>

#include "common/AudioManager.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/SceneManager.h"
#include "scene/TitleResourceLists.h"
#include "support/EngineFixture.h"

namespace playertest {

constexpr int kLevelUpTableId = 8;

// Loads at once what the title screen preloads in play: its skeletal animations and the frames
// of its sprite sheets (the player's and enemies' bullets, hits, pickups and gems among them).
inline void preloadAsTheTitleDoes() {
    for (const char* file : reloadExportJsons) engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : reloadPlists) frames->addSpriteFramesWithFile(std::string(sheet) + kSheetFramesSuffix);
    for (const char* sheet : reloadPvrPlists) frames->addSpriteFramesWithFile(std::string(sheet) + kSheetFramesSuffix);
}

class PlayerSideTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        // A player past the tutorial: the wing planes fire (a new player's store starts at -50).
        UserInfo::getInstance()->setJiaoxueJindu(0);
        JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile, kLevelUpTableId);
        preloadAsTheTitleDoes();
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        runScene(scene);
        SceneManager::shareSceneManager()->setCurScene(SCENE_MAIN_GAME);
        engine::SimpleAudioEngine::getInstance()->reset();
        // A fresh store starts a new player in the tutorial; these tests play past it.
        UserInfo::getInstance()->setJiaoxueJindu(0);
    }

    void TearDown() override {
        layer->removeAllChildren();
        Plane::setCurInstance(nullptr);
        WingPlane::setCurInstance(nullptr);
        testkit::EngineTest::TearDown();
    }

    // The wave director, made and added to the layer on first use.
    EnemyManager* waveDirector() {
        if (EnemyManager* manager = EnemyManager::peekInstance()) return manager;
        EnemyManager* manager = EnemyManager::create();
        layer->addChild(manager, EnemyManager::kZOrder);
        return manager;
    }

    // Selects fighter 0-3 with an evolve stage, builds it in battle scale and publishes it.
    Plane* makePlane(int selected, int stage = 0, bool owned = true) {
        UserInfo* user = UserInfo::getInstance();
        user->curPlaneType = selected;
        user->curPlaneEvolve = stage;
        user->curPlaneOwned = owned;
        Plane* plane = Plane::create();
        plane->setDefaultPlaneScale(true);
        layer->addChild(plane);
        Plane::setCurInstance(plane);
        return plane;
    }

    // Selects wing plane 0-3 with an evolve stage, builds the pair in battle scale, publishes it
    // and starts it following.
    WingPlane* makeWings(int selected, int stage = 0) {
        UserInfo* user = UserInfo::getInstance();
        user->curWingType = selected;
        user->curWingEvolve = stage;
        user->curWingOwned = true;
        WingPlane* wings = WingPlane::create();
        wings->setDefaultWingScale(true);
        layer->addChild(wings);
        WingPlane::setCurInstance(wings);
        wings->initPosWithMode(true);
        return wings;
    }

    PlaneBullet* makeController() {
        PlaneBullet* controller = PlaneBullet::create();
        layer->addChild(controller);
        return controller;
    }

    // The fighter's layer in a running scene with a physics world, as in a battle, with a
    // fighter of kind 2, its wings and their fire controller.
    PlaneBullet* makeBattleController() {
        engine::RefPtr<engine::Layer> held(layer);
        layer->removeFromParentAndCleanup(false);
        engine::Scene* battle = engine::Scene::createWithPhysics();
        battle->addChild(layer);
        runScene(battle);
        makePlane(2);
        makeWings(0);
        return makeController();
    }

    static int effectCount(const std::string& file) {
        int n = 0;
        for (const auto& call : engine::SimpleAudioEngine::getInstance()->effectCalls()) n += call.file == file;
        return n;
    }

    engine::Layer* layer = nullptr;
};

}  // namespace playertest
