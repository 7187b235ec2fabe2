// The look of the enemy bullet types 31-67: the per-type step of doInit. Plain and animated
// bullets come from one table; the lasers and the beam build their parts here.
#include <array>
#include <iterator>
#include <string>

#include "bullet/SingleBullet.h"
#include "common/FrameLoop.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace {

// Source and destination both count in full, so the laser pictures add light to what lies behind
// them, and their black areas add nothing and look clear.
const engine::BlendFunc kOneOne{engine::blend::ONE, engine::blend::ONE};

enum class Effect : unsigned char {
    None,
    Frames,      // frame animation a..b of `pattern`, `seconds` a frame, for ever
    Spin,        // turn `x` degrees clockwise every `seconds`, for ever
    FreshScale,  // scale (x, y) on a fresh bullet only
    Scale,       // scale (x, y)
    Stretch,     // 49: to (1, 2) over 0.5 s, then back to (1, 1) over 0.5 s
    Grow,        // scale `x`, then to 1 over `seconds`
    Pulse,       // 57: from 0 to 0.8, to 0.6, then the pulse for ever
    TurnAndGrow, // 62, 63: for ever wait 0.5 s and turn 90 degrees; and grow from 0 to 1.5
    OpenX,       // x scale 0, then to (x, 1) over `seconds`
    Track,       // 51: homing
};

// One row of the table. What the numbers mean depends on `effect`: `x` is degrees for Spin, the
// starting scale for Grow and the final x scale for OpenX. Fields an effect doesn't read are left
// at 0 or null.
struct PlainType {
    int type;
    const char* picture;
    Effect effect;
    bool flipY;
    const char* pattern;
    int first;
    int last;
    float seconds;
    float x;
    float y;
};

// Row order is free, because lookup goes by `type`, but kPictureNames follows the same order by
// index. Types 39-46, 61 and 67 have no row; doInitEnemyType deals with them before it searches
// here.
constexpr PlainType kPlainTypes[] = {
    {31, "bullet_enemy_0_0.png", Effect::Frames, false, "bullet_enemy_0_%d.png", 0, 1, 0.2f, 0, 0},
    {32, "bullet_enemy_1.png", Effect::None, false, nullptr, 0, 0, 0, 0, 0},
    {33, "bullet_enemy_2_0.png", Effect::Frames, false, "bullet_enemy_2_%d.png", 0, 1, 0.2f, 0, 0},
    {34, "bullet_enemy_3_0.png", Effect::Spin, false, nullptr, 0, 0, 2.f, 360.f, 0},
    {35, "bullet_enemy_4.png", Effect::None, false, nullptr, 0, 0, 0, 0, 0},
    {36, "bullet_enemy_5_0.png", Effect::Spin, false, nullptr, 0, 0, 2.f, 360.f, 0},
    {37, "bullet_enemy_6_0.png", Effect::None, false, nullptr, 0, 0, 0, 0, 0},
    {38, "bullet_enemy_7_0.png", Effect::Frames, false, "bullet_enemy_7_%d.png", 0, 4, 0.2f, 0, 0},
    {47, "bullet_enemy_13_1.png", Effect::Frames, false, "bullet_enemy_13_%d.png", 1, 2, 0.2f, 0, 0},
    {48, "bullet_enemy_1.png", Effect::FreshScale, false, nullptr, 0, 0, 0, 1.5f, 3.f},
    {49, "bullet_enemy_1.png", Effect::Stretch, false, nullptr, 0, 0, 0.5f, 0, 0},
    {50, "bullet_enemy_10_0.png", Effect::Frames, true, "bullet_enemy_10_%d.png", 0, 2, 0.1f, 0, 0},
    {51, "bullet_enemy_4.png", Effect::Track, false, nullptr, 0, 0, 0, 0, 0},
    {52, "bullet_enemy_14.png", Effect::Spin, true, nullptr, 0, 0, 0.5f, 180.f, 0},
    {53, "bullet_enemy_6_0.png", Effect::Scale, false, nullptr, 0, 0, 0, 1.5f, 3.f},
    {54, "boss_5_8_bingjiasu1.png", Effect::Frames, false, "boss_5_8_bingjiasu%d.png", 1, 2, 0.05f, 0, 0},
    {55, "bullet_enemy_12.png", Effect::Grow, false, nullptr, 0, 0, 0.5f, 0.2f, 0},
    {56, "huanjing_leishedan1.png", Effect::Frames, false, "huanjing_leishedan%d.png", 1, 4, 0.1f, 0, 0},
    {57, "bullet_enemy_15.png", Effect::Pulse, false, nullptr, 0, 0, 0, 0, 0},
    {58, "bullet_enemy_15.png", Effect::None, false, nullptr, 0, 0, 0, 0, 0},
    {59, "bullet_enemy_15.png", Effect::None, false, nullptr, 0, 0, 0, 0, 0},
    {60, "bullet_enemy_15.png", Effect::Scale, false, nullptr, 0, 0, 0, 0.2f, 1.f},
    {62, "bullet_enemy_17_0.png", Effect::TurnAndGrow, false, nullptr, 0, 0, 0, 0, 0},
    {63, "bullet_enemy_17_0.png", Effect::TurnAndGrow, false, nullptr, 0, 0, 0, 0, 0},
    {64, "bullet_enemy_18.png", Effect::OpenX, false, nullptr, 0, 0, 0.5f, 1.f, 0},
    {65, "bullet_enemy_17_1.png", Effect::OpenX, false, nullptr, 0, 0, 1.f, 25.f, 0},
    {66, "bullet_enemy_15.png", Effect::None, false, nullptr, 0, 0, 0, 0, 0},
};

// The pictures' names as strings, made once: the set-up of every new bullet takes its picture
// by one.
const std::array<std::string, std::size(kPlainTypes)> kPictureNames = [] {
    // Name i belongs to row i. Since the array takes its size from the table, a new row gets its
    // string without any change here.
    std::array<std::string, std::size(kPlainTypes)> names;
    for (size_t i = 0; i < names.size(); ++i) names[i] = kPlainTypes[i].picture;
    return names;
}();

// Linear search that returns null for a type without a row. The result points into kPlainTypes
// itself, not to a copy, because the caller subtracts the table's start from it to get the
// picture's index.
const PlainType* plainTypeOf(int type) {
    for (const PlainType& row : kPlainTypes)
        if (row.type == type) return &row;
    return nullptr;
}

// Laser pictures and parts.
constexpr const char* kLaserPicture = "bullet_enemy_9_0.jpg";
constexpr const char* kLaserOverlay = "bullet_enemy_9_1.png";
constexpr const char* kLaserCore = "bullet_enemy_9_2.jpg";
constexpr const char* kLaserCoreFrames = "bullet_enemy_9_%d.jpg";
constexpr const char* kMuzzleFlash = "difangjiguang_fasheguang1.png";
constexpr const char* kMuzzleFlashFrames = "difangjiguang_fasheguang%d.png";
constexpr const char* kChargeArmature = "boss_juneng";
constexpr const char* kLongLaserArmature = "byjy_1_qianziguang";
constexpr const char* kLaserMovement = "Animation1";
constexpr float kLaserWarmUp = -0.75f;
constexpr float kChargeWait = 2.5f;
constexpr float kChargeFlicker = 0.08f;
constexpr unsigned kChargeFlickers = 3;
constexpr float kChargeTail = 0.5f;
constexpr float kLongLaserLife = 5.f;
constexpr float kTiltDegrees = 30.f;
constexpr float kOverlayTravel = 900.f;
// Tilted lasers' body, half a 12 by 840 box.
constexpr std::array<engine::Vec2, 4> kTiltedBody = {{{6, 420}, {6, -420}, {-6, -420}, {-6, 420}}};

// The beam's parts and its ball's charge-up.
constexpr const char* kBeamBody = "bullet_enemy_19_wei.png";
constexpr const char* kBeamHead = "bullet_enemy_19_tou.png";
constexpr const char* kBeamBall = "bullet_enemy_19_qiu.png";
// The ball's scale after each kBallStep. Small and large values mostly alternate while both rise,
// so it throbs and swells; 20 steps of 0.1 s make a charge of 2 s.
constexpr std::array<float, 20> kBallScales = {0.3f, 0.2f, 0.5f, 0.3f, 1.7f, 0.6f, 0.5f, 0.7f, 0.6f, 0.9f,
                                               0.5f, 0.8f, 0.6f, 1.0f, 0.8f, 1.2f, 0.9f, 1.3f, 1.0f, 1.4f};
constexpr float kBallStep = 0.1f;
// Shared by the body's starting scale and its blink, so that blinking changes the height and
// leaves the width at 3.
constexpr float kBeamBodyWidth = 3.f;

engine::Action* forever(engine::ActionInterval* action) { return engine::RepeatForever::create(action); }

// Opens to `width` x 1 in 0.1 s, stays 0.3 s, closes in 0.1 s, stays closed 0.3 s; for ever.
engine::Action* beamBlink(float width) {
    // One round takes 0.8 s. Both scalings name the same width, so only y moves between 0 and 1.
    return forever(engine::Sequence::create(engine::ScaleTo::create(0.1f, width, 1.f), engine::DelayTime::create(0.3f),
                                            engine::ScaleTo::create(0.1f, width, 0.f), engine::DelayTime::create(0.3f)));
}

engine::Action* overlayScroll() {
    // Slides down 900 in one second, then jumps back up by 900 in no time, so each round starts
    // where the last did. Without the jump the overlay would drift away for good.
    return forever(engine::Sequence::create(engine::MoveBy::create(1.f, {0.f, -kOverlayTravel}),
                                            engine::MoveBy::create(0.f, {0.f, kOverlayTravel})));
}

}  // namespace

// Returns true when the type is dealt with here, and false when it is out of range, has no row or
// there is no sprite. The types that build extra parts branch off first; the rest take a picture
// and one effect from their row.
bool SingleBullet::doInitEnemyType() {
    const int t = BulletType;
    // The null test also covers doInitChargeLaser, doInitLongLaser and doInitBeam, which use
    // `sprite` without a check of their own.
    if (t <= kLastPlayerSide || t > 67 || sprite == nullptr) return false;
    // Counts as done, though it gets no picture and no action here.
    if (t == 61) return true;
    if (t == 39 || t == 41 || t == 44 || t == 45 || t == 46) {
        doInitChargeLaser();
        return true;
    }
    if (t == 40 || t == 42 || t == 43) {
        doInitLongLaser();
        return true;
    }
    if (t == 67) {
        doInitBeam();
        return true;
    }
    const PlainType* row = plainTypeOf(t);
    if (row == nullptr) return false;
    // The row's distance from the table's start is its index in kPictureNames; type 33, the third
    // row, gives 2. A reused bullet skips this and goes on with the frame its sprite already has.
    if (!reused) sprite->setSpriteFrame(kPictureNames[static_cast<size_t>(row - kPlainTypes)]);
    if (row->flipY) sprite->setFlippedY(true);
    switch (row->effect) {
        case Effect::None:
            break;
        case Effect::Frames:
            sprite->runAction(makeFrameLoop(row->pattern, row->first, row->last, row->seconds, false));
            break;
        case Effect::Spin:
            // Type 34 passes 2 s and 360 degrees, type 52 passes 0.5 s and 180 degrees, so 52
            // turns twice as fast.
            startSpin(row->seconds, row->x);
            break;
        case Effect::FreshScale:
            if (!reused) sprite->setScale(row->x, row->y);
            break;
        case Effect::Scale:
            sprite->setScale(row->x, row->y);
            break;
        case Effect::Stretch:
            sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(row->seconds, 1.f, 2.f),
                                                       engine::ScaleTo::create(row->seconds, 1.f, 1.f)));
            break;
        case Effect::Grow:
            // The starting scale must be in place before the action runs, because ScaleTo sets out
            // from the scale it finds. Type 55 goes from 0.2 to 1 in 0.5 s.
            sprite->setScale(row->x);
            sprite->runAction(engine::ScaleTo::create(row->seconds, 1.f));
            break;
        case Effect::Pulse:
            sprite->setScale(0.f);
            // The opening takes 0.8 s up to 0.8 and 0.4 s down to 0.6. The endless part is started
            // by the callback at the end, so it begins at 0.6 and repeats every 0.8 s.
            sprite->runAction(engine::Sequence::create(
                engine::ScaleTo::create(0.8f, 0.8f), engine::ScaleTo::create(0.4f, 0.6f),
                engine::CallFunc::create([this] {
                    sprite->runAction(forever(engine::Sequence::create(engine::ScaleTo::create(0.4f, 0.8f),
                                                                       engine::ScaleTo::create(0.4f, 0.6f))));
                })));
            break;
        case Effect::TurnAndGrow:
            // Two actions run side by side without clashing, as one changes only rotation and the
            // other only scale. A turn step lasts 0.7 s with its wait, so a full circle takes 2.8
            // s, while the growth is over after 1 s.
            sprite->runAction(forever(
                engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RotateBy::create(0.2f, 90.f))));
            sprite->setScale(0.f);
            sprite->runAction(engine::ScaleTo::create(1.f, 1.5f));
            break;
        case Effect::OpenX:
            // Only x is closed at the start; the action brings y to 1 along with it. Type 65
            // widens to 25 times its picture in 1 s.
            sprite->setScaleX(0.f);
            sprite->runAction(engine::ScaleTo::create(row->seconds, row->x, 1.f));
            break;
        case Effect::Track:
            // Runs no action: the homing is only switched on here.
            setFlag(kTracking, true);
            break;
    }
    return true;
}

// Sets up a laser that charges first: an armature plays the charge while the sprite, hidden,
// carries the timed sequence that ends in parkSelf.
void SingleBullet::doInitChargeLaser() {
    auto* armature = engine::Armature::create(kChargeArmature);
    laserArmature = armature;
    addChild(armature);
    // Set before play, so that an event from the very start of the movement also reaches
    // jiguangCallBack.
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            jiguangCallBack(a, type, movement);
        });
    armature->getAnimation()->play(kLaserMovement);
    sprite->setSpriteFrame(kLaserPicture);
    sprite->setBlendFunc(kOneOne);
    engine::FiniteTimeAction* flicker = engine::Sequence::create(engine::ScaleTo::create(kChargeFlicker, 0.8f, 1.f),
                                                                 engine::ScaleTo::create(kChargeFlicker, 0.4f, 1.f));
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kChargeWait),
                                               engine::Repeat::create(flicker, kChargeFlickers),
                                               engine::DelayTime::create(kChargeTail),
                                               engine::CallFunc::create([this] { parkSelf(); })));
    // Hiding stops the drawing, not the actions, so the 3.48 s count from launch. Nothing in this
    // method shows the sprite again.
    sprite->setVisible(false);
    // Read after setSpriteFrame, because the content size comes from the frame.
    laserLength = sprite->getContentSize().height;
    setBulletPosition(engine::Vec2::ZERO);
}

// Type 40 is the upright laser, with an armature and a muzzle flash; 42 and 43 are tilted by 30
// and -30 degrees and carry a physics body instead. All of them get the overlay and the core, and
// park themselves after 5 s.
void SingleBullet::doInitLongLaser() {
    const int t = BulletType;
    const bool tilted = t != 40;
    // For type 40 this also comes out as -30, but it is read only where `tilted` holds.
    const float tilt = t == 42 ? kTiltDegrees : -kTiltDegrees;
    // Starts below zero, so the timer has 0.75 to make up before it reaches 0.
    laserTimer = kLaserWarmUp;
    if (!tilted) {
        auto* armature = engine::Armature::create(kLongLaserArmature);
        laserArmature = armature;
        addChild(armature);
        armature->getAnimation()->play(kLaserMovement);
    }
    sprite->setSpriteFrame(kLaserPicture);
    sprite->setBlendFunc(kOneOne);
    if (tilted) {
        // The body waits for the next launch while the bullet is parked (see idleTheBullet).
        engine::PhysicsBody* body = reused ? takeParkedBody() : nullptr;
        sprite->setScaleY(2.f);
        // Reached with null by a fresh bullet, and by a reused one that had no body parked. Only a
        // newly made body is handed to setPhysicsBody here.
        if (body == nullptr) {
            body = engine::PhysicsBody::create();
            body->addShape(engine::PhysicsShapePolygon::create(kTiltedBody.data(), static_cast<int>(kTiltedBody.size()),
                                                               engine::kPhysicsShapeMaterialDefault),
                           true);
            sprite->setPhysicsBody(body);
        }
        // Outside the branch on purpose of order: a body taken back from parking gets its masks
        // set again just like a new one.
        setEnemyBitmask(body);
        // The content size leaves scale out, so this is the picture's own height and not the
        // height doubled by setScaleY.
        laserLength = sprite->getContentSize().height;
        sprite->setRotation(tilt);
    } else {
        laserLength = sprite->getContentSize().height;
    }

    if (engine::Sprite* overlay = engine::Sprite::createWithSpriteFrameName(kLaserOverlay)) {
        const engine::Size size = sprite->getContentSize();
        overlay->setPosition(0.48f * size.width, size.height);
        overlay->runAction(overlayScroll());
        // A child of the sprite, not of the bullet, so it takes on the sprite's tilt and scale
        // without being given them. Its position is likewise in the sprite's own space, near the
        // middle of the top edge.
        sprite->addChild(overlay, tilted ? 0 : 1);
        laserOverlay = overlay;
    }
    if (engine::Sprite* core = engine::Sprite::createWithSpriteFrameName(kLaserCore)) {
        thirdSprite = core;
        addChild(core, tilted ? 0 : 1);
        // The core hangs on the bullet beside the sprite and inherits nothing from it, so it needs
        // the same tilt set by hand, and its own double height below.
        if (tilted) core->setRotation(tilt);
        core->runAction(makeFrameLoop(kLaserCoreFrames, 2, 6, 0.1f, false));
        core->setBlendFunc(kOneOne);
        core->setScaleY(2.f);
    }
    if (!tilted) {
        if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(kMuzzleFlash)) {
            secondSprite = flash;
            addChild(flash);
            flash->runAction(makeFrameLoop(kMuzzleFlashFrames, 1, 2, 0.1f, false));
            // Starts hidden, with its frame loop already running.
            flash->setVisible(false);
        }
    }
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kLongLaserLife),
                                               engine::CallFunc::create([this] { parkSelf(); })));
    if (thirdSprite != nullptr) thirdSprite->setVisible(true);
}

// Builds the head and ball once and keeps them for later launches, then restarts the whole show
// each time: the ball charges for 2 s, then body and head blink for ever. Unlike the lasers, it
// schedules no parkSelf.
void SingleBullet::doInitBeam() {
    if (thirdSprite == nullptr || secondSprite == nullptr) {
        sprite->setSpriteFrame(kBeamBody);
        engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(kBeamHead);
        engine::Sprite* ball = engine::Sprite::createWithSpriteFrameName(kBeamBall);
        // An empty sprite stands in for a picture that can't be found, so both pointers are set
        // and the code below can use them unchecked.
        if (head == nullptr) head = engine::Sprite::create();
        if (ball == nullptr) ball = engine::Sprite::create();
        thirdSprite = head;
        secondSprite = ball;
        addChild(head);
        addChild(ball);
        head->setRotation(90.f);
    }
    engine::Node* head = thirdSprite;
    engine::Node* ball = secondSprite;
    // The blinks never end by themselves. On a reused beam they would run on from the last launch
    // and fight the new ones over the scale, so everything is stopped before anything starts.
    sprite->stopAllActions();
    head->stopAllActions();
    ball->stopAllActions();

    std::vector<engine::FiniteTimeAction*> charge;
    // 20 scale steps plus the three actions added after them.
    charge.reserve(kBallScales.size() + 3);
    for (float scale : kBallScales) charge.push_back(engine::ScaleTo::create(kBallStep, scale));
    // Runs at 2.0 s. Starting both blinks in the same callback keeps body and head in step; they
    // are first fully open at 2.1 s.
    charge.push_back(engine::CallFunc::create([this] {
        sprite->runAction(beamBlink(kBeamBodyWidth));
        if (thirdSprite != nullptr) thirdSprite->runAction(beamBlink(1.f));
    }));
    // The callback before this takes no time, so the ball shrinks away in the 0.05 s during which
    // the beam begins to open.
    charge.push_back(engine::ScaleTo::create(0.05f, 0.f));
    charge.push_back(engine::CallFunc::create([this] {
        if (secondSprite != nullptr) secondSprite->setVisible(false);
    }));
    ball->runAction(engine::Sequence::create(charge));

    // With no height, body and head can't be seen during the charge, though they are set visible.
    // Each x scale matches the width given to its blink.
    sprite->setScale(kBeamBodyWidth, 0.f);
    head->setScale(1.f, 0.f);
    // Copied once, at launch; this doesn't make the head follow the sprite if it is moved later.
    head->setPosition(sprite->getPosition());
    head->setVisible(true);
    // Needed on reuse, because the last launch's charge ended by hiding the ball.
    ball->setVisible(true);
}
