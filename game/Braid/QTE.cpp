#include "Braid/QTE.h"

#include <cmath>

#include "common/UserInfo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

constexpr const char* kCountdownKey = "countdownTimer";
constexpr float kDegToRad = 3.14159265f / 180.f;
constexpr float kPulseScale = 1.5f;
constexpr int kPulses = 3;
constexpr int kLaserTrapMode = 2;

}  // namespace

bool QTE::init() {
    if (!Node::init()) return false;
    buttons = engine::Node::create();
    addChild(buttons, 0);
    return true;
}

void QTE::refreshBtnPos(std::vector<engine::Vec2>& positions) const {
    auto onCircle = [&](std::initializer_list<float> degrees) {
        for (float a : degrees)
            positions.push_back({kButtonRadius * std::sin(a * kDegToRad), kButtonRadius * std::cos(a * kDegToRad)});
    };
    switch (buttonCount) {
        case 3: onCircle({-70.f, 0.f, 70.f}); break;
        case 4: onCircle({45.f, 135.f, 225.f, 315.f}); break;
        case 5:
            if (UserInfo::getInstance()->getGameMode() == kLaserTrapMode)
                positions = {{0.f, 150.f}, {-150.f, 0.f}, {150.f, 0.f}, {-80.f, -150.f}, {80.f, -150.f}};
            else
                onCircle({0.f, 72.f, 144.f, 216.f, 288.f});
            break;
        default: ENGINE_ASSERT(false, "QTE::refreshBtnPos  failed!");
    }
}

void QTE::showQTE(int count, float scale, const engine::Vec2& position, Callback success, Callback failure,
                  const std::vector<engine::Vec2>*) {
    buttons->removeAllChildren();
    buttonCount = count > 0 ? count : 0;
    for (int j = 0; j < buttonCount; ++j) {
        engine::Node* button = engine::Node::create();
        button->setTag(j);
        buttons->addChild(button, j);
    }
    // Deal the positions out at random: every button on a different one.
    std::vector<engine::Vec2> pool;
    refreshBtnPos(pool);
    for (int i = 0; i < buttonCount && !pool.empty(); ++i) {
        auto index = static_cast<size_t>(engine::random01() * static_cast<float>(pool.size()));
        if (index >= pool.size()) index = pool.size() - 1;
        getButton(i)->setPosition(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    onSuccess = std::move(success);
    onFailure = std::move(failure);
    timeScale = scale;
    setPosition(position);
    nextNumber = 0;
    buttonsEnabled = true;
    for (int k = 0; k < buttonCount; ++k) {
        engine::Node* button = getButton(k);
        button->setVisible(false);
        button->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(k) * kShowStepScale * scale),
                                                   engine::Show::create(), nullptr));
    }
    timeLimit = kTimeLimitScale * scale;
    elapsed = 0.f;
    schedule([this](float dt) { countdownTimer(dt); }, kCountdownKey);
}

void QTE::stopQteTimer() {
    unschedule(kCountdownKey);
    onSuccess = nullptr;
    onFailure = nullptr;
}

void QTE::countdownTimer(float dt) {
    elapsed += dt;
    if (elapsed < timeLimit) return;
    // The callback may end the widget's event itself; keep it alive through the call.
    Callback failure = onFailure;
    if (failure) failure(this);
    stopQteTimer();
}

engine::Node* QTE::getButton(int tag) const { return buttons->getChildByTag(tag); }

void QTE::btnCallback(engine::Node* button) {
    if (!buttonsEnabled || button == nullptr || button->getParent() != buttons || (!onSuccess && !onFailure))
        return;
    if (button->getTag() == nextNumber) {
        button->setVisible(false);
        if (++nextNumber < buttonCount) return;
        Callback success = onSuccess;
        if (success) success(this);
        stopQteTimer();
        return;
    }
    failSection = 1;
    buttonsEnabled = false;
    unschedule(kCountdownKey);
    Callback failure = onFailure;
    if (failure) failure(this);
    std::vector<engine::FiniteTimeAction*> pulse;
    for (int i = 0; i < kPulses; ++i) {
        pulse.push_back(engine::ScaleTo::create(kPulseStepScale * timeScale, kPulseScale));
        pulse.push_back(engine::ScaleTo::create(kPulseStepScale * timeScale, 1.f));
    }
    pulse.push_back(engine::CallFunc::create([this] {
        if (!onFailure) return;
        failSection = 2;
        Callback again = onFailure;
        again(this);
        stopQteTimer();
    }));
    button->runAction(engine::Sequence::create(pulse));
}
