// The quick-time event: three to five numbered buttons come up one after another around a
// centre point, and the player taps them in ascending order before the countdown bar runs out.
// Success, a wrong tap (reported twice: at once and again after the button's shake) and a
// time-out go to two callbacks; the elapsed time stays readable for rating.
//
// Timing: every duration is a base value times the caller's time scale, on the scheduler (and
// so slowed by the engine's global time scale). A caller that slows the whole game to 0.02 and
// passes 0.02 keeps the widget's 6-second limit in real time.
//
// Lifecycle: idle -> running (countdown scheduled) -> ended (success, time-out, or the second
// report of a wrong tap). The widget is reused; it never hides itself, its caller does.
#pragma once

#include <functional>
#include <vector>

#include "engine/2d/Node.h"

namespace engine {
class ClippingNode;
class LayerColor;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace engine

class QTE : public engine::Node {
public:
    using Callback = std::function<void(engine::Node*)>;

    static constexpr float kDefaultBtnRadius = 100.f;
    static constexpr float kBaseLimit = 6.f;         // seconds at time scale 1
    static constexpr float kButtonInterval = 0.2f;   // between two buttons coming up
    static constexpr float kHoleRadius = 44.f;       // of the dim layer's hole around a button
    static constexpr int kMaxButtons = 5;

    ENGINE_CREATE_FUNC(QTE)
    bool init() override;

    virtual float getBtnRadius() const { return btnRadius; }
    virtual void setBtnRadius(float radius) { btnRadius = radius; }

    // Starts an event: `count` buttons, durations times `timeScale`, the widget moved to
    // `centre`. `clipPoints` may be null (one point at the centre is used).
    void showQTE(int count, float timeScale, const engine::Vec2& centre, Callback onSuccess,
                 Callback onFailure, const std::vector<engine::Vec2>* clipPoints = nullptr);

    // Frozen once the event has ended.
    float getQteElapse() const { return elapsed; }
    float getQteTimeScale() const { return timeScale; }
    float getQteTimeLimit() const { return timeLimit; }
    // 0 until a wrong tap; 1 while it is reported at once; 2 after the shake.
    int getFailSection() const { return failSection; }
    // Stops the countdown and forgets both callbacks.
    void stopQteTimer();
    void countdownTimer(float dt);
    void btnCallback(engine::Ref* sender);

    void refreshBtnPos();
    void disorganize();
    void refreshHideLayer();
    void setClipping(const std::vector<engine::Vec2>& points);
    void doProgressAction(float seconds);

    // For the hosting screen and tests.
    int getBtnCount() const { return btnCount; }
    int getNextNumber() const { return nextNumber; }
    const std::vector<engine::Vec2>& getBtnPositions() const { return positions; }
    engine::MenuItemSprite* getButton(int tag) const;
    engine::ProgressTimer* getProgressBar() const { return progress; }
    engine::ClippingNode* getDimClip() const { return dimClip; }
    engine::ClippingNode* getClipMask() const { return clipMask; }

private:
    void failWrongTap(engine::MenuItemSprite* button);

    float btnRadius = kDefaultBtnRadius;
    engine::ClippingNode* clipMask = nullptr;  // a child
    std::vector<engine::Sprite*> clipMarkers;  // children of the clip mask's stencil
    engine::Menu* menu = nullptr;              // a child
    int btnCount = 0;
    std::vector<engine::Vec2> positions;
    int nextNumber = 0;
    float timeScale = 1.f;
    float timeLimit = 0.f;
    float elapsed = 0.f;
    Callback onSuccess;
    Callback onFailure;
    int failSection = 0;
    engine::ProgressTimer* progress = nullptr;  // a child
    engine::LayerColor* dimLayer = nullptr;     // a child of the dim clip
    engine::ClippingNode* dimClip = nullptr;    // a child
};
