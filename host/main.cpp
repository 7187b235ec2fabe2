// Headless host: starts the game as the app does (the app-init entry, the launch sequence and
// the title scene) in a usable data folder, lets the autopilot (Autopilot) play the job the
// options ask for through the screens, runs frames until the job is over (or the asked game
// time has run), and prints every scene switch, one line per battle, a table of the battles and
// a one-line summary. A failed wait or an unusable data folder is a message and a non-zero exit.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "Autopilot.h"
#include "BattleLog.h"
#include "DataFolder.h"
#include "HostOptions.h"
#include "Screens.h"
#include "bridge/GameApplication.h"
#include "engine/2d/Scene.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"

namespace {

// The engine clock starts here unless --start-time says otherwise, so that a seed replays the
// same run (2026-01-01 00:00 UTC, a weekday morning of no offer or festival).
constexpr double kDefaultStartTime = 1767225600.0;
constexpr int kUsageError = 2;

// Prints a line when the running scene is another one than last time.
class SwitchPrinter {
public:
    void check(const engine::Director* director) {
        const engine::Scene* scene = director->getRunningScene();
        if (scene == _last) return;
        _last = scene;
        std::printf("frame=%llu scene=%s\n", static_cast<unsigned long long>(director->getTotalFrames()),
                    host::sceneName(scene));
    }

private:
    const engine::Scene* _last = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    // Every line reaches a pipe or a file as it is printed, so that a killed run keeps its lines.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    auto opts = host::parseHostOptions(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        host::printUsage(argv[0]);
        return kUsageError;
    }
    if (!host::prepareDataFolder(opts->dataDir, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return kUsageError;
    }
    using namespace engine;
    Clock::getInstance().setFixed(opts->startTime.value_or(kDefaultStartTime));

    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(opts->assetsDir);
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
    host::BattleLog log;
    host::Autopilot pilot(*opts, log);

    const auto wallStart = std::chrono::steady_clock::now();
    const double frameSeconds = director->getAnimationInterval();
    auto nextFrame = wallStart;
    auto withinTime = [&] { return !opts->seconds || director->getTotalTime() + 1e-9 < *opts->seconds; };
    while (withinTime() && !pilot.finished() && director->getRunningScene()) {
        director->mainLoop();
        switches.check(director);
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
    pilot.printUnfinished(director);
    log.printTable();
    // Game seconds per wall second: how much faster than real time the run went.
    const double speed = wall > 0.0 ? director->getTotalTime() / wall : 0.0;
    std::printf("frames=%llu game_seconds=%.3f wall_seconds=%.3f speed=%.0fx scene=%s missing=%zu\n",
                static_cast<unsigned long long>(director->getTotalFrames()), director->getTotalTime(),
                wall, speed, host::sceneName(director->getRunningScene()),
                engine::MissingAssets::getInstance()->count());
    Director::resetInstance();
    return pilot.failure();
}
