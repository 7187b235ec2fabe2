/*
 * Animates the percentage of a node that offers the ProgressTarget interface. The start looks that
 * interface up and stores it; updates then interpolate between _from and _to. ProgressTo takes
 * _from from the node at start, whereas ProgressFromTo has both ends fixed at init, which is what
 * makes it reversible.
 */
#include "engine/action/Progress.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"
#include "engine/action/ProgressTarget.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
ProgressTarget* progressTargetOf(Node* target) {
    // A missing target is treated like a node without the interface: both give null and trip the
    // assertion.
    ProgressTarget* p = target ? target->asProgressTarget() : nullptr;
    ENGINE_ASSERT(p != nullptr, "progress action run on a node that shows no percentage");
    return p;
}
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo();
    return finishCreate(a, a->initWithDuration(duration, percent));
}

bool ProgressTo::initWithDuration(float duration, float percent) {
    _to = percent;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _progress = progressTargetOf(target);
    // Without a progress node the start value falls back to 0, though update() then has nothing to
    // set.
    _from = _progress ? _progress->getPercentage() : 0.f;
}

void ProgressTo::update(float time) {
    // _progress is a plain pointer that does not keep the node alive, so it is used only while
    // _target is set too. From 20 to 80 at time 0.5 sets 50.
    if (_target && _progress) _progress->setPercentage(_from + (_to - _from) * time);
}

ProgressTo* ProgressTo::clone() const { return create(_duration, _to); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo();
    return finishCreate(a, a->initWithDuration(duration, fromPercent, toPercent));
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercent, float toPercent) {
    _from = fromPercent;
    _to = toPercent;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The node's present percentage is not read, so the first update may make it jump to a value
    // near _from.
    _progress = progressTargetOf(target);
}

void ProgressFromTo::update(float time) {
    if (_target && _progress) _progress->setPercentage(_from + (_to - _from) * time);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(_duration, _from, _to); }
// Swapping the ends is enough, since neither depends on the node.
ProgressFromTo* ProgressFromTo::reverse() const { return create(_duration, _to, _from); }

}  // namespace engine
