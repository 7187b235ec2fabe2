// The application object: the engine calls it for the GL context attributes, once when
// launching has finished (where the whole game is set up and the title scene is asked for), and
// when the app goes to the background and comes back.
#pragma once

#include <cstdint>
#include <optional>

class GameApplication {
public:
    static constexpr const char* kAppVersion = "2.0";
    static constexpr const char* kViewName = "My Game";
    static constexpr double kFrameInterval = 1.0 / 60.0;

    // Registers itself as the one application (a later one replaces it).
    GameApplication();
    virtual ~GameApplication();
    // The application the app-init entry created; null before.
    static GameApplication* getInstance();

    // The launch sequence; always true.
    virtual bool applicationDidFinishLaunching();
    // Stops the drawing loop and tells attribution; nothing is saved here.
    virtual void applicationDidEnterBackground();
    // Restarts the drawing loop and reports a launch to attribution again.
    virtual void applicationWillEnterForeground();
    // RGBA 8 bits a channel, 24-bit depth, 8-bit stencil.
    virtual void initGLContextAttrs();

    // Registers the twenty start-up tables and pre-loads the record caches.
    void initForJson();
    // Nothing to configure on this platform; nothing calls it.
    void initPlatformConfig() {}

    // The host's fixed seed, used in place of the launch time so that runs can be repeated.
    void setRandomSeed(uint32_t seed) { fixedSeed = seed; }

private:
    std::optional<uint32_t> fixedSeed;
};

// The platform's app-init entry: logs one line and creates the application object.
extern "C" __attribute__((visibility("default"))) void shmup_android_app_init(void* jniEnv, void* activity);
