/*
 * Runs the frame loop and switches scenes. The stack methods edit the stack at once but only mark
 * the running scene as due for a change; applySceneChange then compares it with the top of the
 * stack and calls the exit and enter hooks. Within a frame that waits until the simulation has
 * stepped, otherwise it happens before the call returns. The stack and the running scene hold
 * separate references, so a scene taken off the stack lives on until it has exited.
 */
#include "engine/base/Director.h"

#include <algorithm>

#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/media/GLProgramCache.h"
#include "engine/media/GLProgramStateCache.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/GLView.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

Director* Director::createInstance() {
    // The constructor stores the new object in s_instance itself.
    if (!s_instance) new Director();
    return s_instance;
}

void Director::resetInstance() {
    if (!s_instance) return;
    // The pointer is cleared only after the delete, so hooks that call getInstance() during
    // teardown reach this director and do not create a second one.
    delete s_instance;
    s_instance = nullptr;
    // Frames hold their textures: drop the frames first.
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    ArmatureDataManager::destroyInstance();
    GLProgramStateCache::destroyInstance();
    GLProgramCache::destroyInstance();
}

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

Director::Director() {
    // Set the instance first: the services below may ask for it.
    s_instance = this;
    _scheduler = Scheduler::create();
    _scheduler->retain();
    _actionManager = ActionManager::create();
    _actionManager->retain();
    _eventDispatcher = EventDispatcher::create();
    _eventDispatcher->retain();
    // The director's clocks run for good, used by nodes or not.
    _scheduler->setKeptWithoutUsers(true);
    _actionManager->setKeptWithoutUsers(true);
    // Actions step before every other per-frame update.
    _scheduler->scheduleUpdate(_actionManager, false);
}

Director::~Director() {
    _inFrame = false;
    if (_runningScene) {
        Scene* s = _runningScene;
        _runningScene = nullptr;
        s->onExitTransitionDidStart();
        s->onExit();
        s->cleanup();
        s->release();
    }
    // These references are separate from the running scene's, so a scene that was both running and
    // stacked is released once here and once above.
    for (Scene* s : _stack) {
        s->cleanup();
        s->release();
    }
    _stack.clear();
    // Pooled objects may pool others while they go.
    for (int i = 0; i < 8 && AutoreleasePool::getInstance().size() > 0; ++i)
        AutoreleasePool::getInstance().clear();
    _scheduler->unscheduleAll();
    // The members are nulled before anything is released, so code that asks the director for a
    // service during the releases gets null, not an object being destroyed.
    EventDispatcher* ed = _eventDispatcher;
    ActionManager* am = _actionManager;
    Scheduler* sch = _scheduler;
    GLView* view = _view;
    _eventDispatcher = nullptr;
    _actionManager = nullptr;
    _scheduler = nullptr;
    _view = nullptr;
    ed->release();
    am->release();
    sch->release();
    if (view) view->release();
    // Releasing the services may have pooled more objects, so the pool is drained again, in at
    // most eight rounds.
    for (int i = 0; i < 8 && AutoreleasePool::getInstance().size() > 0; ++i)
        AutoreleasePool::getInstance().clear();
}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    // Null detaches the view; the size getters then fall back to the design constants and the
    // origin to a default Vec2.
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : Size{kDesignWidth, kDesignHeight};
}

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2{}; }

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size{kDesignWidth, kDesignHeight};
}

void Director::pause() { _paused = true; }
void Director::resume() { _paused = false; }

// --- scene stack ----------------------------------------------------------------------------

void Director::setNextScene(Scene*) {
    // The scene passed in is not used: applySceneChange reads the top of the stack, so several
    // changes in one frame come down to the final one.
    _sceneChangePending = true;
    // A change asked for while one is being applied (from a scene's enter or exit hook) is
    // applied right after it, not inside it.
    if (!_inFrame && !_applyingSceneChange) applySceneChange();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (_stack.empty()) {
        pushScene(scene);
    } else {
        replaceScene(scene);
    }
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_stack.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old scene is released, so replacing a scene with itself cannot destroy
    // it.
    scene->retain();
    Scene* old = _stack.back();
    _stack.back() = scene;
    // The running scene has yet to exit, so its cleanup is left to applySceneChange. Any other
    // scene is cleaned up here, unless it has another place on the stack.
    if (old != _runningScene && std::find(_stack.begin(), _stack.end(), old) == _stack.end())
        old->cleanup();
    old->release();
    setNextScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    _stack.push_back(scene);
    setNextScene(scene);
}

void Director::popScene() {
    if (_stack.empty()) return;
    Scene* old = _stack.back();
    _stack.pop_back();
    if (old != _runningScene && std::find(_stack.begin(), _stack.end(), old) == _stack.end())
        old->cleanup();
    old->release();
    setNextScene(_stack.empty() ? nullptr : _stack.back());
}

void Director::popToRootScene() {
    // With A, B and C stacked and C running, B is cleaned up here, C is cleaned up after its exit
    // hooks, and A becomes the running scene.
    while (_stack.size() > 1) {
        Scene* old = _stack.back();
        _stack.pop_back();
        if (old != _runningScene) old->cleanup();
        old->release();
    }
    setNextScene(_stack.empty() ? nullptr : _stack.back());
}

void Director::end() {
    while (!_stack.empty()) {
        Scene* old = _stack.back();
        _stack.pop_back();
        if (old != _runningScene) old->cleanup();
        old->release();
    }
    setNextScene(nullptr);
}

void Director::applySceneChange() {
    _applyingSceneChange = true;
    // Hooks may change the stack again; that only sets the flag, and the loop picks it up once the
    // current switch is done.
    while (_sceneChangePending) {
        _sceneChangePending = false;
        Scene* next = _stack.empty() ? nullptr : _stack.back();
        // A push and a pop within one frame leave the same scene on top, so no hooks run.
        if (next == _runningScene) continue;
        Scene* old = _runningScene;
        // getRunningScene() returns null while the old scene's exit hooks run.
        _runningScene = nullptr;
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
            // A scene still on the stack only waits underneath; one that left it is cleaned up.
            if (std::find(_stack.begin(), _stack.end(), old) == _stack.end()) old->cleanup();
        }
        _runningScene = next;
        _eventDispatcher->sceneGraphChanged(nullptr);
        if (next) {
            // The director's own reference keeps the scene alive even if its onEnter takes it off
            // the stack.
            next->retain();
            next->onEnter();
            // A hook may already have asked for the next change; this scene then never settles.
            if (!_sceneChangePending) next->onEnterTransitionDidFinish();
        }
        // Released last, so whatever only the old scene keeps alive is still there while the new
        // one enters.
        if (old) old->release();
    }
    _applyingSceneChange = false;
}

// --- frame loop ------------------------------------------------------------------------------

void Director::mainLoop() {
    if (!_animating) return;
    mainLoop(static_cast<float>(_animationInterval));
}

void Director::mainLoop(float dt) {
    // From here on, scene changes are only marked as pending.
    _inFrame = true;
    Clock& clock = Clock::getInstance();
    if (clock.isFixed()) clock.advance(dt);

    _eventDispatcher->dispatchQueued();
    if (!_paused) {
        _scheduler->update(dt);
        if (_runningScene) {
            RefPtr<Scene> keep(_runningScene);
            // The simulation is not driven by the scheduler, so the time scale is applied by hand:
            // a delta of 0.02 at scale 0.5 steps 0.01.
            _runningScene->stepSimulation(dt * _scheduler->getTimeScale());
        }
    }
    // Outside the pause check, so a change asked for by queued input takes effect while paused
    // too.
    if (_sceneChangePending) applySceneChange();

    ++_totalFrames;
    _totalTime += dt;
    // Still inside the frame: a scene change asked for by the observer stays pending when this
    // frame ends.
    if (_frameObserver) _frameObserver(dt);
    _inFrame = false;
    AutoreleasePool::getInstance().clear();
}

}  // namespace engine
