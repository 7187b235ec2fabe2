// The player's fighter: its skeletal animation, the three small bodies that follow it (hit
// point, pickup ring, graze ring), the shield, the rage visuals and the muzzle flashes, with its
// stats, weapon level (4 is the timed rage), bullet form and dead and invulnerable flags.
//
// Ownership and timing:
//   1. Each screen that shows a fighter builds one and publishes it with setCurInstance; only
//      that instance clears the pointer again (on destruction).
//   2. planeUpdate runs every frame from init: first the shield timer, then the rage timer,
//      each counting only while running (setBuffPauseState pauses both).
//   3. The fighter never fires and never judges hits: the fire controller fires for it, the
//      battle layer and the hit test call DieAnimation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bullet/SingleBullet.h"
#include "common/ContourShapes.h"
#include "common/quantitative/QuantTables.h"
#include "engine/2d/Node.h"
#include "engine/armature/Armature.h"

namespace engine {
class Action;
class Bone;
class ParticleSystem;
class PhysicsBody;
class Sprite;
enum class MovementEventType : int;
}  // namespace engine

// Fighters 0-3 and wing planes 4-7.
enum PlaneType : int {
    PLANE_TYPE_0 = 0,
    PLANE_TYPE_1 = 1,
    PLANE_TYPE_2 = 2,
    PLANE_TYPE_3 = 3,
    WING_TYPE_0 = 4,
    WING_TYPE_1 = 5,
    WING_TYPE_2 = 6,
    WING_TYPE_3 = 7,
};

class Plane : public engine::Node {
public:
    static constexpr int kRageLevel = 4;
    enum BuffState : int { BUFF_NONE = 0, BUFF_RUNNING = 1, BUFF_PAUSED = 2, BUFF_ENDED = 3 };

    ENGINE_CREATE_FUNC(Plane)
    ~Plane() override;
    bool init() override;

    // The published fighter; asserts and answers null when none is.
    static Plane* getCurInstance() {
        if (s_userPlane == nullptr) reportNoInstance();
        return s_userPlane;
    }
    static void setCurInstance(Plane* plane);
    // Whether a fighter is published (asks without the report getCurInstance makes).
    static bool hasCurInstance() { return s_userPlane != nullptr; }
    // The published fighter, or null, without the report (for the per-frame callers).
    static Plane* peekCurInstance() { return s_userPlane; }
    // The plane type of a selected fighter 0-3 (0 gives 2, 1 gives 1, 2 gives 0, 3 gives 3).
    static PlaneType planeTypeOfSelected(int selected);
    // The armature of a plane type at an evolve stage, owned or not.
    static std::string armatureNameFor(int planeType, int stage, bool owned);

    // --- queries --------------------------------------------------------------------------
    // Inline: pickups, gems and beams ask it every frame.
    engine::Vec2 getPlanePosition(bool withAbsolute) const {
        const engine::Vec2 p = armature ? armature->getPosition() : engine::Vec2::ZERO;
        return withAbsolute ? p + absoluteOffset : p;
    }
    float getPlaneScale() const { return armature ? armature->getScale() : 1.f; }
    float getDefaultScale() const { return defaultScale; }
    engine::Armature* getPlaneArmature() const { return armature; }
    int getIntensifyCount() const { return intensifyCount; }
    BulletForm getBulletForm() const { return bulletForm; }
    const _PlaneQuant& getQuant() const { return quant; }
    // Replaces the stats read from the level-up table (tests).
    void setQuant(const _PlaneQuant& stats) { quant = stats; }
    virtual PlaneType getPlaneType() const { return planeType; }
    virtual void setPlaneType(PlaneType type) { planeType = type; }
    virtual engine::Size getPlaneSize() const { return planeSize; }
    virtual void setPlaneSize(const engine::Size& size) { planeSize = size; }
    virtual bool getIsDead() const { return isDead; }
    virtual void setIsDead(bool dead) { isDead = dead; }
    virtual bool getIsGOD() const { return isGod; }
    virtual void setIsGOD(bool god) { isGod = god; }
    engine::Sprite* getHurtSprite() const { return hurtSprite; }
    engine::PhysicsBody* getPlanePhysicsBody() const;
    engine::Node* getPickupNode() const { return pickupNode; }
    engine::Node* getGrazeNode() const { return grazeNode; }
    bool haveFanghuzhao() const { return shield != nullptr; }
    engine::Armature* getShield() const { return shield; }
    int getShieldState() const { return shieldState; }
    int getRageState() const { return rageState; }
    engine::Armature* getRageLaser() const { return rageLaser; }
    engine::Sprite* getTrail(int index) const { return index == 0 ? trail1 : trail2; }
    engine::Sprite* getMuzzleSprite() const { return muzzleSprite; }
    engine::ParticleSystem* getMuzzleParticle(int index) const { return index == 0 ? muzzleParticle1 : muzzleParticle2; }
    engine::Sprite* getBeamGlowSprite() const { return beamGlowSprite; }
    engine::Sprite* getRageMuzzleSprite() const { return rageMuzzleSprite; }
    const std::vector<engine::ParticleSystem*>& getRageParticles() const { return rageParticles; }
    engine::Bone* getBoneInfo(const std::string& name) const;
    const engine::Vec2& getWeiyan1Offset() const { return trailOffset1; }
    const engine::Vec2& getWeiyan2Offset() const { return trailOffset2; }
    const engine::Vec2& getKaihuoOffset() const { return muzzleOffset; }
    const engine::Vec2& getThreeKaihuo1Offset() const { return muzzleParticleOffset1; }
    const engine::Vec2& getThreeKaihuo2Offset() const { return muzzleParticleOffset2; }

    // --- setters and commands -------------------------------------------------------------
    void setPlaneCategory(int category) { hitCategory = category; }
    void setAbsoluteVec2(const engine::Vec2& offset) { absoluteOffset = offset; }
    static void setBitmask(engine::PhysicsBody* body, int category, int collision, int contact);
    // Moves the armature and every part that follows it.
    void setPlanePosition(const engine::Vec2& p);
    // Touch steering: the fighter stays 20 points inside the visible area.
    void movePlane(float dx, float dy);
    // At 1000 points a second.
    void moveToAPoint(const engine::Vec2& p);
    // Leaves through the top, then calls back after 1 s.
    void doMoveOutAction(std::function<void()> callback);
    void doAction(engine::Action* action);
    void setDefaultPlaneScale(bool inBattle);
    void setPlaneScale(float scale);
    void setWeiyan1Offset(const engine::Vec2& offset);
    void setWeiyan2Offset(const engine::Vec2& offset);
    void setKaihuoOffset(const engine::Vec2& offset);
    void setThreeKaihuo1Offset(const engine::Vec2& offset);
    void setThreeKaihuo2Offset(const engine::Vec2& offset);
    void setKaiHuoVisible(bool visible);
    void playPlaneAnimation(const std::string& movement);

    // Weapon level (above 4 counts as 4, the rage) with the rage time and whether the fighter
    // and the wing planes show the rage movements.
    void setIntensifyCount(int level, float rageSeconds, bool animatePlane, bool animateWings);
    // Ends a rage at once (level 3).
    void removeBaozouRightNow();
    // Back to normal 5 s after the last call.
    void setBulletForm(BulletForm form);

    void addFanghuzhao(float seconds);
    void removeFanghuzhao();
    void removeFanghuzhaoRightNow();
    void setBuffPauseState(bool paused);

    void DieAnimation(float speedScale, std::function<void()> callback);
    void setRevivePlane();

    void showPlane2BaozouLaser();
    void removePlane2BaozouLaser();

    void showFadeOutEffect(float seconds);
    void showQteSucceedEffect();
    void doInfyAction(bool show);
    void doInfyOnblur();

    virtual void animationEvent(engine::Armature* armature, engine::MovementEventType type,
                                const std::string& movement);

private:
    // The assertion of getCurInstance with no fighter published.
    static void reportNoInstance();
    void initPlane();
    void buildTrails(const engine::Vec2& offset1, const engine::Vec2& offset2);
    void buildRageParticles();
    void planeUpdate(float dt);
    void formOverCallback();
    void fanghuEvent(engine::MovementEventType type, const std::string& movement);
    void refreshForFanghuzhao();
    void planeRevive();
    void refreshRageLaser();
    void onDieComplete();
    // Every part that follows the armature (pickup, hurt, graze, shield, rage laser).
    template <class Fn>
    void forEachFollower(Fn&& fn);

    _PlaneQuant quant;
    PlaneType planeType = PLANE_TYPE_0;
    engine::Size planeSize;
    bool isDead = false;
    bool isGod = false;
    float defaultScale = 1.f;
    engine::Armature* armature = nullptr;
    engine::Vec2 absoluteOffset;
    engine::Node* pickupNode = nullptr;
    engine::Sprite* hurtSprite = nullptr;
    engine::Node* grazeNode = nullptr;
    bool buffPaused = false;
    engine::Armature* shield = nullptr;
    float shieldDuration = 0.f;
    float shieldElapsed = 0.f;
    int shieldState = BUFF_NONE;
    float rageDuration = 0.f;
    float rageElapsed = 0.f;
    int rageState = BUFF_NONE;
    engine::Armature* rageLaser = nullptr;
    bool rageLaserFading = false;
    int intensifyCount = 0;
    bool animatePlaneOnRage = true;
    bool animateWingsOnRage = true;
    BulletForm bulletForm = BULLET_FORM_NORMAL;
    std::function<void()> dieCallback;
    engine::Sprite* trail1 = nullptr;
    engine::Sprite* trail2 = nullptr;
    engine::Vec2 trailOffset1;
    engine::Vec2 trailOffset2;
    int hitCategory = 0;
    engine::Sprite* muzzleSprite = nullptr;
    engine::Vec2 muzzleOffset;
    engine::ParticleSystem* muzzleParticle1 = nullptr;
    engine::ParticleSystem* muzzleParticle2 = nullptr;
    engine::Vec2 muzzleParticleOffset1;
    engine::Vec2 muzzleParticleOffset2;
    engine::Sprite* beamGlowSprite = nullptr;
    engine::Sprite* rageMuzzleSprite = nullptr;
    std::vector<engine::ParticleSystem*> rageParticles;
    engine::BlendFunc normalBlend;
    // Reused for every contour copied into a shield or rage-laser body.
    ContourScratch contourScratch;

    static inline Plane* s_userPlane = nullptr;
};
