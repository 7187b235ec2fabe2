// The settings store on a folder of a real disk (not tmpfs, where a sync costs nothing): the
// time of one set through the store, and the syncs a first launch makes, each beside its goal.
// The folder is SHMUP_BENCH_DATA when set, else a fresh one under the working folder.
#include <benchmark/benchmark.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SyncCountingVfs.h"
#include "bridge/GameApplication.h"
#include "common/Upgrade.h"
#include "common/UserInfo.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Measures the settings store against two goals: the median time of a single set, and the syncs
// made by a first launch. Both benchmarks install a sync-counting layer, take a fresh data folder
// and skip the run when it lies on tmpfs. The counter is reset just before the part to be
// measured, and results are reported beside the goals without failing the run. The data folder is
// deleted at the start and at the end.
constexpr double kGoalMedianSetUs = 50.0;
constexpr double kGoalFirstLaunchSyncs = 10.0;
constexpr long kTmpfsMagic = 0x01021994;
constexpr int kKeys = 100;
constexpr int kLaunches = 3;

std::string dataFolder() {
    const char* chosen = std::getenv("SHMUP_BENCH_DATA");
    // An empty variable counts as unset. The slash added at the end makes this a folder prefix.
    fs::path folder = chosen && *chosen ? fs::path(chosen) : fs::current_path() / "settings-bench-data";
    return fs::absolute(folder).string() + "/";
}

// A failed statfs also gives false, so the folder must exist before this is asked.
bool onTmpfs(const std::string& folder) {
    struct statfs info {};
    return ::statfs(folder.c_str(), &info) == 0 && static_cast<long>(info.f_type) == kTmpfsMagic;
}

// A fresh, empty data folder as the store's home; false (and the benchmark skipped) on tmpfs.
bool freshStoreFolder(benchmark::State& state, const std::string& folder) {
    // The open store is closed before its files are removed. Everything in the folder is then
    // deleted, so SHMUP_BENCH_DATA must name one that holds nothing else.
    engine::UserDefault::destroyInstance();
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (onTmpfs(folder)) {
        state.SkipWithError("the data folder is on tmpfs: set SHMUP_BENCH_DATA to a folder on a disk");
        return false;
    }
    engine::FileUtils::getInstance()->setWritablePath(folder);
    return true;
}

// Reorders the values. An even count gives the upper of the two middle ones: 4, 1, 3, 2 gives 3.
double median(std::vector<double>& values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_SettingsSet(benchmark::State& state) {
    benchsupport::SyncCountingVfs& vfs = benchsupport::SyncCountingVfs::install();
    const std::string folder = dataFolder();
    if (!freshStoreFolder(state, folder)) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    char keys[kKeys][16];
    // Keys are formatted ahead, so that work is not part of a timed set.
    for (int k = 0; k < kKeys; ++k) std::snprintf(keys[k], sizeof keys[k], "key_%d", k);
    std::vector<double> setUs;
    // Comes after the store is opened, so the syncs of opening it are left out.
    vfs.reset();
    int i = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        // The value grows each time, so a key never gets the same one twice: key_5 gets 5, then
        // 105, then 205.
        store->setIntegerForKey(keys[i % kKeys], i);
        setUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        ++i;
    }
    state.counters["median_set_us"] = median(setUs);
    state.counters["goal_set_us"] = kGoalMedianSetUs;
    state.counters["syncs_per_set"] = static_cast<double>(vfs.syncs()) / std::max(1, i);
    engine::UserDefault::destroyInstance();
    fs::remove_all(folder);
}
BENCHMARK(BM_SettingsSet)->Unit(benchmark::kMicrosecond);

// The launch sequence on an empty data folder, then the title screen's load of the player data.
void BM_FirstLaunchSyncs(benchmark::State& state) {
    benchsupport::SyncCountingVfs& vfs = benchsupport::SyncCountingVfs::install();
    const std::string folder = dataFolder();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(SHMUP_BENCH_ASSETS);
    std::vector<double> syncs;
    for (auto _ : state) {
        state.PauseTiming();
        // The singletons go before the folder is emptied, so each launch starts without state from
        // the one before.
        UserInfo::destroyInstance();
        Upgrade::destroyInstance();
        SceneManager::destroyInstance();
        engine::Director::resetInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        if (!freshStoreFolder(state, folder)) return;
        vfs.reset();
        state.ResumeTiming();

        shmup_android_app_init(nullptr, nullptr);
        GameApplication* app = GameApplication::getInstance();
        app->setRandomSeed(1);
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
        UserInfo::getInstance()->readUserData();

        // Read before the application is deleted, so syncs made by its teardown do not count.
        syncs.push_back(static_cast<double>(vfs.syncs()));
        state.PauseTiming();
        delete app;
        state.ResumeTiming();
    }
    state.counters["first_launch_syncs"] = median(syncs);
    state.counters["goal_syncs"] = kGoalFirstLaunchSyncs;
    UserInfo::destroyInstance();
    Upgrade::destroyInstance();
    engine::UserDefault::destroyInstance();
    fs::remove_all(folder);
}
// The count is fixed, as each iteration is a whole launch; the median is then the middle of three.
BENCHMARK(BM_FirstLaunchSyncs)->Iterations(kLaunches)->Unit(benchmark::kMillisecond);

}  // namespace
