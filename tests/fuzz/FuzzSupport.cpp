#include "FuzzSupport.h"

#include <stdlib.h>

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
#include "engine/platform/FileUtils.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr double kFixedEpoch = 1767225600.0;  // 2026-01-01 00:00:00 UTC
constexpr uint32_t kSeed = 12345;

std::string s_folder;

void removeFolder() {
    std::error_code error;
    fs::remove_all(s_folder, error);
}

}  // namespace

const std::string& setUp() {
    if (!s_folder.empty()) return s_folder;
    char name[] = "/tmp/shmup-fuzz-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    s_folder = std::string(name) + "/";
    std::atexit(removeFolder);

    engine::setLogSink([](const std::string&) {});
    engine::Clock::getInstance().setFixed(kFixedEpoch);
    engine::Random::getInstance().seed(kSeed);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(s_folder);
    files->setDefaultResourceRootPath(s_folder);
    engine::GLView* view = engine::GLView::create("fuzz");
    view->setFrameSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight);
    view->setDesignResolutionSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight,
                                  engine::ResolutionPolicy::EXACT_FIT);
    engine::Director::getInstance()->setOpenGLView(view);
    return s_folder;
}

std::string write(const std::string& name, const uint8_t* data, size_t size) {
    const fs::path path = fs::path(setUp()) / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

void link(const std::string& name, const std::string& target) {
    const fs::path path = fs::path(setUp()) / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    fs::remove(path, error);
    fs::create_symlink(fs::path(setUp()) / target, path, error);
}

void endInput() { engine::AutoreleasePool::getInstance().clear(); }

}  // namespace fuzz
