// Headless host: starts the game as the app does (the app-init entry, the launch sequence and
// the title scene), taps the title into the hub once it has loaded (MenuWalk) and optionally goes
// on from the hub through the stage map and the loading screen into the battle of one stage
// (StageWalk), and on to its result and back to the stage map (ResultWalk), runs frames for the
// asked game time and prints every scene switch and a one-line summary.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "HostOptions.h"
#include "BattleWalk.h"
#include "ChallengeWalk.h"
#include "MenuWalk.h"
#include "ResultWalk.h"
#include "StageWalk.h"
#include "bridge/GameApplication.h"
#include "engine/2d/Scene.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "scene/SceneManager.h"

namespace {

// The scene type of a scene the scene manager built (its tag), by name.
const char* sceneName(const engine::Scene* scene) {
    return scene ? SceneManager::getSceneTypeName(scene->getTag()) : "none";
}

// Prints a line when the running scene is another one than last time.
class SwitchPrinter {
public:
    void check(const engine::Director* director) {
        const engine::Scene* scene = director->getRunningScene();
        if (scene == _last) return;
        _last = scene;
        std::printf("frame=%llu scene=%s\n", static_cast<unsigned long long>(director->getTotalFrames()),
                    sceneName(scene));
    }

private:
    const engine::Scene* _last = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opts = host::parseHostOptions(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        host::printUsage(argv[0]);
        return 2;
    }
    using namespace engine;
    if (opts->startTime) Clock::getInstance().setFixed(*opts->startTime);

    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(opts->assetsDir);
    files->createDirectory(opts->dataDir);
    files->setWritablePath(opts->dataDir);
    // Every step of the game reads and writes the player's data: without a store a run means nothing.
    if (!UserDefault::getInstance()->isOpen()) {
        std::fprintf(stderr, "%s: the settings store %s cannot be opened\n", argv[0],
                     UserDefault::getInstance()->getFilePath().c_str());
        return 1;
    }

    shmup_android_app_init(nullptr, nullptr);
    GameApplication* app = GameApplication::getInstance();
    if (opts->seedGiven) app->setRandomSeed(opts->seed);
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();

    Director* director = Director::getInstance();
    SwitchPrinter switches;
    switches.check(director);
    host::MenuWalk title;
    host::StageWalk player(opts->stage);

    host::ResultWalk result(opts->result);
    host::ChallengeWalk challenge(opts->challenge);
    host::BattleWalk pilot(opts->stage.has_value() && !opts->result.has_value());

    const auto wallStart = std::chrono::steady_clock::now();
    const double frameSeconds = director->getAnimationInterval();
    auto nextFrame = wallStart;
    while (director->getTotalTime() + 1e-9 < opts->seconds && director->getRunningScene()) {
        director->mainLoop();
        switches.check(director);
        if (title.reachedHub())
            player.afterFrame(director);
        else
            title.afterFrame(director);
        result.afterFrame(director);
        challenge.afterFrame(director);
        pilot.afterFrame(director);
        switches.check(director);
        if (opts->realtime) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(frameSeconds));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    pilot.printEnd(director);
    // Game seconds per wall second: how much faster than real time the run went.
    const double speed = wall > 0.0 ? director->getTotalTime() / wall : 0.0;
    std::printf("frames=%llu game_seconds=%.3f wall_seconds=%.3f speed=%.0fx scene=%s\n",
                static_cast<unsigned long long>(director->getTotalFrames()), director->getTotalTime(),
                wall, speed, sceneName(director->getRunningScene()));
    Director::resetInstance();
    return 0;
}
