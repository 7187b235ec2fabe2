// Audio engine stand-in: plays nothing and records what was asked, so tests can check it.
// The records keep the latest kMaxRecords entries each, so a long session does not grow them.
// A sound asked for (preloaded or played) with neither a file nor a length in the asset
// manifest is reported as a missing asset; each file is looked up once.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/audio/RecentRecords.h"

namespace engine {

class SimpleAudioEngine {
public:
    struct EffectCall {
        unsigned id = 0;
        std::string file;
        bool loop = false;
        float pitch = 1.f, pan = 0.f, gain = 1.f;
        bool stopped = false;
    };

    static constexpr size_t kMaxRecords = 1024;
    template <class T>
    using Records = RecentRecords<T, kMaxRecords>;

    static SimpleAudioEngine* getInstance();
    // Clears the record and state (tests).
    void reset();

    void preloadBackgroundMusic(const char* file);
    void playBackgroundMusic(const char* file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // The file of the last playBackgroundMusic, kept after a stop.
    const std::string& currentBackgroundMusic() const { return _music; }
    bool isBackgroundMusicLooping() const { return _musicLoop; }

    void preloadEffect(const char* file);
    unsigned playEffect(const char* file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool areEffectsPaused() const { return _effectsPaused; }

    const Records<EffectCall>& effectCalls() const { return _effects; }
    const Records<std::string>& preloaded() const { return _preloaded; }
    // One entry per music call: "preload <file>", "play <file>", "play-loop <file>", "stop",
    // "pause", "resume".
    const Records<std::string>& musicCalls() const { return _musicCalls; }

private:
    SimpleAudioEngine() = default;
    void recordMusic(const char* verb, const char* file);
    // Looks the file up the first time it is asked for.
    void checkPresent(const char* file);

    // Lets the checked-file set be searched by a view, so a known file allocates nothing.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::string _music;
    bool _musicLoop = false;
    bool _musicPlaying = false;
    bool _musicPaused = false;
    bool _effectsPaused = false;
    unsigned _nextId = 1;
    Records<EffectCall> _effects;
    Records<std::string> _preloaded;
    Records<std::string> _musicCalls;
    std::unordered_set<std::string, NameHash, std::equal_to<>> _checkedFiles;
};

}  // namespace engine
