/*
 * Resets a bullet for each launch, keeps its heading and body masks, and parks it or hands it back
 * at the end. init clears the record and arms the pending launch; doInit then picks the player or
 * enemy set-up, and runPerActions leads to the move flag, through a closing callback or through
 * kStartPending. The stages are passed between methods as bits of frameFlags. On the way out
 * handBack only tells the parent, while idleTheBullet sets the body aside in parkedBody, from
 * where takeParkedBody returns it to the sprite.
 */
#include "bullet/SingleBullet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "bullet/Barrage.h"
#include "common/NodeCast.h"
#include "common/PhysicsCategory.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/media/MotionStreak.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/PlaneBullet.h"
#include "scene/SceneManager.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// The streak of a streak-drawn bullet.
constexpr const char* kStreakTexture = "bullet/bullet_liaoji2_0.png";
constexpr float kStreakFade = 0.5f;
constexpr float kStreakMinSeg = 0.5f;
constexpr float kStreakStroke = 20.f;

// Masks by play sort.
constexpr int kUserContactBattle = CATEGORY_ENEMY | CATEGORY_BALL;                 // 1026
constexpr int kUserContactTreasure = CATEGORY_ENEMY | CATEGORY_BOSS_SHIELD;        // 130
constexpr int kEnemyContactBattle =
    CATEGORY_PLANE | CATEGORY_SHIELD | CATEGORY_GRAZE | CATEGORY_PROP_AREA;        // 24833
constexpr int kEnemyContactTreasure = CATEGORY_PLANE | CATEGORY_PROP | CATEGORY_PROP_AREA;  // 16417

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool isChargeLaser(int t) { return t == 39 || t == 41 || t == 44 || t == 45 || t == 46; }
bool isLongLaser(int t) { return t == 40 || t == 42 || t == 43; }
// The range 39-46 is exactly the charge and long lasers together; 67 is handled by a branch of its
// own in onRemoveLaser.
bool isLaserType(int t) { return inRange(t, 39, 46) || t == 67; }

// Takes every body in the subtree out of the physics world (bodies stay attached).
void removeSubtreeFromWorld(engine::Node* node) {
    if (engine::PhysicsBody* body = node->getPhysicsBody()) body->removeFromWorld();
    // The bullet's body hangs on its child sprite, so looking at the top node alone would leave it
    // in the world.
    for (engine::Node* child : node->getChildren()) removeSubtreeFromWorld(child);
}

}  // namespace

SingleBullet* SingleBullet::create(int type, float delay, bool reused, TEXTURE_TYPE texture) {
    auto* bullet = new SingleBullet();
    if (!bullet->init(type, delay, reused, texture)) {
        delete bullet;
        return nullptr;
    }
    bullet->autorelease();
    return bullet;
}

SingleBullet::~SingleBullet() {
    // The sprite was given the addresses of spritePos and spriteSize, so it has to let go of the
    // bullet before those fields disappear.
    if (sprite != nullptr) sprite->forgetBullet();
}

bool SingleBullet::init(int type, float delay, bool isReused, TEXTURE_TYPE texture) {
    if (!isReused && !Node::init()) return false;
    owner = nullptr;
    Attack = 0.f;
    BulletType = type;
    launchType = type;
    IsAdjustPos = true;
    AdjustScale = 1.f;
    setScale(1.f);
    IsPTDirve = false;
    IsPenetrate = false;
    BulletPart = BULLET_PART_NONE;
    TextureType = texture;
    // Reads both BulletType and TextureType, so it comes after the two writes. A sprite of type 34
    // gets kPlainKind, one of type 40 does not, as hasOwnMove lists it.
    refreshKind();

    setMoveFlag(0);
    CurForm = BULLET_FORM_NORMAL;
    perActions.clear();
    OffsetPos = engine::Vec2::ZERO;
    speedBuff = 1.f;
    reused = isReused;
    BulletSize = engine::Size{};
    ShootIndex = 0;
    setFlag(kTracking, false);
    // Without this, an enemy hit in the last launch could not be hit again by the same object.
    hitList.clear();
    finishFlag = false;

    // Each display node is made on first need and then kept, so a bullet reused with the other
    // texture can own both; shownNode therefore chooses by TextureType.
    if (sprite == nullptr && texture == TEXTURE_SPRITE) {
        sprite = BulletSprite::create(this, &spritePos, &spriteSize);
        setFlag(kHasSprite, true);
        sprite->setVisible(false);
        addChild(sprite);
    }
    if (streak == nullptr && texture == TEXTURE_STREAK) {
        engine::Texture2D* tex = engine::TextureCache::getInstance()->getTextureForKey(kStreakTexture);
        streak = engine::MotionStreak::create(kStreakFade, kStreakMinSeg, kStreakStroke,
                                              engine::Color3B::WHITE, tex);
        streak->setVisible(false);
        addChild(streak);
        if (streakNode == nullptr) {
            streakNode = engine::Node::create();
            addChild(streakNode);
        }
    }

    // A bullet set up outside a launch (pre-built stock) may still have its first set-up
    // pending, and the endless actions of a set-up that ran: a launch starts from neither.
    if (isReused) {
        if (engine::Node* shown = shownNode()) shown->stopAllActions();
    }
    cycleTarget = nullptr;
    setFlag(kCycling, false);
    wingGlow = nullptr;
    setFlag(kGlowFlips, false);
    setFlag(kSpinning, false);
    // A delay of -0.5 becomes 0, which the first update's elapsed time already reaches, so
    // waitsForLaunch does not hold the launch back.
    launchDelay = std::max(delay, 0.f);
    launchElapsed = 0.f;
    setFlag(kLaunchPending, true);
    setFlag(kStartPending, false);
    setFlag(kMovementStopped, false);

    // The visible size of this launch.
    refreshSpriteLimits();
    owner = nullptr;
    laserLength = 0.f;
    // The step reaches the sprite every frame: it is fetched with the bullet.
    scheduleUpdate(&SingleBullet::stepUpdate, sprite);
    usedTime = 0.f;
    startDelay = 0.f;
    // Comes after usedTime and startDelay are reset, because kSteady is worked out from them.
    refreshSteady();
    return true;
}

void SingleBullet::doInit() {
    const bool player = doInitPlayerType();
    if (!player) doInitEnemyType();
    doInitClosingSteps();
    if (player && !bodyJoinsBeforeClosingSteps(BulletType)) attachPlayerBody();
    // A move tells the sprite's body that it moved: the body and the sprite's pointer to it are
    // fetched ahead of the step (a body made later by a laser's move is fetched as it was).
    engine::PhysicsBody* body = getSpriteBody();
    // A body can only have come from a sprite, so the null test on body also guards the use of
    // sprite.
    if (engine::Scheduler* scheduler = getScheduler())
        scheduler->setNodeFetch(this, body, body != nullptr ? sprite->bodyField() : nullptr);
}

void SingleBullet::addPerAction(engine::FiniteTimeAction* action) {
    if (action != nullptr) perActions.emplace_back(action);
}

// The enemy is held as a bare pointer without a reference, so null must be passed before it goes
// away.
void SingleBullet::onTargetEnemy(engine::Node* enemy) { owner = enemy; }

engine::Node* SingleBullet::shownNode() const {
    if (TextureType == TEXTURE_SPRITE) return sprite;
    if (TextureType == TEXTURE_STREAK) return streak;
    return nullptr;
}

void SingleBullet::runPerActions() {
    engine::Node* target = shownNode();
    if (target == nullptr) {
        setMoveFlag(1);
        return;
    }
    if (perActions.empty()) {
        setFlag(kStartPending, true);
        return;
    }
    // The callback is the last step, so two queued actions make a sequence of three and the bullet
    // stays still until both have ended.
    engine::FiniteTimeAction* start = engine::CallFunc::create([this] { setMoveFlag(1); });
    std::vector<engine::FiniteTimeAction*> steps;
    steps.reserve(perActions.size() + 1);
    for (const auto& action : perActions) steps.push_back(action.get());
    steps.push_back(start);
    target->runAction(engine::Sequence::create(steps));
    // Cleared only now: steps holds bare pointers, and until the sequence is built the list's
    // references keep the actions alive.
    perActions.clear();
}

// --- position and motion --------------------------------------------------------------------

void SingleBullet::setOtherPosition(const engine::Vec2& position) {
    if (sprite == nullptr) return;
    engine::Size size;
    if (TextureType == TEXTURE_SPRITE) {
        sprite->setPosition(position);
        size = spriteSize;
    } else if (TextureType == TEXTURE_STREAK && streak != nullptr) {
        streak->setPosition(position);
        if (streakNode != nullptr) streakNode->setPosition(position);
        size = streak->getContentSize();
    }
    // The margins grow with the picture: at 40 x 40 the left limit is -200 - 40 = -240 and the
    // bottom one -100 - 40 = -140. A position exactly on a limit still counts as on screen.
    if (isOffScreen(position, size)) handBack();
}

engine::Vec2 SingleBullet::streakPosition() const {
    if (TextureType == TEXTURE_STREAK && streak != nullptr) return streak->getPosition();
    return engine::Vec2::ZERO;
}

void SingleBullet::handBack() {
    // A parked bullet has type 0, which would always look like the player side, so the launch type
    // decides instead. Type 30 goes to the fire controller, 31 to the barrage.
    const int type = BulletType != kParkedType ? BulletType : launchType;
    engine::Node* parent = getParent();
    if (type <= kLastPlayerSide) {
        if (auto* controller = nodeAs<PlaneBullet>(parent)) controller->RemoveBullet(this);
    } else if (auto* barrage = nodeAs<Barrage>(parent)) {
        barrage->deleteBullet(this);
    }
}

void SingleBullet::parkSelf() {
    // Parking zeroes BulletType, so the handBack that follows works from launchType.
    idleTheBullet();
    handBack();
}

void SingleBullet::setBulletSpeed(const engine::Vec2& v) {
    velocity = v;
    // A pooled bullet is mostly fired again at the velocity it had before (the same bits: the
    // signs of zeros turn the angle): the heading is then the one kept.
    const auto bits = std::bit_cast<std::array<std::uint32_t, 2>>(v);
    // headingKnown is needed because the initial zero bits match a velocity of (0, 0), whose
    // heading is 90 and not the initial 0. Comparing bits also keeps (-1, 0), heading -90, apart
    // from (-1, -0), heading 270.
    if (!headingKnown || bits != headingBits) {
        headingBits = bits;
        heading = 90.f - std::atan2(v.y, v.x) * kDegreesPerRadian;
        headingKnown = true;
    }
    // The half turn goes into a copy, so the kept heading stays free of it when the type changes
    // between launches.
    float r = heading;
    if (BulletType == 47 || BulletType == 54) r += 180.f;
    // Type 67 lies outside both ranges, so its sprite still turns with the velocity.
    if (TextureType == TEXTURE_SPRITE && sprite != nullptr && !inRange(BulletType, 39, 46) &&
        !inRange(BulletType, 62, 65))
        sprite->setRotation(r);
}

void SingleBullet::setAccelerate(const engine::Vec2& acc, float frames, float delay) {
    acceleration = acc;
    accelerationFrames = frames;
    startDelay = delay;
    // With 30 frames of acceleration kSteady is cleared, and fliesPlainly, which compares the
    // whole flag word, then sends the bullet to the full update.
    refreshSteady();
}

float SingleBullet::headingOf(const engine::Vec2& d) {
    // Keeps the division below away from zero; a zero vector gives 90.
    if (d.y == 0.f) return d.x < 0.f ? -90.f : 90.f;
    const float r = std::atan(d.x / d.y) * kDegreesPerRadian;
    if (d.y > 0.f) return r;
    // atan covers only half the circle, so downward motion is unfolded here: (-1, -1) gives 45 +
    // 180 = 225 and (1, -1) gives 180 - 45 = 135.
    return d.x < 0.f ? std::fabs(r) + 180.f : 180.f - std::fabs(r);
}

void SingleBullet::aspectUpdate() {
    // Level motion leaves the sprite at the angle it had.
    if (sprite == nullptr || velocity.y == 0.f) return;
    float r = headingOf(velocity);
    if (BulletType == 47) r += 180.f;
    sprite->setRotation(r);
}

// --- physics ----------------------------------------------------------------------------------

void SingleBullet::setBitmask(engine::PhysicsBody* body, int category, int collision, int contact) {
    if (body == nullptr) {
        ENGINE_ASSERT(false, "SingleBullet::setBitmask");
        return;
    }
    body->setBitmasks(category, collision, contact);
}

void SingleBullet::setUserBitmask(engine::PhysicsBody* body) {
    switch (SceneManager::shareSceneManager()->getPlaySort()) {
        case PLAY_SORT_CAMPAIGN:
        case PLAY_SORT_CHALLENGE:
        case PLAY_SORT_LASER_TRAP:
        case PLAY_SORT_METEOR_SHOWER:
            setBitmask(body, CATEGORY_PLAYER_BULLET, 0, kUserContactBattle);
            return;
        case PLAY_SORT_TREASURE:
            setBitmask(body, CATEGORY_PLAYER_BULLET, 0, kUserContactTreasure);
            return;
    }
    ENGINE_ASSERT(false, "SingleBullet::setUserBitmask  ---  set fals!");
}

void SingleBullet::setEnemyBitmask(engine::PhysicsBody* body) {
    switch (SceneManager::shareSceneManager()->getPlaySort()) {
        case PLAY_SORT_CAMPAIGN:
        case PLAY_SORT_CHALLENGE:
        case PLAY_SORT_METEOR_SHOWER:
            setBitmask(body, CATEGORY_ENEMY_BULLET, 0, kEnemyContactBattle);
            return;
        case PLAY_SORT_TREASURE:
            setBitmask(body, CATEGORY_ENEMY_BULLET, 0, kEnemyContactTreasure);
            return;
        // Enemy bullets have no masks for this play sort, although the player side treats it as a
        // battle: the body's masks stay untouched and the assertion is reached.
        case PLAY_SORT_LASER_TRAP:
            break;
    }
    ENGINE_ASSERT(false, "SingleBullet::setEnemyBitmask");
}

engine::PhysicsBody* SingleBullet::getSpriteBody() const { return sprite ? sprite->getPhysicsBody() : nullptr; }

void SingleBullet::removeSpriteBody() {
    if (engine::PhysicsBody* body = getSpriteBody()) {
        // Taken out of the world first, because the sprite may hold the last reference to the
        // body.
        body->removeFromWorld();
        sprite->setPhysicsBody(nullptr);
    }
}

// Makes a fresh body on each call and attaches it to nothing; the one in use comes from
// getSpriteBody.
engine::PhysicsBody* SingleBullet::getBody() const { return engine::PhysicsBody::create(); }

// --- hits and parking --------------------------------------------------------------------------

bool SingleBullet::hitTargitByPenetrateBullet(engine::Node* enemy) {
    if (std::find(hitList.begin(), hitList.end(), enemy) != hitList.end()) return false;
    // Enemies are stored as bare pointers that are compared here and not followed.
    hitList.push_back(enemy);
    return true;
}

void SingleBullet::idleTheBullet() {
    // Has to run before the type is zeroed, since onRemoveLaser chooses its branch by BulletType.
    if (isLaserType(BulletType)) onRemoveLaser();
    BulletType = kParkedType;
    refreshKind();
    removeSubtreeFromWorld(this);
    // The body waits off the sprite for the next launch's set-up: a bullet handed out again
    // takes part in nothing until then (a launch delay), as a new bullet, which has no body yet.
    if (engine::PhysicsBody* body = getSpriteBody()) {
        // parkedBody takes its reference before the sprite drops its own. A second call finds no
        // body on the sprite and leaves the parked one in place.
        parkedBody = body;
        sprite->setPhysicsBody(nullptr);
    }
    owner = nullptr;
    if (engine::Node* shown = shownNode()) shown->setVisible(false);
}

engine::PhysicsBody* SingleBullet::takeParkedBody() {
    // A body already on the sprite wins; the parked one is then let go, so it can never be
    // attached in a later launch.
    if (parkedBody && sprite != nullptr && sprite->getPhysicsBody() == nullptr)
        sprite->setPhysicsBody(parkedBody.get());
    parkedBody = nullptr;
    return getSpriteBody();
}

void SingleBullet::onRemoveLaser() {
    // Takes the member by reference and nulls it, so a repeated clean-up finds nothing left to
    // remove.
    auto forget = [](engine::Node*& node) {
        if (node != nullptr) node->removeFromParentAndCleanup(true);
        node = nullptr;
    };
    const int type = BulletType;
    if (type == 40 || isLongLaser(type)) {
        if (sprite) sprite->stopAllActions();
        forget(thirdSprite);
        if (type == 40) {
            forget(laserArmature);
            forget(secondSprite);
        }
        forget(laserOverlay);
    } else if (isChargeLaser(type)) {
        if (sprite) sprite->stopAllActions();
        // The body is dropped for good here, so idleTheBullet has none to park for a charge laser.
        removeSpriteBody();
        forget(laserArmature);
    } else if (type == 67) {
        // These parts are only hidden and their pointers stay set, unlike the other lasers' parts,
        // which are removed.
        if (thirdSprite) {
            thirdSprite->stopAllActions();
            thirdSprite->setVisible(false);
        }
        if (secondSprite) secondSprite->setVisible(false);
    }
}

void SingleBullet::jiguangCallBack(engine::Armature*, engine::MovementEventType, const std::string&) {
    if (sprite != nullptr) sprite->setVisible(true);
}
