// The intro video screen: half a second after it is shown it plays a full-screen video with a
// "Skip" button above it; the end of the video or a skip leads to the hub. No flow of the game
// asks for it; the scene manager builds it when asked for its scene type.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/media/VideoPlayer.h"

namespace engine {
class Scene;
}

class VideoIntroLayer : public engine::Layer {
public:
    static constexpr const char* kVideoFile = "viedo_test1.3gp";
    // The skip label's text, also the name of its menu item.
    static constexpr const char* kSkipText = "Skip";
    static constexpr const char* kSkipFont = "Arial";
    static constexpr float kSkipFontSize = 30.f;
    static constexpr float kShowDelay = 0.5f;

    // A new scene holding a new intro video screen.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(VideoIntroLayer)

    // The engine layer's set-up and the back-key listener.
    bool init() override;
    // Stops the title music and shows the video 0.5 s later.
    void onEnter() override;

    // The video view and the skip button.
    void showVideo();
    void videoEventCallback(engine::Ref* sender, engine::VideoPlayer::EventType event);
    void videoJumpCallback(engine::Ref* sender);
    // On to the hub.
    void videoPlayOverCallback();
    // Asks the Java side for its exit dialog.
    void quitGame();

    // Null until showVideo() has run.
    engine::VideoPlayer* getVideoPlayer() const { return videoPlayer; }

private:
    engine::VideoPlayer* videoPlayer = nullptr;
};
