#include "scene/ChallengeMainLayer.h"

#include "scene/SceneHolding.h"

engine::Scene* ChallengeMainLayer::scene() { return sceneHolding(ChallengeMainLayer::create()); }

bool ChallengeMainLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}
