// The bonus-stage select, where the player picks the laser trap or the meteor shower.
// So far it holds only what the scene flow needs of it: its scene and the stage to open.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class SceneJiangliGuan : public LayerBase {
public:
    static constexpr int kNone = -1;

    // A new scene holding a new screen, built at once; the screen is the scene's child 1.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(SceneJiangliGuan)

    bool init() override;

    // Sets the bonus stage to open at once: 0 laser trap, 1 meteor shower, -1 (the default) none.
    void setShowTouchEvent(int index) { showTouchEvent = index; }
    int getShowTouchEvent() const { return showTouchEvent; }

private:
    int showTouchEvent = kNone;
};
