#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/action/ActionCreate.h"
#include "engine/action/FrameTarget.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// A frame starts when the time reaches it within this share of a frame, so rounding of the
// progress never shows a frame one step late.
constexpr double kFrameSlack = 1e-4;
}  // namespace

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    return finishCreate(a, a->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    _animation = animation;
    float pass = std::max(animation->getDuration(), 0.f);
    return ActionInterval::initWithDuration(pass * static_cast<float>(animation->getLoops()));
}

Animate::~Animate() = default;

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _frameTarget = dynamic_cast<FrameTarget*>(target);
    ENGINE_ASSERT(_frameTarget != nullptr, "frame animation run on a node that shows no frames");
    _originalFrame.reset(_frameTarget && _animation->getRestoreOriginalFrame()
                             ? _frameTarget->getSpriteFrame()
                             : nullptr);
    _currentFrame = -1;
    _shownPosition = -1;
}

void Animate::update(float time) {
    if (!_target || !_frameTarget) return;
    const auto& frames = _animation->getFrames();
    if (frames.empty()) return;
    const double n = static_cast<double>(frames.size());
    const double loops = std::max(1u, _animation->getLoops());
    const double last = n * loops - 1.0;
    double position = last;
    if (time < 1.f || _animation->isForever()) {
        position = std::clamp(std::floor(static_cast<double>(time) * loops * n + kFrameSlack), 0.0,
                              last);
    }
    const long shown = static_cast<long>(position);
    if (shown != _shownPosition) showFrame(shown);
}

void Animate::showFrame(long position) {
    _shownPosition = position;
    const auto& frames = _animation->getFrames();
    _currentFrame = static_cast<int>(position % static_cast<long>(frames.size()));
    RefPtr<SpriteFrame> frame = frames[static_cast<size_t>(_currentFrame)];
    _frameTarget->setSpriteFrame(frame.get());
}

void Animate::stop() {
    if (_target && _frameTarget && _originalFrame)
        _frameTarget->setSpriteFrame(_originalFrame.get());
    _originalFrame.reset();
    _frameTarget = nullptr;
    ActionInterval::stop();
}

bool Animate::isDone() const { return ActionInterval::isDone() && !_animation->isForever(); }

Animate* Animate::clone() const {
    Animate* a = create(_animation->clone());
    a->setDuration(_duration);
    return a;
}

Animate* Animate::reverse() const {
    const auto& frames = _animation->getFrames();
    std::vector<SpriteFrame*> reversed;
    reversed.reserve(frames.size());
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed.push_back(it->get());
    Animation* r = Animation::createWithSpriteFrames(reversed, _animation->getDelayPerUnit(),
                                                     _animation->getLoops());
    r->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    Animate* a = create(r);
    a->setDuration(_duration);
    return a;
}

}  // namespace engine
