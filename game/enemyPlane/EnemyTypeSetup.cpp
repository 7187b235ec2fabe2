// The type set-up of an enemy: the look, body and barrage its type's catalogue row asks for,
// the look scaled by enemy class, then its path, its per-frame step and its HP bar.
#include <algorithm>
#include <iterator>
#include <string>

#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "common/ContourShapes.h"
#include "common/FrameLoop.h"
#include "common/PhysicsCategory.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyTypes.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace {

constexpr int kLookZ = 1;
constexpr int kGroundZ = 0;
// A zero collision mask matches no category, so enemy bodies are not pushed by what they touch;
// hits are noticed through the contact-test mask alone.
constexpr int kCollision = 0;
constexpr const char* kFly = "fly";
constexpr const char* kFireBonePrefix = "shoot_";
constexpr int kMovementSetting = -1;

constexpr engine::PhysicsMaterial kMeteorMaterial{0.1f, 1.f, 0.f};
constexpr engine::PhysicsMaterial kRoundMaterial{0.1f, 0.5f, 0.5f};
constexpr float kOrbRadius = 18.f;
// The smallest divisor polygonBody is given for a beam, so that a picture scale of 0 can't cause a
// division by zero.
constexpr float kMinPictureScale = 0.01f;
constexpr size_t kContourPoints = 64;

// The beams flicker between two pictures on the sprite's own action manager, for ever.
constexpr const char* kFlickerPattern = "tiaozhanjiguang_%d.png";
// Numbers 6 and 7 fill the %d of the pattern; 6 is also the picture that laserBar names for the
// beam, so the flicker includes what the sprite shows at first.
constexpr int kFlickerFirst = 6;
constexpr int kFlickerLast = 7;
constexpr float kFlickerSeconds = 0.1f;
constexpr engine::BlendFunc kFlickerBlend{engine::blend::ONE, engine::blend::ONE_MINUS_SRC_ALPHA};

struct Corner {
    engine::Vec2 at;
    float rotation;
};
constexpr const char* kSealCornerPicture = "tiaozhanjiguang_3.png";
// Positions are in the enemy's own points. Clockwise from the top left the rotations go 135, 225,
// 315, 45, a quarter turn more each time, so one picture serves all four corners.
constexpr Corner kSealCorners[] = {
    {{-210, 210}, 135.f}, {{210, 210}, 225.f}, {{-210, -210}, 45.f}, {{210, -210}, 315.f}};

void setMasks(engine::PhysicsBody* body, int contact) {
    body->setCategoryBitmask(CATEGORY_ENEMY);
    body->setCollisionBitmask(kCollision);
    body->setContactTestBitmask(contact);
}

// One polygon of the row's points, x divided by `scaleX` so that a picture scale leaves the
// body in the enemy's points.
engine::PhysicsBody* polygonBody(std::span<const engine::Vec2> points, float scaleX) {
    // At most eight points are taken and any beyond that are dropped; the catalogue's longest
    // outline has six. A longer outline needs a larger array here.
    engine::Vec2 scaled[8];
    const size_t n = std::min(points.size(), std::size(scaled));
    // With scaleX 0.55 a corner at x 220 becomes 400, and the sprite's x scale brings it back to
    // 220. y is left as it is because the beam's row scales x only.
    for (size_t i = 0; i < n; ++i) scaled[i] = {points[i].x / scaleX, points[i].y};
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    body->addShape(engine::PhysicsShapePolygon::create(scaled, static_cast<int>(n),
                                                       engine::kPhysicsShapeMaterialDefault));
    return body;
}

void attach(engine::Node* look, engine::PhysicsBody* body, int contact) {
    look->setPhysicsBody(body);
    setMasks(body, contact);
}

}  // namespace

// Can run again on an enemy that already has a look: buildTypeLook creates a sprite or armature
// only when there is none. The look must be built before the scaling below, which would otherwise
// find nothing to scale on the first run.
void Enemy::initEnemyWithType() {
    hitOnce.clear();
    if (bodySprite != nullptr) bodySprite->setVisible(true);
    if (armature != nullptr) armature->setVisible(true);
    isShow = true;
    // A type without a row, such as 15, skips only this step: path, per-frame update and HP bar
    // are still set up.
    if (const EnemyTypeRow* row = EnemyTypes::find(enemyType)) buildTypeLook(*row);
    const float scale = EnemyTypes::lookScale(quant.enemyClass);
    // Sprites of the obstacle class keep the scale they were built with; setScale would replace a
    // beam's own x scale, such as 0.55, for which polygonBody worked out the body's points.
    if (bodySprite != nullptr && quant.enemyClass != kClassObstacle) bodySprite->setScale(scale);
    if (armature != nullptr) armature->setScale(scale);
    initPathAndRun();
    if (quant.enemyClass == kClassSmall) previousPosition = {};
    scheduleUpdate();
    initDone = true;
    showEnemyHp();
}

void Enemy::buildTypeLook(const EnemyTypeRow& row) {
    switch (row.look) {
        case EnemyLook::SpriteFighter:
            if (bodySprite == nullptr) setBodySprite(EnemyTypes::makeSprite(row.name), kLookZ);
            if (bodySprite != nullptr) attach(bodySprite, polygonBody(row.polygon, 1.f), row.contactMask);
            prepareBarrage(false);
            break;
        case EnemyLook::ArmaturePlane:
            if (armature == nullptr) setArmature(engine::Armature::create(row.name), kLookZ);
            buildArmatureBody(engine::Vec2::ZERO, row.contactMask);
            // The bones are collected before the barrage is prepared, since prepareBarrage(true)
            // hands fireBones over to it.
            takeFireBones(row.fireBones);
            prepareBarrage(true);
            break;
        case EnemyLook::Meteor:
            if (bodySprite == nullptr) setBodySprite(EnemyTypes::makeSprite(row.name), kGroundZ);
            if (bodySprite != nullptr)
                attach(bodySprite,
                       engine::PhysicsBody::createCircle(bodySprite->getContentSize().width * 0.5f, kMeteorMaterial),
                       row.contactMask);
            break;
        case EnemyLook::Target:
            if (armature == nullptr) setArmature(engine::Armature::create(row.name), kLookZ);
            armature->getAnimation()->play(kFly, kMovementSetting, kMovementSetting);
            attach(armature, engine::PhysicsBody::createCircle(armature->getContentSize().width * 0.5f, kRoundMaterial),
                   row.contactMask);
            break;
        case EnemyLook::LaserBar:
            if (bodySprite == nullptr) {
                engine::Sprite* beam = EnemyTypes::makeSprite(row.name);
                if (beam != nullptr) {
                    beam->setScaleX(row.pictureScaleX);
                    beam->setBlendFunc(kFlickerBlend);
                    engine::Animation* flicker =
                        makeFrameAnimation(kFlickerPattern, kFlickerFirst, kFlickerLast, kFlickerSeconds, false);
                    flicker->setLoops(engine::Animation::kForeverLoops);
                    beam->runAction(engine::Animate::create(flicker));
                }
                setBodySprite(beam, kGroundZ);
            }
            if (bodySprite == nullptr) break;
            // The scale is read back from the sprite, not from the row, so the body fits the beam
            // as it now stands, whether reused or new.
            bodySprite->setPhysicsBody(polygonBody(row.polygon, std::max(bodySprite->getScaleX(), kMinPictureScale)));
            if (row.atBodyOffset) bodySprite->setPosition(bodyOffset);
            setMasks(bodySprite->getPhysicsBody(), row.contactMask);
            break;
        case EnemyLook::LaserPost: {
            if (bodySprite == nullptr) setBodySprite(EnemyTypes::makeSprite(row.name), kGroundZ);
            if (bodySprite == nullptr) break;
            engine::PhysicsBody* body = polygonBody(row.polygon, 1.f);
            bodySprite->setRotation(row.rotation);
            attach(bodySprite, body, row.contactMask);
            break;
        }
        case EnemyLook::LaserOrb:
            if (bodySprite == nullptr) setBodySprite(EnemyTypes::makeSprite(row.name), kGroundZ);
            if (bodySprite != nullptr)
                attach(bodySprite, engine::PhysicsBody::createCircle(kOrbRadius, kRoundMaterial), row.contactMask);
            break;
        case EnemyLook::Seal:
            if (armature == nullptr) setArmature(engine::Armature::create(row.name), kLookZ);
            // The corners are children of the enemy, not of the armature, so the class scale set
            // on the armature leaves them 210 points out. A corner whose sprite can't be made is
            // skipped and the others still appear.
            for (const Corner& corner : kSealCorners) {
                engine::Sprite* sprite = EnemyTypes::makeSprite(kSealCornerPicture);
                if (sprite == nullptr) continue;
                addChild(sprite, kGroundZ);
                sprite->setRotation(corner.rotation);
                sprite->setPosition(corner.at);
            }
            break;
    }
}

// Gathers the armature's contours into one body. addContourShapes is given the masks itself, but
// the fallback box is not, so attach sets them on the whole body at the end.
void Enemy::buildArmatureBody(const engine::Vec2& origin, int contactMask) {
    if (armature == nullptr) return;
    ContourScratch scratch;
    scratch.points.reserve(kContourPoints);
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    // An armature without contours (its description missing) gets a box of its size, so that it
    // can still be hit and never holds a wave back.
    if (addContourShapes(body, armature, origin, nullptr, CATEGORY_ENEMY, kCollision, contactMask, scratch) == 0)
        body->addShape(engine::PhysicsShapeBox::create(armature->getContentSize(), engine::kPhysicsShapeMaterialDefault));
    attach(armature, body, contactMask);
}

// Bone names count from 1 and the list from 0: with count 3, shoot_1 to shoot_3 land at 0 to 2.
// The list is cleared first so that a repeated set-up does not add the bones twice.
void Enemy::takeFireBones(int count) {
    fireBones.clear();
    for (int i = 1; i <= count; ++i) {
        engine::Bone* bone = armature->getBone(kFireBonePrefix + std::to_string(i));
        if (bone == nullptr) {
            // Steps that name a later bone fire from the enemy's position.
            ENGINE_ASSERT(false, "Enemy fire bone missing");
            // Stopping here keeps the list free of gaps, so entry i is always shoot_(i+1). If
            // shoot_3 of 4 is missing, two bones remain even when shoot_4 exists.
            break;
        }
        fireBones.push_back(bone);
    }
}

void Enemy::prepareBarrage(bool withBones) {
    // Without an enemy-bullet manager (reported) the enemy never fires; the rest goes on.
    BarrageManager* manager = BarrageManager::getCurInstance();
    if (manager == nullptr) return;
    setBarrage(manager->getNewBarrage());
    if (barrage == nullptr) return;
    // Offsets go in before barrageInit, so the barrage already has its fire positions when it is
    // initialised for this enemy and type.
    if (withBones) barrage->setFirePositionOffset(fireBones);
    barrage->barrageInit(this, enemyType);
}
