/*
 * Drives the engine's director by hand for the tests. SetUp installs a view, runScene gives the
 * director a scene, and step then advances it by a constant frame time. The input helpers queue an
 * event with the dispatcher and run one frame, so a test can check its effects as soon as the call
 * returns.
 */
#include "support/EngineFixture.h"

#include <cmath>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/WidgetClick.h"

using namespace engine;

namespace testkit {

void EngineTest::SetUp() {
    // The kit made the file utilities, the clock and the random sources ready for this test.
    FileUtils::getInstance()->setWritablePath(writablePath());
    GLView* view = GLView::create("test");
    view->setFrameSize(Director::kDesignWidth, Director::kDesignHeight);
    view->setDesignResolutionSize(Director::kDesignWidth, Director::kDesignHeight,
                                  ResolutionPolicy::EXACT_FIT);
    Director::getInstance()->setOpenGLView(view);
}

void EngineTest::TearDown() {
    // The scenes end here, while the fixture's own members still exist; the kit ends every
    // service (the settings store and the file utilities last) once the fixture is gone.
    endScenes();
}

void EngineTest::step(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) director->mainLoop(kFrameSeconds);
}

void EngineTest::stepSeconds(float seconds) {
    // Rounds instead of truncating, since the float division can land just below a whole number
    // and would then lose a frame. 0.5 s gives 30 frames, 0.02 s (1.2 frames) gives 1, and 0.008 s
    // (0.48) gives none.
    step(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void EngineTest::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    // A fresh director has no scene yet; a later call, such as one from a SceneTest whose SetUp
    // already ran a scene, replaces the current one.
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

void SceneTest::SetUp() {
    // The base goes first: it gives the director its view before a scene is created and run.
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
    // The press and the release get a frame each, so a tap advances the game by two frames. Both
    // must carry the same id to belong to one touch.
    touchBegan(location, id);
    touchEnded(location, id);
}

bool EngineTest::clickWidget(const std::string& pathOrName, Node* root) {
    if (!root) root = Director::getInstance()->getRunningScene();
    bool queued = ui::clickWidgetByName(root, pathOrName);
    // The frame runs even when nothing was queued. The result was taken before it, so it tells
    // whether the click was accepted, not what its handler did.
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
