// The rating badge of a quick-time event: perfect, great or cool spring up and drift away,
// miss fades in and goes; either removes itself when its animation ends.
#pragma once

#include "engine/2d/Sprite.h"

class DuoBaoEvaluate : public engine::Sprite {
public:
    enum Evaluate_type : int { kPerfect = 0, kGreat = 1, kCool = 2, kMiss = 3 };

    // Null (after the engine's assertion) for a type outside 0..3.
    static DuoBaoEvaluate* create(Evaluate_type type, float t);
    virtual bool init(Evaluate_type type, float t);
    using engine::Sprite::init;

    // The rating of an event that took `elapsed` at time scale `timeScale`: below the scale
    // perfect, below twice the scale great, else cool.
    static Evaluate_type rate(float elapsed, float timeScale);

private:
    void succeedAction(float t);
    void failAction(float t);
};
