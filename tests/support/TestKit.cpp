#include "support/TestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/2d/AssetManifest.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/UserDefault.h"
#include "engine/media/GLProgramCache.h"
#include "engine/media/GLProgramStateCache.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#ifndef SHMUP_TEST_ASSETS
#define SHMUP_TEST_ASSETS ""
#endif

using namespace engine;

namespace testkit {

namespace {

std::vector<ResetStep>& steps(ResetPhase phase) {
    static std::vector<ResetStep> scenes;
    static std::vector<ResetStep> services;
    return phase == ResetPhase::Scenes ? scenes : services;
}

// Ends the director and every engine service a test can have touched, then the settings store
// and the file utilities, which the others may still write through while they go.
void endEngine() {
    endScenes();
    for (ResetStep step : steps(ResetPhase::Services)) step();
    AutoreleasePool::getInstance().clear();
    // Frames hold textures: frames go first.
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    ArmatureDataManager::destroyInstance();
    GLProgramStateCache::destroyInstance();
    GLProgramCache::destroyInstance();
    AssetManifest::destroyInstance();
    SimpleAudioEngine::getInstance()->reset();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    AutoreleasePool::getInstance().clear();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

class Isolation : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        endEngine();
        _dir = std::make_unique<TempDir>();
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(_dir->path());
        files->setDefaultResourceRootPath(SHMUP_TEST_ASSETS);
        Clock::getInstance().setFixed(EngineTest::kFixedEpoch);
        Random::getInstance().seed(EngineTest::kRandomSeed);
        Random::getCosmetic().seed(EngineTest::kRandomSeed);
        resetAssertFailureCount();
        _homeSave = FileUtils::defaultWritablePath();
        _homeSaveExisted = exists(_homeSave);
    }

    // Runs before the result is printed (end notices go to the listeners in reverse order), so
    // a failure added here counts for the test.
    void OnTestEnd(const ::testing::TestInfo&) override {
        endEngine();
        // A sink the test installed may capture what the test owned.
        setLogSink({});
        if (!_homeSaveExisted && exists(_homeSave))
            ADD_FAILURE() << "the test made the host's default data folder " << _homeSave
                          << ": it must write only under its own data folder";
        _dir.reset();
    }

    TempDir& dir() {
        // Outside a test (static set-up of a suite): a folder that lives until the next test.
        if (!_dir) _dir = std::make_unique<TempDir>();
        return *_dir;
    }

private:
    std::unique_ptr<TempDir> _dir;
    std::string _homeSave;
    bool _homeSaveExisted = true;
};

Isolation* s_isolation = nullptr;

}  // namespace

void addResetStep(ResetPhase phase, ResetStep step) { steps(phase).push_back(step); }

void endScenes() {
    AutoreleasePool::getInstance().clear();
    for (ResetStep step : steps(ResetPhase::Scenes)) step();
    AutoreleasePool::getInstance().clear();
    Director::resetInstance();
    AutoreleasePool::getInstance().clear();
}

TempDir& testDataDir() {
    if (!s_isolation) installTestKit();
    return s_isolation->dir();
}

void installTestKit() {
    if (s_isolation) return;
    s_isolation = new Isolation();
    // The listener list owns and deletes it when the program ends.
    ::testing::UnitTest::GetInstance()->listeners().Append(s_isolation);
}

}  // namespace testkit
