// The settings pop-up of the menu screens: one switch that turns music and sound effects on and
// off together, and a close button. The about texts are filled from the configuration and kept
// hidden.
#pragma once

#include <array>

#include "common/LayerBase.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

// The pop-up's pages; only the sound page is in use.
enum SetType : int {
    SET_TYPE_SOUND = 0,
    SET_TYPE_ABOUT = 1,
};

class SetLayer : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "shezhi.csb";
    static constexpr const char* kSettingFonts = "configs/SettingFonts.plist";
    static constexpr const char* kCloseButton = "Button_4";
    static constexpr const char* kSoundOffButton = "Button_2";
    static constexpr const char* kSoundOnHolder = "Button_3";
    static constexpr const char* kSoundOnButton = "Button_1";
    static constexpr int kAboutTexts = 6;

    // Null on failure; the opener adds the pop-up (z-order 1, the hangar 2).
    static SetLayer* create();
    ~SetLayer() override;
    bool init() override;
    void loadFinishCallBack() override;

    // The open pop-up, else null.
    static SetLayer* getInstance() { return instance; }

    // The sound switch: on touch ended, on the sound page, inverts the music and the effects
    // flag each on its own, plays the click and shows the sound-off button while music is off.
    void voiceTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void closeTouchEvent(engine::Ref* sender);
    // Selects the page; nothing changes with it.
    void setCurState(SetType type) { curType = type; }
    SetType getCurState() const { return curType; }

    engine::Node* getLayout() const { return layoutRoot; }
    engine::Node* getSoundOffButton() const { return soundOffButton; }
    engine::Node* getAboutText(int i) const { return aboutTexts[static_cast<size_t>(i)]; }

private:
    SetLayer() = default;
    void fillAboutTexts();

    static SetLayer* instance;

    SetType curType = SET_TYPE_SOUND;
    engine::Node* layoutRoot = nullptr;
    engine::Node* soundOffButton = nullptr;
    std::array<engine::Node*, kAboutTexts> aboutTexts{};
};
