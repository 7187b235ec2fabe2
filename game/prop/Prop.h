// The base of every battle pickup (weapon upgrades, shield, the effect pickups and the gems): a
// node that drifts, can home on the fighter and acts once when collected.
//
// Ownership and timing:
//   1. A kind's create() builds the look (propNode, and propSprite or a layout node, which
//      carry the body) and hands back an autoreleased node; its creator places it with
//      setPropPos and gives it to MainGameLayer::addProp (the treasure stage adds its gems
//      itself). The pickup node and propNode stay at their parents' origin, so the look's
//      position is a position on the battle layer.
//   2. A pickup with a body drifts at 200 points a second, downward within 80 degrees of
//      straight down, and bounces off the screen-edge box; nothing else moves it.
//   3. propUpdate runs every frame and calls adsorbUpdate: with attraction on, the pickup stops
//      drifting once a living fighter is within the attraction distance, then re-aims a move on
//      it every 0.1 s.
//   4. The battle's contact dispatch calls useProp; a kind acts only on a battle-layer parent
//      and ends with MainGameLayer::removeProp, after which it touches none of its members.
#pragma once

#include "engine/2d/Node.h"

namespace engine {
class PhysicsBody;
class Sprite;
}  // namespace engine

class MainGameLayer;
class Plane;

class Prop : public engine::Node {
public:
    static constexpr float kDriftSpeed = 200.f;
    static constexpr float kDefaultAdsorbDistance = 150.f;
    // The homing move's action tag, on propSprite (gems: propNode).
    static constexpr int kAdsorbTag = 199;
    static constexpr float kReaimSeconds = 0.1f;
    static constexpr float kHomingSpeed = 800.f;
    // A drop is placed this far inside the screen when it would stick out.
    static constexpr float kPlaceInset = 5.f;
    // Masks of a pickup's body: itself, the edge box it bounces off, and what it reports.
    static constexpr int kBodyCategory = 32;
    static constexpr int kBodyCollision = 16;
    static constexpr int kBodyContactTest = 80;

    bool init() override;

    // The per-frame homing step.
    virtual void adsorbUpdate(float dt);
    // The kind's effect on collection.
    virtual void useProp() = 0;
    // Places the look; the base clamps it into the screen by propSprite's size.
    virtual void setPropPos(const engine::Vec2& p);
    virtual engine::Vec2 getPropPos() const;
    // Masks of propSprite's body, with restitution 1 and friction 0 on its first shape.
    virtual void setBitmask(int category, int collision, int contactTest);
    virtual bool getAdsorb() const { return adsorb; }
    virtual void setAdsorb(bool enabled) { adsorb = enabled; }
    virtual float getAdsorbDistance() const { return adsorbDistance; }
    virtual void setAdsorbDistance(float distance) { adsorbDistance = distance; }

    void propUpdate(float dt);
    // The drift: 200 points a second in a random direction within 80 degrees of straight down.
    void setBodyVelocity(engine::PhysicsBody* body);

    engine::Node* getPropNode() const { return propNode; }
    engine::Sprite* getPropSprite() const { return propSprite; }
    bool getIsAdsorbing() const { return isAdsorbing; }

protected:
    // The parent as the battle layer, or null.
    MainGameLayer* battleLayer() const;
    // The published fighter, or null.
    static Plane* currentPlane();
    // The look of a sprite-based kind: propNode, an additive propSprite of the first frame
    // with a circle body (a quarter of its width) drifting, and the frames 1..count looped.
    bool buildSpriteLook(const char* firstFrame, const char* pattern, int count, float delay);

    bool adsorb = false;
    float adsorbDistance = kDefaultAdsorbDistance;
    engine::Node* propNode = nullptr;      // a child
    engine::Sprite* propSprite = nullptr;  // a child of propNode
    bool isAdsorbing = false;
    float adsorbTimer = 1.f;
};
