// The lottery dial screen. So far it holds only what the scene flow needs of it: its scene,
// which holds the one dial layer.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class DailPanelController : public LayerBase {
public:
    // A new scene holding the dial layer.
    static engine::Scene* scene();
    // The dial layer, created on first use; a new one after the previous one was destroyed.
    static DailPanelController* GetInstance();
    static void clearInstance() { m_pInstance = nullptr; }
    ENGINE_CREATE_FUNC(DailPanelController)
    ~DailPanelController() override;

    bool init() override;

private:
    static DailPanelController* m_pInstance;
};
