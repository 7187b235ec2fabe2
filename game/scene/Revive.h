// The revive overlay pushed over a battle whose plane was destroyed: a five-second countdown, a
// revive for diamonds whose price rises with each revive bought in the battle (20, 40, 80), and
// a revive with the rage pack for 100 diamonds. It runs exactly one of the battle's two
// callbacks (revive or give up) and pops itself; the Java side's rage-pack purchase result
// reaches the shown panel.
#pragma once

#include <functional>

#include "common/LayerBase.h"
#include "engine/2d/Node.h"

namespace engine {
class ActionTimeline;
class Scene;
namespace ui {
class Button;
class LoadingBar;
class TextAtlas;
}  // namespace ui
}  // namespace engine

class Revive : public engine::Node {
public:
    using Callback = std::function<void()>;

    // The one overlay service, created on first use; never added to a scene.
    static Revive* getInstance();
    // Tests only: forgets the service, so that the next getInstance() starts as a new launch.
    static void destroyInstance();
    // A new scene holding a new panel.
    static engine::Scene* scene();

    // Pushes the panel over the running scene and keeps the two callbacks; nothing while it is
    // already shown.
    void doRevive(Callback resume, Callback giveUp);
    // Runs the resume (give-up) callback once and pops the panel; nothing while not shown.
    void doResume();
    void doGiveup();
    bool isShown() const { return shown; }

    // The panel of the overlay.
    class ReviveLayer : public LayerBase {
    public:
        static constexpr const char* kLayout = "fuhuo.csb";
        // Payment record of the rage pack.
        static constexpr int kRagePackRecord = 16;
        static constexpr int kRagePackPrice = 100;
        static constexpr int kCountdownSeconds = 5;
        static constexpr int kBarTicks = 150;
        static constexpr float kBarTickSeconds = 0.025f;
        static constexpr float kRageSeconds = 5.f;
        static constexpr const char* kTooFewGems = "Insufficient gems！";

        // The plain revive's price for the revives already bought in this battle.
        static int gemPriceFor(int revivesBought);

        ENGINE_CREATE_FUNC(ReviveLayer)
        ~ReviveLayer() override;
        // Builds the whole panel and starts the countdown and the bar.
        bool init() override;
        void loadFinishCallBack() override {}

        void closeBtnTouchEvent(engine::Ref* sender);
        void ptFuhuoBtnTouchEvent(engine::Ref* sender);
        void zzFuhuoBtnTouchEvent(engine::Ref* sender);
        void countdownTimer(float dt);
        void barTimer(float dt);

        // The rage pack's purchase result: success credits the pack, starts rage and revives;
        // failure tells the player and lets the countdown go on.
        void zzBuyCallbackSucceed();
        void zzBuyCallbackFail();

        int getGemPrice() const { return gemPrice; }
        int getCountdown() const { return countdown; }
        int getBarTicksLeft() const { return barTicksLeft; }
        engine::ui::LoadingBar* getBar() const { return bar; }
        engine::ui::Button* getRagePackButton() const { return ragePackButton; }
        engine::Node* getPanel() const { return panel; }

        // The panel that is shown, else null.
        static ReviveLayer* s_curReviveLayer;

    private:
        void startTimers();
        // Credits payment record 16 and gives the current plane five seconds of rage.
        void creditRagePack();

        int gemPrice = 0;
        int ragePackPrice = kRagePackPrice;
        engine::ui::TextAtlas* countdownLabel = nullptr;
        int countdown = kCountdownSeconds;
        engine::ui::LoadingBar* bar = nullptr;
        int barTicksLeft = kBarTicks;
        int barTicksTotal = kBarTicks;
        engine::Node* panel = nullptr;
        engine::ui::Button* ragePackButton = nullptr;
    };

private:
    Revive() = default;
    static inline Revive* s_instance = nullptr;
    void finish(Callback& callback);

    bool shown = false;
    Callback resumeCallback;
    Callback giveUpCallback;
};
