// Owns the running scene, the scene stack and the frame loop.
//
// One frame (mainLoop) runs, in this order:
//   1. the fixed clock moves forward by the frame's delta (when the clock is fixed);
//   2. input queued since the last frame is delivered (touches, then keys, in arrival order);
//   3. the global scheduler, scaled by its time scale:
//      a. the director's action manager steps every action (it is the first update target),
//      b. per-frame updates and stand-alone schedulers, in registration order,
//      c. interval and one-shot timers, in the order they were scheduled,
//      d. functions posted to the main thread;
//   4. the running scene's simulation (physics) steps, with its contact callbacks;
//   5. a scene change asked for during the frame takes effect;
//   6. the autorelease pool is drained.
// While paused, steps 3 and 4 do not run; the fixed clock still moves (it stands for wall time).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static constexpr float kDesignWidth = 480.f;
    static constexpr float kDesignHeight = 854.f;
    static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;

    static Director* getInstance() { return s_instance != nullptr ? s_instance : createInstance(); }
    // Ends every scene and service the director owns, with the texture and sprite-frame
    // caches; the next getInstance() starts afresh (tests, host).
    static void resetInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;

    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void startAnimation() { _animating = true; }
    void stopAnimation() { _animating = false; }
    bool isAnimating() const { return _animating; }
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // Scene changes asked for during a frame take effect at its end; asked between frames,
    // they take effect at once.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneStackSize() const { return _stack.size(); }
    // Ends the director's run: the running scene exits at the end of the frame.
    void end();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    TextureCache* getTextureCache() const;

    // One frame of the animation interval (when animating), or of the given delta.
    void mainLoop();
    void mainLoop(float dt);
    bool isInFrame() const { return _inFrame; }
    uint64_t getTotalFrames() const { return _totalFrames; }
    double getTotalTime() const { return _totalTime; }

    // Hooks run after every frame (the host's timing report, test observers).
    void setFrameObserver(std::function<void(float)> fn) { _frameObserver = std::move(fn); }

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    static Director* createInstance();
    static inline Director* s_instance = nullptr;

    Director();
    ~Director();
    void applySceneChange();
    void setNextScene(Scene* scene);

    GLView* _view = nullptr;  // retained
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    std::vector<Scene*> _stack;        // retained
    Scene* _runningScene = nullptr;    // retained
    Scene* _nextScene = nullptr;       // the top of the stack once the change applies
    bool _sceneChangePending = false;
    bool _applyingSceneChange = false;
    bool _sendCleanupToRunning = false;
    bool _ending = false;
    double _animationInterval = kDefaultAnimationInterval;
    bool _animating = true;
    bool _paused = false;
    bool _displayStats = false;
    bool _inFrame = false;
    uint64_t _totalFrames = 0;
    double _totalTime = 0.0;
    std::function<void(float)> _frameObserver;
};

}  // namespace engine
