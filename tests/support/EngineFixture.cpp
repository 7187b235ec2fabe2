#include "support/EngineFixture.h"

#include <cmath>

#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/WidgetClick.h"

#ifndef SHMUP_TEST_ASSETS
#define SHMUP_TEST_ASSETS ""
#endif

using namespace engine;

namespace testkit {

namespace {

void resetCaches() {
    // Frames hold textures: frames go first.
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
}

}  // namespace

void EngineTest::SetUp() {
    AutoreleasePool::getInstance().clear();
    Director::resetInstance();
    resetCaches();
    Clock::getInstance().setFixed(kFixedEpoch);
    Random::getInstance().seed(kRandomSeed);
    Random::getCosmetic().seed(kRandomSeed);

    FileUtils::destroyInstance();
    _writable = std::make_unique<TempDir>();
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(_writable->path());
    files->setDefaultResourceRootPath(SHMUP_TEST_ASSETS);
    UserDefault::destroyInstance();

    GLView* view = GLView::create("test");
    view->setFrameSize(Director::kDesignWidth, Director::kDesignHeight);
    view->setDesignResolutionSize(Director::kDesignWidth, Director::kDesignHeight,
                                  ResolutionPolicy::EXACT_FIT);
    Director::getInstance()->setOpenGLView(view);
    resetAssertFailureCount();
}

void EngineTest::TearDown() {
    // Pooled orphans go while the director still exists.
    AutoreleasePool::getInstance().clear();
    Director::resetInstance();
    AutoreleasePool::getInstance().clear();
    resetCaches();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    AutoreleasePool::getInstance().clear();
    _writable.reset();
}

void EngineTest::step(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) director->mainLoop(kFrameSeconds);
}

void EngineTest::stepSeconds(float seconds) {
    step(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void EngineTest::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

void SceneTest::SetUp() {
    EngineTest::SetUp();
    scene = Scene::create();
    runScene(scene);
}

EventDispatcher* EngineTest::dispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

void EngineTest::touchBegan(const Vec2& location, int id) {
    dispatcher()->queueTouchBegan(id, location);
    step();
}

void EngineTest::touchMoved(const Vec2& location, int id) {
    dispatcher()->queueTouchMoved(id, location);
    step();
}

void EngineTest::touchEnded(const Vec2& location, int id) {
    dispatcher()->queueTouchEnded(id, location);
    step();
}

void EngineTest::touchCancelled(const Vec2& location, int id) {
    dispatcher()->queueTouchCancelled(id, location);
    step();
}

void EngineTest::tap(const Vec2& location, int id) {
    touchBegan(location, id);
    touchEnded(location, id);
}

bool EngineTest::clickWidget(const std::string& pathOrName, Node* root) {
    if (!root) root = Director::getInstance()->getRunningScene();
    bool queued = ui::clickWidgetByName(root, pathOrName);
    step();
    return queued;
}

void EngineTest::keyPressed(EventKeyboard::KeyCode code) {
    dispatcher()->queueKeyPressed(code);
    step();
}

void EngineTest::keyReleased(EventKeyboard::KeyCode code) {
    dispatcher()->queueKeyReleased(code);
    step();
}

}  // namespace testkit
