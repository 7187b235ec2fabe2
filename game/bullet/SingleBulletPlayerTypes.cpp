// The look, flags and body of the player's bullet types 1-28, and the closing steps every type's
// set-up ends with.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "bullet/SingleBullet.h"
#include "common/FrameLoop.h"
#include "common/UserInfo.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Animation.h"
#include "engine/media/MotionStreak.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"

namespace {

// Default leaves the sprite's blend function untouched, so a sprite that needs a certain blend
// must name it. OpacityPremultiplied differs from Premultiplied only in also turning on
// setOpacityModifyRGB.
enum class Blend { Default, Additive, Premultiplied, OneOne, OpacityPremultiplied };

using Points = std::span<const engine::Vec2>;

// Body outlines of the types. Each is convex and lists its corners clockwise, and several types
// may share one: kBox9 serves types 9 to 13. The points need not be centred on the origin: this
// box is 12 wide and 84 high with its middle at (-0.5, 20.5), and the row's offsetY is handed to
// the body separately.
constexpr engine::Vec2 kBox1[] = {{5.5f, 62.5f}, {5.5f, -21.5f}, {-6.5f, -21.5f}, {-6.5f, 62.5f}};
constexpr engine::Vec2 kBox2[] = {{10.f, 47.f}, {10.f, 20.f}, {-10.f, 20.f}, {-10.f, 47.f}};
constexpr engine::Vec2 kBox3[] = {{11.f, 56.f}, {11.f, 23.f}, {-11.f, 23.f}, {-11.f, 56.f}};
constexpr engine::Vec2 kBox4[] = {{11.5f, 65.5f}, {11.5f, -6.5f}, {-11.5f, -6.5f}, {-11.5f, 65.5f}};
constexpr engine::Vec2 kBox5[] = {{12.f, 32.f}, {12.f, -19.f}, {-11.f, -19.f}, {-11.f, 32.f}};
constexpr engine::Vec2 kBox7[] = {{12.f, 42.f}, {12.f, -19.f}, {-11.f, -19.f}, {-11.f, 42.f}};
constexpr engine::Vec2 kBox8[] = {{4.5f, 62.f}, {4.5f, -4.f}, {-5.5f, -4.f}, {-5.5f, 62.f}};
constexpr engine::Vec2 kBox9[] = {{4.5f, 61.5f}, {4.5f, -4.5f}, {-5.5f, -4.5f}, {-5.5f, 61.5f}};
constexpr engine::Vec2 kPentagon[] = {{-11.5f, 12.f}, {-4.5f, 46.f}, {3.5f, 46.f}, {11.5f, 12.f}, {0.5f, -44.f}};
constexpr engine::Vec2 kHexagon[] = {{13.f, 52.5f},         {13.f, -17.5f}, {-0.21663f, -57.78464f},
                                     {-13.f, -16.5f},       {-13.f, 49.5f}, {0.53904f, 64.12971f}};
constexpr engine::Vec2 kBox18[] = {{4.f, 45.f}, {4.f, -33.f}, {-4.f, -33.f}, {-4.f, 45.f}};
constexpr engine::Vec2 kBox19[] = {{4.f, 69.f}, {4.f, -72.f}, {-4.f, -72.f}, {-4.f, 69.f}};
constexpr engine::Vec2 kBox20[] = {{8.f, 99.f}, {8.f, -60.f}, {-9.f, -60.f}, {-9.f, 99.f}};
constexpr engine::Vec2 kBox23[] = {{8.5f, 137.f}, {8.5f, 8.f}, {-8.5f, 8.f}, {-8.5f, 137.f}};
constexpr engine::Vec2 kBox24[] = {{15.f, 138.5f}, {15.f, -22.5f}, {-14.f, -22.5f}, {-14.f, 138.5f}};
constexpr engine::Vec2 kKite[] = {{11.5f, 29.5f}, {-1.5f, -90.5f}, {-11.5f, 29.5f}, {-0.5f, 104.5f}};

// One player type. An empty picture is chosen elsewhere (types 15-17 by evolve stage); empty
// points mean the sprite's own box (type 14).
struct PlayerType {
    // Sprite frame name. It must never be null, because the set-up tests its first character to
    // see whether it is empty.
    const char* picture;
    Blend blend;
    // Only true is acted on; false leaves IsPenetrate as it was, apart from types 15-17, for which
    // the set-up clears it.
    bool penetrate;
    SingleBulletPart part;  // BULLET_PART_NONE: not set
    // A view, not a copy: it must refer to an array of static lifetime, as the constants above
    // are.
    Points points;
    float offsetY;
    // Becomes setDynamic(false) on a newly built body.
    bool isStatic;
};

// Indexed by type minus 1, so the order of the rows is what ties them to their types. Every slot
// needs a row: one left out at the end would be filled with a null picture.
constexpr PlayerType kPlayerTypes[SingleBullet::kLastPlayerType] = {
    /* 1 */ {"bullet_plane0_0.png", Blend::Additive, false, BULLET_PART_NONE, kBox1, 11.f, false},
    /* 2 */ {"bullet_plane0_1.png", Blend::Additive, false, BULLET_PART_NONE, kBox2, 16.f, false},
    /* 3 */ {"bullet_plane0_2.png", Blend::Additive, false, BULLET_PART_NONE, kBox3, 19.f, false},
    /* 4 */ {"bullet_plane0_3.png", Blend::Additive, false, BULLET_PART_NONE, kBox4, 15.f, false},
    /* 5 */ {"bullet_plane0_4.png", Blend::Additive, false, BULLET_PART_NONE, kBox5, 6.f, false},
    /* 6 */ {"bullet_plane0_5.png", Blend::Additive, false, BULLET_PART_NONE, kBox5, 6.f, false},
    /* 7 */ {"bullet_plane0_6.png", Blend::Additive, false, BULLET_PART_NONE, kBox7, 6.f, false},
    /* 8 */ {"bullet_plane1_0.png", Blend::Premultiplied, false, BULLET_PART_NONE, kBox8, 14.f, false},
    /* 9 */ {"bullet_plane1_1.png", Blend::Premultiplied, false, BULLET_PART_NONE, kBox9, 12.f, false},
    /* 10 */ {"bullet_plane1_2.png", Blend::Premultiplied, true, BULLET_PART_NONE, kBox9, 12.f, false},
    /* 11 */ {"bullet_plane1_3.png", Blend::Premultiplied, true, BULLET_PART_NONE, kBox9, 12.f, false},
    /* 12 */ {"bullet_plane1_4.png", Blend::Premultiplied, true, BULLET_PART_NONE, kBox9, 12.f, false},
    /* 13 */ {"bullet_plane1_5.png", Blend::Premultiplied, true, BULLET_PART_NONE, kBox9, 12.f, false},
    /* 14 */ {"bullet_plane2_11.png", Blend::Default, false, BULLET_PART_NONE, {}, 0.f, true},
    /* 15 */ {"", Blend::Default, false, BULLET_PART_3, kPentagon, 12.f, true},
    /* 16 */ {"", Blend::Additive, false, BULLET_PART_3, kHexagon, 12.f, true},
    /* 17 */ {"", Blend::Additive, false, BULLET_PART_3, kHexagon, 12.f, true},
    /* 18 */ {"bullet_liaoji0_0.png", Blend::OpacityPremultiplied, false, BULLET_PART_NONE, kBox18, 3.f, false},
    /* 19 */ {"bullet_liaoji0_1.png", Blend::OpacityPremultiplied, false, BULLET_PART_NONE, kBox19, 0.f, false},
    /* 20 */ {"bullet_liaoji0_2.png", Blend::OpacityPremultiplied, false, BULLET_PART_NONE, kBox20, 19.f, false},
    /* 21 */ {"bullet_liaoji0_3.png", Blend::OpacityPremultiplied, false, BULLET_PART_NONE, kBox20, 19.f, false},
    /* 22 */ {"bullet_liaoji0_4.png", Blend::Default, false, BULLET_PART_NONE, kBox20, 19.f, false},
    /* 23 */ {"bullet_liaoji1_0.png", Blend::Default, false, BULLET_PART_NONE, kBox23, 26.f, false},
    /* 24 */ {"bullet_liaoji1_1.png", Blend::OneOne, false, BULLET_PART_NONE, kBox24, 18.f, false},
    /* 25 */ {"bullet_liaoji1_2.png", Blend::OneOne, false, BULLET_PART_NONE, kBox24, 18.f, false},
    /* 26 */ {"liaoji3_0_1.png", Blend::Default, true, BULLET_PART_7, kKite, 12.f, false},
    /* 27 */ {"liaoji3_1_1.png", Blend::Default, true, BULLET_PART_7, kKite, 12.f, false},
    /* 28 */ {"liaoji3_2_1.png", Blend::Default, true, BULLET_PART_7, kKite, 12.f, false},
};

// Flame pictures of types 15-17 by evolve stage 0, 1, 2 (or more).
constexpr const char* kFlamePictures[3][3] = {
    {"huoyanjiguang6.png", "huoyanjiguang7.png", "huoyanjiguang9.png"},
    {"huoyanjiguang5.png", "huoyanjiguang8.png", "huoyanjiguang10.png"},
    {"huoyanjiguang9.png", "huoyanjiguang10.png", "huoyanjiguang10.png"},
};

// Type 14's endless picture cycle and the glow of types 26-28.
constexpr const char* kType14Frames = "bullet_plane2_%d.png";
// The cycle begins with the same picture as type 14's table row, bullet_plane2_11.png.
constexpr int kType14First = 11;
constexpr int kType14Last = 16;
constexpr float kFrameDelay = 0.125f;
constexpr const char* kGlowName = "wing3";
constexpr int kGlowFirst = 2;
constexpr int kGlowLast = 3;

const engine::BlendFunc kOneOne{engine::blend::ONE, engine::blend::ONE};

// Types up to this one start at the fighter plane, the later player types at the wing planes.
constexpr int kFighterLastType = 17;
// Types in this range get their place from the left or right wing in the closing steps. Type 18
// lies outside it and keeps the wing position plus its own offset.
constexpr int kWingSideFirst = 19;
constexpr int kWingSideLast = 25;

// Enemy types that keep the scale their own set-up gave them, and the charge lasers, hidden
// until their charge animation reports.
bool keepsOwnScale(int t) {
    return t == 48 || t == 53 || t == 60 || t == 62 || t == 63 || t == 64 || t == 65 || t == 67;
}
bool hiddenUntilCharged(int t) { return t == 39 || t == 41 || t == 44 || t == 45 || t == 46; }

void applyBlend(engine::Sprite* sprite, Blend blend) {
    switch (blend) {
        case Blend::Default:
            break;
        case Blend::Additive:
            sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
            break;
        case Blend::Premultiplied:
            sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
            break;
        case Blend::OneOne:
            sprite->setBlendFunc(kOneOne);
            break;
        case Blend::OpacityPremultiplied:
            // Premultiplied blending expects the colour to be scaled by the alpha already, so a
            // change of opacity has to reach the colour as well.
            sprite->setOpacityModifyRGB(true);
            sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
            break;
    }
}

// "liaoji3_0_%d.png" for type 26 and so on.
std::string glowPattern(int type) { return "liaoji3_" + std::to_string(type - 26) + "_%d.png"; }

}  // namespace

// Puts the bullet at its shooter, chosen by type. If that plane or wing pair does not exist, the
// position stays as it was.
void SingleBullet::moveToShooter() {
    if (BulletType <= kFighterLastType) {
        if (Plane* plane = Plane::getCurInstance()) setBulletPosition(plane->getPlanePosition(true));
    } else if (WingPlane* wings = WingPlane::getCurInstance()) {
        setBulletPosition(wings->getWingPosition(true));
    }
}

// Returns false, with nothing changed, for a type outside 1-28 or a bullet without a sprite.
// Otherwise the table row supplies everything: the picture is set on a fresh bullet only, while
// flags, cycles, position and body are renewed at every launch. The body is attached here only for
// the types that bodyJoinsBeforeClosingSteps names.
bool SingleBullet::doInitPlayerType() {
    if (BulletType < 1 || BulletType > kLastPlayerType || sprite == nullptr) return false;
    const PlayerType& row = kPlayerTypes[BulletType - 1];

    // A reused bullet still has its picture, blend and glow child. Running this again would hang a
    // second glow on the sprite. It also means that types 15-17 do not choose their flame anew
    // when reused.
    if (!reused) {
        if (row.picture[0] != '\0') {
            sprite->setSpriteFrame(row.picture);
            applyBlend(sprite, row.blend);
        } else {
            // The clamp keeps the column inside the picture table: stage 5 reads column 2, stage
            // -1 reads column 0.
            const int stage = std::clamp(UserInfo::getInstance()->curPlaneEvolve, 0, 2);
            // Type 16 at stage 1 reads row 1, column 1, which is huoyanjiguang8.png.
            sprite->setSpriteFrame(kFlamePictures[BulletType - 15][stage]);
            // The blend in the table row is not read for these types; the stage decides it here.
            applyBlend(sprite, BulletType == 15 && stage == 0 ? Blend::Default : Blend::Additive);
        }
        if (BulletType >= 26) {
            const std::string pattern = glowPattern(BulletType);
            // Type 27 gives "liaoji3_1_2.png", 15 characters and the terminator, well within the
            // buffer.
            char name[32];
            std::snprintf(name, sizeof name, pattern.c_str(), kGlowFirst);
            if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(name)) {
                glow->setBlendFunc(kOneOne);
                const engine::Size size = sprite->getContentSize();
                glow->setPosition(size.width / 2.f, size.height / 2.f);
                // The name is how later launches find the glow again, since they do not create it.
                sprite->addChild(glow, 0, std::string(kGlowName));
            }
        }
    }
    // The glow of types 26-28 and the picture of type 14 cycle for ever, from every launch on.
    if (BulletType >= 26) {
        // Looked up rather than remembered from above, because a reused bullet skips the creation.
        // Without a glow child neither the flipping nor the cycle starts.
        if (auto* glow = dynamic_cast<engine::Sprite*>(sprite->getChildByName(kGlowName))) {
            wingGlow = glow;
            // From now on ordinaryMove flips the glow vertically each time it moves the bullet.
            setFlag(kGlowFlips, true);
            // Built at the first launch and kept for the following ones.
            if (!cycleAnimation)
                cycleAnimation = makeFrameAnimation(glowPattern(BulletType).c_str(), kGlowFirst, kGlowLast,
                                                    kFrameDelay, false);
            startFrameCycle(glow);
        }
    }

    if (row.penetrate) IsPenetrate = true;
    // Cleared explicitly, because a false in the table would leave an earlier true standing.
    if (BulletType >= 15 && BulletType <= 17) IsPenetrate = false;
    if (row.part != BULLET_PART_NONE) BulletPart = row.part;
    if (BulletType == 14) {
        if (!cycleAnimation)
            cycleAnimation = makeFrameAnimation(kType14Frames, kType14First, kType14Last, kFrameDelay, false);
        startFrameCycle(sprite);
    }

    // Has to come before the closing steps, which add OffsetPos to the position set here.
    if (IsAdjustPos) moveToShooter();
    if (bodyJoinsBeforeClosingSteps(BulletType)) attachPlayerBody();
    return true;
}

// Needs a type from 1 to 28 and a sprite, neither of which it checks. It takes the parked body of
// a reused bullet if there is one and builds a new one otherwise; velocity and bitmask are set in
// both cases.
void SingleBullet::attachPlayerBody() {
    const PlayerType& row = kPlayerTypes[BulletType - 1];
    // Pools hold one type each, so a reused bullet's body already has this type's shape.
    engine::PhysicsBody* body = reused ? takeParkedBody() : nullptr;
    // Reached by fresh bullets, and by reused ones that had no parked body. Shape, offset and
    // dynamic state are set only here, so a parked body is relied on to have kept them.
    if (body == nullptr) {
        body = engine::PhysicsBody::create();
        if (row.points.empty()) {
            body->addShape(engine::PhysicsShapeBox::create(sprite->getContentSize(),
                                                           engine::kPhysicsShapeMaterialDefault),
                           true);
        } else {
            body->addShape(engine::PhysicsShapePolygon::create(row.points.data(),
                                                               static_cast<int>(row.points.size()),
                                                               engine::kPhysicsShapeMaterialDefault),
                           true);
        }
        body->setDynamic(!row.isStatic);
        body->setPositionOffset({0.f, row.offsetY});
        sprite->setPhysicsBody(body);
    }
    // Set at each launch, because AdjustSpeed belongs to the shot and not to the pooled body.
    if (BulletType >= kFirstOwnVelocityType) body->setVelocity(AdjustSpeed);
    setUserBitmask(body);
}

// The order matters: the offset is added to the shooter's position, the wing side may then replace
// the result, and speed and scale follow before the actions run.
void SingleBullet::doInitClosingSteps() {
    if (TextureType == TEXTURE_SPRITE && sprite != nullptr && !hiddenUntilCharged(BulletType))
        sprite->setVisible(true);
    if (TextureType == TEXTURE_STREAK && streak != nullptr) streak->setVisible(true);
    if (IsAdjustPos) setBulletPosition(getBulletPosition() + OffsetPos);
    // For these types the sign of OffsetPos.x only picks the side, and the position just computed
    // is overwritten. An x of -20 means the left wing, while 0 or 20 means the right.
    if (BulletType >= kWingSideFirst && BulletType <= kWingSideLast) {
        if (WingPlane* wings = WingPlane::getCurInstance())
            setBulletPosition(OffsetPos.x < 0.f ? wings->getLeftShootPos(true) : wings->getRightShootPos(true));
    }
    setBulletSpeed(AdjustSpeed);
    if (TextureType == TEXTURE_SPRITE && sprite != nullptr && !keepsOwnScale(BulletType))
        sprite->setScale(AdjustScale);
    if (TextureType == TEXTURE_STREAK && streak != nullptr) streak->setScale(AdjustScale);
    // Last, so that the actions find position, speed and scale already set.
    runPerActions();
}

// Starts the cycle over on the given sprite and shows its first picture at once. A null target
// switches the cycling off.
void SingleBullet::startFrameCycle(engine::Sprite* target) {
    cycleTarget = target;
    setFlag(kCycling, target != nullptr);
    cycleTime = 0.f;
    // No picture has this index, so the step of 0 below sets picture 0 even if the last launch
    // ended on another one.
    cycleIndex = -1;
    stepFrameCycle(0.f);
}

// Derives the picture from the total time since the start, so a long frame skips pictures instead
// of slowing the cycle.
void SingleBullet::stepFrameCycle(float dt) {
    // The test for an empty list also guards the remainder below against a division by zero.
    if (cycleTarget == nullptr || !cycleAnimation || cycleAnimation->getFrames().empty()) return;
    cycleTime += dt;
    const auto& frames = cycleAnimation->getFrames();
    const float delay = cycleAnimation->getDelayPerUnit();
    // With six pictures of 0.125 s each, 0.8 s gives 6.4, cut to 6, and the remainder leads back
    // to picture 0.
    const int index = static_cast<int>(cycleTime / delay) % static_cast<int>(frames.size());
    // The sprite is touched only when the picture changes, not on every frame.
    if (index == cycleIndex) return;
    cycleIndex = index;
    cycleTarget->setSpriteFrame(frames[static_cast<size_t>(index)].get());
}
