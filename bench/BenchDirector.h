// A fresh headless director for a battle benchmark: log lines dropped, a fixed clock and seed,
// the sample assets as resource root and a 480 by 854 view.
#pragma once

#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

namespace benchsetup {

inline engine::Director* startDirector() {
    using namespace engine;
    setLogSink([](const std::string&) {});
    Director::resetInstance();
    Clock::getInstance().setFixed(1767225600.0);
    Random::getInstance().seed(7);
    FileUtils::getInstance()->setDefaultResourceRootPath(SHMUP_BENCH_ASSETS);
    GLView* view = GLView::create("bench");
    view->setFrameSize(Director::kDesignWidth, Director::kDesignHeight);
    view->setDesignResolutionSize(Director::kDesignWidth, Director::kDesignHeight, ResolutionPolicy::EXACT_FIT);
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    return director;
}

}  // namespace benchsetup
