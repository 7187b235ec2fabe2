// The pause overlay: a scene pushed over the running battle with a frozen picture of it, a dim
// layer and the pause panel (continue, sound on/off, back to the hub; the two charge purchases
// are built hidden), popped again when the player continues. One press of a panel button locks
// the panel for 0.2 s.
#pragma once

#include <functional>

#include "common/LayerBase.h"
#include "engine/2d/Node.h"

namespace engine {
class Scene;
namespace ui {
class Button;
}
}  // namespace engine

class Pause : public engine::Node {
public:
    // The one overlay service, created on first use; never added to a scene.
    static Pause* getInstance();
    // Tests only: forgets the service, so that the next getInstance() starts as a new launch.
    static void destroyInstance();
    // A new scene holding a new panel.
    static engine::Scene* scene();

    // Pushes the panel over the running scene; nothing while paused.
    void doPause();
    // Pops the panel; nothing while not paused.
    void doResume();
    bool isPaused() const { return paused; }

    class PauseLayer : public LayerBase {
    public:
        static constexpr const char* kLayout = "zanting.csb";
        static constexpr int kChargePrice = 40;
        static constexpr int kChargesBought = 6;
        static constexpr float kLockSeconds = 0.2f;
        static constexpr int kEarlyTutorialStep = -35;
        static constexpr int kTipZOrder = 1;
        static constexpr const char* kBought = "Purchase successful！";
        static constexpr const char* kTooFewGems = "Purchase failed,Insufficient gems!";

        ENGINE_CREATE_FUNC(PauseLayer)
        bool init() override;
        void loadFinishCallBack() override;

        void btnContinueEvent(engine::Ref* sender);
        void btnSoundEvent(engine::Ref* sender);
        void btnBackMainEvent(engine::Ref* sender);
        void btnBishaEvent(engine::Ref* sender);
        void btnCibaoEvent(engine::Ref* sender);
        // Adds a common tip box with the text and callback at z-order 1.
        void showTipBox(const char* text, std::function<void()> callback);

        bool isBusy() const { return busy; }
        engine::Node* getPanel() const { return panel; }

    private:
        void lock();
        // Pays 40 diamonds for six charges of the kind stored under the key; false without.
        bool buyCharges(int& charges, const char* key);
        void showSoundButton();

        bool busy = false;
        engine::ui::Button* button_1 = nullptr;
        engine::ui::Button* button_2 = nullptr;
        engine::Node* panel = nullptr;
    };

private:
    Pause() = default;
    static inline Pause* s_instance = nullptr;
    bool paused = false;
};
