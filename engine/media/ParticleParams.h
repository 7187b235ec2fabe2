// The parameter set of a particle system, as a particle property list or code gives it.
// Sizes in points, angles in degrees, times in seconds, colours as 0..1 components.
#pragma once

#include "engine/base/Types.h"

namespace engine {

struct ParticleParams {
    static constexpr float kDurationInfinity = -1.f;
    // An end size (or end radius) of this value means "the same as the start".
    static constexpr float kSameAsStart = -1.f;

    float duration = kDurationInfinity;
    float life = 0.f, lifeVar = 0.f;
    float emissionRate = 0.f;  // particles per second
    float angle = 0.f, angleVar = 0.f;
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = 0.f, endSizeVar = 0.f;
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    Vec2 sourcePosition;
    Vec2 posVar;
    Color4F startColor{1.f, 1.f, 1.f, 1.f}, startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor{1.f, 1.f, 1.f, 1.f}, endColorVar{0.f, 0.f, 0.f, 0.f};

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = 0.f, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
};

}  // namespace engine
