/*
 * Runs the launch sequence and passes background and foreground changes on to the director and
 * attribution. Launch goes from settings to the two kits, the view, the data tables, the random
 * seeds and finally the first scene, so the scene starts with tables and seeds in place. The
 * application registers itself in a static pointer when constructed, and getInstance() reads that
 * pointer.
 */
#include "bridge/GameApplication.h"

#include "bridge/AttributionKit.h"
#include "bridge/CrashReport.h"
#include "bridge/StartupTables.h"
#include "common/BuildSettings.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonSave.h"
#include "common/Upgrade.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "scene/SceneManager.h"

namespace {

// Used for the frame of a view made here and as the design resolution of any view, so layout is in
// 480 by 854 units either way.
constexpr float kDesignWidth = 480.f;
constexpr float kDesignHeight = 854.f;

// Appended after the first scene was asked for.
constexpr const char* kLateSearchPaths[] = {"assets/NewUI/", "assets/NewUI/ShouYe/"};

constexpr const char* kAttributionLogPrefix = "appflyer------------------";

// The attribution callbacks only log what they are given.
void logAttributionData(const engine::ValueMap& data) {
    for (const auto& [key, value] : data)
        engine::log("%s%s - %s", kAttributionLogPrefix, key.c_str(), value.asString().c_str());
}

// Set and cleared by the constructor and destructor; it does not delete what it points to.
GameApplication* s_application = nullptr;

}  // namespace

GameApplication::GameApplication() { s_application = this; }

GameApplication::~GameApplication() {
    // If A and then B were created, destroying A leaves the pointer at B.
    if (s_application == this) s_application = nullptr;
}

GameApplication* GameApplication::getInstance() { return s_application; }

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    const BuildSettings settings = BuildSettings::load();

    CrashReport::setAppVersion(kAppVersion);
    CrashReport::initCrashReport(settings.crashReportAppId, true);

    AttributionKit::stopTracking(false);
#ifndef NDEBUG
    AttributionKit::setIsDebug(true);
#endif
    AttributionKit::setDevKey(settings.attributionDevKey);
    AttributionKit::trackAppLaunch();
    // Logs a heading before the data, so two entries give three lines; the other three callbacks
    // log the entries alone.
    AttributionKit::setOnConversionDataReceived([](const engine::ValueMap& data) {
        engine::log("%s%s", kAttributionLogPrefix, "conversion data received");
        logAttributionData(data);
    });
    AttributionKit::setOnConversionDataRequestFailure(logAttributionData);
    AttributionKit::setOnAppOpenAttribution(logAttributionData);
    AttributionKit::setOnAppOpenAttributionFailure(logAttributionData);

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // A view set beforehand keeps its own frame size; only the design resolution is applied to it.
    if (view == nullptr) {
        view = engine::GLView::create(kViewName);
        view->setFrameSize(kDesignWidth, kDesignHeight);
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    // Tables downloaded by an earlier run are read from the first table on.
    Upgrade::getInstance();
    initForJson();

    // A host seed must be set before launch, as it is read only here. A seed of 0 counts, since
    // the test is whether one was set.
    const uint32_t seed = fixedSeed ? *fixedSeed : static_cast<uint32_t>(engine::Clock::getInstance().nowSeconds());
    engine::Random::getInstance().seed(seed);
    // The visual effects' stream, apart, so that a fixed seed replays them too.
    engine::Random::getCosmetic().seed(seed);

    SceneManager::shareSceneManager()->runScene(SCENE_LOGO, -1);

    for (const char* path : kLateSearchPaths) engine::FileUtils::getInstance()->addSearchPath(path, false);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    AttributionKit::didEnterBackground();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    // Launches are counted per return: one start and two returns record trackAppLaunch three
    // times.
    AttributionKit::trackAppLaunch();
}

void GameApplication::initForJson() {
    JsonReader* reader = JsonReader::GetInstance();
    for (const startup::StartupTable& table : startup::kStartupTables)
        reader->regisiterFile(table.file, table.id);
    // Runs after the loop, so every start-up table is registered by then.
    Singleton<JsonSave>::Ptr()->init();
    // The shader pool is built here too once the hit-flash shaders exist.
}

extern "C" void shmup_android_app_init(void*, void*) {
    engine::log("D/main: shmup_android_app_init");
    // The constructor stores the pointer that getInstance() returns, so the result of new is not
    // kept here.
    new GameApplication();
}
