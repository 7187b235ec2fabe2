// One whip of the evolved laser fighter: a chain of 200 small glowing sprites that rises from
// the fighter, locks onto the first enemy it brushes and bends towards it every frame, hurting
// every enemy it touches; a bright head runs along the chain from the root outwards.
//
// Each frame (refresh, scheduled from startRun until reset):
//   1. the head moves 5 segments on (back to the root after segment 195);
//   2. the root follows the fighter (its position plus the whip's offset);
//   3. idle: every segment is tested against every live enemy; the last enemy touched in list
//      order becomes the target, and with none the chain stands straight up from the root;
//   4. locked: 21 samples along the chain hurt each enemy they cross once, then the chain bends
//      towards the target (a quadratic curve from 300 points away, a cubic one closer); a target
//      that left the live list is dropped and a new one is searched for in the same frame.
//
// The whip node itself stays at its parent's origin: segment positions are in the coordinates
// of the fighter and the enemies. Whips are pooled (WeaponBulletManager) for the whole process;
// the fire controller holds one as a child only while it is in use.
#pragma once

#include <array>

#include "bullet/Pool.h"
#include "engine/2d/Node.h"

namespace engine {
class Sprite;
}
class Enemy;

// One segment of the chain and the curve it lies on.
struct BZCarve {
    engine::Sprite* sprite = nullptr;  // a child of the whip
    engine::Vec2 startPos;             // the root
    engine::Vec2 endPos;               // the target
    engine::Vec2 controlPos;
};

class WeaponWhipBullet : public engine::Node, public PoolObj {
public:
    static constexpr int kSegmentCount = 200;
    static constexpr int kHeadStep = 5;
    static constexpr float kDefaultScaleX = 0.1f;
    static constexpr float kParameterStep = 0.005f;

    explicit WeaponWhipBullet(const engine::Vec2& offset = engine::Vec2::ZERO, int damage = 0);

    void InitByPool() override {}
    // Stops the whip and takes the hit sprite back from the first enemy in the live list that
    // carries one.
    void ReleaseByPool() override;

    void setOffsetPos(const engine::Vec2& offset) { offsetPos = offset; }
    void setHurt(int damage) { hurt = damage; }
    void setStartPos(const engine::Vec2& p) { startPos = p; }
    // Every sprite gets the horizontal scale (0.1 for 0); forgets the target; refreshes every
    // frame from now on.
    void startRun(float scaleX);
    // Forgets the target and stops refreshing.
    void reset();

    void refresh(float dt);
    // Looks for a target with the whole chain; lays the chain out straight when none is found.
    void refreshEnemy();
    // The point of the segment's curve at parameter t.
    engine::Vec2 checkBa(float t, const BZCarve& segment) const;
    // The Bezier curve through `count` points at t.
    static engine::Vec2 P_BEZ(float t, const engine::Vec2* points, int count);
    static float BEZ(int n, int i, float t);
    static int combination(int n, int k);
    static int factorial(int n);
    // A gem drop in the treasure stage.
    void dropGemInDuobao(const engine::Vec2& p);

    const engine::Vec2& getOffsetPos() const { return offsetPos; }
    int getHurt() const { return hurt; }
    const engine::Vec2& getStartPos() const { return startPos; }
    Enemy* getTarget() const { return target; }
    int getHeadIndex() const { return headIndex; }
    int getSegmentCount() const { return segmentCount; }
    const BZCarve& getSegment(int i) const { return segments[i]; }
    engine::Sprite* getHeadSprite() const { return headSprite; }

private:
    // Whether segment i lies within the enemy's reach (never for an enemy without a size).
    bool touches(int i, Enemy* enemy, float reach) const;
    // Hurts the enemy once and hangs, shows or takes back its hit sprite.
    void touchEnemy(Enemy* enemy);
    void bendTowards(const engine::Vec2& targetPos);
    void placeHead();

    std::array<BZCarve, kSegmentCount> segments;
    Enemy* target = nullptr;  // not owned; compared against the live list every frame
    engine::Vec2 startPos;
    engine::Vec2 offsetPos;
    engine::Sprite* headSprite = nullptr;  // a child of the whip
    int segmentCount = kSegmentCount;
    int hurt = 0;
    int headIndex = 0;
};
