/*
 * Runs a playback clock in place of real video. The two flags _playing and _paused hold the state:
 * a paused player keeps both set, and update() moves _time only when playing and not paused.
 * onEnter() and onExit() tie the clock to the running scene.
 */
#include "engine/media/VideoPlayer.h"

#include <algorithm>

#include "engine/2d/AssetManifest.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"

namespace engine {

VideoPlayer* VideoPlayer::create() {
    auto* player = new VideoPlayer();
    player->autorelease();
    return player;
}

void VideoPlayer::setFileName(const std::string& fileName) {
    _fileName = fileName;
    _duration = AssetManifest::kDefaultVideoSeconds;
    // The default length set above stays when the manifest has no entry; an empty name is not
    // reported as missing.
    if (!AssetManifest::getInstance()->videoSeconds(fileName, _duration) && !fileName.empty() &&
        !FileUtils::getInstance()->isFileExist(fileName))
        reportMissingAsset(AssetKind::VIDEO, fileName);
    _time = 0.0;
    _playing = false;
    _paused = false;
}

void VideoPlayer::report(EventType event) {
    if (!_listener) return;
    // Holds a reference so that a listener releasing the player cannot destroy it during the call.
    RefPtr<VideoPlayer> keep(this);
    EventCallback listener = _listener;  // the listener may replace itself
    listener(this, event);
}

void VideoPlayer::play() {
    if (_fileName.empty()) {
        log("VideoPlayer: play() without a file");
        return;
    }
    if (_playing && !_paused) return;
    if (!_paused) _time = 0.0;
    _playing = true;
    _paused = false;
    report(EventType::PLAYING);
}

void VideoPlayer::pause() {
    if (!_playing || _paused) return;
    _paused = true;
    report(EventType::PAUSED);
}

void VideoPlayer::resume() {
    if (!_paused) return;
    _paused = false;
    report(EventType::PLAYING);
}

void VideoPlayer::stop() {
    const bool wasActive = _playing;
    _playing = false;
    _paused = false;
    _time = 0.0;
    if (wasActive) report(EventType::STOPPED);
}

void VideoPlayer::seekTo(float seconds) {
    _time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(_duration));
}

void VideoPlayer::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void VideoPlayer::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void VideoPlayer::update(float dt) {
    if (!_playing || _paused) return;
    _time += dt;
    // With a length of 5 s, a clock at 4.9999995 already counts as finished, so rounding in the
    // summed steps costs no extra frame.
    if (_time + kTimeEpsilon < _duration) return;
    _time = _duration;
    // Cleared before the report, so a listener may call play() at once and start again from 0.
    _playing = false;
    report(EventType::COMPLETED);
}

}  // namespace engine
