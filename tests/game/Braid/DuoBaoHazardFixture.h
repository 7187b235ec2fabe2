// Fixture of the treasure-stage hazard tests: the player-side fixture with a fighter published
// and a treasure-stage layer in the running scene to parent the hazards.
#pragma once

#include "Braid/DuoBaoLayer.h"
#include "game/plane/PlayerSideFixture.h"

namespace duobaotest {

class HazardTest : public playertest::PlayerSideTest {
protected:
    void SetUp() override {
        playertest::PlayerSideTest::SetUp();
        // The stage builds and publishes a fighter of its own; the tests aim at theirs.
        stage = DuoBaoLayer::create();
        layer->addChild(stage);
        plane = makePlane(0);
        plane->setPlanePosition({240.f, 200.f});
    }

    Plane* plane = nullptr;
    DuoBaoLayer* stage = nullptr;
};

}  // namespace duobaotest
