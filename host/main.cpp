// Headless host: boots the engine with a data folder, an asset folder and a seed, then runs
// frames for the asked game time and prints a one-line summary.
#include <chrono>
#include <cstdio>
#include <thread>

#include "HostOptions.h"
#include "engine/2d/Scene.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

int main(int argc, char** argv) {
    auto opts = host::parseHostOptions(argc, argv);
    if (!opts) {
        host::printUsage(argv[0]);
        return 2;
    }
    using namespace engine;
    if (opts->startTime) Clock::getInstance().setFixed(*opts->startTime);
    Random::getInstance().seed(opts->seedGiven ? opts->seed
                                               : static_cast<uint32_t>(Clock::getInstance().nowSeconds()));

    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(opts->assetsDir);
    files->createDirectory(opts->dataDir);
    files->setWritablePath(opts->dataDir);

    Director* director = Director::getInstance();
    GLView* view = GLView::create("shmup");
    view->setFrameSize(Director::kDesignWidth, Director::kDesignHeight);
    view->setDesignResolutionSize(Director::kDesignWidth, Director::kDesignHeight,
                                  ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    director->setAnimationInterval(Director::kDefaultAnimationInterval);
    if (!director->getRunningScene()) director->runWithScene(Scene::create());

    const auto wallStart = std::chrono::steady_clock::now();
    const double frameSeconds = director->getAnimationInterval();
    auto nextFrame = wallStart;
    while (director->getTotalTime() + 1e-9 < opts->seconds && director->getRunningScene()) {
        director->mainLoop();
        if (opts->realtime) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(frameSeconds));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Scene* scene = director->getRunningScene();
    std::printf("frames=%llu game_seconds=%.3f wall_seconds=%.3f scene=%s\n",
                static_cast<unsigned long long>(director->getTotalFrames()), director->getTotalTime(),
                wall, scene ? (scene->getName().empty() ? "Scene" : scene->getName().c_str()) : "none");
    Director::resetInstance();
    return 0;
}
