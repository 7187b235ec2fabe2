// The hub, where the player picks a fighter and a wing plane and sets off to the
// stage map, the hangar and the side activities.
// So far it holds only what the scene flow, the task mark and the sign-in pop-up need of it:
// its scene, its task mark, and its sign-in button, badge and missed-day check.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class PlaneSelectLayer : public LayerBase {
public:
    // The sign-in button's badge, shown while today's sign-in reward waits.
    static constexpr const char* kSignInBadge = "ProjectNode_155";
    static constexpr int kSignInZOrder = 1;

    // A new scene holding a new screen, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(PlaneSelectLayer)

    bool init() override;

    // The task button's mark: a task waits to be claimed.
    void showTaskTag(bool show) { taskTagShown = show; }
    bool isTaskTagShown() const { return taskTagShown; }

    // The sign-in button: opens the sign-in pop-up over the hub.
    void doQiandaoClick(engine::Ref* sender);
    // Told by the sign-in pop-up after a claim: hides the badge.
    void qiandaoLingquCallback();
    // Run when the hub is built: hides the badge when today's reward was claimed, and restarts
    // the ladder at its first step unless the last claim was yesterday.
    void setDenglujiangli();

private:
    bool taskTagShown = false;
};
