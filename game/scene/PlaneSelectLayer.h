// The hub, where the player picks a fighter and a wing plane and sets off to the
// stage map, the hangar and the side activities.
// So far it holds only what the scene flow needs of it: its scene.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class PlaneSelectLayer : public LayerBase {
public:
    // A new scene holding a new screen, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(PlaneSelectLayer)

    bool init() override;

    // The task button's mark: a task waits to be claimed.
    void showTaskTag(bool show) { taskTagShown = show; }
    bool isTaskTagShown() const { return taskTagShown; }

private:
    bool taskTagShown = false;
};
