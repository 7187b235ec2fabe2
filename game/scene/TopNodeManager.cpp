#include "scene/TopNodeManager.h"

#include <algorithm>
#include <array>

#include "scene/SceneManager.h"

namespace {

constexpr std::array<SceneType, 5> kScenesWithBar = {SCENE_PLANE_SELECT, SCENE_INTENSIFY,
                                                     SCENE_STAGE_SELECT, SCENE_CHALLENGE_MAIN,
                                                     SCENE_CHALLENGE};

}  // namespace

TopNodeManager* TopNodeManager::s_curInstance = nullptr;

TopNodeManager* TopNodeManager::create() {
    auto* bar = new TopNodeManager();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

TopNodeManager::~TopNodeManager() {
    if (s_curInstance == this) s_curInstance = nullptr;
}

bool TopNodeManager::isTopNodeVisible() {
    const SceneType current = SceneManager::shareSceneManager()->getCurScene();
    return std::find(kScenesWithBar.begin(), kScenesWithBar.end(), current) != kScenesWithBar.end();
}

void TopNodeManager::doDelete() {
    if (s_curInstance == nullptr) return;
    TopNodeManager* bar = s_curInstance;
    s_curInstance = nullptr;
    bar->removeFromParentAndCleanup(true);
}

void TopNodeManager::addBottomNode(engine::Node* host, engine::Node*, float, float) {
    if (host != nullptr) host->setVisible(false);
}
