/*
 * Stands in for sound output by tracking what would be playing and logging each request. Preload
 * and play calls first pass the file through checkPresent, then write to the bounded records;
 * music calls also leave a line of text through recordMusic. Music moves between playing, paused
 * and stopped by two flags, while pausing effects sets one flag and leaves their records alone.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include "engine/2d/AssetManifest.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Building a string or string_view from a null pointer is undefined, so a null name becomes an
// empty one before it is used.
const char* orEmpty(const char* s) { return s ? s : ""; }

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine engine;
    return &engine;
}

void SimpleAudioEngine::reset() {
    _music.clear();
    _musicLoop = _musicPlaying = _musicPaused = _effectsPaused = false;
    _nextId = 1;
    _effects.clear();
    _preloaded.clear();
    _musicCalls.clear();
    _checkedFiles.clear();
}

void SimpleAudioEngine::checkPresent(const char* file) {
    const std::string_view name = orEmpty(file);
    if (name.empty() || _checkedFiles.find(name) != _checkedFiles.end()) return;
    // The name enters the set before the lookup, so a missing file is reported once however often
    // it is asked for, until reset() empties the set.
    const std::string& stored = *_checkedFiles.emplace(name).first;
    float seconds = 0.f;
    // The manifest is asked only when no file exists. The length it fills in is not used; finding
    // one is enough.
    if (!FileUtils::getInstance()->isFileExist(stored) &&
        !AssetManifest::getInstance()->soundSeconds(stored, seconds))
        reportMissingAsset(AssetKind::SOUND, stored);
}

void SimpleAudioEngine::recordMusic(const char* verb, const char* file) {
    std::string& entry = _musicCalls.next();
    entry.assign(verb);
    if (file) entry.append(" ").append(file);
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* file) {
    checkPresent(file);
    _preloaded.next().assign(orEmpty(file));
    recordMusic("preload", orEmpty(file));
}

void SimpleAudioEngine::playBackgroundMusic(const char* file, bool loop) {
    checkPresent(file);
    _music.assign(orEmpty(file));
    _musicLoop = loop;
    _musicPlaying = true;
    _musicPaused = false;
    recordMusic(loop ? "play-loop" : "play", orEmpty(file));
}

void SimpleAudioEngine::stopBackgroundMusic(bool) {
    _musicPlaying = false;
    _musicPaused = false;
    recordMusic("stop", nullptr);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    // Only playing music becomes paused, so a pause after a stop leaves nothing for
    // resumeBackgroundMusic to restart. The call is recorded either way.
    if (_musicPlaying) {
        _musicPlaying = false;
        _musicPaused = true;
    }
    recordMusic("pause", nullptr);
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (_musicPaused) {
        _musicPlaying = true;
        _musicPaused = false;
    }
    recordMusic("resume", nullptr);
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const { return _musicPlaying; }

void SimpleAudioEngine::preloadEffect(const char* file) {
    checkPresent(file);
    _preloaded.next().assign(orEmpty(file));
}

unsigned SimpleAudioEngine::playEffect(const char* file, bool loop, float pitch, float pan,
                                       float gain) {
    checkPresent(file);
    // Each field is written below, so nothing depends on what the entry held before.
    EffectCall& call = _effects.next();
    call.id = _nextId++;
    call.file.assign(orEmpty(file));
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.stopped = false;
    return call.id;
}

void SimpleAudioEngine::stopEffect(unsigned id) {
    // An id whose record is no longer kept matches nothing and is ignored.
    for (size_t i = 0; i < _effects.size(); ++i) {
        if (_effects[i].id == id) _effects[i].stopped = true;
    }
}

void SimpleAudioEngine::stopAllEffects() {
    for (size_t i = 0; i < _effects.size(); ++i) _effects[i].stopped = true;
}

void SimpleAudioEngine::pauseAllEffects() { _effectsPaused = true; }

void SimpleAudioEngine::resumeAllEffects() { _effectsPaused = false; }

}  // namespace engine
