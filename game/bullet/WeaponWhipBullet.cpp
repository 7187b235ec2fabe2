/*
 * Lays a chain of sprites along a Bezier curve and finds hits by the distance from segments to
 * enemies. refresh drives each frame: it moves the root, tests the chain where the previous layout
 * left it, and only then lays it out again through refreshEnemy or bendTowards. target links the
 * two modes: null means searching with every segment, set means testing a few samples and bending.
 * The hit sprites hang on the enemies but belong to HurtEffectObj, so they are found by name and
 * given back there.
 */
#include "bullet/WeaponWhipBullet.h"

#include <array>
#include <cmath>

#include "Braid/DuoBaoLayer.h"
#include "bullet/HurtEffectObj.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "plane/Plane.h"

namespace {

constexpr const char* kSegmentFrame = "bullet_plane2_9.png";
constexpr const char* kHeadFrame = "bullet_plane2_10.png";
constexpr const char* kRefreshKey = "refresh";
constexpr int kHitSpriteZ = 100;
// The locked chain is tested every 10 segments and at its last one.
constexpr int kSampleStep = 10;
constexpr int kSampleCount = WeaponWhipBullet::kSegmentCount / kSampleStep + 1;
// With 200 segments this gives 21 samples: 0, 10 and so on up to 190 from the loop, then 199, so
// that the tip nearest the target is tested too.
constexpr std::array<int, kSampleCount> kLockedSamples = [] {
    std::array<int, kSampleCount> samples{};
    for (int i = 0; i + 1 < kSampleCount; ++i) samples[i] = i * kSampleStep;
    samples[kSampleCount - 1] = WeaponWhipBullet::kSegmentCount - 1;
    return samples;
}();
// Bend of the curve: 7 points per point of difference, at most 210 (from 30 points on).
constexpr float kBendFactor = 7.f;
constexpr float kBendLimitDistance = 30.f;
constexpr float kBendMax = 210.f;
// Closer targets than this get the cubic curve with two extra points 40 points up.
constexpr float kCubicBelowDistance = 300.f;
constexpr float kCubicRaise = 40.f;
constexpr float kCubicSideShift = 80.f;
// Enemies narrower than this have no size and are never touched.
constexpr float kMinContentWidth = 1e-6f;
// The idle chain rises a third of a segment's height per segment.
constexpr float kIdleSpacingDivisor = 3.f;

engine::Sprite* makeSegmentSprite(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame leaves an empty sprite in its place, so the chain keeps its length.
    if (sprite == nullptr) sprite = engine::Sprite::create();
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setScaleX(WeaponWhipBullet::kDefaultScaleX);
    return sprite;
}

// Half the diagonal of the enemy's content size (its skeletal animation's, else its body
// sprite's); 0 for an enemy without a size.
float enemyReach(const Enemy* enemy) {
    // The content size leaves the node's scale out. A body of 60 by 80 has a diagonal of 100 and
    // so a reach of 50.
    const engine::Node* body = enemy->getArmature();
    if (body == nullptr) body = enemy->getBodySprite();
    if (body == nullptr) return 0.f;
    const engine::Size size = body->getContentSize();
    if (std::fabs(size.width) < kMinContentWidth) return 0.f;
    return std::sqrt(size.width * size.width + size.height * size.height) / 2.f;
}

float bend(float difference) {
    const float d = std::fabs(difference);
    return d < kBendLimitDistance ? kBendFactor * d : kBendMax;
}

}  // namespace

WeaponWhipBullet::WeaponWhipBullet(const engine::Vec2& offset, int damage) : offsetPos(offset), hurt(damage) {
    for (BZCarve& segment : segments) {
        segment.sprite = makeSegmentSprite(kSegmentFrame);
        segment.sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        addChild(segment.sprite);
    }
    // Added after the segments, so that it is drawn over them.
    headSprite = makeSegmentSprite(kHeadFrame);
    addChild(headSprite);
}

void WeaponWhipBullet::startRun(float scaleX) {
    const float scale = scaleX == 0.f ? kDefaultScaleX : scaleX;
    for (BZCarve& segment : segments) segment.sprite->setScaleX(scale);
    headSprite->setScaleX(scale);
    target = nullptr;
    schedule([this](float dt) { refresh(dt); }, kRefreshKey);
}

void WeaponWhipBullet::reset() {
    target = nullptr;
    unschedule(kRefreshKey);
}

void WeaponWhipBullet::ReleaseByPool() {
    reset();
    for (Enemy* enemy : EnemyManager::liveEnemies()) {
        auto* hit = dynamic_cast<engine::Sprite*>(enemy->getChildByName(HurtEffectObj::kSpriteName));
        if (hit == nullptr) continue;
        HurtEffectObj::Ptr()->releaseObj(hit);
        // Detached without cleanup, because the sprite goes back to its pool for another use.
        enemy->removeChildByName(HurtEffectObj::kSpriteName, false);
        break;
    }
}

bool WeaponWhipBullet::touches(int i, Enemy* enemy, float reach) const {
    if (reach <= 0.f) return false;
    const engine::Vec2 d = segments[i].sprite->getPosition() - enemy->getEnemyPosition();
    // Squares are compared to save the root, and the edge does not count: with a reach of 50, a
    // segment 30 across and 40 up is exactly 2500 away and misses.
    return d.lengthSquared() < reach * reach;
}

void WeaponWhipBullet::touchEnemy(Enemy* enemy) {
    // The enemy is still used after this call, so it must outlive its own death here.
    const bool killed = enemy->hurt(static_cast<float>(hurt));
    auto* hit = dynamic_cast<engine::Sprite*>(enemy->getChildByName(HurtEffectObj::kSpriteName));
    if (killed && hit != nullptr) {
        HurtEffectObj::Ptr()->releaseObj(hit);
        enemy->removeChildByName(HurtEffectObj::kSpriteName, false);
        return;
    }
    // The first touch only hangs a hit sprite, if the pool has one to give. Later touches find it,
    // show it again and ask for a gem, so no gem comes from the first touch.
    if (hit == nullptr) {
        if (engine::Sprite* sprite = HurtEffectObj::Ptr()->getSprite()) enemy->addChild(sprite, kHitSpriteZ);
    } else {
        hit->setVisible(true);
        dropGemInDuobao(enemy->getEnemyPosition());
    }
}

void WeaponWhipBullet::refresh(float) {
    // Steps of 5 over 200 segments bring the head round in 40 frames. It moves on even while there
    // is no plane; the chain then stays as it was last laid out.
    headIndex += kHeadStep;
    if (headIndex >= segmentCount) headIndex = 0;
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    startPos = plane->getPlanePosition(true) + offsetPos;

    if (target == nullptr) {
        // A target found here is bent towards from the next frame on; in this one the chain keeps
        // its layout.
        refreshEnemy();
        placeHead();
        return;
    }

    // Walked by index: a hurt enemy may leave the list.
    const std::vector<Enemy*>& enemies = EnemyManager::liveEnemies();
    bool targetAlive = false;
    for (size_t e = 0; e < enemies.size(); ++e) {
        Enemy* enemy = enemies[e];
        // Only the pointers are compared, so a target that left the list before this frame is
        // recognised without being read.
        if (enemy == target) targetAlive = true;
        const float reach = enemyReach(enemy);
        for (int i : kLockedSamples) {
            if (touches(i, enemy, reach)) {
                touchEnemy(enemy);
                // One hurt per enemy and frame, however many samples lie within its reach.
                break;
            }
            // Each missed sample hides the hit sprite and a touching one shows it again through
            // touchEnemy, so it stays hidden once the chain has left the enemy.
            if (engine::Node* hit = enemy->getChildByName(HurtEffectObj::kSpriteName)) hit->setVisible(false);
        }
    }
    if (!targetAlive) {
        target = nullptr;
        refreshEnemy();
        return;
    }
    bendTowards(target->getEnemyPosition());
    placeHead();
}

void WeaponWhipBullet::refreshEnemy() {
    if (target == nullptr) {
        const std::vector<Enemy*>& enemies = EnemyManager::liveEnemies();
        for (size_t e = 0; e < enemies.size(); ++e) {
            Enemy* enemy = enemies[e];
            const float reach = enemyReach(enemy);
            for (int i = 0; i < segmentCount; ++i) {
                if (!touches(i, enemy, reach)) continue;
                target = enemy;
                touchEnemy(enemy);
                // Leaves the segment loop only: the remaining enemies are still tested, each is
                // hurt at most once, and a later one touched replaces the target.
                break;
            }
        }
    }
    if (target != nullptr) return;
    for (int i = 0; i < segmentCount; ++i) {
        engine::Sprite* sprite = segments[i].sprite;
        const float h = sprite->getContentSize().height;
        // With a frame 30 points high the segments stand 10 points apart, and the last one is 1990
        // points above the root.
        sprite->setPosition(startPos.x, startPos.y + static_cast<float>(i) * h / kIdleSpacingDivisor);
        sprite->setRotation(0.f);
    }
}

void WeaponWhipBullet::bendTowards(const engine::Vec2& targetPos) {
    const engine::Vec2 s = startPos;
    const engine::Vec2 t = targetPos;
    const float dx = t.x - s.x;
    const float dy = t.y - s.y;
    engine::Vec2 control;
    // The control point starts from the middle, shifted sideways away from the target and
    // vertically towards its side. From (100, 100) to (120, 500) the differences are 20 and 400,
    // so the bends are 140 and 210 and the control point is (110 - 140, 300 + 210) = (-30, 510).
    control.x = t.x > s.x ? (s.x + t.x) / 2.f - bend(dx) : (s.x + t.x) / 2.f + bend(dx);
    control.y = t.y > s.y ? (s.y + t.y) / 2.f + bend(dy) : (s.y + t.y) / 2.f - bend(dy);
    for (int i = 0; i < segmentCount; ++i) {
        BZCarve& segment = segments[i];
        segment.startPos = s;
        segment.endPos = t;
        segment.controlPos = control;
        // The parameter runs from 0 at the root to 199 * 0.005 = 0.995, so the last segment ends
        // just short of the target.
        segment.sprite->setPosition(checkBa(kParameterStep * static_cast<float>(i), segment));
        segment.sprite->setRotation(0.f);
    }
}

void WeaponWhipBullet::placeHead() {
    const engine::Sprite* segment = segments[headIndex].sprite;
    headSprite->setPosition(segment->getPosition());
    headSprite->setRotation(segment->getRotation());
}

engine::Vec2 WeaponWhipBullet::checkBa(float t, const BZCarve& segment) const {
    const engine::Vec2& s = segment.startPos;
    const engine::Vec2& e = segment.endPos;
    const engine::Vec2& c = segment.controlPos;
    if (s.distance(e) >= kCubicBelowDistance) {
        const engine::Vec2 points[] = {s, c, e};
        return P_BEZ(t, points, 3);
    }
    float shift = 0.f;
    if (s.x > e.x && s.y < e.y) shift = -kCubicSideShift;
    if (s.x > e.x && s.y > e.y) shift = kCubicSideShift;
    const engine::Vec2 raised{c.x, c.y + kCubicRaise};
    // The second extra point mirrors the control point about the target's x, and the shift applies
    // only to targets left of the root at another height. From (100, 0) to (60, 100) the control
    // point is (290, 260) and the shift -80, so the raised point is (290, 300) and the mirrored
    // one (120 - 290 - 80, 300) = (-250, 300).
    const engine::Vec2 mirrored{2.f * e.x - c.x + shift, c.y + kCubicRaise};
    const engine::Vec2 points[] = {s, raised, mirrored, e};
    return P_BEZ(t, points, 4);
}

engine::Vec2 WeaponWhipBullet::P_BEZ(float t, const engine::Vec2* points, int count) {
    const int n = count - 1;
    engine::Vec2 p;
    for (int i = 0; i <= n; ++i) p = p + points[i] * BEZ(n, i, t);
    return p;
}

float WeaponWhipBullet::BEZ(int n, int i, float t) {
    // The weights of one curve add up to 1; for a cubic at 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125. std::pow gives 1 for zero to the power of zero, so t = 0 yields exactly the first
    // point.
    return static_cast<float>(combination(n, i)) * std::pow(t, static_cast<float>(i)) *
           std::pow(1.f - t, static_cast<float>(n - i));
}

// The division leaves no remainder: 3 over 1 is 6 / (1 * 2) = 3. A 32-bit int holds factorials up
// to 12, and the curves here need no more than 3.
int WeaponWhipBullet::combination(int n, int k) { return factorial(n) / (factorial(k) * factorial(n - k)); }

int WeaponWhipBullet::factorial(int n) {
    int f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

void WeaponWhipBullet::dropGemInDuobao(const engine::Vec2& p) { DuoBaoLayer::dropGemFromWeapon(p); }
