// The revive overlay pushed over a battle whose plane was destroyed: it runs exactly one of
// the battle's two callbacks (revive or give up) and pops itself. So far the panel is not
// built; it holds what the Java side's rage-pack purchase result needs: the shown panel and
// its success and failure handling.
#pragma once

#include <functional>

#include "common/LayerBase.h"
#include "engine/2d/Node.h"

namespace engine {
class Scene;
}

class Revive : public engine::Node {
public:
    using Callback = std::function<void()>;

    // The one overlay service, created on first use; never added to a scene.
    static Revive* getInstance();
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
        // Payment record of the rage pack.
        static constexpr int kRagePackRecord = 16;

        ENGINE_CREATE_FUNC(ReviveLayer)
        ~ReviveLayer() override;
        bool init() override;

        // The rage pack's purchase result: success credits the pack and revives; failure
        // only tells the player.
        void zzBuyCallbackSucceed();
        void zzBuyCallbackFail();

        // The panel that is shown, else null.
        static ReviveLayer* s_curReviveLayer;
    };

private:
    Revive() = default;
    void finish(Callback& callback);

    bool shown = false;
    Callback resumeCallback;
    Callback giveUpCallback;
};
