// The quick-time-event widget: numbered buttons come up one after another around a centre and
// must be tapped in order before the time limit (6 x the time scale) runs out. It reports a
// success once, a wrong tap twice (at once, and again after the wrong button's pulse; the fail
// section tells them apart) and a time-out once. So far it holds the event's logic and its
// buttons as plain nodes; the pictures, countdown bar and veil come with the treasure stage.
#pragma once

#include <functional>
#include <vector>

#include "engine/2d/Node.h"

class QTE : public engine::Node {
public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr float kButtonRadius = 100.f;
    static constexpr float kTimeLimitScale = 6.f;   // the time limit is 6 x the time scale
    static constexpr float kShowStepScale = 0.2f;   // button k shows after k x 0.2 x the scale
    static constexpr float kPulseStepScale = 0.12f;  // each half of a wrong button's pulse

    ENGINE_CREATE_FUNC(QTE)
    bool init() override;

    // Starts an event of `count` buttons (tags 0 to count - 1) at `position`; clip points are
    // accepted and draw nothing.
    void showQTE(int count, float timeScale, const engine::Vec2& position, Callback success, Callback failure,
                 const std::vector<engine::Vec2>* clipPoints = nullptr);
    // Seconds counted since showQTE; stands still once the event has ended.
    float getQteElapse() const { return elapsed; }
    float getQteTimeScale() const { return timeScale; }
    float getQteTimeLimit() const { return timeLimit; }
    int getFailSection() const { return failSection; }
    // Stops the countdown and forgets both callbacks.
    void stopQteTimer();
    void countdownTimer(float dt);
    // A tap on one of the event's buttons.
    void btnCallback(engine::Node* button);
    // The button of a tag (null outside the event).
    engine::Node* getButton(int tag) const;
    int getButtonCount() const { return buttonCount; }

private:
    void refreshBtnPos(std::vector<engine::Vec2>& positions) const;

    engine::Node* buttons = nullptr;  // a child holding the buttons
    int buttonCount = 0;
    int nextNumber = 0;
    float timeScale = 1.f;
    float timeLimit = 0.f;
    float elapsed = 0.f;
    int failSection = 0;
    bool buttonsEnabled = false;
    Callback onSuccess;
    Callback onFailure;
};
