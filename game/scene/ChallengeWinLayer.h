// The challenge result screen, shown when a challenge run ends.
// So far it holds only what the scene flow needs of it: its scene.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class ChallengeWinLayer : public LayerBase {
public:
    // A new scene holding a new screen, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(ChallengeWinLayer)

    bool init() override;
};
