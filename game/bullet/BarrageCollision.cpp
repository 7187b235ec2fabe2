// The hand-made hit and graze pass of enemy bullets against the plane, run once a frame by the
// enemy-bullet manager after every barrage's step. At most one hit is handled a frame.
#include <array>
#include <cmath>
#include <iterator>

#include "Braid/DuoBaoLayer.h"
#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "bullet/GrazeSpark.h"
#include "bullet/SingleBullet.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Sprite.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

// Bullet rectangle of a type from the sprite's position (px, py), unscaled size (w, h):
// origin (px + oxW w + oxC, py + oyH h + oyC), size (wW w + wC, hH h + hC).
struct RectRow {
    int type;
    float oxW, oxC, oyH, oyC, wW, wC, hH, hC;
};

constexpr RectRow kRectRows[] = {
    {31, -0.5f, 0, -0.5f, 0, 1, -2, 1, -5},
    {32, -0.5f, 5, -0.5f, 4, 1, -10, 1, -8},
    {33, -0.5f, 5, -0.5f, 6, 1, -10, 1, -20},
    {34, -0.5f, 0, -0.5f, 0, 1, 0, 1, -4},
    {35, -0.5f, 10, -0.5f, 6, 1, -20, 1, -20},
    {36, -0.5f, 10, -0.5f, 4, 1, -20, 1, -20},
    {37, -0.5f, 0, -0.5f, 0, 1, 0, 1, 0},
    {38, -0.5f, 0, -0.5f, 0, 1, 0, 1, 0},
    {47, 0, -8, 0, -35, 0, 16, 0, 70},
    {48, -0.75f, 10, -1.5f, 4, 1.5f, -20, 3, -20},
    {49, -0.5f, 4, -0.5f, 0, 0, 25, 0, 55},
    {50, -0.5f, 7, -0.5f, 5, 0, 10, 0, 10},
    {51, -0.5f, 7, -0.5f, 5, 1, -14, 1, -10},
    {52, -0.5f, 7, -0.5f, 5, 1, -14, 1, -10},
    {53, -0.75f, 10, -1.5f, 4, 1.5f, -20, 3, -20},
    {54, -0.5f, 0, -0.5f, 0, 0, 5, 0, 40},
    {55, -0.5f, 7, -0.5f, 5, 0, 60, 0, 60},
    {56, -0.5f, 7, -0.5f, 5, 0, 10, 0, 10},
    {57, 0, -14, 0, -14, 0, 28, 0, 28},
    {58, 0, -18, 0, -18, 0, 36, 0, 36},
    {59, 0, -18, 0, -18, 0, 36, 0, 36},
    {60, 0, -3.6f, 0, -18, 0, 7.2f, 0, 36},
    {62, 0, -12, 0, -13, 0, 24, 0, 26},
    {63, 0, -12, 0, -13, 0, 24, 0, 26},
    {66, 0, -3.6f, 0, -18, 0, 7.2f, 0, 36},
};

// Row index of each enemy type in kRectRows, -1 for a type without a row.
constexpr int kFirstRowType = BarrageManager::kFirstEnemyType;
constexpr int kRowSlots = BarrageManager::kLastEnemyType - kFirstRowType + 1;
constexpr std::array<int, kRowSlots> kRowOfType = [] {
    std::array<int, kRowSlots> rows{};
    rows.fill(-1);
    for (int i = 0; i < static_cast<int>(std::size(kRectRows)); ++i)
        rows[static_cast<size_t>(kRectRows[i].type - kFirstRowType)] = i;
    return rows;
}();

const RectRow* rectRowOf(int type) {
    if (type < kFirstRowType || type >= kFirstRowType + kRowSlots) return nullptr;
    const int row = kRowOfType[static_cast<size_t>(type - kFirstRowType)];
    return row < 0 ? nullptr : &kRectRows[row];
}

// How far ahead of the bullet under test the pass fetches the next bullets.
constexpr size_t kPrefetchAhead = 16;

bool isCircleType(int type) { return type == 38 || type == 50 || type == 55 || type == 56; }

// Type 64 grows up and down for 0.5 s, type 65 sideways for 1 s.
constexpr float kType64Growth = 0.5f;
constexpr float kType65Growth = 1.f;
// The beam (67) hits only inside these windows of its age, bounds included.
constexpr float kBeamWindows[][2] = {{2.1f, 2.4f}, {2.9f, 3.2f}, {3.7f, 4.0f}, {4.5f, 4.8f}, {5.3f, 5.6f},
                                     {6.1f, 6.4f}, {6.9f, 7.2f}, {7.7f, 8.0f}, {8.5f, 8.8f}, {9.3f, 9.6f}};

constexpr float kHitHalf = 5.f;
constexpr float kHitSide = 10.f;
constexpr float kGrazeExtra = 5.f;
constexpr float kShieldReach = 35.f;
// Half the diagonal of the graze square, which holds the hit square.
constexpr float kGrazeHalfDiagonal = 0.5f * 1.41421356f * (kHitSide + kGrazeExtra) + 0.01f;
constexpr int kGrazeScore = 100;
constexpr float kGrazeSparkScale = 0.3f;
constexpr int kGrazeSparkZ = 11;

float cross(const engine::Vec2& a, const engine::Vec2& b) { return a.x * b.y - a.y * b.x; }

// Segments p1-p2 and q1-q2 share a point, ends included; parallel or empty segments never do.
bool segmentsCross(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& q1, const engine::Vec2& q2) {
    const engine::Vec2 d1 = p2 - p1;
    const engine::Vec2 d2 = q2 - q1;
    const float denom = cross(d1, d2);
    if (denom == 0.f) return false;
    const engine::Vec2 w = q1 - p1;
    const float t = cross(w, d2) / denom;
    const float u = cross(w, d1) / denom;
    return t >= 0.f && t <= 1.f && u >= 0.f && u <= 1.f;
}

void corners(const engine::Rect& r, engine::Vec2 out[4]) {
    out[0] = {r.getMinX(), r.getMinY()};
    out[1] = {r.getMaxX(), r.getMinY()};
    out[2] = {r.getMaxX(), r.getMaxY()};
    out[3] = {r.getMinX(), r.getMaxY()};
}

bool isBeamWindow(float t) {
    for (const auto& window : kBeamWindows)
        if (t >= window[0] && t <= window[1]) return true;
    return false;
}

}  // namespace

namespace {

// The rectangles that grow with the bullet's age (64, 65) or open in windows of it (67).
bool grownRect(int type, const engine::Vec2& p, float t, engine::Rect& out) {
    if (type == 64) {
        const float g = std::min(t, kType64Growth);
        out = engine::Rect(p.x - 5.f, p.y - 120.f * g, 10.f, 240.f * g);
        return true;
    }
    if (type == 65) {
        const float g = std::min(t, kType65Growth);
        out = engine::Rect(p.x - 90.f * g, p.y - 5.f, 180.f * g, 10.f);
        return true;
    }
    if (type == 67) {
        out = isBeamWindow(t) ? engine::Rect(p.x - 15.f, p.y - 250.f, 30.f, 600.f) : engine::Rect();
        return true;
    }
    return false;
}

// `age` gives the bullet's age, which only the growing and windowed types read.
template <class Age>
inline bool rectOf(int type, const engine::Vec2& p, const engine::Size& s, Age age, engine::Rect& out) {
    if (const RectRow* row = rectRowOf(type)) [[likely]] {
        out = engine::Rect(p.x + row->oxW * s.width + row->oxC, p.y + row->oyH * s.height + row->oyC,
                           row->wW * s.width + row->wC, row->hH * s.height + row->hC);
        return true;
    }
    return grownRect(type, p, age(), out);
}

}  // namespace

bool BarrageManager::bulletRect(int type, const engine::Vec2& p, const engine::Size& s, float t, engine::Rect& out) {
    return rectOf(type, p, s, [t] { return t; }, out);
}

bool BarrageManager::isCollide(const engine::Rect& bullet, const engine::Rect& plane, float heading, int type) {
    return collideTurned(bullet, plane, std::cos(heading), std::sin(heading), type);
}

bool BarrageManager::collideTurned(const engine::Rect& bullet, const engine::Rect& plane, float cosA, float sinA,
                                   int type) {
    const engine::Vec2 c(bullet.getMidX(), bullet.getMidY());
    if (isCircleType(type)) {
        const engine::Vec2 pc(plane.getMidX(), plane.getMidY());
        return c.distance(pc) < bullet.size.width / 2.f + plane.size.width / 2.f;
    }
    engine::Vec2 b[4];
    engine::Vec2 q[4];
    corners(bullet, b);
    corners(plane, q);
    for (engine::Vec2& corner : b) {
        const float dx = corner.x - c.x;
        const float dy = corner.y - c.y;
        // Minus before dy cos a: the height axis lies along the line of flight.
        corner = {c.x + dx * cosA - dy * sinA, c.y + dx * sinA - dy * cosA};
    }
    // The closing edges (corner 4 back to corner 1) are not tried.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (segmentsCross(b[i], b[i + 1], q[j], q[j + 1])) return true;
    return false;
}

bool BarrageManager::collisionDetection() {
    passBullets.clear();
    for (const auto& barrage : barrages) barrage->appendAllEnemyBullet(passBullets);

    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr || plane->getIsDead() || plane->getHurtSprite() == nullptr) return true;
    const engine::Vec2 p = plane->getHurtSprite()->getPosition();
    const engine::Rect hitSquare(p.x - kHitHalf, p.y - kHitHalf, kHitSide, kHitSide);
    const engine::Rect grazeSquare(hitSquare.origin, {kHitSide + kGrazeExtra, kHitSide + kGrazeExtra});
    const engine::Vec2 grazeCentre(grazeSquare.getMidX(), grazeSquare.getMidY());
    // The battle layer, looked up for the first bullet that comes near enough to hit or graze.
    MainGameLayer* layer = nullptr;
    bool layerFound = false;
    const bool shield = plane->haveFanghuzhao();

    const size_t count = passBullets.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) passBullets[i + kPrefetchAhead]->prefetchFrameFields();
        SingleBullet* bullet = passBullets[i];
        const int type = bullet->getBulletType();
        engine::Rect rect;
        if (!rectOf(type, bullet->getSpritePos(), bullet->getSpriteSize(), [bullet] { return bullet->getUsedTime(); },
                    rect))
            continue;
        auto parentBarrage = [bullet] { return dynamic_cast<Barrage*>(bullet->getParent()); };

        if (shield) {
            const engine::Vec2 shieldCorners[4] = {{rect.getMinX(), rect.getMinY()},
                                                   {rect.getMaxX(), rect.getMaxY()},
                                                   {rect.getMaxX(), rect.getMinY()},
                                                   {rect.getMinX(), rect.getMaxY()}};
            bool taken = false;
            for (const engine::Vec2& corner : shieldCorners) {
                if (corner.distance(p) < kShieldReach) {
                    taken = true;
                    break;
                }
            }
            if (taken) {
                if (Barrage* barrage = parentBarrage()) barrage->deleteBullet(bullet);
                continue;
            }
        }

        // The turned shape stays within its half diagonal of its centre: farther from the graze
        // square than both half diagonals, it can neither hit nor graze. The band on y first,
        // with half the sum of the sides (never below the half diagonal), spares the root.
        const engine::Vec2 centre(rect.getMidX(), rect.getMidY());
        const engine::Vec2 off = centre - grazeCentre;
        const float w = rect.size.width, h = rect.size.height;
        if (std::fabs(off.y) > 0.5f * (std::fabs(w) + std::fabs(h)) + kGrazeHalfDiagonal) continue;
        const float reach = 0.5f * std::sqrt(w * w + h * h) + kGrazeHalfDiagonal;
        if (off.x * off.x + off.y * off.y > reach * reach) continue;
        if (!layerFound) {
            layer = dynamic_cast<MainGameLayer*>(plane->getParent());
            layerFound = true;
        }

        const engine::Vec2& v = bullet->getAdjustSpeed();
        const float heading = std::atan2(v.x, v.y);
        const float cosA = std::cos(heading);
        const float sinA = std::sin(heading);
        if (collideTurned(rect, hitSquare, cosA, sinA, type)) {
            if (layer == nullptr) {
                auto* stage = dynamic_cast<DuoBaoLayer*>(plane->getParent());
                if (SceneManager::shareSceneManager()->getCurScene() == SCENE_DUOBAO && stage != nullptr) {
                    stage->planeDie();
                    return true;
                }
                return false;
            }
            if (Barrage* barrage = parentBarrage()) {
                bullet->setIsPTDirve(false);
                barrage->deleteBullet(bullet);
            }
            if (shield) return false;
            UserInfo* info = UserInfo::getInstance();
            const bool tutorialStage =
                info->getGameMode() == 0 && info->curLevel == 0 && !info->getboolKeyInfo(userkey::kChufaLearn);
            if (info->getIntegerKeyInfo(userkey::kCibaoNum) >= 1 && !layer->getIsCiBaoRunning() && !tutorialStage) {
                layer->userCiBao();
                return true;
            }
            if (!plane->getIsGOD()) {
                plane->DieAnimation(1.f, [layer] { layer->planeDieCallback(); });
                if (WingPlane* wings = WingPlane::getCurInstance()) wings->WingDie();
                layer->planeDieDropOut();
                layer->stopPlaneFire();
                layer->setPlaneMoveState(false);
                layer->showPlaneDieShakeScreen();
            }
            return true;
        }

        if (bullet->getIsPTDirve() || !collideTurned(rect, grazeSquare, cosA, sinA, 0)) continue;
        bullet->setIsPTDirve(true);
        LevelData::getInstance()->addScorePTDrive(kGrazeScore);
        if (layer != nullptr) layer->updateCurScore();
        else if (auto* stage = dynamic_cast<DuoBaoLayer*>(plane->getParent())) stage->addDuobaoScore(kGrazeScore, 1);
        if (ParticleNoLoop* spark = getGrazeSpark()) {
            spark->setPosition(rect.origin);
            spark->setScale(kGrazeSparkScale);
            addChild(spark, kGrazeSparkZ);
        }
        if (layer == nullptr) return false;
        layer->showScoreEffect(kGrazeScore, rect.origin);
    }
    return false;
}
