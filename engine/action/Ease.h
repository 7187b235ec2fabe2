// Easing wrappers: run an interval action with its progress reshaped by a curve. Rates,
// overshoot and period are the usual ones of the named curves.
#pragma once

#include "engine/action/Action.h"

namespace engine {

// Base of every ease: drives the inner action with ease(progress).
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    void cancel() override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override { return nullptr; }

    // The curve: progress 0..1 to eased progress (0 at 0, 1 at 1, may overshoot between).
    virtual float ease(float time) const = 0;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    RefPtr<ActionInterval> _inner;
};

// Eases shaped by a rate.
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

protected:
    float _rate = 1.f;
};

// t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseIn* clone() const override;
    EaseIn* reverse() const override;  // EaseIn of the reversed action with rate 1/rate
};

// t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseOut* clone() const override;
    EaseOut* reverse() const override;  // EaseOut of the reversed action with rate 1/rate
};

// t^rate over the first half, mirrored over the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float time) const override;
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;  // an EaseSineOut
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;  // an EaseSineIn
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;
};

// 1 - 2^(-10 t). No reverse (its mirror curve is not part of this set).
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseExponentialOut* clone() const override;
};

// Pulls back a little before moving on.
class EaseBackIn : public ActionEase {
public:
    static constexpr float kOvershoot = 1.70158f;
    static EaseBackIn* create(ActionInterval* action);
    float ease(float time) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;  // an EaseBackOut
};

// Overshoots the end a little and settles back.
class EaseBackOut : public ActionEase {
public:
    static constexpr float kOvershoot = 1.70158f;
    static EaseBackOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;  // an EaseBackIn
};

// Springs past the end and oscillates into place. No reverse (see EaseExponentialOut).
class EaseElasticOut : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    static EaseElasticOut* create(ActionInterval* action, float period = kDefaultPeriod);
    bool initWithAction(ActionInterval* action, float period);
    float ease(float time) const override;
    EaseElasticOut* clone() const override;
    float getPeriod() const { return _period; }
    void setPeriod(float period) { _period = period; }

private:
    float _period = kDefaultPeriod;
};

}  // namespace engine
