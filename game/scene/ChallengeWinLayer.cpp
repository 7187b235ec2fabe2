#include "scene/ChallengeWinLayer.h"

#include "scene/SceneHolding.h"

engine::Scene* ChallengeWinLayer::scene() { return sceneHolding(ChallengeWinLayer::create()); }

bool ChallengeWinLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}
