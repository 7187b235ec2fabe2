/*
 * Checks the audio engine through the records it keeps of its calls, not through sound. Effects
 * land in a bounded list, oldest first, where stopping marks an entry instead of removing it;
 * music is followed through a playing flag, the current file, a loop flag and a log of call texts.
 * The engine is a singleton, so state would carry over between tests if it were not reset.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SimpleAudioEngine;

class AudioTest : public ::testing::Test {
protected:
    // Reset before as well as after, so a test neither sees calls left in the shared engine nor
    // leaves its own behind.
    void SetUp() override { audio->reset(); }
    void TearDown() override { audio->reset(); }
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
};

TEST_F(AudioTest, EffectsGetIncreasingIdsAndAreRecorded) {
    unsigned a = audio->playEffect("audio/eft_click.ogg");
    unsigned b = audio->playEffect("audio/boom_l.mp3", true, 1.5f, -0.5f, 0.25f);
    unsigned c = audio->playEffect("audio/eft_click.ogg");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    audio->stopEffect(b);
    const auto& calls = audio->effectCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].file, "audio/boom_l.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.5f);
    EXPECT_EQ(calls[1].pan, -0.5f);
    EXPECT_EQ(calls[1].gain, 0.25f);
    EXPECT_FALSE(calls[0].stopped);
    EXPECT_TRUE(calls[1].stopped);
    audio->stopAllEffects();
    EXPECT_TRUE(audio->effectCalls()[2].stopped);
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->areEffectsPaused());
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->areEffectsPaused());
}

TEST_F(AudioTest, RecordKeepsTheLatestCallsOnly) {
    const unsigned total = SimpleAudioEngine::kMaxRecords + 10;
    unsigned last = 0;
    for (unsigned i = 0; i < total; ++i) last = audio->playEffect("audio/eft_baoshi.ogg");
    ASSERT_EQ(audio->effectCalls().size(), SimpleAudioEngine::kMaxRecords);
    EXPECT_EQ(audio->effectCalls().back().id, last);
    // Ids rise by one per call, so the oldest kept is the last minus the limit plus one: with a
    // limit of 4 and a last id of 14, ids 11 to 14 would remain.
    EXPECT_EQ(audio->effectCalls().front().id, last - SimpleAudioEngine::kMaxRecords + 1);
    // Oldest first all the way, across the slot the first overwritten record took.
    unsigned expected = last - SimpleAudioEngine::kMaxRecords + 1;
    for (const auto& call : audio->effectCalls()) EXPECT_EQ(call.id, expected++);
    // A kept call can still be stopped, and only it.
    audio->stopEffect(last - 5);
    for (const auto& call : audio->effectCalls()) EXPECT_EQ(call.stopped, call.id == last - 5) << call.id;
}

TEST_F(AudioTest, MusicPlaysUntilStoppedOrPaused) {
    struct Step {
        const char* call;
        bool playingAfter;
    };
    // The rows run in sequence, each starting from the state the previous one left. Resume works
    // only after a pause: before the first play and after a stop, the music stays off.
    const Step steps[] = {
        {"resume", false}, {"play", true}, {"pause", false}, {"resume", true}, {"stop", false},
        {"resume", false}, {"play", true}, {"play", true},   {"stop", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.call);
        std::string call = s.call;
        if (call == "play") audio->playBackgroundMusic("audio/bg_guanqia.mp3", true);
        if (call == "pause") audio->pauseBackgroundMusic();
        if (call == "resume") audio->resumeBackgroundMusic();
        if (call == "stop") audio->stopBackgroundMusic();
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), s.playingAfter);
    }
    // Stopping ends playback but keeps the file name and loop flag of the last play.
    EXPECT_EQ(audio->currentBackgroundMusic(), "audio/bg_guanqia.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    audio->preloadBackgroundMusic("audio/bg_menu.mp3");
    audio->playBackgroundMusic("audio/bg_menu.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicLooping());
    const std::vector<std::string> tail(audio->musicCalls().end() - 3, audio->musicCalls().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"stop", "preload audio/bg_menu.mp3",
                                              "play audio/bg_menu.mp3"}));
    EXPECT_EQ(audio->preloaded(), (std::vector<std::string>{"audio/bg_menu.mp3"}));
}

}  // namespace
