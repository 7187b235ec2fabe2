/*
 * Tests the settings popup by opening it over a test screen and sending it touches and key events.
 * The sound switch is checked in three places that must agree: the audio manager, the stored user
 * defaults and the button that is visible. The other tests cover the about state, the two ways to
 * close the popup with the instance pointer they must clear, and the blocking of touches meant for
 * the screen below.
 */
#include <gtest/gtest.h>

#include "common/AudioManager.h"
#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/UserInfoKeys.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/UserDefault.h"
#include "engine/ui/Button.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/SetLayer.h"

namespace {

using engine::EventKeyboard;

class SetLayerTest : public screentest::ScreenTest {
protected:
    // The screen owns the popup through its child list, so the returned pointer must not be used
    // once the popup has been closed or removed.
    SetLayer* open() {
        SetLayer* popup = SetLayer::create();
        screen()->addChild(popup, 1);
        step();
        return popup;
    }
    static void setSound(bool music, bool effects) {
        AudioManager* audio = AudioManager::getInstance();
        audio->setBackgroundEnable(music);
        audio->setEffectEnable(effects);
        // Comes last so that the effect count starts from zero for each case; the loop below
        // expects 0 again after a case that played one click.
        engine::SimpleAudioEngine::getInstance()->reset();
    }
};

TEST_F(SetLayerTest, TheSwitchInvertsMusicAndEffectsEachOnItsOwn) {
    struct Case {
        bool music, effects;
        const char* tapped;  // the switch button the player sees
    };
    // The music flag alone decides which button is shown. A mixed pair stays mixed after a tap:
    // music on with effects off becomes music off with effects on.
    const Case cases[] = {
        {true, true, SetLayer::kSoundOnButton},
        {false, false, SetLayer::kSoundOffButton},
        {true, false, SetLayer::kSoundOnButton},  // only through stored values
        {false, true, SetLayer::kSoundOffButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        setSound(c.music, c.effects);
        SetLayer* popup = open();
        EXPECT_EQ(popup->getSoundOffButton()->isVisible(), !c.music);
        auto* button = layout::find<engine::ui::Button>(popup->getLayout(), c.tapped);
        ASSERT_NE(button, nullptr);
        // A touch that has only begun must leave the setting alone, or one tap would invert it
        // twice.
        popup->voiceTouchEvent(button, engine::ui::TouchEventType::BEGAN);
        EXPECT_EQ(AudioManager::getInstance()->getBackgroundEnable(), c.music) << "only touch ended";
        popup->voiceTouchEvent(button, engine::ui::TouchEventType::ENDED);

        AudioManager* audio = AudioManager::getInstance();
        EXPECT_EQ(audio->getBackgroundEnable(), !c.music);
        EXPECT_EQ(audio->getEffectEnable(), !c.effects);
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(userkey::kBgMusicEnable), !c.music);
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(userkey::kEffectMusicEnable),
                  !c.effects);
        EXPECT_EQ(popup->getSoundOffButton()->isVisible(), c.music);
        // The click follows the new setting: with effects on before the tap they are off by the
        // time it would sound, so 0 are played, and in the opposite case 1.
        EXPECT_EQ(effectsPlayed(kClickSoundFile), c.effects ? 0 : 1) << "heard only with effects on";
        // Removed so that the next case opens a new popup, which has to take its button state from
        // the values just set.
        popup->removeFromParent();
    }
}

TEST_F(SetLayerTest, TheAboutPageIsNeverUsed) {
    SetLayer* popup = open();
    for (int i = 0; i < SetLayer::kAboutTexts; ++i) {
        ASSERT_NE(popup->getAboutText(i), nullptr);
        EXPECT_FALSE(popup->getAboutText(i)->isVisible()) << i;
    }
    popup->setCurState(SET_TYPE_ABOUT);
    const bool music = AudioManager::getInstance()->getBackgroundEnable();
    // In the about state the handler must leave the music setting unchanged, even for an ended
    // touch; no button is passed.
    popup->voiceTouchEvent(nullptr, engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(AudioManager::getInstance()->getBackgroundEnable(), music) << "the switch is off there";
}

TEST_F(SetLayerTest, TheCloseButtonAndTheBackKeyCloseItAndClearTheInstance) {
    SetLayer* popup = open();
    EXPECT_EQ(SetLayer::getInstance(), popup);
    ASSERT_TRUE(clickWidget(SetLayer::kCloseButton, popup->getLayout()));
    EXPECT_EQ(SetLayer::getInstance(), nullptr);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1);

    // Opened again because the close button has already ended the first popup; the back key needs
    // one of its own.
    open();
    keyPressed(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_NE(SetLayer::getInstance(), nullptr) << "a press does nothing";
    // Closing happens on release, so the instance must survive the press and be gone only now.
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(SetLayer::getInstance(), nullptr);
    EXPECT_EQ(screenTouches(), 0);
}

TEST_F(SetLayerTest, ItClaimsTouchesBelowIt) {
    open();
    // The tap is aimed at a point near the origin rather than at a named widget, and still must
    // not reach the screen below.
    tap(engine::Vec2{5.f, 5.f});
    EXPECT_EQ(screenTouches(), 0);
}

}  // namespace
