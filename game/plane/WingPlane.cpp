/*
 * Runs the pair of escorts as two armatures under one node. init picks the kind from the user's
 * data and initWing builds the armatures, their decorations and their orbits; the later methods
 * use both armatures mostly without a null check, so init must have succeeded first. While
 * following, the node trails the fighter through a small ring of positions, and each armature sits
 * at its base position plus the next orbit offset. The muzzle points combine that same node
 * position and orbit, so shots start where the escorts are. Animation events switch the orbits
 * between normal and rage flight.
 */
#include "plane/WingPlane.h"

#include <algorithm>

#include "common/FrameLoop.h"
#include "common/UserInfo.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Bezier.h"
#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystemQuad.h"
#include "scene/SceneManager.h"

namespace {

// The length of kBattleScale and kWingLooks; the stored wing type is clamped to it before either
// table is indexed.
constexpr int kWingKinds = 4;
// The two scheduled steps are separate entries and both advance the same orbit logic, so running
// them together would move the orbit two steps per frame.
constexpr const char* kFollowKey = "WingPlane::followPlaneUpdate";
constexpr const char* kRefreshKey = "WingPlane::refreshPos";
// Used by refreshPosUpdate for the drawn orbit and by orbitFactor for the muzzles; the two must
// stay equal or shots in the hub would leave from beside the escorts.
constexpr float kHubOrbitFactor = 1.5f;
constexpr float kFlyInSeconds = 0.5f;
constexpr float kInfySeconds = 0.3f;
constexpr uint8_t kInfyDim = 100;
// Scale in battle by selected wing plane.
constexpr float kBattleScale[kWingKinds] = {0.45f, 0.52f, 0.5f, 0.45f};

// Decides which effect pointers initWing fills; those of the other decorations stay null, which is
// why later methods test them.
enum class Decoration { FireEffect, Glow, None };

struct FireEffectLook {
    const char* frame;
    const char* pattern;
    int last;
    float delay;
    engine::Vec2 position;
};

// One escort kind: armature names by evolve stage, muzzle points, turns and decorations.
struct WingLook {
    // Indexed by evolve stage 0 to 2. A kind whose look does not change repeats its name.
    const char* names[3];
    // Serves both as the resting place of the armature and as the origin of its shots, relative to
    // the pair's node.
    engine::Vec2 leftShoot;
    engine::Vec2 rightShoot;
    Decoration decoration;
    FireEffectLook fireEffect;
    // The kind given to WingMoveLogic, from 1 to 4. It must not be 0, which reset takes as "keep
    // the current kind".
    int orbitKind;
};

// The order is fixed: a row's index is the stored wing type and also the distance from
// WING_TYPE_0.
const WingLook kWingLooks[kWingKinds] = {
    {{"liaoji0", "liaoji0_1", "liaoji0_2"}, {-80.f, -30.f}, {80.f, -30.f}, Decoration::FireEffect,
     {"liaoji0_gonji1.png", "liaoji0_gonji%d.png", 2, 0.1f, {0.f, 33.f}}, 1},
    {{"liaoji1", "liaoji1", "liaoji1"}, {-60.f, -40.f}, {60.f, -40.f}, Decoration::FireEffect,
     {"liaoji1_gongji1.png", "liaoji1_gongji%d.png", 5, 0.025f, {0.f, 25.f}}, 2},
    {{"liaoji2", "liaoji2_1", "liaoji2_2"}, {-70.f, -50.f}, {70.f, -50.f}, Decoration::Glow, {}, 3},
    {{"liaoji3", "liaoji3_1", "liaoji3_2"}, {-60.f, -40.f}, {60.f, -40.f}, Decoration::None, {}, 4},
};

constexpr const char* kGlowParticle = "particle/liaoji2_jishenguang.plist";
// Wing type 5's right escort is mirrored; wing type 7's escorts lean toward each other.
constexpr float kMirrorSkewY = 180.f;
// Used for WING_TYPE_3. The half turn about y flips the left escort, and its 12 degrees pair with
// the right escort's 348, which is the same as -12.
const engine::Vec3 kType7LeftTurn{0.f, 180.f, 12.f};
constexpr float kType7RightRotation = 348.f;

// A movement that plays once ends with COMPLETE, a looping one reports LOOP_COMPLETE after each
// pass; both count as an end here.
bool isEnd(engine::MovementEventType type) {
    return type == engine::MovementEventType::COMPLETE || type == engine::MovementEventType::LOOP_COMPLETE;
}

}  // namespace

// A pair that goes clears the current pointer only when it still names this pair.
WingPlane::~WingPlane() {
    if (s_wingPlane == this) s_wingPlane = nullptr;
}

// Null is possible before a pair is set and after the current one is destroyed, so callers that
// can run at such times test the result.
WingPlane* WingPlane::getCurInstance() {
    ENGINE_ASSERT(s_wingPlane != nullptr, "The s_wingPlane is nullptr!!");
    return s_wingPlane;
}

// Stores a plain pointer without taking ownership; the destructor is what keeps it from dangling.
void WingPlane::setCurInstance(WingPlane* wings) { s_wingPlane = wings; }

bool WingPlane::init() {
    if (!Node::init()) return false;
    UserInfo* user = UserInfo::getInstance();
    // A stored type outside the table falls back to the nearest valid kind, so 7 becomes 3.
    const int index = std::clamp(user->curWingType, 0, kWingKinds - 1);
    WingType = static_cast<PlaneType>(WING_TYPE_0 + index);
    quant = getPlaneQuant(WingType, user->curWingLevel, user->curWingEvolve);
    AbsoluteVec2 = engine::Vec2::ZERO;
    isDead = false;
    DefaultScale = 1.f;
    setAnchorPoint(engine::Vec2::ZERO);
    // Without a fighter the pair keeps the node's default position.
    if (Plane* plane = Plane::getCurInstance()) setPosition(plane->getPlanePosition(true));
    return initWing(index);
}

bool WingPlane::initWing(int index) {
    const WingLook& look = kWingLooks[index];
    UserInfo* user = UserInfo::getInstance();
    // A wing plane the user does not own is shown in its final stage.
    const int stage = user->curWingOwned ? std::clamp(user->curWingEvolve, 0, 2) : 2;
    const char* name = look.names[stage];
    auto onEvent = [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
        animationEvent(a, type, movement);
    };

    leftWing = engine::Armature::create(name);
    if (leftWing == nullptr) return false;
    addChild(leftWing);
    leftWing->getAnimation()->setMovementEventCallFunc(onEvent);
    // Has to follow the creation of the armature: it also places the armature and records its base
    // position, and without an armature it would store the offset alone.
    setLeftShootOffset(look.leftShoot);

    rightWing = engine::Armature::create(name);
    if (rightWing == nullptr) return false;
    addChild(rightWing);
    if (WingType == WING_TYPE_1) rightWing->setRotationSkewY(kMirrorSkewY);
    if (WingType == WING_TYPE_3) {
        leftWing->setRotation3D(kType7LeftTurn);
        rightWing->setRotation(kType7RightRotation);
    }
    rightWing->getAnimation()->setMovementEventCallFunc(onEvent);
    setRightShootOffset(look.rightShoot);

    leftWing->getAnimation()->play("normal");
    rightWing->getAnimation()->play("normal");

    if (look.decoration == Decoration::FireEffect) {
        const FireEffectLook& fire = look.fireEffect;
        // Pointers to the member slots let one loop fill both sides. If a flash cannot be created,
        // its slot is left null and the escort works without it.
        engine::Sprite** slots[] = {&leftFireEffect, &rightFireEffect};
        engine::Armature* escorts[] = {leftWing, rightWing};
        for (int i = 0; i < 2; ++i) {
            engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(fire.frame);
            if (flash == nullptr) continue;
            flash->setPosition(fire.position);
            flash->runAction(makeFrameLoop(fire.pattern, 1, fire.last, fire.delay, false));
            escorts[i]->addChild(flash);
            *slots[i] = flash;
        }
        // The flashes loop from the start but stay hidden until they are switched on.
        setFireEffectShowOrHit(false);
    } else if (look.decoration == Decoration::Glow) {
        engine::ParticleSystem** slots[] = {&leftGlow, &rightGlow};
        engine::Armature* escorts[] = {leftWing, rightWing};
        for (int i = 0; i < 2; ++i) {
            engine::ParticleSystem* glow = engine::ParticleSystemQuad::create(kGlowParticle);
            if (glow == nullptr) continue;
            // Grouped particles move along with their emitter, so the glow stays on the escort
            // instead of trailing behind it.
            glow->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
            escorts[i]->addChild(glow);
            *slots[i] = glow;
        }
    }
    // The first call creates the two move logics; until then the muzzle getters return the bare
    // offsets.
    setWingMoveLogic(look.orbitKind, WingMoveLogic::kMoveNormal, false);
    return true;
}

void WingPlane::setWingMoveLogic(int kind, int moveType, bool replay) {
    // Both logics are created together, so testing the left one is enough. A new logic has no
    // recorded path, hence replay is not used on this branch.
    if (leftMoveLogic == nullptr) {
        leftMoveLogic = std::make_unique<WingMoveLogic>(kind, WingMoveLogic::kSideLeft, moveType);
        rightMoveLogic = std::make_unique<WingMoveLogic>(kind, WingMoveLogic::kSideRight, moveType);
        return;
    }
    leftMoveLogic->reset(kind, WingMoveLogic::kSideLeft, moveType, replay);
    rightMoveLogic->reset(kind, WingMoveLogic::kSideRight, moveType, replay);
}

// --- placement and following --------------------------------------------------------------------------

void WingPlane::initPosWithMode(bool followNow) {
    if (followNow) {
        startFollowPlane();
        CurState = WING_STATE_FOLLOWING;
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    // With the node at the origin, the children's positions below are measured in the scale of the
    // whole visible area instead of relative to the fighter.
    setPosition(engine::Vec2::ZERO);
    leftWing->setPosition(0.f, w / 9.f);
    rightWing->setPosition(w, w / 9.f);
    engine::BezierConfig left;
    left.controlPoint_1 = engine::Vec2{w / 6.f, h / 8.f} + leftShootOffset;
    left.controlPoint_2 = {(w / 6.f) * 2.f, h / 8.f};
    // Both curves end around the middle of the width at a third of the height, each shifted by its
    // own offset. For 720 x 1280 and an offset of (-80, -30) the left escort ends at about (280,
    // 396.7).
    left.endPosition = engine::Vec2{(w / 6.f) * 3.f, h / 3.f} + leftShootOffset;
    leftWing->runAction(engine::BezierTo::create(kFlyInSeconds, left));
    engine::BezierConfig right;
    right.controlPoint_1 = engine::Vec2{(w / 6.f) * 5.f, h / 8.f} + rightShootOffset;
    right.controlPoint_2 = {(w / 6.f) * 4.f, h / 8.f};
    right.endPosition = engine::Vec2{(w / 6.f) * 3.f, h / 3.f} + rightShootOffset;
    rightWing->runAction(engine::BezierTo::create(kFlyInSeconds, right));
    // This branch does not schedule the follow step; the pair stays where the curves end until
    // startFollowPlane is called.
    CurState = WING_STATE_FLYING_IN;
}

void WingPlane::startFollowPlane() {
    Plane* plane = Plane::getCurInstance();
    // Without a fighter the pair starts from where it already is.
    const engine::Vec2 at = plane != nullptr ? plane->getPlanePosition(true) : getPosition();
    setPosition(at);
    leftWing->setPosition(leftShootOffset);
    rightWing->setPosition(rightShootOffset);
    // Emptying the ring drops old samples, so a restart does not drag the pair through places from
    // before; the single new sample gives the first update something to take.
    trailHead = 0;
    trailCount = 0;
    pushPosToBack(at);
    // Removing the entry first keeps a repeated call, such as after a revive, from registering the
    // step twice.
    unschedule(kFollowKey);
    schedule([this](float dt) { followPlaneUpdate(dt); }, kFollowKey);
}

void WingPlane::pushPosToBack(const engine::Vec2& p) {
    if (trailCount == kTrailCapacity) {  // never more than one sample waits; keep the newest
        // Moving the head forward drops the oldest sample and frees its slot for the new one.
        trailHead = (trailHead + 1) % kTrailCapacity;
        --trailCount;
    }
    // The first free slot lies trailCount places after the head and wraps round to slot 0 past the
    // end.
    trail[(trailHead + trailCount) % kTrailCapacity] = p;
    ++trailCount;
}

engine::Vec2 WingPlane::getNextPos() {
    // With nothing queued the pair stays in place, for example once the fighter is gone and no new
    // samples arrive.
    if (trailCount == 0) return getPosition();
    const engine::Vec2 p = trail[trailHead];
    trailHead = (trailHead + 1) % kTrailCapacity;
    --trailCount;
    return p;
}

void WingPlane::followPlaneUpdate(float) {
    // Taking a sample before adding one makes the pair lag by one update: the first update goes to
    // the starting point and queues the fighter's position, which the second update then uses.
    setPosition(getNextPos());
    if (Plane* plane = Plane::getCurInstance()) pushPosToBack(plane->getPlanePosition(true));
    // Each call advances the orbit by a step, so the orbit's speed depends on the number of
    // updates and not on elapsed time.
    leftWing->setPosition(leftBasePos + leftMoveLogic->getNextOffsetPos());
    rightWing->setPosition(rightBasePos + rightMoveLogic->getNextOffsetPos());
}

void WingPlane::refreshPos() {
    // Runs the enlarged orbit around the base positions without following the fighter; the node
    // itself is not moved.
    schedule([this](float dt) { refreshPosUpdate(dt); }, kRefreshKey);
}

void WingPlane::refreshPosUpdate(float) {
    leftWing->setPosition(leftBasePos + leftMoveLogic->getNextOffsetPos() * kHubOrbitFactor);
    rightWing->setPosition(rightBasePos + rightMoveLogic->getNextOffsetPos() * kHubOrbitFactor);
}

engine::Vec2 WingPlane::getWingPosition(bool withAbsolute) const {
    return withAbsolute ? getPosition() + AbsoluteVec2 : getPosition();
}

void WingPlane::moveFollowATrace(float seconds, const engine::Vec2& leftFrom, const engine::Vec2& leftTo,
                                 const engine::Vec2& rightFrom, const engine::Vec2& rightTo) {
    // The jump by leftFrom and the move by leftTo - leftFrom add up to leftTo. From (-100, 0) to
    // (0, 0), the escort starts 100 to the left and glides back to where it stood.
    leftWing->setPosition(leftWing->getPosition() + leftFrom);
    leftWing->runAction(engine::MoveBy::create(seconds, leftTo - leftFrom));
    rightWing->setPosition(rightWing->getPosition() + rightFrom);
    rightWing->runAction(engine::MoveBy::create(seconds, rightTo - rightFrom));
}

// --- muzzle points ------------------------------------------------------------------------------------

float WingPlane::orbitFactor() const {
    // Must match the scale at which the running scheduled step draws the orbit.
    return SceneManager::shareSceneManager()->getCurScene() == SCENE_PLANE_SELECT ? kHubOrbitFactor : 1.f;
}

engine::Vec2 WingPlane::getLeftShootOffset() const {
    if (leftMoveLogic == nullptr) return leftShootOffset;
    // For an offset of (-80, -30) and an orbit offset of (20, 0) the result is (-60, -30) in
    // battle and (-50, -30) in the plane selection scene.
    return leftShootOffset + leftMoveLogic->getCurOffsetPos() * orbitFactor();
}

engine::Vec2 WingPlane::getRightShootOffset() const {
    if (rightMoveLogic == nullptr) return rightShootOffset;
    return rightShootOffset + rightMoveLogic->getCurOffsetPos() * orbitFactor();
}

engine::Vec2 WingPlane::getLeftShootPos(bool withAbsolute) const {
    return getWingPosition(withAbsolute) + getLeftShootOffset();
}

engine::Vec2 WingPlane::getRightShootPos(bool withAbsolute) const {
    return getWingPosition(withAbsolute) + getRightShootOffset();
}

void WingPlane::setLeftShootOffset(const engine::Vec2& offset) {
    leftShootOffset = offset;
    if (leftWing == nullptr) return;
    // Uses the scale at the time of the call. A later setWingScale does not move the base
    // position, so the offset has to be set again if the spacing should follow the new scale.
    leftWing->setPosition(offset * getWingScale());
    leftBasePos = leftWing->getPosition();
}

void WingPlane::setRightShootOffset(const engine::Vec2& offset) {
    rightShootOffset = offset;
    if (rightWing == nullptr) return;
    rightWing->setPosition(offset * getWingScale());
    rightBasePos = rightWing->getPosition();
}

engine::Bone* WingPlane::getLeftShootBone(int index) const {
    return leftWing ? leftWing->findBone("shoot_" + std::to_string(index)) : nullptr;
}

engine::Bone* WingPlane::getRightShootBone(int index) const {
    return rightWing ? rightWing->findBone("shoot_" + std::to_string(index)) : nullptr;
}

// --- scale ---------------------------------------------------------------------------------------------

void WingPlane::setDefaultWingScale(bool inBattle) {
    DefaultScale = 1.f;
    // Wing type 2 gives 0.5, for instance; outside battle the scale stays 1.
    if (inBattle) DefaultScale = kBattleScale[std::clamp(UserInfo::getInstance()->curWingType, 0, kWingKinds - 1)];
    setWingScale(DefaultScale);
}

void WingPlane::setWingScale(float scale) {
    if (leftWing) leftWing->setScale(scale);
    if (rightWing) rightWing->setScale(scale);
}

// The left escort speaks for both, since setWingScale gives them the same scale.
float WingPlane::getWingScale() const { return leftWing ? leftWing->getScale() : 1.f; }

// --- animation and effects ------------------------------------------------------------------------------

void WingPlane::playWingAnimation(const std::string& name) {
    // Keeps a late animation event from starting a movement on a pair that has died.
    if (isDead) return;
    leftWing->getAnimation()->play(name);
    rightWing->getAnimation()->play(name);
}

void WingPlane::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    // Any event of this movement, not just its end, switches the orbit to rage flight, while the
    // "fly" animation waits for the end. Both armatures report here, so the move type is tested to
    // avoid restarting the orbit on later events.
    if (movement == "baozou_qian") {
        if (isEnd(type)) playWingAnimation("fly");
        if (leftMoveLogic->getMoveType() != WingMoveLogic::kMoveRage) setWingMoveLogic(0, WingMoveLogic::kMoveRage, true);
    } else if (movement == "baozou_hou" && isEnd(type)) {
        playWingAnimation("normal");
        if (leftMoveLogic->getMoveType() != WingMoveLogic::kMoveNormal)
            setWingMoveLogic(0, WingMoveLogic::kMoveNormal, true);
    }
}

void WingPlane::setFireEffectShowOrHit(bool show) {
    if (leftFireEffect) leftFireEffect->setVisible(show);
    if (rightFireEffect) rightFireEffect->setVisible(show);
}

void WingPlane::showFadeOutEffect(float seconds) {
    leftWing->runAction(engine::FadeOut::create(seconds));
    rightWing->runAction(engine::FadeOut::create(seconds));
    // The glows vanish at once instead of fading with the escorts.
    if (leftGlow) leftGlow->setVisible(false);
    if (rightGlow) rightGlow->setVisible(false);
}

void WingPlane::doInfyAction(bool show) {
    // Showing fades back to full opacity; otherwise the escorts stay visible but dimmed to 100 of
    // 255, with their glows switched off.
    const uint8_t opacity = show ? 255 : kInfyDim;
    leftWing->runAction(engine::FadeTo::create(kInfySeconds, opacity));
    rightWing->runAction(engine::FadeTo::create(kInfySeconds, opacity));
    if (leftGlow) leftGlow->setVisible(show);
    if (rightGlow) rightGlow->setVisible(show);
}

void WingPlane::doAction(engine::Action* action) {
    if (action == nullptr) return;
    // A running action is tied to one node, so the left escort takes the original and each other
    // node that exists gets its own clone.
    leftWing->runAction(action);
    engine::Node* others[] = {rightWing, leftGlow, rightGlow};
    for (engine::Node* node : others)
        if (node != nullptr) node->runAction(action->clone());
}

// --- death ----------------------------------------------------------------------------------------------

void WingPlane::WingDie() {
    // Set first, so that playWingAnimation already refuses to run if stopping the animations
    // raises an event.
    isDead = true;
    leftWing->setVisible(false);
    rightWing->setVisible(false);
    leftWing->getAnimation()->stop();
    rightWing->getAnimation()->stop();
    // Stops the trailing and the orbit together, since both advance in the follow step.
    unschedule(kFollowKey);
}

void WingPlane::WingRevive() {
    // Must come before playWingAnimation, which does nothing while the pair is dead.
    isDead = false;
    leftWing->setVisible(true);
    rightWing->setVisible(true);
    playWingAnimation("normal");
    // Brings the pair straight to the fighter with a fresh trail; the orbit logic is not reset and
    // continues from its last step.
    startFollowPlane();
}
