#include "offers/DailPanelController.h"

#include "scene/SceneHolding.h"

DailPanelController* DailPanelController::m_pInstance = nullptr;

engine::Scene* DailPanelController::scene() {
    // A dial still held by a scene that is on its way out is left to it; this scene gets a new one.
    if (m_pInstance != nullptr && m_pInstance->getParent() != nullptr) clearInstance();
    return sceneHolding(GetInstance());
}

DailPanelController* DailPanelController::GetInstance() {
    if (m_pInstance == nullptr) m_pInstance = DailPanelController::create();
    return m_pInstance;
}

DailPanelController::~DailPanelController() {
    if (m_pInstance == this) clearInstance();
}

bool DailPanelController::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}
