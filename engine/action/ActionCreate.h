// Ends the two-phase construction of an action (or helper object): hands it to the autorelease
// pool when its init succeeded, deletes it and gives null otherwise.
#pragma once

#include <algorithm>

#include "engine/action/Action.h"

namespace engine {

template <class T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Slack when a composite compares a time computed from its progress (a float fraction of its
// duration) with its children's end times: relative to the duration, so that long sequences
// and many repeats end their parts on the same step whatever the rounding.
inline double timeSlack(float duration) {
    return kTimeEpsilon * std::max(1.0, static_cast<double>(duration));
}

// Durations below zero mean zero: the action finishes on its first step.
inline float clampDuration(float duration) { return std::max(duration, 0.f); }

}  // namespace engine
