// One continuous beam of the laser fighter, rooted at one of the fighter's "shoot_%d" bones and
// redrawn every frame. Straight kinds run up the screen to the first enemy (or ball) a ray meets
// and hurt, of the enemies the ray met, the last in the live list's order; the aiming kind 0
// turns to the nearest enemy and hurts it. The damage is the fighter's attack / 60 shared among
// the fire controller's beams, every frame; hit particles (and, for kind 7, a burst) show where
// the beam ends, and a cover sprite races along it from the root.
//
// Each frame (update):
//   1. the frame counter grows and the beam's width is set (kind 5 flickers on odd frames);
//   2. in the battle or the treasure stage: the beam follows its root, the cover runs on (back to
//      the root once off the screen), then the beam is cast (straight) or aimed (kind 0);
//   3. anywhere else (a preview) only the cover runs.
// The fire controller holds beams as tagged children; a level change or StopFireBullet removes
// them with cleanup.
#pragma once

#include <array>
#include <memory>

#include "engine/2d/Node.h"
#include "engine/armature/Bone.h"

namespace engine {
class Bone;
class ParticleSystem;
class PhysicsBody;
class Scene;
class Sprite;
}  // namespace engine
class BulletCover;
class Enemy;
class PlaneBullet;

class PlaneLaser : public engine::Node {
public:
    static constexpr int kAimingKind = 0;
    static constexpr int kRageBeamKind = 7;
    // At most this many ray hits are recorded per frame.
    static constexpr int kMaxRayHits = 5;

    static PlaneLaser* create(int kind, int slot);
    PlaneLaser();
    ~PlaneLaser() override;
    using engine::Node::init;
    bool init(int kind, int slot);
    void update(float dt) override;
    void onEnter() override;

    // The straight beam's frame: ray cast, length, effects, damage.
    void setLaserScaleY();
    // The aiming beam's frame: target, aim point, length, turn, effects, damage.
    void setLaserScaleAndRotateAngle(float dt);
    void showLaserHitEffect(const engine::Vec2& p);
    void dropGemInDuobao(const engine::Vec2& p);

    int getKind() const { return kind; }
    int getSlot() const { return slot; }
    int getAttack() const { return attack; }
    // Replaces the attack read from the laser fighter's stats (tests).
    void setAttack(int value) { attack = value; }
    int getScroll() const { return scroll; }
    int getFrameCounter() const { return frameCounter; }
    float getAngle() const { return angle; }
    float getAimTimer() const { return aimTimer; }
    int getAimBoneIndex() const { return aimBoneIndex; }
    Enemy* getTarget() const { return target; }
    engine::Sprite* getBeamSprite() const { return beam; }
    engine::Sprite* getBurstSprite() const { return burst; }
    engine::Sprite* getCoverSprite() const;
    engine::ParticleSystem* getHitParticle() const { return hitParticle; }
    engine::ParticleSystem* getRageParticle(int index) const { return index == 0 ? rageParticle1 : rageParticle2; }
    // The damage of one frame: (attack / 60) / the fire controller's beam count, in integers
    // (0 for a count of 0).
    int frameDamage() const;

private:
    engine::Vec2 rootPosition() const;
    // Vertical scale that makes the beam `length` long; 0 while the picture has no height.
    float scaleForLength(float length) const;
    // setLaserScaleY and setLaserScaleAndRotateAngle with what update read of the director: the
    // running scene, the visible size and the window's height (`top`).
    void castStraight(engine::Scene* running, float top);
    void aimAtNearest(float dt, const engine::Size& visible, float top);
    // The beam straight up to the top of the window, with its effects there.
    void pointStraightUp(const engine::Vec2& root, float top);
    // Where the beam aims on the target: a bone of its skeleton, the target itself or straight up.
    engine::Vec2 aimPoint(Enemy* enemy, const engine::Vec2& root, float top);
    engine::ParticleSystem* makeParticle(const char* file, float scale);
    void runCover(const engine::Size& visible);

    // What every frame reads comes first, together: the beam's kind and counters, then the
    // sprites it places.
    int kind = 0;
    int frameCounter = 0;
    int scroll = 0;
    // Whether the running scene was the treasure stage at this frame's update.
    bool treasureStage = false;
    engine::Sprite* beam = nullptr;
    engine::Sprite* burst = nullptr;
    engine::ParticleSystem* hitParticle = nullptr;
    engine::RefPtr<engine::Bone> bone;  // the fighter's root bone; null when it has none
    std::unique_ptr<BulletCover> cover;
    // What the beam's damage reads, and the aim.
    int attack = 0;
    float aimTimer = 1.f;
    Enemy* target = nullptr;  // not owned; only compared with the next frame's candidate
    float angle = 0.f;
    int aimBoneIndex = 0;
    // The parent met on entering the running tree, and it as a fire controller (null when it is
    // none): the beam's damage reads the controller every frame.
    const engine::Node* enteredParent = nullptr;
    const PlaneBullet* enteredController = nullptr;
    int rayHitCount = 0;
    int rageHitCounter = 0;
    std::array<engine::PhysicsBody*, kMaxRayHits> rayBodies{};
    std::array<engine::Vec2, kMaxRayHits> rayContacts{};
    engine::ParticleSystem* rageParticle1 = nullptr;
    engine::ParticleSystem* rageParticle2 = nullptr;
    int slot = 0;
};
