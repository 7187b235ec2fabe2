// Overlays pushed over the battle as scenes of their own, so that the battle stops while the
// player decides: the consumable-charges offer, the phoenix-pack offer and the pause overlay
// that freezes the battle picture until a touch.
//
// One overlay at a time: a request while one is pushed is ignored. An overlay ends through its
// buy, give-up or touch path: the flag is cleared, the path's callback runs once (and is
// forgotten), then the scene is popped; pushing and popping take effect at the next frame.
// The overlay scenes belong to the engine's scene stack; the service keeps no pointer to them.
#pragma once

#include <functional>

#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"

namespace engine {
class Scene;
class Touch;
class Event;
}  // namespace engine

class PushScene : public engine::Node {
public:
    using Callback = std::function<void()>;

    // Opacity of the dim layer of the offer overlays; the pause overlay's layer is clear.
    static constexpr uint8_t kOfferDimOpacity = 100;
    static constexpr uint8_t kPauseDimOpacity = 0;
    static constexpr const char* kHelpBoxFile = "daojushuomingkuang.csb";
    static constexpr float kHelpBoxOpenSeconds = 0.2f;
    // doPauseScene's mode that adds the help box.
    static constexpr int kModeHelpBox = 1;

    // The consumable overlay: a snapshot of the battle, a dim layer and the charges offer.
    class DaojuLayer : public engine::Layer {
    public:
        static DaojuLayer* create();
        bool init() override;
    };
    // The phoenix overlay: a dim layer and the phoenix pack, when its gate opens it.
    class TuhaoLayer : public engine::Layer {
    public:
        static TuhaoLayer* create();
        bool init() override;
        // The gate opened the phoenix pack on this layer.
        bool hasOffer() const { return offerOpened; }

    private:
        bool offerOpened = false;
    };

    static PushScene* getInstance();
    // Tests only: forgets the service, so that the next getInstance() starts as a new launch.
    static void destroyInstance();

    // The charges offer for kind 0 (ultimate strike) or any other (magnetic storm); buy runs
    // after 6 charges were bought, giveUp when the offer was closed without.
    void doPushDaoju(int kind, Callback buy, Callback giveUp);
    // The phoenix pack. When its gate opens nothing the overlay is not shown and giveUp runs
    // at once.
    void doPushTuhao(Callback buy, Callback giveUp);
    // Freezes the battle picture until a touch, which runs resume; mode 1 adds the help box.
    void doPauseScene(Callback resume, int mode);
    // A pause-overlay scene, not pushed and without touching the pushed flag.
    engine::Scene* pauseScene();
    engine::Scene* daojuScene();
    engine::Scene* tuhaoScene();

    void doDaojuBuy();
    void doDaojuGiveup();
    void doTuhaoBuy();
    void doTuhaoGiveup();
    // The pause overlay's touch: ends it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    bool isScenePushed() const { return scenePushed; }
    int getDaojuKind() const { return daojuKind; }

private:
    PushScene() = default;
    static inline PushScene* s_instance = nullptr;
    // Ends an offer overlay with one of its callbacks.
    void endOverlay(Callback& callback);

    bool scenePushed = false;
    Callback tuhaoBuy;
    Callback tuhaoGiveup;
    int daojuKind = 0;
    Callback daojuBuy;
    Callback daojuGiveup;
    Callback resumeCallback;
};
