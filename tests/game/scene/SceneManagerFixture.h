// Fixture of the scene-flow tests: the engine fixture plus fresh player data, scene manager,
// audio manager and skeletal-animation store per test, so that no test sees another's state.
#pragma once

#include "common/AudioManager.h"
#include "common/Upgrade.h"
#include "common/UserInfo.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace scenetest {

class SceneFlowTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        forgetServices();
    }
    void TearDown() override {
        testkit::EngineTest::TearDown();
        forgetServices();
    }

    static SceneManager* manager() { return SceneManager::shareSceneManager(); }

private:
    static void forgetServices() {
        SceneManager::destroyInstance();
        AudioManager::destroyInstance();
        UserInfo::destroyInstance();
        Upgrade::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::SimpleAudioEngine::getInstance()->reset();
    }
};

}  // namespace scenetest
