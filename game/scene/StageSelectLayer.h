// The stage map, where the player picks a campaign stage on four pages of eight.
// So far it holds only what the scene flow needs of it: its scene and the stage to open.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class StageSelectLayer : public LayerBase {
public:
    static constexpr int kNone = -1;

    // A new scene holding a new screen, built at once; the screen is the scene's child 1.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(StageSelectLayer)

    bool init() override;

    // Sets the stage to turn to and open at once; -1 (the default) opens the usual page.
    void setShowTouchEvent(int index) { showTouchEvent = index; }
    int getShowTouchEvent() const { return showTouchEvent; }

private:
    int showTouchEvent = kNone;
};
