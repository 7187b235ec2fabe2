// An endless turn in one action: the node turned by a fixed angle every pass of a fixed length,
// for ever, about the screen normal or about all three axes. On every step it turns the node
// exactly as a repeat for ever of RotateBy(seconds, angle) would (same time arithmetic, same
// restarts from the rotation reached, with the time left over), without the two actions'
// objects; the steps inside a pass are one short function.
#pragma once

#include "engine/base/Types.h"
#include "common/RepeatedPasses.h"

class TurnLoop final : public RepeatedPasses<TurnLoop> {
public:
    // As RepeatForever::create(RotateBy::create(seconds, degrees)).
    static TurnLoop* create(float seconds, float degrees);
    // As RepeatForever::create(RotateBy::create(seconds, degrees3D)).
    static TurnLoop* create(float seconds, const engine::Vec3& degrees3D);

    TurnLoop* clone() const override;
    // The turn the other way round.
    TurnLoop* reverse() const override;
    // Inside a pass only the clock and the rotation move on.
    void step(float dt) override;

private:
    friend class RepeatedPasses<TurnLoop>;
    void startPass(engine::Node* target);
    void updatePass(float time);
    void stopPass() {}

    bool init(float seconds, const engine::Vec3& degrees, bool about3Axes);
    // The rotation at pass progress `time`, as RotateBy::update puts it.
    void turn(float time);

    engine::Vec3 delta;  // per pass
    engine::Vec3 start;  // the node's rotation when the pass started
    bool is3D = false;
};
