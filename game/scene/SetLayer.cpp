/*
 * Builds the settings pop-up and runs its sound switch. create() calls init(), which goes straight
 * on to loadFinishCallBack(); that step records the pop-up in `instance`, attaches the touch,
 * back-key and button handlers and fills the about texts. The sound flags live in AudioManager, so
 * the sound-off button's visibility is worked out from them and no copy is kept here. The close
 * button and the back key both end in closeTouchEvent().
 */
#include "scene/SetLayer.h"

#include <string>

#include "common/AudioManager.h"
#include "common/ClickSound.h"
#include "common/ConfigurationData.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Button;
using engine::ui::Text;

constexpr uint8_t kDimOpacity = 180;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 1;
// Left edge, middle height: a text set later grows to the right from its layout position, whatever
// its length.
const engine::Vec2 kAboutAnchor{0.f, 0.5f};

// The about texts: the layout's text and the configuration key (or format) that fills it.
struct AboutText {
    const char* node;
    const char* key;
};
// A row's index is also its index in aboutTexts and getAboutText(). The row with a null key takes
// the game version instead of a configured text.
constexpr AboutText kAbout[SetLayer::kAboutTexts] = {
    {"Text_1", "chn_game_name"},        {"Text_1_Copy", "chn_game_type"},
    {"Text_1_Copy_0", nullptr},         {"Text_1_Copy_1", "chn_game_call"},
    {"Text_1_Copy_2", "chn_game_emall"}, {"Text_1_Copy_3", "chn_game_publisher"},
};
constexpr const char* kVersionFormat = "Game Version：";

}  // namespace

SetLayer* SetLayer::instance = nullptr;

SetLayer* SetLayer::create() {
    auto* layer = new SetLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SetLayer::~SetLayer() {
    // Clears the pointer only if it still names this pop-up, so the late destruction of an old one
    // cannot wipe out a newer one.
    if (instance == this) instance = nullptr;
}

bool SetLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void SetLayer::loadFinishCallBack() {
    instance = this;
    curType = SET_TYPE_SOUND;
    layout::swallowTouches(this);
    addBackKeyListener([this] { closeTouchEvent(nullptr); });

    layout::addDimLayer(this, kDimOpacity, kDimZOrder);
    layoutRoot = layout::addCentredLayout(this, kLayoutFile, kLayoutZOrder);

    // Both sound buttons share this handler. It is a touch listener, not a click listener, because
    // voiceTouchEvent() picks out the ENDED phase itself.
    const auto voice = [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        voiceTouchEvent(sender, type);
    };
    if (auto* close = layout::find<Button>(layoutRoot, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeTouchEvent(sender); });
    if (auto* off = layout::find<Button>(layoutRoot, kSoundOffButton)) {
        off->addTouchEventListener(voice);
        off->setVisible(!AudioManager::getInstance()->getBackgroundEnable());
        soundOffButton = off;
    }
    if (auto* on = layout::find<Button>(layout::find<engine::Node>(layoutRoot, kSoundOnHolder),
                                        kSoundOnButton))
        on->addTouchEventListener(voice);

    setCurState(SET_TYPE_SOUND);
    fillAboutTexts();
}

void SetLayer::fillAboutTexts() {
    ConfigurationData* config = ConfigurationData::getInstance();
    config->loadConfigFile(kSettingFonts);
    for (int i = 0; i < kAboutTexts; ++i) {
        auto* text = layout::find<Text>(layoutRoot, kAbout[i].node);
        // Stored even when null, so that the slots stay in step with kAbout.
        aboutTexts[static_cast<size_t>(i)] = text;
        if (text == nullptr) continue;
        text->setAnchorPoint(kAboutAnchor);
        if (kAbout[i].key != nullptr) {
            text->setString(config->getValueString(kAbout[i].key));
        } else {
            const std::string version = kVersionFormat + UserInfo::getInstance()->gameVerson;
            text->setString(GBKToUTF8(version.c_str()));
        }
        text->setVisible(false);
    }
}

void SetLayer::voiceTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED || curType != SET_TYPE_SOUND) return;
    AudioManager* audio = AudioManager::getInstance();
    audio->setBackgroundEnable(!audio->getBackgroundEnable());
    audio->setEffectEnable(!audio->getEffectEnable());
    playClickSound();
    // Reads the flag after the flip: music that was on is now off, so the button appears.
    if (soundOffButton) soundOffButton->setVisible(!audio->getBackgroundEnable());
}

void SetLayer::closeTouchEvent(engine::Ref*) {
    playClickSound();
    removeFromParentAndCleanup(true);
}
