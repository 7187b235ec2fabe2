// The mystery-offer menu: three buy buttons that open the mystery packs' offer pop-ups, and the
// offer's countdown. No control of the hub opens it (its entry stays hidden); this is how it is
// built and behaves once opened.
#pragma once

#include "engine/2d/Layer.h"

namespace engine {
class LabelAtlas;
class Ref;
}  // namespace engine

class ShenmiMain : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "libao_shenmi.csb";
    static constexpr int kLayoutTag = 11;
    static constexpr const char* kBuyButtons[] = {"Button_12", "Button_12_Copy", "Button_12_Copy_0"};
    static constexpr const char* kCloseButton = "Button_10";
    static constexpr const char* kCountdownText = "Text_16";
    static constexpr const char* kOpenMark = "libao_0011_2";
    static constexpr const char* kClosedMark = "libao_0012_1";
    static constexpr const char* kDigitsFile = "particle/libao_shenmi_daojishishuzi.png";
    static constexpr float kTimerSeconds = 0.2f;
    static constexpr int kOfferZOrder = 3;
    // The pack that also needs an unbought plane-and-wing set.
    static constexpr int kSetPack = 2;

    ENGINE_CREATE_FUNC(ShenmiMain)
    bool init() override;

    void shenmi0BuyClickEvent(engine::Ref* sender);
    void shenmi1BuyClickEvent(engine::Ref* sender);
    void shenmi2BuyClickEvent(engine::Ref* sender);
    // Plays the click and removes the menu.
    void closeClickEvent(engine::Ref* sender);
    // Shows the offer's countdown text.
    void shenmiTimer(float dt);

    engine::LabelAtlas* getCountdownLabel() const { return countdown; }

private:
    void buyPack(int pack);

    engine::LabelAtlas* countdown = nullptr;
};
