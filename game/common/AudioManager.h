// The one entry to sound: preloads the game's music and effects, plays them through the engine's
// audio engine and honours the player's music and effect switches (kept in the player data).
#pragma once

#include <string>

namespace engine {
class SimpleAudioEngine;
}

class AudioManager {
public:
    // The manager, created and initialised on first use; never destroyed.
    static AudioManager* getInstance();
    // Tests only: forgets the manager, so that the next getInstance() reads the switches anew.
    static void destroyInstance();

    // Takes the engine's audio engine, preloads every track and effect and reads the two
    // switches from the player data. Returns true.
    bool init();

    // Plays when music is on and `name` is not the track already playing.
    void playBackgroundMusic(const char* name, bool loop);
    // Forgets the current track and stops it; `releaseData` frees the music data too.
    void stopBackgroundMusic(bool releaseData);
    // Switches music on (starting the battle or menu track) or off, and stores the switch.
    void setBackgroundEnable(bool on);
    bool getBackgroundEnable() const { return backgroundEnable; }

    // The engine's effect id, or 0 without playing while effects are off.
    unsigned playEffect(const char* name, bool loop, float pitch, float pan, float gain);
    // Switches effects on or off (stopping every playing effect) and stores the switch.
    void setEffectEnable(bool on);
    bool getEffectEnable() const { return effectEnable; }
    void stopEffect(unsigned id);
    void stopAllEffects();

    // Kept for callers; sound is not paused with the app.
    void pauseAll() {}
    void resumeAll() {}

    // The track now playing; empty when none.
    const std::string& getCurrentMusic() const { return currentMusic; }

private:
    AudioManager() = default;

    engine::SimpleAudioEngine* audio = nullptr;
    bool backgroundEnable = true;
    bool effectEnable = true;
    std::string currentMusic;
};
