/*
 * Gives the fuzz targets a temporary folder, an engine set up on top of it, and checks that turn a
 * bad outcome into an abort. The file helpers call setUp themselves, so a target may begin with
 * whichever it needs. A target that plays the game calls freshEngine for an input and then runs it
 * through frames, which hands its steps to timed. The folder's path is the state these functions
 * share.
 */
#include "FuzzSupport.h"

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"

#ifndef SHMUP_FUZZ_ASSETS
// Lets the file compile when the build sets no assets path; overShippedAssets is what reads it.
#define SHMUP_FUZZ_ASSETS ""
#endif

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSeed = 12345;
constexpr double kFrameSeconds = 1.0 / 60.0;
// A step of work that takes more than this of the thread's processor time is a hang. Processor
// time, not wall time: a machine busy with other work must not make a finding of a slow step.
constexpr auto kHangAfter = std::chrono::seconds(1);

std::chrono::nanoseconds threadTime() {
    // Counts the calling thread alone, so work a step hands to other threads is not part of its
    // time.
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Filled once by setUp; being non-empty is also the sign that the set-up has begun and must not
// run again.
std::string s_folder;

void removeFolder() {
    // Runs at exit, where an escaping exception would end in std::terminate, so a failure goes
    // into an error code instead.
    std::error_code error;
    fs::remove_all(s_folder, error);
}

void makeDirector() {
    engine::GLView* view = engine::GLView::create("fuzz");
    // Frame and design size are equal, so positions need no scaling between them.
    view->setFrameSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight);
    view->setDesignResolutionSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight,
                                  engine::ResolutionPolicy::EXACT_FIT);
    engine::Director::getInstance()->setOpenGLView(view);
}

// The store's file and the files SQLite and the store's recovery keep beside it.
void removeStore() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(s_folder, error)) {
        // A prefix test, so names built on the store's own go too, such as SQLite's with -wal,
        // -shm or -journal added.
        if (entry.path().filename().string().starts_with(engine::UserDefault::kFileName))
            fs::remove(entry.path(), error);
    }
}

}  // namespace

const std::string& setUp() {
    if (!s_folder.empty()) return s_folder;
    // In memory where there is such a folder: the settings store writes through on every set.
    char inMemory[] = "/dev/shm/shmup-fuzz-XXXXXX";
    char onDisk[] = "/tmp/shmup-fuzz-XXXXXX";
    // mkdtemp writes the name it made over the X's, hence the writable arrays, and returns null
    // when it cannot make the folder.
    const char* name = ::mkdtemp(inMemory);
    if (name == nullptr) name = ::mkdtemp(onDisk);
    if (name == nullptr) std::abort();
    s_folder = std::string(name) + "/";
    std::atexit(removeFolder);

    engine::setLogSink([](const std::string&) {});
    engine::Clock::getInstance().setFixed(kEpoch);
    engine::Random::getInstance().seed(kSeed);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(s_folder);
    files->setDefaultResourceRootPath(s_folder);
    makeDirector();
    return s_folder;
}

std::string write(const std::string& name, const uint8_t* data, size_t size) {
    const fs::path path = fs::path(setUp()) / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // trunc drops the tail of a longer earlier input, and the stream is closed by the time the
    // caller has the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

std::string write(const std::string& name, const std::string& text) {
    return write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void remove(const std::string& name) {
    std::error_code error;
    fs::remove(fs::path(setUp()) / name, error);
}

void link(const std::string& name, const std::string& target) {
    const fs::path path = fs::path(setUp()) / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // create_symlink fails on a name that is taken. The target need not exist yet; a later write
    // can make it.
    fs::remove(path, error);
    fs::create_symlink(fs::path(setUp()) / target, path, error);
}

void endInput() { engine::AutoreleasePool::getInstance().clear(); }

void overShippedAssets() {
    const std::string& folder = setUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // This replaces the folder as the resource root, which is why the folder is added back as a
    // search path.
    files->setDefaultResourceRootPath(SHMUP_FUZZ_ASSETS);
    files->addSearchPath(folder, true);
}

void freshEngine(uint32_t seed, double epoch) {
    setUp();
    engine::AutoreleasePool::getInstance().clear();
    // The pool is emptied on both sides of the reset: first of what the input left, then of
    // anything the reset itself put there.
    engine::Director::resetInstance();
    engine::AutoreleasePool::getInstance().clear();
    // The store's instance goes before its files, so the old one is not still using them when they
    // are deleted.
    engine::UserDefault::destroyInstance();
    removeStore();
    engine::Clock::getInstance().setFixed(epoch);
    engine::Random::getInstance().seed(seed);
    engine::Random::getCosmetic().seed(seed);
    makeDirector();
}

void timed(const char* what, const std::function<void()>& step) {
    const auto start = threadTime();
    step();
    const auto took = threadTime() - start;
    if (took > kHangAfter) {
        std::fprintf(stderr, "==fuzz== hang: %s took %lld ms\n", what,
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        std::abort();
    }
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "==fuzz== %s\n", what);
    std::abort();
}

void frames(int count, const std::function<void(int frame)>& afterFrame) {
    // Fetched once for the whole run, so afterFrame must not replace the director, as freshEngine
    // would.
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < count; ++i) {
        timed("a frame", [director] { director->mainLoop(static_cast<float>(kFrameSeconds)); });
        if (afterFrame) afterFrame(i);
    }
}

}  // namespace fuzz
