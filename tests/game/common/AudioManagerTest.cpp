/*
 * Exercises the audio manager's two switches, one for music and one for effects, and the way they
 * gate what reaches the engine's audio layer. Each test drives the manager, then compares three
 * views of the result: the calls the engine recorded, the manager's own current track, and the
 * switch values stored in the user settings. A new manager picks up its switches from those
 * settings, so a test that wants other starting values has to store them before it rebuilds the
 * manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/AudioManager.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "scene/SceneManager.h"
#include "game/scene/SceneManagerFixture.h"

namespace {

constexpr const char* kTrack = "audio/bg_shouye.mp3";
constexpr const char* kEffect = "audio/eft_click.ogg";

class AudioManagerTest : public scenetest::SceneFlowTest {
protected:
    static engine::SimpleAudioEngine* engineAudio() { return engine::SimpleAudioEngine::getInstance(); }
    // Matches whole log entries, so the caller spells out the verb, a space and the path, for
    // example "play-loop audio/bg_shouye.mp3".
    static long countMusic(const std::string& call) {
        const auto& calls = engineAudio()->musicCalls();
        return std::count(calls.begin(), calls.end(), call);
    }
    // Stores the two switches as a previous session left them, then makes a new manager.
    static AudioManager* managerWithSwitches(bool music, bool effects) {
        UserInfo::getInstance()->setBoolUserInfo(userkey::kBgMusicEnable, music);
        UserInfo::getInstance()->setBoolUserInfo(userkey::kEffectMusicEnable, effects);
        // The old manager goes only after both values are stored, since its replacement takes its
        // switches from them. Pointers obtained from getInstance() earlier must be fetched again.
        AudioManager::destroyInstance();
        return AudioManager::getInstance();
    }
};

TEST_F(AudioManagerTest, StartsFromTheStoredSwitchesAndPreloadsEverything) {
    AudioManager* audio = AudioManager::getInstance();
    EXPECT_TRUE(audio->getBackgroundEnable());
    EXPECT_TRUE(audio->getEffectEnable());
    EXPECT_EQ(engineAudio()->preloaded().size(), 4u + 26u);

    audio = managerWithSwitches(false, false);
    EXPECT_FALSE(audio->getBackgroundEnable());
    EXPECT_FALSE(audio->getEffectEnable());
}

TEST_F(AudioManagerTest, SameTrackTwiceDoesNotRestartIt) {
    AudioManager* audio = AudioManager::getInstance();
    audio->playBackgroundMusic(kTrack, true);
    audio->playBackgroundMusic(kTrack, true);
    EXPECT_EQ(countMusic(std::string("play-loop ") + kTrack), 1);
    EXPECT_EQ(audio->getCurrentMusic(), kTrack);
}

TEST_F(AudioManagerTest, MusicOffPlaysNothingAndSwitchingOnPlaysTheSceneTrack) {
    AudioManager* audio = managerWithSwitches(false, true);
    audio->playBackgroundMusic(kTrack, true);
    EXPECT_EQ(countMusic(std::string("play-loop ") + kTrack), 0);
    // A request made while music is off is not remembered. That is why switching on below starts
    // the track of the current scene and not kTrack.
    EXPECT_EQ(audio->getCurrentMusic(), "");

    audio->setBackgroundEnable(true);
    EXPECT_EQ(audio->getCurrentMusic(), "audio/bg_ui.mp3");
    EXPECT_TRUE(UserInfo::getInstance()->getboolKeyInfo(userkey::kBgMusicEnable));
    audio->playBackgroundMusic(kTrack, true);
    EXPECT_EQ(countMusic(std::string("play-loop ") + kTrack), 1);
}

TEST_F(AudioManagerTest, SwitchingMusicOnInBattlePlaysTheBattleTrack) {
    AudioManager* audio = AudioManager::getInstance();
    // The scene is set before the switch comes back on, because the scene current at that moment
    // decides the track.
    manager()->setCurScene(SCENE_MAIN_GAME);
    audio->setBackgroundEnable(false);
    EXPECT_FALSE(engineAudio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "");
    EXPECT_FALSE(UserInfo::getInstance()->getboolKeyInfo(userkey::kBgMusicEnable));

    audio->setBackgroundEnable(true);
    EXPECT_EQ(engineAudio()->currentBackgroundMusic(), "audio/bg_guanqia.mp3");
    EXPECT_TRUE(engineAudio()->isBackgroundMusicLooping());
}

TEST_F(AudioManagerTest, EffectsOffReturnZeroAndStopWhatPlays) {
    AudioManager* audio = AudioManager::getInstance();
    const unsigned looping = audio->playEffect(kEffect, true, 1.f, 0.f, 1.f);
    // Zero is what a refused effect returns, so a nonzero handle is needed before the stop below
    // proves anything.
    ASSERT_NE(looping, 0u);

    audio->setEffectEnable(false);
    EXPECT_FALSE(UserInfo::getInstance()->getboolKeyInfo(userkey::kEffectMusicEnable));
    const auto& calls = engineAudio()->effectCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls.front().stopped);
    EXPECT_EQ(audio->playEffect(kEffect, false, 1.f, 0.f, 1.f), 0u);
    // Still one entry: the refused effect did not get as far as the engine.
    EXPECT_EQ(engineAudio()->effectCalls().size(), 1u);

    audio->setEffectEnable(true);
    EXPECT_NE(audio->playEffect(kEffect, false, 1.f, 0.f, 1.f), 0u);
}

}  // namespace
