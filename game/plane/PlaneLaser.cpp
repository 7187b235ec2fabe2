#include "plane/PlaneLaser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "Braid/DuoBaoLayer.h"
#include "common/FrameLoop.h"
#include "common/PhysicsCategory.h"
#include "common/quantitative/QuantTables.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystemQuad.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "plane/BulletCover.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "scene/SceneManager.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 180.f / kPi;
constexpr int kLaserPlaneType = PLANE_TYPE_2;
constexpr int kFramesPerSecond = 60;  // the attack is per second, the damage per frame

constexpr int kBeamZ = 8;
constexpr int kBurstZ = 9;
constexpr float kBeamWidth = 0.65f;
constexpr float kFlickerWidth = 0.5f;   // kind 5 on odd frames
constexpr float kRageBeamWidth = 1.2f;  // kind 7, every frame
constexpr float kRageBeamInitWidth = 1.5f;
constexpr float kBurstWidth = 1.5f;
constexpr float kHitParticleScale = 0.4f;
constexpr const char* kHitParticle = "particle/zidan2_shouji.plist";
constexpr const char* kRageParticle1 = "particle/zidan2_kuangbaogshouji1.plist";
constexpr const char* kRageParticle2 = "particle/zidan2_kuangbaoshouji2.plist";
// Kinds 3 and 5 renew their second rage particle after this many hit-effect calls.
constexpr int kRageParticleRenewAfter = 19;
constexpr const char* kBurstFirstFrame = "zhanji2_jinjie3_baozoushouji1.png";
constexpr const char* kBurstPattern = "zhanji2_jinjie3_baozoushouji%d.png";
constexpr float kBurstDelay = 1.f / 30.f;
constexpr int kRageCoverKind = 6;
constexpr int kCoverMode = 1;
constexpr int kLastCoverShownKind = 5;
// The cover hides once it has run past this far below the enemy the beam reaches.
constexpr float kCoverHideMargin = 30.f;
// Aiming beams lock only onto enemies inside the screen less this margin (left and bottom).
constexpr float kAimMargin = 5.f;
constexpr int kNoAimBoneType = 27;
constexpr int kLastAimBone = 6;
// The aim bones are "shoot_1".."shoot_6": one prefix and a digit.
constexpr std::string_view kAimBonePrefix = "shoot_";
constexpr float kAimSeconds = 1.f;
// The bodies a straight beam's ray records; the cast leaves out every other body.
constexpr int kRecordedCategories = CATEGORY_ENEMY | CATEGORY_BALL;

struct BeamLook {
    const char* frame;      // null: not a beam kind
    const char* animation;  // a frame pattern cycled for ever, or null
    bool additive;
    bool rageParticles;
};

constexpr BeamLook kBeamLooks[] = {
    /* 0 */ {"bullet_plane2_0.png", nullptr, true, false},
    /* 1 */ {"bullet_plane2_1.png", nullptr, true, false},
    /* 2 */ {"bullet_plane2_2.png", nullptr, true, false},
    /* 3 */ {"bullet_plane2_3.png", nullptr, true, true},
    /* 4 */ {"bullet_plane2_4.png", nullptr, true, false},
    /* 5 */ {"bullet_plane2_8.png", nullptr, true, true},
    /* 6 */ {nullptr, nullptr, false, false},
    /* 7 */ {"bullet_plane2_11.png", "bullet_plane2_%d.png", false, false},
};
constexpr int kRageBeamFirst = 11;
constexpr int kRageBeamLast = 16;
constexpr float kRageBeamDelay = 1.f / 12.f;
// Unknown kinds look and behave as kind 1.
constexpr int kFallbackKind = 1;

// Enemy types that aim beams at their "shoot_1".."shoot_n" bones: a new bone every second,
// the integer part of (r x n + 1), an index above the cap becoming 1.
struct AimBoneRow {
    std::span<const int> types;
    int n;
    int cap;
};
constexpr int kAimTypes2[] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 39, 41};
constexpr int kAimTypes3[] = {18, 19, 21, 22, 40, 42, 43, 45};
constexpr int kAimTypes4[] = {20, 25, 34, 44, 47};
constexpr int kAimTypes5[] = {23, 24, 26, 28, 29, 30, 35, 46, 48, 49};
constexpr int kAimTypes7[] = {31, 32, 33};
constexpr AimBoneRow kAimBoneRows[] = {
    {kAimTypes2, 2, 3}, {kAimTypes3, 3, 4}, {kAimTypes4, 4, 5}, {kAimTypes5, 5, 6}, {kAimTypes7, 7, 8},
};

// The row of each enemy type up to the highest in the table (-1: none), looked up every frame.
constexpr int kAimTypeCount = [] {
    int highest = 0;
    for (const AimBoneRow& row : kAimBoneRows)
        for (int type : row.types) highest = std::max(highest, type);
    return highest + 1;
}();
constexpr std::array<signed char, kAimTypeCount> kAimRowOfType = [] {
    std::array<signed char, kAimTypeCount> rows{};
    rows.fill(-1);
    for (size_t r = 0; r < std::size(kAimBoneRows); ++r)
        for (int type : kAimBoneRows[r].types) rows[static_cast<size_t>(type)] = static_cast<signed char>(r);
    return rows;
}();

const AimBoneRow* aimBoneRow(int enemyType) {
    if (enemyType < 0 || enemyType >= kAimTypeCount) return nullptr;
    const int row = kAimRowOfType[static_cast<size_t>(enemyType)];
    return row < 0 ? nullptr : &kAimBoneRows[row];
}

float windowHeight() { return engine::Director::getInstance()->getWinSize().height; }

// Armature::findBone for the aim bone `index`: the skeleton is searched every frame, so each name
// is matched here against the prefix and the digit, without building or comparing strings.
engine::Bone* findAimBone(const engine::Armature* skeleton, int index) {
    const char digit = static_cast<char>('0' + index);
    for (const auto& [name, bone] : skeleton->getBoneDic()) {
        if (name.size() == kAimBonePrefix.size() + 1 && name.back() == digit &&
            std::string_view(name).starts_with(kAimBonePrefix))
            return bone;
    }
    return nullptr;
}

engine::PhysicsBody* enemyBody(const Enemy* enemy) {
    if (enemy->getArmature() != nullptr) return enemy->getArmature()->getPhysicsBody();
    return enemy->getBodySprite() != nullptr ? enemy->getBodySprite()->getPhysicsBody() : nullptr;
}

engine::Sprite* spriteOrEmpty(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

// Clockwise degrees from straight up towards `a` seen from `b`; 0 when level or straight
// above or below.
float aimAngle(const engine::Vec2& b, const engine::Vec2& a) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    if (dx == 0.f || dy == 0.f) return 0.f;
    const float t = std::atan(std::fabs(dy) / std::fabs(dx)) * kDegreesPerRadian;
    if (dy > 0.f) return dx < 0.f ? t - 90.f : 90.f - t;
    return dx < 0.f ? -t - 90.f : t + 90.f;
}

}  // namespace

PlaneLaser* PlaneLaser::create(int kind, int slot) {
    auto* laser = new PlaneLaser();
    if (!laser->init(kind, slot)) {
        delete laser;
        return nullptr;
    }
    laser->autorelease();
    return laser;
}

PlaneLaser::PlaneLaser() = default;
PlaneLaser::~PlaneLaser() = default;

engine::Sprite* PlaneLaser::getCoverSprite() const { return cover ? cover->getBulletCoverSprite() : nullptr; }

bool PlaneLaser::init(int beamKind, int beamSlot) {
    if (!Node::init()) return false;
    const bool known = beamKind >= 0 && beamKind < static_cast<int>(std::size(kBeamLooks)) &&
                       kBeamLooks[beamKind].frame != nullptr;
    ENGINE_ASSERT(known, "PlaneLaser: unknown beam kind");
    kind = known ? beamKind : kFallbackKind;
    slot = beamSlot;
    aimTimer = kAimSeconds;
    aimBoneIndex = 0;
    attack = static_cast<int>(getPlaneQuant(kLaserPlaneType, 0, 0).attack);

    const BeamLook& look = kBeamLooks[kind];
    beam = spriteOrEmpty(look.frame);
    if (look.animation != nullptr)
        beam->runAction(makeFrameLoop(look.animation, kRageBeamFirst, kRageBeamLast, kRageBeamDelay, false));
    burst = spriteOrEmpty(kBurstFirstFrame);
    // Only the rage beam ever shows its burst: the other kinds keep it hidden, without cycling
    // its frames every frame.
    if (kind == kRageBeamKind) burst->runAction(makeFrameLoop(kBurstPattern, 1, 4, kBurstDelay, false));
    burst->setScaleX(kBurstWidth);
    burst->setVisible(false);
    addChild(beam, 0);
    addChild(burst, kBurstZ);

    cover = std::make_unique<BulletCover>(kind == kRageBeamKind ? kRageCoverKind : kind, kCoverMode);
    addChild(cover->getBulletCoverSprite());

    char boneName[32];
    std::snprintf(boneName, sizeof boneName, "shoot_%d", slot);
    if (Plane* plane = Plane::getCurInstance()) bone.reset(plane->getBoneInfo(boneName));
    const engine::Vec2 root = rootPosition();
    beam->setPosition(root);
    beam->setAnchorPoint({0.5f, 0.f});
    beam->setScaleY(scaleForLength(windowHeight() - root.y));
    if (kind == kRageBeamKind) {
        beam->setScaleX(kRageBeamInitWidth);
        beam->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    } else {
        beam->setBlendFunc(engine::BlendFunc::ADDITIVE);
    }
    beam->setLocalZOrder(kBeamZ);

    hitParticle = makeParticle(kHitParticle, kHitParticleScale);
    rageParticle1 = makeParticle(kRageParticle1, 0.f);
    rageParticle2 = makeParticle(kRageParticle2, 0.f);
    // A kind without rage particles never shows its two: hidden for good, they emit nothing.
    if (!look.rageParticles) {
        for (engine::ParticleSystem* particle : {rageParticle1, rageParticle2})
            if (particle != nullptr) particle->stopSystem();
    }
    rageHitCounter = 0;
    scheduleUpdate();
    return true;
}

engine::ParticleSystem* PlaneLaser::makeParticle(const char* file, float scale) {
    engine::ParticleSystem* particle = engine::ParticleSystemQuad::create(file);
    if (particle == nullptr) return nullptr;
    particle->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    if (scale > 0.f) particle->setScale(scale);
    particle->setVisible(false);
    addChild(particle);
    return particle;
}

engine::Vec2 PlaneLaser::rootPosition() const {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return engine::Vec2::ZERO;
    engine::Vec2 root = plane->getPlanePosition(true);
    if (bone) root = root + engine::Vec2{bone->getWorldInfo()->x, bone->getWorldInfo()->y} * plane->getPlaneScale();
    return root;
}

float PlaneLaser::scaleForLength(float length) const {
    const float height = beam->getContentSize().height;
    return height > 0.f ? length / height : 0.f;
}

void PlaneLaser::onEnter() {
    Node::onEnter();
    // The stopped emitters of a kind without rage particles have nothing to update: entering
    // the tree scheduled them again.
    if (!kBeamLooks[kind].rageParticles) {
        for (engine::ParticleSystem* particle : {rageParticle1, rageParticle2})
            if (particle != nullptr) particle->unscheduleUpdate();
    }
    enteredParent = getParent();
    enteredController = dynamic_cast<const PlaneBullet*>(enteredParent);
}

int PlaneLaser::frameDamage() const {
    // While running, the parent can change only by leaving the tree and entering it again.
    const engine::Node* parent = getParent();
    const PlaneBullet* controller = isRunning() && parent == enteredParent
                                        ? enteredController
                                        : dynamic_cast<const PlaneBullet*>(parent);
    const int count = controller != nullptr ? controller->getLaserNum() : 1;
    return count == 0 ? 0 : attack / kFramesPerSecond / count;
}

void PlaneLaser::update(float dt) {
    ++frameCounter;
    if (kind == kRageBeamKind)
        beam->setScaleX(kRageBeamWidth);
    else
        beam->setScaleX(kind == 5 && frameCounter % 2 == 1 ? kFlickerWidth : kBeamWidth);
    // The director's scene and sizes stay for the frame: they are read once, up front.
    const engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    const int sceneTag = running != nullptr ? running->getTag() : -1;
    const engine::Size visible = director->getVisibleSize();
    // Only the treasure stage takes gems where a beam ends; the scene stays for the frame.
    treasureStage = sceneTag == SCENE_DUOBAO;
    if (sceneTag != SCENE_MAIN_GAME && !treasureStage) {
        runCover(visible);
        cover->getBulletCoverSprite()->setPosition(beam->getPositionX(), beam->getPositionY() + static_cast<float>(scroll));
        return;
    }
    beam->setPosition(rootPosition());
    runCover(visible);
    const float top = director->getWinSize().height;
    if (kind == kAimingKind) {
        aimAtNearest(dt, visible, top);
    } else {
        castStraight(running, top);
        cover->getBulletCoverSprite()->setPosition(beam->getPositionX(), beam->getPositionY() + static_cast<float>(scroll));
    }
}

void PlaneLaser::runCover(const engine::Size& visible) {
    scroll += cover->getSpeed();
    const engine::Vec2 centre{visible.width / 2.f, visible.height / 2.f};
    if (cover->getBulletCoverSprite()->getPosition().distance(centre) > centre.length()) scroll = 0;
}

void PlaneLaser::setLaserScaleY() {
    castStraight(engine::Director::getInstance()->getRunningScene(), windowHeight());
}

void PlaneLaser::castStraight(engine::Scene* running, float top) {
    // The burst is hidden where the hit effect is shown (kinds other than the rage beam), or
    // shown there anew (the rage beam): nothing reads it before.
    const engine::Vec2 root = beam->getPosition();
    rayHitCount = 0;
    engine::PhysicsWorld* world = running != nullptr ? running->getPhysicsWorld() : nullptr;
    if (world != nullptr) {
        world->rayCast(
            [this](engine::PhysicsWorld&, const engine::PhysicsRayCastInfo& info, void*) {
                engine::PhysicsBody* body = info.shape != nullptr ? info.shape->getBody() : nullptr;
                if (body == nullptr) return true;
                const int category = body->getCategoryBitmask();
                if (category == CATEGORY_ENEMY || category == CATEGORY_BALL) {
                    rayBodies[rayHitCount] = body;
                    rayContacts[rayHitCount] = info.contact;
                    ++rayHitCount;
                }
                return rayHitCount < kMaxRayHits;
            },
            root, {root.x, top}, nullptr, kRecordedCategories);
    }
    const engine::Vec2 end = rayHitCount > 0 ? rayContacts[0] : engine::Vec2{root.x, top};
    beam->setScaleY(scaleForLength(end.y - root.y));
    showLaserHitEffect(end);
    if (treasureStage) dropGemInDuobao(end);
    if (rayHitCount == 0) return;  // nothing to hurt

    const std::vector<Enemy*>& enemies = EnemyManager::liveEnemies();
    Enemy* hit = nullptr;
    for (Enemy* enemy : enemies) {
        engine::PhysicsBody* body = enemyBody(enemy);
        if (body == nullptr) continue;
        for (int i = 0; i < rayHitCount; ++i)
            if (rayBodies[i] == body) hit = enemy;
    }
    if (hit == nullptr) return;
    // Read before the hit: the enemy may leave with it.
    const float hitY = hit->getEnemyPosition().y;
    hit->hurt(static_cast<float>(frameDamage()));
    engine::Sprite* coverSprite = cover->getBulletCoverSprite();
    if (hitY - kCoverHideMargin < coverSprite->getPositionY())
        coverSprite->setVisible(false);
    else if (kind <= kLastCoverShownKind)
        coverSprite->setVisible(true);
}

void PlaneLaser::pointStraightUp(const engine::Vec2& root, float top) {
    beam->setScaleY(scaleForLength(top - root.y));
    beam->setRotation(0.f);
    angle = 0.f;
    showLaserHitEffect({root.x, top});
    if (treasureStage) dropGemInDuobao({root.x, top});
    cover->getBulletCoverSprite()->setPosition(root.x, root.y + static_cast<float>(scroll));
}

void PlaneLaser::setLaserScaleAndRotateAngle(float dt) {
    const engine::Director* director = engine::Director::getInstance();
    aimAtNearest(dt, director->getVisibleSize(), director->getWinSize().height);
}

void PlaneLaser::aimAtNearest(float dt, const engine::Size& visible, float top) {
    const engine::Vec2 root = beam->getPosition();
    const std::vector<Enemy*>& enemies = EnemyManager::liveEnemies();
    if (enemies.empty()) {
        pointStraightUp(root, top);
        return;
    }
    Plane* plane = Plane::getCurInstance();
    const engine::Vec2 planePos = plane != nullptr ? plane->getPlanePosition(true) : root;
    float best = top;
    Enemy* candidate = nullptr;
    for (Enemy* enemy : enemies) {
        const engine::Vec2 p = enemy->getEnemyPosition();
        const bool onScreen = p.x >= kAimMargin && p.x <= visible.width && p.y >= kAimMargin && p.y <= visible.height;
        if (!onScreen) continue;
        const float d = p.distance(planePos);
        if (d < best) {
            candidate = enemy;
            best = d;
        }
    }
    if (candidate != target) scroll = 0;
    target = candidate;
    if (target == nullptr || target->getIsDead()) {
        pointStraightUp(root, top);
        return;
    }
    aimTimer -= dt;
    const engine::Vec2 aim = aimPoint(target, root, top);
    showLaserHitEffect(aim);
    if (treasureStage) dropGemInDuobao(aim);
    beam->setScaleY(scaleForLength(root.distance(aim)));
    angle = aimAngle(root, aim);
    beam->setRotation(angle);
    const float radians = angle / kDegreesPerRadian;
    engine::Sprite* coverSprite = cover->getBulletCoverSprite();
    coverSprite->setPosition(root + engine::Vec2{std::sin(radians), std::cos(radians)} * static_cast<float>(scroll));
    const float targetY = target->getEnemyPosition().y;
    coverSprite->setVisible(!(targetY < coverSprite->getPositionY()));
    target->hurt(static_cast<float>(frameDamage()));
}

engine::Vec2 PlaneLaser::aimPoint(Enemy* enemy, const engine::Vec2& root, float top) {
    const auto straightUp = [&root, top] { return engine::Vec2{root.x, top}; };
    engine::Vec2 aim = enemy->getEnemyPosition();
    engine::Armature* skeleton = enemy->getArmature();
    if (skeleton != nullptr && enemy->getEnemyType() != kNoAimBoneType) {
        if (const AimBoneRow* row = aimBoneRow(enemy->getEnemyType())) {
            if (aimTimer <= 0.f) {
                aimTimer = kAimSeconds;
                aimBoneIndex = static_cast<int>(engine::random01() * static_cast<float>(row->n) + 1.f);
                if (aimBoneIndex > row->cap) aimBoneIndex = 1;
            }
        } else {
            aimBoneIndex = 0;
        }
        int index = aimBoneIndex;
        if (index >= 1 && index <= kLastAimBone) {
            // The index comes down to the highest bone the skeleton has; with none, the enemy
            // itself is the aim.
            engine::Bone* aimBone = nullptr;
            for (; index >= 1 && aimBone == nullptr; --index) aimBone = findAimBone(skeleton, index);
            if (aimBone != nullptr)
                aim = enemy->getPosition() + engine::Vec2{aimBone->getWorldInfo()->x, aimBone->getWorldInfo()->y};
        } else {
            aim = straightUp();
        }
    }
    if (aim.x == 0.f && aim.y == 0.f) aim = straightUp();
    return aim;
}

void PlaneLaser::showLaserHitEffect(const engine::Vec2& p) {
    if (hitParticle != nullptr) {
        if (!hitParticle->isVisible()) hitParticle->setVisible(true);
        hitParticle->setPosition(p);
    }
    if (kind == kRageBeamKind) {
        burst->setPosition(p);
        burst->setVisible(true);
    } else if (burst->isVisible()) {
        burst->setVisible(false);
    }
    if (!kBeamLooks[kind].rageParticles) return;
    if (++rageHitCounter > kRageParticleRenewAfter) {
        rageHitCounter = 0;
        if (rageParticle2 != nullptr) removeChild(rageParticle2, true);
        rageParticle2 = makeParticle(kRageParticle2, 0.f);
    }
    for (engine::ParticleSystem* particle : {rageParticle1, rageParticle2}) {
        if (particle == nullptr) continue;
        if (!particle->isVisible()) particle->setVisible(true);
        particle->setPosition(p);
    }
}

void PlaneLaser::dropGemInDuobao(const engine::Vec2& p) { DuoBaoLayer::dropGemFromWeapon(p); }
