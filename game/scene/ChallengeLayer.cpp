#include "scene/ChallengeLayer.h"

#include "engine/base/Log.h"
#include "scene/SceneHolding.h"

ChallengeLayer* ChallengeLayer::instance = nullptr;

engine::Scene* ChallengeLayer::scene() { return sceneHolding(ChallengeLayer::create()); }

ChallengeLayer::~ChallengeLayer() {
    if (instance == this) setCurInstance(nullptr);
}

bool ChallengeLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void ChallengeLayer::loadFinishCallBack() { setCurInstance(this); }

ChallengeLayer* ChallengeLayer::getInstance() {
    ENGINE_ASSERT(instance != nullptr, "The s_instance is nullptr!!");
    return instance;
}
