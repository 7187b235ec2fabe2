#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
// How far below a frame's start the quiet steps stop, as a share of the time: far beyond the
// rounding of the progress to a float (a share of 2^-24).
constexpr double kQuietMargin = 1.0 - 1e-6;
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
    if (target != _castNode || target == nullptr) {
        _castNode = target;
        _castFrameTarget = target ? target->asFrameTarget() : nullptr;
    }
    _frameTarget = _castFrameTarget;
    ENGINE_ASSERT(_frameTarget != nullptr, "frame animation run on a node that shows no frames");
    _originalFrame.reset(_frameTarget && _animation->getRestoreOriginalFrame()
                             ? _frameTarget->getSpriteFrame()
                             : nullptr);
    _currentFrame = -1;
    _shownPosition = -1;
    _nextFrameAfter = -1.0;
}

void Animate::step(float dt) {
    if (!_firstTick && dt >= 0.f && _duration == _nextFrameDuration &&
        _animation->getFrames().size() == _nextFrameCount && _animation->getLoops() == _nextFrameLoops) {
        const double elapsed = _elapsed + dt;
        // The step would show the frame shown now and end nothing.
        if (elapsed < _nextFrameAfter && elapsed + kTimeEpsilon < _duration) {
            _elapsed = elapsed;
            return;
        }
    }
    ActionInterval::step(dt);
}

void Animate::update(float time) {
    if (!_target || !_frameTarget) return;
    const auto& frames = _animation->getFrames();
    if (frames.empty()) return;
    const double n = static_cast<double>(frames.size());
    const double loops = std::max(1u, _animation->getLoops());
    const double last = n * loops - 1.0;
    auto shown = static_cast<long>(last);
    if (time < 1.f || _animation->isForever()) {
        // The frame reached, floored and held within [0, last]: above 0 and short of the last
        // frame, dropping the fraction floors.
        const double reached = static_cast<double>(time) * loops * n + kFrameSlack;
        // A progress that is not a number leaves the frame shown as it is.
        if (std::isnan(reached)) return;
        shown = reached <= 0.0 ? 0L : reached < last ? static_cast<long>(reached) : static_cast<long>(last);
    }
    if (shown != _shownPosition) showFrame(shown);
}

void Animate::showFrame(long position) {
    _shownPosition = position;
    const auto& frames = _animation->getFrames();
    // The next frame starts when the progress times the frames of all loops, plus the slack,
    // reaches it (as update reckons). After the last one no other comes: the progress only
    // grows while the steps are quiet, so up to the end only the clock moves on. A loop for ever
    // reckons the same way: its progress is a float like any other, rounded to the same share
    // of itself.
    const double shown = static_cast<double>(frames.size()) * static_cast<double>(_animation->getLoops());
    const double next = static_cast<double>(position + 1);
    _nextFrameDuration = _duration;
    _nextFrameCount = frames.size();
    _nextFrameLoops = _animation->getLoops();
    _nextFrameAfter = next <= shown - 1.0
                          ? (next - kFrameSlack) / shown * std::max(static_cast<double>(_duration), 1e-7) * kQuietMargin
                          : std::numeric_limits<double>::infinity();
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

void Animate::cancel() {
    ActionInterval::cancel();
    _castNode = nullptr;
    _castFrameTarget = nullptr;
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
