/*
 * Switches between the game's screens. A table indexed by scene type holds each screen's name and
 * builder; runScene looks up the builder, builds the new scene completely, and only then updates
 * the shared state and hands the scene to the director. Some builders pass the caller's argument
 * on, either to the factory or through withShowTouchEvent; the others drop it.
 */
#include "scene/SceneManager.h"

#include "Braid/DuoBaoLayer.h"
#include "common/quantitative/FightLogicManager.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "offers/DailPanelController.h"
#include "scene/ChallengeLayer.h"
#include "scene/ChallengeMainLayer.h"
#include "scene/ChallengeWinLayer.h"
#include "scene/IntensifyLayer.h"
#include "scene/LogoLayer.h"
#include "scene/MainGameLayer.h"
#include "scene/PlaneSelectLayer.h"
#include "scene/ResourceLoading.h"
#include "scene/SceneJiangliGuan.h"
#include "scene/SceneJiangliWin.h"
#include "scene/StageSelectLayer.h"
#include "scene/TaskFinishTip.h"
#include "scene/VideoIntroLayer.h"
#include "scene/WinLayer.h"

namespace {

// The screen of a scene built by a factory: the child after the scene's own camera.
constexpr size_t kScreenChildIndex = 1;

// Builds a screen's scene and hands the argument to the screen's setShowTouchEvent.
template <class Screen>
engine::Scene* withShowTouchEvent(engine::Scene* scene, int arg) {
    if (scene == nullptr) return nullptr;
    // A screen of another type gives null; past the assertion the scene is still returned, just
    // without the argument delivered.
    auto* screen = dynamic_cast<Screen*>(scene->getChildAt(kScreenChildIndex));
    ENGINE_ASSERT(screen != nullptr, "The scene holds no screen at index 1");
    if (screen != nullptr) screen->setShowTouchEvent(arg);
    return scene;
}

// The table below must follow the order of SceneType: an entry in the wrong place builds the wrong
// screen, and one missing at the end still compiles but leaves a null builder. The lambdas capture
// nothing, so they convert to plain function pointers.
struct SceneEntry {
    const char* name;
    engine::Scene* (*build)(int arg);
};

// Indexed by SceneType.
constexpr SceneEntry kScenes[kSceneTypeCount] = {
    {"LogoLayer", [](int) { return LogoLayer::scene(); }},
    {"VideoIntroLayer", [](int) { return VideoIntroLayer::scene(); }},
    {"MainGameLayer", [](int) { return MainGameLayer::scene(); }},
    {"PlaneSelectLayer", [](int) { return PlaneSelectLayer::scene(); }},
    {"IntensifyLayer", [](int) { return IntensifyLayer::scene(); }},
    {"DuoBaoLayer", [](int) { return DuoBaoLayer::scene(); }},
    {"WinLayer", [](int arg) { return WinLayer::scene(arg); }},
    {"ChallengeWinLayer", [](int) { return ChallengeWinLayer::scene(); }},
    {"StageSelectLayer",
     [](int arg) { return withShowTouchEvent<StageSelectLayer>(StageSelectLayer::scene(), arg); }},
    {"ChallengeMainLayer", [](int) { return ChallengeMainLayer::scene(); }},
    {"ChallengeLayer", [](int) { return ChallengeLayer::scene(); }},
    {"ResourceLoading", [](int) { return ResourceLoading::scene(); }},
    {"DailPanelController", [](int) { return DailPanelController::scene(); }},
    {"SceneJiangliGuan",
     [](int arg) { return withShowTouchEvent<SceneJiangliGuan>(SceneJiangliGuan::scene(), arg); }},
    {"SceneJiangliWin", [](int arg) { return SceneJiangliWin::scene(arg); }},
};

// The under-powered attack scaling belongs to the battle it was started for: it survives the
// way into the battle (loading), the battle itself and the treasure stage entered from it, and
// is cleared by any other switch.
bool keepsFightChange(SceneType type) {
    return type == SCENE_MAIN_GAME || type == SCENE_DUOBAO || type == SCENE_LOADING;
}

bool isKnownType(int type) { return type >= 0 && type < kSceneTypeCount; }

SceneManager* s_sceneManager = nullptr;

}  // namespace

SceneManager* SceneManager::shareSceneManager() {
    if (s_sceneManager == nullptr) s_sceneManager = new SceneManager();
    return s_sceneManager;
}

void SceneManager::destroyInstance() {
    delete s_sceneManager;
    s_sceneManager = nullptr;
}

const char* SceneManager::getSceneTypeName(int type) {
    return isKnownType(type) ? kScenes[type].name : "unknown";
}

void SceneManager::runScene(SceneType type, int arg) {
    // Asking for the current scene does nothing, even with another argument, so a screen cannot
    // restart itself this way.
    if (type == curScene) return;
    if (!isKnownType(type)) {
        ENGINE_ASSERT(false, "SceneManager::runScene: no such scene type");
        return;
    }
    // Built before any state changes here: on null, the old scene and curScene stay as they were.
    // Code that runs during the build still sees the old curScene.
    engine::Scene* scene = kScenes[type].build(arg);
    if (scene == nullptr) return;

    // Has to come before setCurScene overwrites the type being left.
    if (curScene == SCENE_PLANE_SELECT) hasLeftHub = true;
    TaskFinishTip::resetTaskFinishTip();
    setCurScene(type);
    scene->setTag(type);
    if (!keepsFightChange(type)) Singleton<FightLogicManager>::Ptr()->setIsChangeFight(false);

    engine::Director* director = engine::Director::getInstance();
    // At the very first switch no scene is running yet, so there is nothing to replace.
    if (director->getRunningScene() != nullptr)
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}
