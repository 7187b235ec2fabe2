// A video view as the headless engine keeps it: the file, the view's place and size, and a
// playback clock. The clock runs on the node's scheduler while the node is in the running scene
// and playing; when it reaches the video's length (AssetManifest "videos", else
// AssetManifest::kDefaultVideoSeconds = 5 s) playback stops and COMPLETED is reported.
// PLAYING, PAUSED and STOPPED are reported from within play(), pause()/resume() and stop().
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace engine {

class VideoPlayer : public Node {
public:
    enum class EventType : int { PLAYING = 0, PAUSED = 1, STOPPED = 2, COMPLETED = 3 };
    using EventCallback = std::function<void(Ref* sender, EventType event)>;
    // A length counts as reached this close to it (seconds).
    static constexpr double kTimeEpsilon = 1e-6;

    static VideoPlayer* create();

    // Sets the file and its length; playback goes back to the start (stopped).
    void setFileName(const std::string& fileName);
    const std::string& getFileName() const { return _fileName; }
    void setURL(const std::string& url) { setFileName(url); }
    const std::string& getURL() const { return _fileName; }
    float getDuration() const { return _duration; }
    float getCurrentTime() const { return static_cast<float>(_time); }

    // From the start, or on from a pause; without a file it logs and does nothing.
    void play();
    void pause() override;
    void resume() override;
    // Back to the start; reports STOPPED when it was playing or paused.
    void stop();
    // Moves the clock (clamped to the length).
    void seekTo(float seconds);
    bool isPlaying() const { return _playing; }
    bool isPaused() const { return _paused; }

    void setKeepAspectRatioEnabled(bool keep) { _keepAspectRatio = keep; }
    bool isKeepAspectRatioEnabled() const { return _keepAspectRatio; }
    void setFullScreenEnabled(bool full) { _fullScreen = full; }
    bool isFullScreenEnabled() const { return _fullScreen; }

    void addEventListener(EventCallback callback) { _listener = std::move(callback); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    VideoPlayer() = default;

private:
    void report(EventType event);

    std::string _fileName;
    float _duration = 0.f;
    double _time = 0.0;
    bool _playing = false;
    bool _paused = false;
    bool _keepAspectRatio = false;
    bool _fullScreen = false;
    EventCallback _listener;
};

}  // namespace engine
