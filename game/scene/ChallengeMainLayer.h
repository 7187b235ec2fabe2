// The challenge tier select, where the player picks the tier of an endless run.
// So far it holds only what the scene flow needs of it: its scene.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class ChallengeMainLayer : public LayerBase {
public:
    // A new scene holding a new screen, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(ChallengeMainLayer)

    bool init() override;
};
