// The scrolling background of a battle: the tiled picture layers of one of six map sets moving
// down at their own speeds (parallax), each layer wrapping its two tiles endlessly, plus the map
// set's decorations (star, icebergs, face) and slowly turning 3D models that cross the screen
// at random intervals.
//
// Timing:
//   1. init chooses the speed row and the map set; nothing moves until setCanBgMove(true)
//      (tiles) and doPartsFlutter (decoration and model cycles).
//   2. The owner calls moveBackgroundShow once per frame: tiles (while canBgMove), then the
//      scrolling decorations, then the scrolling model.
//   3. Every decoration and the model slot cycle idle (0) -> armed (1, a one-shot timer runs)
//      -> scrolling (2) -> idle for as long as the background lives.
#pragma once

#include <vector>

#include "common/LayerBase.h"
#include "engine/base/Ref.h"

namespace engine {
class Layer;
class Sprite;
class Sprite3D;
}  // namespace engine

// One 3D model of a map set, kept by value.
struct _Model3DInfo {
    engine::Sprite3D* model = nullptr;  // owned by the scene graph
    float speedShare = 1.2f;            // share of bgSpeed
    int state = 0;                      // part state
    engine::Size size;                  // nominal size, to place it and to see it leave
};

class LayerMaps : public LayerBase {
public:
    // Part states of decorations and models.
    static constexpr int kIdle = 0;
    static constexpr int kArmed = 1;
    static constexpr int kScrolling = 2;
    // The two tiles of every layer.
    static constexpr int kTile1 = 1;
    static constexpr int kTile2 = 2;
    static constexpr float kFlyInSpeedTimes = 3.f;

    ENGINE_CREATE_FUNC(LayerMaps)
    ~LayerMaps() override;
    // Every field to its start value, the speed row and the map set, then doPartsInit.
    bool init() override;

    virtual float getSpeedTimes() const { return speedTimes; }
    virtual void setSpeedTimes(float v) { speedTimes = v; }
    virtual float getBgSpeed() const { return bgSpeed; }
    virtual void setBgSpeed(float v) { bgSpeed = v; }
    virtual float getBgMultiple() const { return bgMultiple; }
    virtual void setBgMultiple(float v) { bgMultiple = v; }
    virtual bool getCanBgMove() const { return canBgMove; }
    virtual void setCanBgMove(bool v) { canBgMove = v; }
    void setFace1Show(bool show) { face1Show = show; }

    // The per-frame step, dt in seconds.
    void moveBackgroundShow(float dt);
    // Eases speedTimes back to 1 by 0.45 every 0.05 s; nothing when it is 1 already.
    void returnNormalSpeedScale();
    void returnSpeedTimer(float dt);

    void doPartsInit();
    // Starts the decoration and model cycles (the right iceberg's 3 s later).
    void doPartsFlutter();

    void initStar1();
    void showStar1MaskWithDelay();
    void star1MaskTimer(float dt);
    void initIceberg1();
    void showIceberg1MaskWithDelay();
    void iceberg1MaskTimer(float dt);
    void initIceberg2();
    void showIceberg2MaskWithDelay();
    void iceberg2MaskTimer(float dt);
    void initFace1();
    void showFace1MaskWithDelay();
    void face1MaskTimer(float dt);

    void init3DModel();
    void model_showMaskWithDelay();
    void model_maskTimer(float dt);

    const std::vector<engine::RefPtr<engine::Layer>>& getMapLayers() const { return mapLayers; }
    const std::vector<_Model3DInfo>& getModels() const { return models; }
    float getTileHeight() const { return tileHeight; }
    float getBgSpeedFactor() const { return bgSpeedFactor; }
    engine::Sprite* getStar1() const { return star1; }
    engine::Sprite* getFace1() const { return face1; }
    engine::Sprite* getIceberg1() const { return iceberg1; }
    engine::Sprite* getIceberg2() const { return iceberg2; }
    int getStar1State() const { return star1State; }
    int getCurModelIndex() const { return curModelIndex; }

private:
    // One picture layer of a map set: its tag's pictures and whether tags above 0 add.
    struct MapSet;
    void buildMapSet(const MapSet& set);
    void addMap_1();
    void addMap_2();
    void addMap_5();
    void addMap_7();
    void addMap_9();
    void addMap_12();
    void moveLayer(engine::Layer* layer, int tag, float dt);

    std::vector<engine::RefPtr<engine::Layer>> mapLayers;
    float speedTimes = 1.f;
    float bgSpeed = 0.f;
    float bgMultiple = 0.f;
    bool canBgMove = false;
    float tileHeight = 0.f;
    float bgSpeedFactor = 1.f;
    engine::Sprite* star1 = nullptr;
    float star1Speed = 1.2f;
    bool hasStar1 = false;
    bool star1Running = false;
    int star1State = kIdle;
    engine::Sprite* iceberg1 = nullptr;
    engine::Sprite* iceberg1Overlay = nullptr;
    float iceberg1Speed = 1.f;
    bool hasIcebergs = false;
    bool iceberg1Running = false;
    int iceberg1State = kIdle;
    engine::Sprite* iceberg2 = nullptr;
    engine::Sprite* iceberg2Overlay = nullptr;
    float iceberg2Speed = 1.f;
    bool iceberg2Running = false;
    int iceberg2State = kIdle;
    engine::Sprite* face1 = nullptr;
    float face1Speed = 1.f;
    bool face1Show = false;
    int face1State = kIdle;
    int curModelIndex = 0;
    bool hasModels = true;
    bool modelsRunning = false;
    std::vector<_Model3DInfo> models;
};
