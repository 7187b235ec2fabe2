// An overlay on which a large cloud drifts down across the screen now and then: from wholly
// above the top edge to below the bottom edge at a fixed step per frame, with a random pause of
// one to six seconds between clouds. Clouds are only prepared in the challenge mode or away
// from stage index 7, and only shown once allowed.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Sprite;
}

class LayerCloudMask : public LayerBase {
public:
    // What the cloud is doing.
    enum CloudState : int { CLOUD_IDLE = 0, CLOUD_WAITING = 1, CLOUD_DRIFTING = 2 };

    static constexpr const char* kCloudPicture = "bg/yun_1.png";
    static constexpr float kCloudScale = 2.6f;
    // Drift in points per second of the director's frame interval (3.75 a frame at 60).
    static constexpr float kDriftPerSecond = 225.f;
    static constexpr float kMinPauseSeconds = 1.f;
    static constexpr float kPauseRangeSeconds = 5.f;
    // Clouds are not prepared at this stage index unless the game mode is the challenge.
    static constexpr int kCloudlessStage = 7;
    static constexpr int kChallengeMode = 1;

    ENGINE_CREATE_FUNC(LayerCloudMask)

    bool init() override;

    virtual float getCloudSpeed() const { return cloudSpeed; }
    virtual void setCloudSpeed(float speed) { cloudSpeed = speed; }
    virtual bool getAllowCloud() const { return allowCloud; }
    // Starts or stops the showing of new clouds; a cloud waiting or drifting completes.
    virtual void setAllowCloud(bool allow) { allowCloud = allow; }

    // Per frame: moves a drifting cloud and starts the next wait when allowed.
    void moveUpdate(float dt);
    void update(float dt) override { moveUpdate(dt); }

    void initCloud1();
    void showCloud1MaskWithDelay();
    void cloud1MaskTimer(float dt);

    engine::Sprite* getCloudSprite() const { return cloudSprite; }
    int getCloudState() const { return cloudState; }
    bool isCloudReady() const { return cloudReady; }

private:
    float cloudSpeed = 0.f;
    bool allowCloud = false;
    engine::Sprite* cloudSprite = nullptr;
    float speedScale = 1.f;
    bool cloudReady = false;
    int cloudState = CLOUD_IDLE;
};
