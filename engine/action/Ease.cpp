/*
 * Reshapes the progress of an interval action without changing what that action does. ActionEase
 * wraps an inner action, takes its duration at init and forwards start, update, stop and cancel to
 * it, and on update it sends ease(time) in place of the raw time. The concrete eases supply the
 * curve plus clone() and reverse(), both of which build a new ease around a new inner action.
 * Initialise an ease with a non-null action before running it, because the forwarding methods use
 * _inner unchecked.
 */
#include "engine/action/Ease.h"

#include <cmath>

#include "engine/action/ActionCreate.h"
#include "engine/base/Types.h"

namespace engine {

namespace {

// Passes the init result on to finishCreate, so a null action, which makes initWithAction return
// false, is dealt with there and not by the individual eases.
template <class T>
T* createEase(ActionInterval* action) {
    auto* e = new T();
    return finishCreate(e, e->initWithAction(action));
}

template <class T>
T* createRateEase(ActionInterval* action, float rate) {
    auto* e = new T();
    return finishCreate(e, e->initWithAction(action, rate));
}

// Reverse of an ease: the mirrored curve around the reversed inner action.
template <class T>
T* reversedEase(const ActionInterval* inner) {
    // An action without a reverse, such as FadeTo, returns null here, and the ease then has no
    // reverse either.
    ActionInterval* r = inner->reverse();
    return r ? T::create(r) : nullptr;
}

// Uses the rate exactly as given, so the caller decides how it changes: EaseIn and EaseOut pass
// 1/rate, EaseInOut passes its own rate.
template <class T>
T* reversedRateEase(const ActionInterval* inner, float rate) {
    ActionInterval* r = inner->reverse();
    return r ? T::create(r, rate) : nullptr;
}

// Scales progress 0..1 to a quarter wave, where sine rises from 0 to 1 and cosine falls from 1 to
// 0.
constexpr float kHalfPi = kPi / 2.f;
// Exponent per unit of progress for the decaying curves: at t = 1 the remaining term is 2^-10,
// about 0.001, which is why those curves treat the end separately.
constexpr float kExponentialSlope = -10.f;

}  // namespace

// --- base -------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    // Refused before _inner is set, since the next lines read the duration from the action.
    if (!action) return false;
    _inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The local reference keeps the inner action alive until its start returns, even if that start
    // leads to this ease being released.
    RefPtr<ActionInterval> inner = _inner;
    inner->startWithTarget(target);
}

void ActionEase::update(float time) {
    // Every curve ends at 1; some reach it only within a rounding error, and a move eased by
    // them would stop short of its end. Nothing here is touched after the inner update, so a
    // callback inside it may let go of this ease.
    _inner->update(time == 1.f ? 1.f : ease(time));
}

// The inner action stops before the ease's own base part, the opposite of the order in
// startWithTarget() and cancel().
void ActionEase::stop() {
    RefPtr<ActionInterval> inner = _inner;
    inner->stop();
    ActionInterval::stop();
}

void ActionEase::cancel() {
    ActionInterval::cancel();
    _inner->cancel();
}

// The rate is stored unchecked. A rate of 1 makes the three rate curves linear.
bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::initWithAction(action);
}

// --- rate eases -------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createRateEase<EaseIn>(action, rate);
}
// A rate above 1 starts slowly: with rate 2, t = 0.5 gives 0.25.
float EaseIn::ease(float t) const { return std::pow(t, _rate); }
// The inner action is cloned too, so the copy and the original do not drive the same running
// action.
EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }
// The new curve is the inverse function of this one: rate 2 becomes 0.5, so t = 0.25 gives 0.5.
EaseIn* EaseIn::reverse() const { return reversedRateEase<EaseIn>(_inner.get(), 1.f / _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createRateEase<EaseOut>(action, rate);
}
// A rate above 1 starts fast: with rate 2, t = 0.25 already gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.f / _rate); }
EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }
EaseOut* EaseOut::reverse() const {
    return reversedRateEase<EaseOut>(_inner.get(), 1.f / _rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createRateEase<EaseInOut>(action, rate);
}
// Doubling t lets each half use the power curve over a full 0..1 span, scaled to half height. With
// rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both branches meet at 0.5.
float EaseInOut::ease(float t) const {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, _rate);
    return 1.f - 0.5f * std::pow(2.f - t, _rate);
}
EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }
// The curve is symmetric about its middle, so the rate stays as it is and is not inverted.
EaseInOut* EaseInOut::reverse() const { return reversedRateEase<EaseInOut>(_inner.get(), _rate); }

// --- sine -------------------------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createEase<EaseSineIn>(action); }
float EaseSineIn::ease(float t) const { return 1.f - std::cos(t * kHalfPi); }
EaseSineIn* EaseSineIn::clone() const { return create(_inner->clone()); }
// Reading the cosine curve backwards from its end gives exactly the sine curve, so the two sine
// eases are each other's reverse.
ActionEase* EaseSineIn::reverse() const { return reversedEase<EaseSineOut>(_inner.get()); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createEase<EaseSineOut>(action);
}
float EaseSineOut::ease(float t) const { return std::sin(t * kHalfPi); }
EaseSineOut* EaseSineOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseSineOut::reverse() const { return reversedEase<EaseSineIn>(_inner.get()); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createEase<EaseSineInOut>(action);
}
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.f); }
EaseSineInOut* EaseSineInOut::clone() const { return create(_inner->clone()); }
EaseSineInOut* EaseSineInOut::reverse() const {
    return reversedEase<EaseSineInOut>(_inner.get());
}

// --- exponential ------------------------------------------------------------------------------

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createEase<EaseExponentialOut>(action);
}
float EaseExponentialOut::ease(float t) const {
    // At t = 1 the formula would give 1 - 1/1024. The test makes a direct call of ease() exact as
    // well, not just one through update().
    return t == 1.f ? 1.f : 1.f - std::pow(2.f, kExponentialSlope * t);
}
EaseExponentialOut* EaseExponentialOut::clone() const { return create(_inner->clone()); }

// --- back -------------------------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return createEase<EaseBackIn>(action); }
// Negative until t is about 0.63: t = 0.5 gives about -0.088. The inner action therefore receives
// progress below 0 and has to extrapolate backwards.
float EaseBackIn::ease(float t) const {
    return t * t * ((kOvershoot + 1.f) * t - kOvershoot);
}
EaseBackIn* EaseBackIn::clone() const { return create(_inner->clone()); }
ActionEase* EaseBackIn::reverse() const { return reversedEase<EaseBackOut>(_inner.get()); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createEase<EaseBackOut>(action);
}
float EaseBackOut::ease(float t) const {
    // Moves t to -1..0 so the cubic is measured from the end. An input of 0.5 becomes -0.5 and
    // gives about 1.088, past the target.
    t -= 1.f;
    return t * t * ((kOvershoot + 1.f) * t + kOvershoot) + 1.f;
}
EaseBackOut* EaseBackOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseBackOut::reverse() const { return reversedEase<EaseBackIn>(_inner.get()); }

// --- elastic ----------------------------------------------------------------------------------

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* e = new EaseElasticOut();
    return finishCreate(e, e->initWithAction(action, period));
}

bool EaseElasticOut::initWithAction(ActionInterval* action, float period) {
    _period = period;
    return ActionEase::initWithAction(action);
}

float EaseElasticOut::ease(float t) const {
    // The ends are returned exactly, free of the sine's rounding and leftover swing. A zero period
    // would divide by zero below, so it falls back to linear progress.
    if (t == 0.f || t == 1.f || _period == 0.f) return t;
    // A quarter period of delay starts the sine at -1, which cancels the final + 1 so the curve
    // begins at 0. With period 0.3 it first reaches 1 at t = 0.075 and is at about 1.35 at t =
    // 0.15.
    float s = _period / 4.f;
    return std::pow(2.f, kExponentialSlope * t) * std::sin((t - s) * 2.f * kPi / _period) + 1.f;
}

EaseElasticOut* EaseElasticOut::clone() const { return create(_inner->clone(), _period); }

}  // namespace engine
