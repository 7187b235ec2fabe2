// The one bullet object of both sides: every player, wing and enemy shot is a SingleBullet that
// differs only by its bullet type. The bullet node shows nothing itself: a child sprite (or
// motion streak) is what shows and carries the body.
//
// Life of a launch:
//   1. init() (create() for a new object, the pool for a reused one) resets the record and
//      schedules the per-frame update, which runs doInit() once the launch delay has passed
//      (counted only while the bullet is in the running scene; clean-up cancels it).
//   2. The launcher sets position, attack, velocity and the like and adds the bullet to its
//      parent (the fire controller, a barrage or the treasure layer).
//   3. doInit() gives the type its look, body, position and velocity, then runs the per-bullet
//      action list; when that ends (at the next update when it is empty) the move flag is 1 and
//      the bullet moves.
//   4. Leaving the screen or hitting queues it with its owner (never parked in its own update or
//      in a contact callback); the owner parks it and detaches it on its next update.
//   5. Parked: BulletType 0, hidden, out of the physics world, owner null, at rest in its pool.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bullet/BulletArena.h"
#include "bullet/BulletSprite.h"
#include "engine/2d/Node.h"
#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Prefetch.h"
#include "engine/base/Types.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
class Animation;
class Armature;
enum class MovementEventType : int;
class MotionStreak;
class PhysicsBody;
class Sprite;
}  // namespace engine

// The form a player bullet takes from the fighter when fired.
enum BulletForm : int {
    BULLET_FORM_NORMAL = 0,
    BULLET_FORM_FIRE = 1,
    BULLET_FORM_ICE = 2,
    BULLET_FORM_THUNDER = 3,
};

// Which weapon fired a bullet: 0 none, n = 1-7 the hit spark kind n - 1 (6 adds a particle).
enum SingleBulletPart : int {
    BULLET_PART_NONE = 0,
    BULLET_PART_1 = 1,
    BULLET_PART_2 = 2,
    BULLET_PART_3 = 3,
    BULLET_PART_4 = 4,
    BULLET_PART_5 = 5,
    BULLET_PART_6 = 6,
    BULLET_PART_7 = 7,
};

// Which wing plane fired a bullet.
enum bulletSide : int {
    BULLET_SIDE_LEFT = 0,
    BULLET_SIDE_RIGHT = 1,
};

class SingleBullet : public engine::Node {
public:
    // What shows a bullet: a sprite or a motion streak.
    enum TEXTURE_TYPE : std::uint8_t {
        TEXTURE_SPRITE = 0,
        TEXTURE_STREAK = 1,
    };

    // Bullet type numbers by kind.
    static constexpr int kParkedType = 0;
    static constexpr int kLastPlayerType = 28;   // 1-28: fighter and wing bullets, pooled
    static constexpr int kLastPlayerSide = 30;   // 29, 30: homing missiles; above: enemy side
    static constexpr int kFacingMissileType = 68;

    // A new bullet, initialised with init(); null when init fails.
    static SingleBullet* create(int type, float delay, bool reused, TEXTURE_TYPE texture);
    ~SingleBullet() override;
    // Bullets of every class live in the bullet arena (see BulletArena.h).
    static void* operator new(std::size_t size, std::align_val_t align) { return bulletarena::allocate(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        bulletarena::release(p, size, align);
    }
    // Asks for the sprite and the parked body ahead of the bullet's destruction (a free list
    // letting its bullets go).
    void prefetchForTeardown() const {
        if (sprite != nullptr)
            engine::prefetchSpan(sprite, reinterpret_cast<const char*>(sprite) + sizeof(BulletSprite) - 1);
        if (parkedBody) engine::prefetch(parkedBody.get());
    }

    // Resets the bullet for a launch and queues doInit() after `delay` (below 0 acts as 0).
    // `reused` marks a bullet taken back from a pool (the node is not initialised again).
    using engine::Node::init;
    virtual bool init(int type, float delay, bool reused, TEXTURE_TYPE texture);
    // The per-type set-up and the closing steps; run once per launch by init's delayed call.
    virtual void doInit();
    // The pending launch, then the movement.
    void update(float dt) final { stepUpdate(this, dt); }
    // update(dt) as the scheduler's plain step function (see Scheduler::setNodeStep), which holds
    // the update itself.
    static void stepUpdate(engine::Node* bullet, float dt);
    // The hot fields above, for the scheduler to fetch ahead of the update.
    const void* updateData() const override { return &BulletType; }
    // The movement by bullet type; the update makes it unless typeMove is cleared.
    void move(float dt);

    // Appends a timed action to the list doInit runs before the bullet starts moving.
    void addPerAction(engine::FiniteTimeAction* action);
    // The enemy a laser or beam hangs from; null detaches the bullet from its enemy.
    void onTargetEnemy(engine::Node* owner);
    engine::Node* getOwner() const { return owner; }

    // Moves the sprite (or streak) and hands the bullet back when it is off screen.
    void setBulletPosition(const engine::Vec2& position) {
        if (TextureType != TEXTURE_SPRITE || !flag(kHasSprite)) {
            setOtherPosition(position);
            return;
        }
        sprite->placeAt(position);
        spritePos = position;
        if (spriteLimits.outside(position)) handBack();
    }
    // The sprite's position (streak's for a streak bullet), (0, 0) without either.
    engine::Vec2 getBulletPosition() const {
        if (TextureType == TEXTURE_SPRITE) return flag(kHasSprite) ? spritePos : engine::Vec2::ZERO;
        return streakPosition();
    }
    // Off-screen margins beyond the visible area, widened by the picture's unscaled size.
    static constexpr float kOffScreenMarginX = 200.f;
    static constexpr float kOffScreenMarginY = 100.f;
    static bool isOffScreen(const engine::Vec2& position, const engine::Size& size) {
        return OffScreenLimits::of(size).outside(position);
    }
    // The director's visible size, read from its view in line.
    static engine::Size visibleSize() {
        const engine::Director* director = engine::Director::getInstance();
        if (const engine::GLView* view = director->getOpenGLView()) return view->getVisibleSize();
        return director->getVisibleSize();
    }
    // Works the sprite's off-screen limits out again from its size and the visible size (the
    // sprite does when its size changes; a launch does for the visible size of its time).
    void refreshSpriteLimits() { spriteLimits = OffScreenLimits::of(spriteSize); }
    // Asks the memory for the fields the frame reads (the hit pass does, a few bullets ahead).
    void prefetchFrameFields() const { engine::prefetch(&BulletType); }
    // Ends the endless turn of types 34, 36 and 52 (the sprite's clean-up and a new launch do).
    void stopSpin() { setFlag(kSpinning, false); }
    bool isSpinning() const { return flag(kSpinning); }
    // Stores the velocity and turns the sprite along it (lasers and types 62-65 excepted).
    void setBulletSpeed(const engine::Vec2& velocity);
    const engine::Vec2& getBulletSpeed() const { return velocity; }
    void setAccelerate(const engine::Vec2& acceleration, float frames, float startDelay);
    const engine::Vec2& getAcceleration() const { return acceleration; }
    float getAccelerateFrames() const { return accelerationFrames; }
    float getStartDelay() const { return startDelay; }
    void setSpeedBuffPercent(float percent) { speedBuff = percent; }
    float getSpeedBuffPercent() const { return speedBuff; }
    // Stops the movement; a pending launch still comes.
    void stopUpdateTimer() { setFlag(kMovementStopped, true); }
    float getUsedTime() const { return usedTime; }
    bool getIsMoving() const { return moveFlag == 1; }
    // Turns the sprite along the velocity (unlike setBulletSpeed, no flip for type 54).
    void aspectUpdate();

    // Masks of a player-side and an enemy-side body by play sort.
    static void setUserBitmask(engine::PhysicsBody* body);
    static void setEnemyBitmask(engine::PhysicsBody* body);
    static void setBitmask(engine::PhysicsBody* body, int category, int collision, int contact);

    engine::Sprite* getSprite() const { return sprite; }
    engine::MotionStreak* getStreak() const { return streak; }
    engine::Node* getStreakNode() const { return streakNode; }
    engine::Vec2 getSpritePos() const { return flag(kHasSprite) ? spritePos : engine::Vec2::ZERO; }
    engine::Size getSpriteSize() const { return flag(kHasSprite) ? spriteSize : engine::Size{}; }
    engine::PhysicsBody* getSpriteBody() const;
    void removeSpriteBody();
    // A reused bullet's set-up: the body its sprite had when the bullet was parked goes back on
    // the sprite (and so into the world); the sprite's body, or null.
    engine::PhysicsBody* takeParkedBody();
    engine::PhysicsBody* getBody() const;
    void setBody() {}
    void initPhyBody() {}

    // True the first time an enemy is hit in this launch, false after.
    bool hitTargitByPenetrateBullet(engine::Node* enemy);
    // Parks the bullet: type 0, hidden, out of the physics world, owner null.
    void idleTheBullet();
    // Removes or hides what a laser or the beam made at its launch.
    void onRemoveLaser();
    // Movement listener of a charge laser's armature: shows the sprite on any event.
    void jiguangCallBack(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    // The type this bullet was launched as (kept while parked: BulletType is then 0), and whether
    // it is at rest in its pool (set and cleared by the pools only).
    int getLaunchType() const { return launchType; }
    // Set by a barrage while it takes the bullet out of its live list.
    bool getHandBackMark() const { return handBackMark; }
    void setHandBackMark(bool mark) { handBackMark = mark; }
    bool getIsPooled() const { return isPooled; }
    void setIsPooled(bool pooled) { isPooled = pooled; }
    bool getIsReused() const { return reused; }

    float getAttack() const { return Attack; }
    void setAttack(float v) { Attack = v; }
    BulletForm getCurForm() const { return CurForm; }
    void setCurForm(BulletForm v) { CurForm = v; }
    const engine::Vec2& getOffsetPos() const { return OffsetPos; }
    void setOffsetPos(const engine::Vec2& v) { OffsetPos = v; }
    bool getIsAdjustPos() const { return IsAdjustPos; }
    void setIsAdjustPos(bool v) { IsAdjustPos = v; }
    const engine::Vec2& getAdjustSpeed() const { return AdjustSpeed; }
    void setAdjustSpeed(const engine::Vec2& v) { AdjustSpeed = v; }
    float getAdjustScale() const { return AdjustScale; }
    void setAdjustScale(float v) { AdjustScale = v; }
    int getBulletType() const { return BulletType; }
    void setBulletType(int v) {
        BulletType = v;
        refreshKind();
    }
    bool getIsPTDirve() const { return IsPTDirve; }
    void setIsPTDirve(bool v) { IsPTDirve = v; }
    SingleBulletPart getBulletPart() const { return BulletPart; }
    void setBulletPart(SingleBulletPart v) { BulletPart = v; }
    TEXTURE_TYPE getTextureType() const { return TextureType; }
    void setTextureType(TEXTURE_TYPE v) {
        TextureType = v;
        refreshKind();
    }
    const engine::Size& getBulletSize() const { return BulletSize; }
    void setBulletSize(const engine::Size& v) { BulletSize = v; }
    int getShootIndex() const { return ShootIndex; }
    void setShootIndex(int v) { ShootIndex = v; }
    bulletSide getSide() const { return Side; }
    void setSide(bulletSide v) { Side = v; }
    bool getIsPenetrate() const { return IsPenetrate; }
    void setIsPenetrate(bool v) { IsPenetrate = v; }
    bool getIsTrack() const { return flag(kTracking); }
    void setIsTrack(bool v) { setFlag(kTracking, v); }
    void* getsetParentPlane() const { return parentPlane; }
    void setsetParentPlane(void* v) { parentPlane = v; }

    // Laser parts, made by the enemy types' set-up.
    float getLaserLength() const { return laserLength; }
    engine::Node* getLaserArmature() const { return laserArmature; }
    engine::Node* getSecondSprite() const { return secondSprite; }
    engine::Node* getThirdSprite() const { return thirdSprite; }
    float getLaserTimer() const { return laserTimer; }

protected:
    SingleBullet() = default;

    // Starts the endless turn: `degrees` clockwise every `period` seconds from the sprite's
    // angle now, its first step (at 0) in the next update, as a turn action run now would take.
    void startSpin(float period, float degrees);
    // One step of the turn (the action step it stands for).
    void stepSpin(float dt);

    // The heading rotation of a motion (dx, dy), between -90 and 270 degrees (0 up, 90 right).
    static float headingOf(const engine::Vec2& d);
    // The per-type step of the player types 1-28; false for any other type.
    bool doInitPlayerType();
    // The body of a player type (the one parked with a reused bullet, or a new one), its velocity
    // and masks. It joins the world once the closing steps have placed, turned and scaled the
    // sprite, so that the world places it once. The bodies of types 26-28 have a velocity of their
    // own, which puts them in the native space, whose index counts the move from the shooter to
    // that place as the body's motion in its first step: they join before the closing steps.
    void attachPlayerBody();
    static constexpr int kFirstOwnVelocityType = 26;
    static bool bodyJoinsBeforeClosingSteps(int type) { return type >= kFirstOwnVelocityType; }
    // The per-type step of the enemy types 31-67 (SingleBulletEnemyTypes.cpp); false for any
    // other type.
    bool doInitEnemyType();
    void doInitChargeLaser();
    void doInitLongLaser();
    void doInitBeam();
    // The steps every type ends doInit with.
    void doInitClosingSteps();
    // The position that types 1-17 (fighter) and 18-28 (wing pair) take when IsAdjustPos.
    void moveToShooter();
    // Queues the bullet with its owner (fire controller or barrage) by the type it was launched
    // as; any other parent keeps it.
    void handBack();
    // Parks the bullet at the end of its own sequence and hands it back.
    void parkSelf();
    void startFrameCycle(engine::Sprite* target);
    void stepFrameCycle(float dt);
    // Runs the per-bullet actions, then sets the move flag, on the sprite or the streak.
    void runPerActions();
    // The node that shows the bullet (sprite or streak), or null.
    engine::Node* shownNode() const;
    // setBulletPosition and getBulletPosition for a streak bullet or one without a sprite.
    void setOtherPosition(const engine::Vec2& position);
    engine::Vec2 streakPosition() const;

    void ordinaryMove(float dt);
    // True when this frame's update is the ordinary move of a steady, untracked sprite bullet of
    // a type without a move of its own, with nothing pending, turning or cycling.
    static constexpr std::uint16_t plainFlight() { return kHasSprite | kSteady | kTypeMove | kMoving | kPlainKind; }
    bool fliesPlainly() const {
        constexpr std::uint16_t kTested = plainFlight() | kTracking | kLaunchPending | kStartPending |
                                          kMovementStopped | kSpinning | kCycling | kGlowFlips;
        // Every flag is tested (no other bit is ever set): the word is compared whole.
        static_assert(kTested == kAllFrameFlags);
        return frameFlags == plainFlight();
    }
    // The same flight under the endless turn, which steps first, as the action it stands for on
    // the sprite would: the turn changes nothing the flight reads.
    bool spinsPlainly() const { return frameFlags == (plainFlight() | kSpinning); }
    void flyPlainly(float dt);
    // True when the move flag turns on this frame (the update after a set-up without queued
    // actions) and the frame is otherwise a plain flight: the flight then starts at once.
    bool startsPlainly() const { return frameFlags == ((plainFlight() & ~kMoving) | kStartPending); }
    void startFlight() {
        setFlag(kStartPending, false);
        setMoveFlag(1);
    }
    // True when this frame's update is only the wait for the launch delay, which goes on past it:
    // nothing turns, cycles or starts, and a plain kind that is not moving yet makes no move.
    bool waitsForLaunch(float dt) {
        constexpr std::uint16_t kWaiting = kLaunchPending | kSteady | kTypeMove | kPlainKind;
        if ((frameFlags & ~kHasSprite) != kWaiting) return false;
        const float elapsed = launchElapsed + dt;
        if (elapsed >= launchDelay) return false;  // the launch comes: the full update adds dt itself
        launchElapsed = elapsed;
        return true;
    }
    // The update of any other frame.
    [[gnu::noinline]] void updateFully(float dt);
    // The end of a plain flight: the sprite is placed where the bullet left the screen.
    [[gnu::noinline]] void leaveScreen();
    // Where a position leaves the screen for a picture of one size, the sums made once (a flying
    // bullet keeps its own: the visible size does not change while it flies).
    // The four tests are one: (x, y, -x, -y) against (right, top, -left, -bottom), where x < left
    // is exactly -x > -left (negating is exact, and a coordinate that is not a number is outside
    // neither way).
    struct OffScreenLimits {
        alignas(16) std::array<float, 4> beyond{};  // right, top, -left, -bottom
        static OffScreenLimits of(const engine::Size& size) {
            const engine::Size visible = visibleSize();
            const float left = -kOffScreenMarginX - size.width;
            const float bottom = -kOffScreenMarginY - size.height;
            return {{visible.width + kOffScreenMarginX + size.width, visible.height + kOffScreenMarginY + size.height,
                     -left, -bottom}};
        }
        bool outside(const engine::Vec2& p) const {
#if defined(__SSE2__)
            double xy = 0.0;
            std::memcpy(&xy, &p, sizeof xy);
            const __m128 twice = _mm_movelh_ps(_mm_castpd_ps(_mm_set_sd(xy)), _mm_castpd_ps(_mm_set_sd(xy)));
            const __m128 point = _mm_xor_ps(twice, _mm_setr_ps(0.f, 0.f, -0.f, -0.f));
            return _mm_movemask_ps(_mm_cmpgt_ps(point, _mm_load_ps(beyond.data()))) != 0;
#else
            return p.x > beyond[0] || p.y > beyond[1] || -p.x > beyond[2] || -p.y > beyond[3];
#endif
        }
    };
    // The types whose move is not (or not only) the ordinary one (see move()).
    static bool hasOwnMove(int type) {
        constexpr int kFirst = 39;
        constexpr std::uint32_t kTypes = 1u << (39 - kFirst) | 1u << (40 - kFirst) | 1u << (41 - kFirst) |
                                         1u << (42 - kFirst) | 1u << (43 - kFirst) | 1u << (44 - kFirst) |
                                         1u << (45 - kFirst) | 1u << (46 - kFirst) | 1u << (58 - kFirst) |
                                         1u << (59 - kFirst) | 1u << (62 - kFirst) | 1u << (64 - kFirst) |
                                         1u << (65 - kFirst) | 1u << (66 - kFirst) | 1u << (67 - kFirst);
        const auto bit = static_cast<unsigned>(type - kFirst);
        return bit < 32 && ((kTypes >> bit) & 1u) != 0;
    }
    // The tracking bullet's turn towards the fighter, before its move.
    void trackPlane();
    // Sets `steady` from the start delay and the acceleration frames left.
    void refreshSteady() { setFlag(kSteady, !(usedTime < startDelay) && !(accelerationFrames > 0.f)); }
    void chargeLaserMove();
    void longLaserMove(float dt);
    void beamMove(float dt);
    // Bursting and timed types; true when a sequence started and the frame ends.
    bool burstCheck(float dt);
    // A box as high as `halfHeight` x 2 and 60 points wide on the sprite, with enemy masks.
    void rebuildLaserBody(float halfHeight);
    void fireFragments(int count, int type, int patternId, float stepDegrees, float speed);

    // The frame's state flags, in one word so that the update tests them together.
    enum FrameFlag : std::uint16_t {
        kTracking = 1u << 0,          // IsTrack: turns towards the fighter before its move
        kLaunchPending = 1u << 1,     // doInit waits for the launch delay
        kStartPending = 1u << 2,      // the move flag turns on at the next update
        kMovementStopped = 1u << 3,   // stopUpdateTimer
        kSpinning = 1u << 4,          // the endless turn (see startSpin)
        kHasSprite = 1u << 5,         // sprite is set
        kCycling = 1u << 6,           // cycleTarget is set
        kGlowFlips = 1u << 7,         // wingGlow is set
        kSteady = 1u << 8,            // neither start delay nor acceleration left (refreshSteady)
        // Cleared by a bullet steered by a chase of its own (SingleBulletStreak): the update then
        // leaves the movement by type out.
        kTypeMove = 1u << 9,
        kMoving = 1u << 10,     // moveFlag is 1 (setMoveFlag)
        kPlainKind = 1u << 11,  // a sprite bullet of a type without a move of its own (refreshKind)
        kAllFrameFlags = (1u << 12) - 1u,
    };
    bool flag(FrameFlag f) const { return (frameFlags & f) != 0; }
    // Every write of moveFlag, BulletType and TextureType goes through these, which keep the
    // flags that stand for them.
    void setMoveFlag(std::int8_t v) {
        moveFlag = v;
        setFlag(kMoving, v == 1);
    }
    void refreshKind() { setFlag(kPlainKind, TextureType == TEXTURE_SPRITE && !hasOwnMove(BulletType)); }
    void setFlag(FrameFlag f, bool on) {
        frameFlags = static_cast<std::uint16_t>(on ? frameFlags | f : frameFlags & ~f);
    }

    // What the frame reads and writes for a bullet that flies straight or turns (the update, the
    // move, the turn, the off-screen test and the enemy bullets' hit pass), on the one cache line
    // the scheduler fetches ahead of the update; the flags are bits so that it all fits.
    alignas(64) int BulletType = 0;
    std::int8_t moveFlag = 0;
    TEXTURE_TYPE TextureType = TEXTURE_SPRITE;
    std::uint16_t frameFlags = kSteady | kTypeMove | kPlainKind;
    bool IsPTDirve : 1 = false;
    bool spinFirstTick : 1 = false;
    // Read by the barrage's pass over its whole live list when it takes bullets out.
    bool handBackMark : 1 = false;
    float speedBuff = 1.f;
    engine::Vec2 velocity;
    // The sprite's position and content size, kept by the sprite (BulletSprite) as they change,
    // the sprite, and the limits of the size (last: it is aligned to 16 bytes and ends the line).
    engine::Vec2 spritePos;
    engine::Size spriteSize;
    BulletSprite* sprite = nullptr;
    OffScreenLimits spriteLimits;
    // The endless turn of types 34, 36 and 52, stepped by the update as a repeated turn action on
    // the sprite would be: `spinDelta` degrees over each `spinPeriod` seconds from the angle the
    // sprite had when the pass began.
    float spinStart = 0.f;
    double spinElapsed = 0.0;
    float spinDelta = 0.f;
    float spinPeriod = 0.f;

    float usedTime = 0.f;
    float startDelay = 0.f;
    float accelerationFrames = 0.f;
    engine::Vec2 AdjustSpeed;
    engine::Vec2 acceleration;
    // The sprite's child named "wing3" (the glow of types 26-28) found at the launch, or null.
    engine::Sprite* wingGlow = nullptr;
    engine::Sprite* cycleTarget = nullptr;

    float Attack = 0.f;
    BulletForm CurForm = BULLET_FORM_NORMAL;
    engine::Vec2 OffsetPos;
    bool IsAdjustPos = true;
    float AdjustScale = 1.f;
    SingleBulletPart BulletPart = BULLET_PART_NONE;
    engine::Size BulletSize;
    int ShootIndex = 0;
    bulletSide Side = BULLET_SIDE_LEFT;
    bool IsPenetrate = false;
    void* parentPlane = nullptr;
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> perActions;
    bool reused = false;
    engine::MotionStreak* streak = nullptr;
    engine::Node* streakNode = nullptr;
    engine::Node* owner = nullptr;
    float laserLength = 0.f;
    engine::Node* laserArmature = nullptr;
    engine::Node* secondSprite = nullptr;
    engine::Node* thirdSprite = nullptr;
    // The overlay a long laser's set-up adds to the sprite at each launch.
    engine::Node* laserOverlay = nullptr;
    float laserTimer = 0.f;
    std::vector<engine::Node*> hitList;
    bool finishFlag = false;
    int launchType = 0;
    bool isPooled = false;
    // The launch: doInit once `launchDelay` has passed; the move flag turns on the update after
    // a set-up without queued actions.
    float launchDelay = 0.f;
    float launchElapsed = 0.f;
    // The endless picture cycle of types 14 (the sprite) and 26-28 (the glow): frames made once,
    // stepped by the update from every launch on, so that a launch starts no action.
    engine::RefPtr<engine::Animation> cycleAnimation;
    // The sprite's body while the bullet is parked (see idleTheBullet).
    engine::RefPtr<engine::PhysicsBody> parkedBody;
    float cycleTime = 0.f;
    int cycleIndex = -1;
    // The heading setBulletSpeed worked out last, and the bits of the velocity it was for.
    std::array<std::uint32_t, 2> headingBits{};
    float heading = 0.f;
    bool headingKnown = false;
};
