// The bonus-stage result screen, shown after a bonus stage was won or lost. So far it holds
// only what the scene flow needs of it: its scene, built for the outcome it is given.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class SceneJiangliWin : public LayerBase {
public:
    static constexpr int kWon = 0;
    static constexpr int kLost = 1;

    // A new scene holding a new result screen built for `result` (0 won, otherwise lost).
    static engine::Scene* scene(int result);
    ENGINE_CREATE_FUNC(SceneJiangliWin)

    int getResultType() const { return resultType; }

private:
    int resultType = kWon;
};
