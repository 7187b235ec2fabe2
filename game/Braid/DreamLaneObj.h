// The dream-land scene objects of a challenge battle, each built from one row of the scene-object
// table: the door into the treasure stage (an armature with its body), the kill-count progress
// bar, the treasure chest and its reward text.
#pragma once

#include <string>

#include "engine/2d/Node.h"

namespace engine {
class Armature;
class LayerColor;
class ParticleSystem;
class Sprite;
enum class MovementEventType : int;
namespace ui {
class Text;
}
}  // namespace engine

class DreamLaneObj : public engine::Node {
public:
    static constexpr const char* kTable = "Dreamland/Door/SceneObj.json";
    // Ids of the rows in use.
    static constexpr int kDoorId = 1;
    static constexpr int kProgressId = 2;
    static constexpr int kChestId = 3;
    static constexpr int kSecondChestId = 4;
    static constexpr int kGoldId = 5;
    static constexpr int kEnergyId = 6;
    static constexpr int kDiamondId = 7;
    // The most outline points a body takes; a longer outline builds no body.
    static constexpr size_t kMaxOutlinePoints = 64;

    // A new object built from its row; without the row an empty node (isBuilt() false).
    static DreamLaneObj* create(int id);

    bool init() override;
    virtual void animationEvent(engine::Armature* armature, engine::MovementEventType type,
                                const std::string& movement);
    virtual void firstPlay();
    // Stops the armature's movement and plays the given one; nothing without an armature.
    void play(const std::string& movement);

    int getId() const { return id; }
    bool isBuilt() const { return built; }
    engine::Sprite* getSprite() const { return sprite; }
    engine::Armature* getArmature() const { return armature; }
    engine::ParticleSystem* getParticles() const { return particles; }

protected:
    explicit DreamLaneObj(int objectId) : id(objectId) {}

    int id = 0;
    bool built = false;
    engine::Sprite* sprite = nullptr;      // a child, or null
    engine::Armature* armature = nullptr;  // a child, or null
    engine::ParticleSystem* particles = nullptr;
};

// The kill-count bar: the fill of row 2 grows upward under the frame "jindu_1.png".
class DreamLandObjProcess : public DreamLaneObj {
public:
    static DreamLandObjProcess* create(int id);
    bool init() override;
    // Shows the bar at 0 to 100 %.
    void setPercent(float percent);
    float getPercent() const { return percent; }

private:
    explicit DreamLandObjProcess(int objectId) : DreamLaneObj(objectId) {}
    engine::Sprite* frame = nullptr;
    float percent = 0.f;
};

// The reward text of a chest: pays the row's amount at once (gold, energy or diamonds), then
// rises and grows for ten frames and shows the amount.
class DreamObjHaveText : public DreamLaneObj {
public:
    static DreamObjHaveText* create(int id);
    bool init() override;
    void update(float dt) override;
    engine::ui::Text* getLabel() const { return label; }

private:
    explicit DreamObjHaveText(int objectId) : DreamLaneObj(objectId) {}
    engine::ui::Text* label = nullptr;
    int frameCount = 0;
    int amount = 0;
};

// The treasure chest: grows in over a dim layer, plays its opening, shows the diamond reward and
// a full-screen button; a tap anywhere removes it.
class DreamLandObjAware : public DreamLaneObj {
public:
    static DreamLandObjAware* create(int id);
    bool init() override;
    void update(float dt) override;
    void propClickEvent();
    void actionFinishCallback() {}
    engine::Node* getChestNode() const { return chestNode; }

private:
    explicit DreamLandObjAware(int objectId) : DreamLaneObj(objectId) {}
    engine::LayerColor* dim = nullptr;
    engine::Node* chestNode = nullptr;
    int frameCount = 0;
};
