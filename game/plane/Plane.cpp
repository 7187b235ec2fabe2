/*
 * Builds and runs the player's fighter: an armature carrying its trails and muzzle effects, plus
 * separate nodes for the hurt circle, pickup circle, graze circle, shield and rage laser. Those
 * nodes are siblings of the armature, so movement goes through helpers that apply the same change
 * to each of them. A per-frame update counts down the shield and the rage. Much of the rage and
 * death flow is driven by armature movement events: one movement ends, and its event starts the
 * next or spawns and removes effects. Methods that play movements do nothing once the fighter is
 * dead, so the order of calls around death and revival matters.
 */
#include "plane/Plane.h"

#include <algorithm>

#include "bullet/ArmatureNoLoop.h"
#include "bullet/BarrageManager.h"
#include "common/AudioManager.h"
#include "common/ContourShapes.h"
#include "common/FrameLoop.h"
#include "common/PhysicsCategory.h"
#include "common/UserInfo.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Blink.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Ease.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/media/ParticleSystemQuad.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/WingPlane.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

// Nominal side of the fighter. It becomes planeSize, which sets the pickup radius, the shield
// scale and the height cleared when flying out.
constexpr float kPlaneSide = 130.f;
constexpr float kRageSeconds = 5.f;
constexpr float kFormSeconds = 5.f;
// Steering keeps the fighter this far inside the visible edges.
constexpr float kEdgeInset = 20.f;
// Units per second: a 500-unit trip in moveToAPoint takes 0.5 seconds.
constexpr float kMoveToSpeed = 1000.f;
constexpr float kMoveOutSpeed = 500.f;
constexpr float kMoveOutExtra = 50.f;
constexpr float kMoveOutWait = 1.f;

// Z orders under the plane node.
constexpr int kZArmature = 0;
constexpr int kZFollower = 1;
constexpr int kZShield = 2;
constexpr int kZBehind = -1;

const engine::BlendFunc kGlowBlend{engine::blend::DST_ALPHA, engine::blend::ONE};  // 772, 1
const engine::BlendFunc kDefaultNormalBlend{engine::blend::ONE, engine::blend::ONE_MINUS_SRC_ALPHA};  // 1, 771

constexpr const char* kHurtPattern = "plane_hurt_yuandian_%d.png";
constexpr const char* kHurtFrame = "plane_hurt_yuandian_0.png";
constexpr float kHurtDelay = 0.125f;
constexpr const char* kTrailPattern = "zhanjiweiyan_%d.png";
constexpr const char* kTrailFrame = "zhanjiweiyan_0.png";
constexpr float kTrailDelay = 0.05f;

// Shield.
constexpr const char* kShieldArmature = "fanghuzhao";
constexpr const char* kShieldFront = "fanghuzhao_front";
constexpr const char* kShieldUnderway = "fanghuzzhao_underway";
constexpr const char* kShieldLast = "fanghuzhao_last";
constexpr float kShieldRadius = 71.f;
// Width the shield art is drawn for. The scale is planeSize.width / 142, so 130 / 142 gives about
// 0.915 and the 71 radius shrinks to 65, half the fighter's side.
constexpr float kShieldArtWidth = 142.f;
constexpr float kShieldRefreshDelay = 1.f;

// Rage laser of the evolved laser fighter.
constexpr const char* kRageLaserArmature = "plane2_1_fly";
constexpr const char* kRageLaserMovement = "deformation";
constexpr const char* kRageLaserKeptBone = "jgz";
constexpr float kRageLaserRefresh = 0.016f;
constexpr float kRageLaserFade = 0.5f;

// Death and revival.
constexpr const char* kDeathEffect = "tongyong_feijisiwang";
constexpr const char* kDeathEffectMovement = "Animation1";
constexpr float kDieCallbackDelay = 0.3f;
// Outlasts the two seconds of blinking, so the fighter stays protected for one more second after
// it stops flickering.
constexpr float kGodSeconds = 3.f;
constexpr float kBlinkSeconds = 2.f;
constexpr int kBlinks = 10;
// Added once per timer tick, not per second, so the climb's real duration depends on the frame
// rate.
constexpr float kReviveClimb = 15.f;
constexpr float kReviveTop = 273.f;

// Quick-time-event success: three ghost copies.
constexpr int kQteCopies = 3;
constexpr uint8_t kQteOpacity = 150;
constexpr float kQteStagger = 0.15f;
constexpr float kQteGrowSeconds = 0.3f;
constexpr float kQteFadeSeconds = 0.5f;
// Multiplies the armature's current scale: at a battle scale of 0.45 a ghost grows to 1.8.
constexpr float kQteGrowth = 4.f;
constexpr float kQteRageSeconds = 3.f;

constexpr float kInfySeconds = 0.3f;
constexpr uint8_t kInfyDim = 100;

constexpr const char* kSoundRage = "audio/eft_user_baozou.ogg";
constexpr const char* kSoundDie = "audio/eft_user_die.ogg";

// Timer keys.
constexpr const char* kUpdateKey = "Plane::planeUpdate";
constexpr const char* kFormKey = "Plane::formOverCallback";
constexpr const char* kShieldRefreshKey = "Plane::refreshForFanghuzhao";
constexpr const char* kGodKey = "Plane::reviveGodTimer";
constexpr const char* kReviveMoveKey = "Plane::reviveMoveTimer";
constexpr const char* kRageLaserKey = "Plane::refresh";

// Scale in battle by selected fighter.
constexpr float kBattleScale[UserInfo::kPlaneTypes] = {0.45f, 0.52f, 0.5f, 0.45f};
// Plane type of a selected fighter.
constexpr PlaneType kTypeOfSelected[UserInfo::kPlaneTypes] = {PLANE_TYPE_2, PLANE_TYPE_1, PLANE_TYPE_0,
                                                              PLANE_TYPE_3};

// The stage-2 rage particles of fighter 3, one per bone "lizi_1".."lizi_9".
constexpr const char* kRageParticleFiles[] = {
    "plane/zhanji3_baozoulizi_zuo1.plist",  "plane/zhanji3_baozoulizi_zuo2.plist",
    "plane/zhanji3_baozoulizi_zuo3.plist",  "plane/zhanji3_baozoulizi_weiba1.plist",
    "plane/zhanji3_baozoulizi_weizuo.plist", "plane/zhanji3_baozoulizi_weiyou.plist",
    "plane/zhanji3_baozoulizi_you3.plist",  "plane/zhanji3_baozoulizi_you2.plist",
    "plane/zhanji3_baozoulizi_you1.plist",
};

// One looping frame animation attached to the armature.
struct FrameSprite {
    const char* frame;
    // A printf-style pattern whose %d takes the numbers from first to last, both included.
    const char* pattern;
    int first;
    int last;
    float delay;
};

// The attachments of each plane type; a null frame means none.
struct PlaneLook {
    // When false, buildTrails is not called and both trail offsets are ignored.
    bool trails;
    engine::Vec2 trail1;
    engine::Vec2 trail2;
    FrameSprite muzzle;
    engine::Vec2 muzzleOffset;
    bool muzzleParticles;
};

// Indexed by plane type, whereas kBattleScale is indexed by the selected fighter. The two orders
// differ: selected fighter 0 is PLANE_TYPE_2 and selected fighter 2 is PLANE_TYPE_0.
constexpr PlaneLook kLooks[UserInfo::kPlaneTypes] = {
    {true, {-20.f, -20.f}, {20.f, -20.f}, {}, {}, false},
    {true, {-20.f, 0.f}, {20.f, 0.f}, {"zidan1_gongji1.png", "zidan1_gongji%d.png", 1, 2, 0.05f}, {0.f, 50.f}, false},
    {true, {-20.f, -10.f}, {20.f, -10.f}, {}, {}, true},
    {false, {}, {}, {"zhanji3_kaihuo1.png", "zhanji3_kaihuo%d.png", 1, 4, 0.025f}, {0.f, 40.f}, false},
};

constexpr const char* kMuzzleParticleFiles[] = {"particle/zidan2_fashe1.plist", "particle/zidan2_fashe2.plist"};
constexpr float kMuzzleParticleScale = 2.f;
const engine::Vec2 kMuzzleParticleOffset{0.f, 50.f};
constexpr FrameSprite kBeamGlow{"bullet_plane2_5.png", "bullet_plane2_%d.png", 5, 6, 0.05f};
constexpr float kBeamGlowScaleX = 1.2f;
const engine::Vec2 kBeamGlowPosition{0.f, 110.f};
constexpr FrameSprite kRageMuzzle{"zhanji1_jinjie3_kuangbaokaihuo1.png", "zhanji1_jinjie3_kuangbaokaihuo%d.png", 1, 2,
                                  1.f / 30.f};
constexpr float kRageMuzzleScale = 0.8f;
constexpr int kRageMuzzleStage = 2;  // the evolve stage that shows it
const engine::Vec2 kRageMuzzlePosition{0.f, 80.f};

void cycleFrames(engine::Sprite* sprite, const FrameSprite& look) {
    sprite->runAction(makeFrameLoop(look.pattern, look.first, look.last, look.delay, false));
}

// Shows a sprite made without cycling, starting its cycle first if it has none yet.
void showCycling(engine::Sprite* sprite, const FrameSprite& look) {
    // A running action means the cycle is already going. Without this test, each showing would
    // stack another endless loop on the sprite.
    if (sprite->getNumberOfRunningActions() == 0) cycleFrames(sprite, look);
    sprite->setVisible(true);
}

// A sprite of the look's first frame, cycling its frames for ever unless told otherwise.
engine::Sprite* makeFrameSprite(const FrameSprite& look, bool cycling = true) {
    // Gives null when the sprite cannot be made; callers test for it and go on without that
    // effect.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(look.frame);
    if (sprite == nullptr) return nullptr;
    if (cycling) cycleFrames(sprite, look);
    return sprite;
}

// Does nothing when no wings exist, so callers need not check first.
void playOnWings(const char* movement) {
    if (WingPlane* wings = WingPlane::getCurInstance()) wings->playWingAnimation(movement);
}

// Looping movements report LOOP_COMPLETE instead of COMPLETE, so both count as having played
// through once.
bool isEnd(engine::MovementEventType type) {
    return type == engine::MovementEventType::COMPLETE || type == engine::MovementEventType::LOOP_COMPLETE;
}

}  // namespace

// --- creation and instance -----------------------------------------------------------------------

Plane::~Plane() {
    // Clears the shared pointer only if it still refers to this plane; a newer plane that has
    // already taken its place must stay registered.
    if (s_userPlane == this) s_userPlane = nullptr;
}

void Plane::reportNoInstance() { ENGINE_ASSERT(false, "The s_userPlane is nullptr!!"); }

void Plane::setCurInstance(Plane* plane) { s_userPlane = plane; }

// Out-of-range selections are clamped to the nearest valid fighter, so the table is never read
// outside its bounds.
PlaneType Plane::planeTypeOfSelected(int selected) {
    return kTypeOfSelected[std::clamp(selected, 0, UserInfo::kPlaneTypes - 1)];
}

// Picks the armature by type, evolve stage and ownership. A fighter that is not owned gets the
// "_2" look whatever its stage, except type 3 at stage 1, which gets "_1". For example type 1,
// stage 0 gives "plane1" when owned and "plane1_2" when not.
std::string Plane::armatureNameFor(int type, int stage, bool owned) {
    const std::string base = "plane" + std::to_string(std::clamp(type, 0, 3));
    if (type == PLANE_TYPE_3 && stage == 1) return base + "_1";
    if (owned && stage == 0) return base;
    if (owned && stage == 1) return base + "_1";
    return base + "_2";
}

// Resets the state, builds the armature with its attachments through initPlane, then adds the
// three collision nodes around it. The order counts: planeType must be set before initPlane picks
// a look, and the pickup radius needs the planeSize that initPlane fills in.
bool Plane::init() {
    if (!Node::init()) return false;
    rageParticles.clear();
    normalBlend = kDefaultNormalBlend;
    UserInfo* user = UserInfo::getInstance();
    planeType = planeTypeOfSelected(user->curPlaneType);
    quant = getPlaneQuant(planeType, user->curPlaneLevel, user->curPlaneEvolve);
    // Level 0 is below rage, so this only stores the flags and level and returns before any sound
    // or movement is started.
    setIntensifyCount(0, kRageSeconds, true, true);
    setBulletForm(BULLET_FORM_NORMAL);
    planeSize = engine::Size{};
    isDead = false;
    isGod = false;
    absoluteOffset = engine::Vec2::ZERO;
    defaultScale = 1.f;

    initPlane();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    armature->setPosition(visible.width / 2.f, visible.height / 3.f);
    const engine::Vec2 at = armature->getPosition();

    hurtSprite = engine::Sprite::createWithSpriteFrameName(kHurtFrame);
    // An empty sprite stands in for a missing frame, because later code uses hurtSprite without a
    // null check.
    if (hurtSprite == nullptr) hurtSprite = engine::Sprite::create();
    hurtSprite->setBlendFunc(kGlowBlend);
    hurtSprite->setPosition(at);
    // The hit circle is a third of the sprite's width in radius, smaller than the visible dot,
    // which leaves a margin between what is seen and what is hit.
    hurtSprite->setPhysicsBody(engine::PhysicsBody::createCircle(hurtSprite->getContentSize().width / 3.f));
    hurtSprite->runAction(makeFrameLoop(kHurtPattern, 0, 3, kHurtDelay, false));
    addChild(hurtSprite, kZFollower);

    pickupNode = engine::Node::create();
    pickupNode->setPosition(at);
    // With the side of 130 this gives a radius of about 43, far wider than the hit circle is meant
    // to be, so props are collected without touching the dot.
    engine::PhysicsBody* pickup = engine::PhysicsBody::createCircle(planeSize.width / 3.f);
    pickup->setDynamic(true);
    // A collision mask of 0 means nothing is pushed; the body only reports contact with props.
    setBitmask(pickup, CATEGORY_PICKUP, 0, CATEGORY_PROP);
    pickupNode->setPhysicsBody(pickup);
    addChild(pickupNode, kZFollower);

    grazeNode = engine::Node::create();
    grazeNode->setPosition(at);
    // Reaches 10 units beyond the edge of the hurt sprite, so a bullet enters this circle before
    // the hit circle. For a sprite 30 wide the radii are 25 and 10.
    engine::PhysicsBody* graze =
        engine::PhysicsBody::createCircle(hurtSprite->getContentSize().width / 2.f + 10.f);
    graze->setDynamic(true);
    setBitmask(graze, CATEGORY_GRAZE, 0, CATEGORY_ENEMY_BULLET);
    grazeNode->setPhysicsBody(graze);
    addChild(grazeNode, kZFollower);

    schedule([this](float dt) { planeUpdate(dt); }, kUpdateKey);
    return true;
}

// Creates the armature and hangs on it what the plane type and evolve stage call for. Muzzle, glow
// and particles become children of the armature, so they follow its position without help, and
// they start hidden until firing or rage shows them.
void Plane::initPlane() {
    UserInfo* user = UserInfo::getInstance();
    const int stage = user->curPlaneEvolve;
    armature = engine::Armature::create(armatureNameFor(planeType, stage, user->curPlaneOwned));
    const PlaneLook& look = kLooks[planeType];
    if (look.trails) buildTrails(look.trail1, look.trail2);
    if (look.muzzle.frame != nullptr) {
        muzzleSprite = makeFrameSprite(look.muzzle);
        if (muzzleSprite != nullptr) {
            muzzleSprite->setVisible(false);
            armature->addChild(muzzleSprite);
            setKaihuoOffset(look.muzzleOffset);
        }
    }
    if (look.muzzleParticles) {
        engine::ParticleSystem** slots[] = {&muzzleParticle1, &muzzleParticle2};
        for (int i = 0; i < 2; ++i) {
            engine::ParticleSystem* particle = engine::ParticleSystemQuad::create(kMuzzleParticleFiles[i]);
            // A file that fails to load leaves its slot unassigned and the other one is still
            // tried; the offset and visibility setters skip null slots.
            if (particle == nullptr) continue;
            particle->setScale(kMuzzleParticleScale);
            // GROUPED keeps particles already emitted attached to the emitter, so they move with
            // the fighter instead of being left behind.
            particle->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
            particle->setVisible(false);
            armature->addChild(particle);
            *slots[i] = particle;
        }
        setThreeKaihuo1Offset(kMuzzleParticleOffset);
        setThreeKaihuo2Offset(kMuzzleParticleOffset);
    }
    if (planeType == PLANE_TYPE_1) {
        // Only stage 2 shows its rage muzzle: the other stages keep it hidden and still (it starts
        // cycling should it be shown after all).
        rageMuzzleSprite = makeFrameSprite(kRageMuzzle, stage == kRageMuzzleStage);
        if (rageMuzzleSprite != nullptr) {
            rageMuzzleSprite->setScale(kRageMuzzleScale);
            rageMuzzleSprite->setPosition(kRageMuzzlePosition);
            rageMuzzleSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
            rageMuzzleSprite->setVisible(false);
            armature->addChild(rageMuzzleSprite);
        }
    }
    if (planeType == PLANE_TYPE_2) {
        // Only the evolved fighter shows its glow, with its rage laser: at stage 0 it stays hidden
        // and does not cycle its frames (it starts cycling should it be shown after all).
        beamGlowSprite = makeFrameSprite(kBeamGlow, stage != 0);
        if (beamGlowSprite != nullptr) {
            beamGlowSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
            beamGlowSprite->setScaleX(kBeamGlowScaleX);
            beamGlowSprite->setPosition(kBeamGlowPosition);
            beamGlowSprite->setVisible(false);
            armature->addChild(beamGlowSprite);
        }
    }
    if (planeType == PLANE_TYPE_3 && stage == 2) buildRageParticles();

    armature->getAnimation()->play("normal");
    // Every movement's start and end goes to animationEvent, which chains the rage movements and
    // finishes the death.
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& name) {
            animationEvent(a, type, name);
        });
    addChild(armature, kZArmature);
    // Remembers the armature's own blend so that animationEvent can restore it after the glow used
    // during type 3's rage. It replaces the default set in init.
    normalBlend = armature->getBlendFunc();
    // Must be set before init goes on, since the pickup circle is sized from it.
    planeSize = engine::Size{kPlaneSide, kPlaneSide};
}

// Both trails share the same frames, but each gets its own clone of the animation. The offsets go
// through the setters, which also store them for later use.
void Plane::buildTrails(const engine::Vec2& offset1, const engine::Vec2& offset2) {
    engine::Sprite** slots[] = {&trail1, &trail2};
    engine::Animation* animation = makeFrameAnimation(kTrailPattern, 0, 1, kTrailDelay, true);
    animation->setLoops(engine::Animation::kForeverLoops);
    for (engine::Sprite** slot : slots) {
        engine::Sprite* trail = engine::Sprite::createWithSpriteFrameName(kTrailFrame);
        if (trail == nullptr) continue;
        // Anchored at the top centre, so the trail hangs down from its offset instead of being
        // centred on it.
        trail->setAnchorPoint({0.5f, 1.f});
        trail->runAction(engine::Animate::create(animation->clone()));
        armature->addChild(trail, 0);
        *slot = trail;
    }
    setWeiyan1Offset(offset1);
    setWeiyan2Offset(offset2);
}

// Binds particle file i - 1 to bone "lizi_i". A missing bone or file just skips that pair, so
// rageParticles may hold fewer than nine entries; animationEvent treats an empty list as having no
// particle rage.
void Plane::buildRageParticles() {
    char name[16];
    for (int i = 1; i <= 9; ++i) {
        std::snprintf(name, sizeof name, "lizi_%d", i);
        engine::Bone* bone = armature->findBone(name);
        if (bone == nullptr) continue;
        engine::ParticleSystem* particle = engine::ParticleSystemQuad::create(kRageParticleFiles[i - 1]);
        if (particle == nullptr) continue;
        particle->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
        particle->setVisible(false);
        // Starts the particle at the bone's current place within the armature before it is handed
        // to the bone as its display.
        particle->setPosition(bone->getWorldInfo()->x, bone->getWorldInfo()->y);
        bone->getDisplayManager()->setDisplay(particle);
        armature->addChild(particle);
        rageParticles.push_back(particle);
    }
}

// --- queries ------------------------------------------------------------------------------------

engine::PhysicsBody* Plane::getPlanePhysicsBody() const {
    // The fighter's body for hits is that of the small hurt sprite, not of the armature.
    engine::PhysicsBody* body = hurtSprite ? hurtSprite->getPhysicsBody() : nullptr;
    ENGINE_ASSERT(body != nullptr, "Plane::getPlanePhysicsBody");
    return body;
}

// Gives null both before the armature exists and when it has no bone of that name, so callers must
// check the result.
engine::Bone* Plane::getBoneInfo(const std::string& name) const {
    return armature ? armature->findBone(name) : nullptr;
}

// --- position and look ----------------------------------------------------------------------------

void Plane::setBitmask(engine::PhysicsBody* body, int category, int collision, int contact) {
    if (body == nullptr) return;
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contact);
}

// Calls fn on each node that has to shadow the armature. Null entries are normal: the shield and
// the rage laser exist only while active. Trails and muzzle effects are left out because, as
// children of the armature, they would otherwise be moved twice.
template <class Fn>
void Plane::forEachFollower(Fn&& fn) {
    engine::Node* followers[] = {pickupNode, hurtSprite, grazeNode, shield, rageLaser};
    for (engine::Node* node : followers)
        if (node != nullptr) fn(node);
}

// Places the fighter without any limit, unlike movePlane. The revival climb relies on this to
// start at y = 0, below the steering inset.
void Plane::setPlanePosition(const engine::Vec2& p) {
    if (armature) armature->setPosition(p);
    forEachFollower([&](engine::Node* node) { node->setPosition(p); });
}

// Shortens the step so that the fighter stops exactly at the inset. With a visible width of 640
// and x at 610, a dx of 30 would reach 640, past the limit of 620, so dx becomes 10.
void Plane::movePlane(float dx, float dy) {
    if (armature == nullptr) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 p = armature->getPosition();
    if (p.x + dx < kEdgeInset)
        dx = kEdgeInset - p.x;
    else if (p.x + dx > visible.width - kEdgeInset)
        dx = visible.width - kEdgeInset - p.x;
    if (p.y + dy < kEdgeInset)
        dy = kEdgeInset - p.y;
    else if (p.y + dy > visible.height - kEdgeInset)
        dy = visible.height - kEdgeInset - p.y;
    setPlanePosition({p.x + dx, p.y + dy});
}

// Glides to p at constant speed, so the time grows with distance. Every node gets its own MoveTo
// with the same duration, since one action instance can drive only one node; equal times keep them
// together.
void Plane::moveToAPoint(const engine::Vec2& p) {
    if (armature == nullptr) return;
    const float seconds = getPlanePosition(true).distance(p) / kMoveToSpeed;
    armature->runAction(engine::MoveTo::create(seconds, p));
    forEachFollower([&](engine::Node* node) { node->runAction(engine::MoveTo::create(seconds, p)); });
}

void Plane::doMoveOutAction(std::function<void()> callback) {
    if (armature == nullptr) return;
    const engine::Vec2 p = armature->getPosition();
    const float targetY = engine::Director::getInstance()->getVisibleSize().height + planeSize.height + kMoveOutExtra;
    const float seconds = (targetY - p.y) / kMoveOutSpeed;
    // Builds a fresh eased move per call, because each node needs its own instance. EaseBackIn
    // first pulls back a little before speeding up.
    auto eased = [&] { return engine::EaseBackIn::create(engine::MoveTo::create(seconds, {p.x, targetY})); };
    armature->runAction(engine::Sequence::create(eased(), engine::DelayTime::create(kMoveOutWait),
                                                 engine::CallFunc::create(std::move(callback))));
    forEachFollower([&](engine::Node* node) { node->runAction(eased()); });
}

void Plane::doAction(engine::Action* action) {
    if (armature == nullptr || action == nullptr) return;
    armature->runAction(action);
    // Followers run clones, as the original action already belongs to the armature.
    forEachFollower([&](engine::Node* node) { node->runAction(action->clone()); });
}

// Sets the scale for battle or, outside it, 1. The table goes by the selected fighter, not by
// planeType. Unlike setPlaneScale, this also records the value in defaultScale.
void Plane::setDefaultPlaneScale(bool inBattle) {
    if (armature == nullptr) return;
    defaultScale = 1.f;
    if (inBattle)
        defaultScale = kBattleScale[std::clamp(UserInfo::getInstance()->curPlaneType, 0, UserInfo::kPlaneTypes - 1)];
    armature->setScale(defaultScale);
}

void Plane::setPlaneScale(float scale) {
    if (armature) armature->setScale(scale);
}

// Stores the offset unscaled and places the trail using the plane scale at the time of the call.
// The stored value is updated even when there is no trail. The other offset setters work the same
// way.
void Plane::setWeiyan1Offset(const engine::Vec2& offset) {
    trailOffset1 = offset;
    if (trail1) trail1->setPosition(offset * getPlaneScale());
}

void Plane::setWeiyan2Offset(const engine::Vec2& offset) {
    trailOffset2 = offset;
    if (trail2) trail2->setPosition(offset * getPlaneScale());
}

void Plane::setKaihuoOffset(const engine::Vec2& offset) {
    muzzleOffset = offset;
    if (muzzleSprite) muzzleSprite->setPosition(offset * getPlaneScale());
}

void Plane::setThreeKaihuo1Offset(const engine::Vec2& offset) {
    muzzleParticleOffset1 = offset;
    if (muzzleParticle1) muzzleParticle1->setPosition(offset * getPlaneScale());
}

void Plane::setThreeKaihuo2Offset(const engine::Vec2& offset) {
    muzzleParticleOffset2 = offset;
    if (muzzleParticle2) muzzleParticle2->setPosition(offset * getPlaneScale());
}

// Covers whichever firing effects this type has. The rage muzzle and the beam glow are not
// included; the rage movements control those.
void Plane::setKaiHuoVisible(bool visible) {
    if (muzzleSprite) muzzleSprite->setVisible(visible);
    if (muzzleParticle1) muzzleParticle1->setVisible(visible);
    if (muzzleParticle2) muzzleParticle2->setVisible(visible);
}

// Ignored while dead, so that a late rage or form change cannot cut off the "die" movement.
// DieAnimation therefore plays "die" on the armature directly, and planeRevive clears isDead
// before calling this.
void Plane::playPlaneAnimation(const std::string& movement) {
    if (isDead || armature == nullptr) return;
    armature->getAnimation()->play(movement);
}

// --- weapon level, rage and form --------------------------------------------------------------------

void Plane::setIntensifyCount(int level, float rageSeconds, bool animatePlane, bool animateWings) {
    // Kept for the end of rage: removeBaozouRightNow plays the closing movement only for the parts
    // that were animated here.
    animatePlaneOnRage = animatePlane;
    animateWingsOnRage = animateWings;
    const bool wasRage = intensifyCount == kRageLevel;
    intensifyCount = std::min(level, kRageLevel);
    if (intensifyCount != kRageLevel) return;
    rageDuration = rageSeconds;
    rageElapsed = 0.f;
    // Rage that is paused stays paused; only setBuffPauseState sets it going again.
    if (rageState != BUFF_PAUSED) rageState = BUFF_RUNNING;
    if (wasRage) return;
    AudioManager::getInstance()->playEffect(kSoundRage, false, 1.f, 0.f, 1.f);
    if (animatePlane) playPlaneAnimation("baozou_qian");
    if (animateWings) playOnWings("baozou_qian");
}

// Ends rage by going down one level, not back to zero. The closing movement's START event in turn
// removes the rage laser. Calls outside rage do nothing, so DieAnimation can call it
// unconditionally.
void Plane::removeBaozouRightNow() {
    if (intensifyCount != kRageLevel) return;
    intensifyCount = kRageLevel - 1;
    rageState = BUFF_ENDED;
    if (animatePlaneOnRage) playPlaneAnimation("baozou_hou");
    if (animateWingsOnRage) playOnWings("baozou_hou");
}

// Switches the bullet form and starts its five-second limit afresh. The old timer is dropped
// first, so a form picked up four seconds into another still gets its full five.
void Plane::setBulletForm(BulletForm form) {
    bulletForm = form;
    unschedule(kFormKey);
    scheduleOnce([this](float) { formOverCallback(); }, kFormSeconds, kFormKey);
}

void Plane::formOverCallback() { bulletForm = BULLET_FORM_NORMAL; }

// Counts time only for buffs in the RUNNING state, so paused ones keep their elapsed time. Each
// removal changes the state or level tested here, so an expired buff is ended once and not again
// on the next frame.
void Plane::planeUpdate(float dt) {
    if (shield != nullptr && shieldState == BUFF_RUNNING) {
        shieldElapsed += dt;
        if (shieldElapsed > shieldDuration) removeFanghuzhao();
    }
    if (intensifyCount == kRageLevel && rageState == BUFF_RUNNING) {
        rageElapsed += dt;
        if (rageElapsed > rageDuration) removeBaozouRightNow();
    }
}

// Freezes or resumes the active buffs without touching their elapsed time: a shield stopped at 4
// of 10 seconds has 6 left on resuming. BUFF_ENDED is left alone, so a shield that is already
// closing is not revived. The flag is also kept for shields added during a pause.
void Plane::setBuffPauseState(bool paused) {
    buffPaused = paused;
    auto toggle = [paused](int& state) {
        if (paused && state == BUFF_RUNNING) state = BUFF_PAUSED;
        else if (!paused && state == BUFF_PAUSED) state = BUFF_RUNNING;
    };
    if (shield != nullptr) toggle(shieldState);
    if (intensifyCount == kRageLevel) toggle(rageState);
}

// --- shield ---------------------------------------------------------------------------------------

void Plane::addFanghuzhao(float seconds) {
    shieldDuration = seconds;
    shieldElapsed = 0.f;
    // A shield picked up while buffs are paused starts out paused and begins counting on resume.
    if (shieldState != BUFF_PAUSED) shieldState = buffPaused ? BUFF_PAUSED : BUFF_RUNNING;
    if (shield != nullptr) {
        shield->getAnimation()->play(kShieldFront);
        return;
    }
    shield = engine::Armature::create(kShieldArmature);
    shield->getAnimation()->play(kShieldFront);
    shield->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string& name) { fanghuEvent(type, name); });
    shield->setPosition(getPlanePosition(false));
    const float scale = planeSize.width / kShieldArtWidth;
    shield->setScale(scale);
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kShieldRadius * scale);
    body->setDynamic(true);
    setBitmask(body, CATEGORY_SHIELD, 0, CATEGORY_ENEMY_BULLET);
    shield->setPhysicsBody(body);
    addChild(shield, kZShield);
}

// Steps the shield through its movements: front leads to underway, and the end of last removes the
// node. The refresh timer is cancelled with it, as its work belongs to a shield that is still
// closing.
void Plane::fanghuEvent(engine::MovementEventType type, const std::string& movement) {
    if (!isEnd(type)) return;
    if (movement == kShieldFront) {
        shield->getAnimation()->play(kShieldUnderway);
    } else if (movement == kShieldLast) {
        removeFanghuzhaoRightNow();
        unschedule(kShieldRefreshKey);
    }
}

// Starts the gradual end: the closing movement plays while the node and its body stay in place
// until fanghuEvent removes them. Marking the state ENDED stops planeUpdate from calling this
// again each frame.
void Plane::removeFanghuzhao() {
    if (shield == nullptr) return;
    shieldState = BUFF_ENDED;
    shield->getAnimation()->play(kShieldLast);
    scheduleOnce([this](float) { refreshForFanghuzhao(); }, kShieldRefreshDelay, kShieldRefreshKey);
}

// Runs one second into the closing movement. It clears the enemy bullets, then swaps the shield's
// circle for a body built from the armature's contours, so the contact area matches the current
// drawing.
void Plane::refreshForFanghuzhao() {
    // The hub and the hangar have no enemy-bullet manager.
    if (BarrageManager::hasCurInstance()) BarrageManager::getCurInstance()->clearAllBullet();
    if (shield == nullptr) return;
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    addContourShapes(body, shield, getPlanePosition(false), nullptr, CATEGORY_SHIELD, 0, CATEGORY_ENEMY_BULLET,
                     contourScratch);
    setBitmask(body, CATEGORY_SHIELD, 0, CATEGORY_ENEMY_BULLET);
    shield->setPhysicsBody(body);
}

// Drops the shield at once, with no closing movement. The pointer must be nulled, because the
// followers, the update and addFanghuzhao all use it to tell whether a shield exists.
void Plane::removeFanghuzhaoRightNow() {
    if (shield == nullptr) return;
    shieldState = BUFF_ENDED;
    shield->removeFromParentAndCleanup(true);
    shield = nullptr;
}

// --- death and revival --------------------------------------------------------------------------------

void Plane::DieAnimation(float speedScale, std::function<void()> callback) {
    if (armature != nullptr) {
        // Has to come before "die" is played, because ending rage may start its own closing
        // movement, which "die" then replaces.
        removeBaozouRightNow();
        AudioManager::getInstance()->playEffect(kSoundDie, false, 1.f, 0.f, 1.f);
        armature->getAnimation()->setSpeedScale(speedScale);
        armature->getAnimation()->play("die");
        dieCallback = std::move(callback);
        if (ArmatureNoLoop* effect = ArmatureNoLoop::create(kDeathEffect, kDeathEffectMovement, 0.f)) {
            effect->setPosition(armature->getPosition());
            effect->getAnimation()->setSpeedScale(speedScale);
            addChild(effect, kZBehind);
        }
    }
    if (shield != nullptr) removeFanghuzhao();
    // Ending rage above may already have started the laser's fade through its START event; the
    // fading flag makes this second call harmless.
    if (rageLaser != nullptr) removePlane2BaozouLaser();
    hurtSprite->setVisible(false);
    // A category of 0 matches no contact mask, so the hidden body stops registering hits.
    // planeRevive puts the category back.
    if (engine::PhysicsBody* body = hurtSprite->getPhysicsBody()) body->setCategoryBitmask(0);
    pickupNode->setVisible(false);
    if (engine::PhysicsBody* body = pickupNode->getPhysicsBody()) body->setCategoryBitmask(0);
    grazeNode->setVisible(false);
    if (trail1) trail1->setVisible(false);
    if (trail2) trail2->setVisible(false);
    setKaiHuoVisible(false);
    // Set last, since from here on playPlaneAnimation refuses every movement.
    isDead = true;
}

void Plane::onDieComplete() {
    if (SceneManager::shareSceneManager()->getPlaySort() == PLAY_SORT_TREASURE) {
        engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);
    } else {
        armature->runAction(engine::Sequence::create(engine::DelayTime::create(kDieCallbackDelay),
                                                     engine::CallFunc::create([this] {
                                                         // Moved out and cleared before the call, so it runs
                                                         // once and the callback is free to start something
                                                         // that stores a new one.
                                                         std::function<void()> callback = std::move(dieCallback);
                                                         dieCallback = nullptr;
                                                         if (callback) callback();
                                                     })));
    }
    // Undoes the speed DieAnimation set, which would otherwise carry over to the movements played
    // after a revival.
    armature->getAnimation()->setSpeedScale(1.f);
    armature->getAnimation()->stop();
}

// Reverses DieAnimation: shows the parts, restores the contact categories and returns to "normal".
// It also grants three seconds of isGod. The position is left alone; setRevivePlane handles the
// entry from below.
void Plane::planeRevive() {
    // Must come first, or the "normal" movement further down would be ignored.
    isDead = false;
    armature->setVisible(true);
    hurtSprite->setVisible(true);
    if (engine::PhysicsBody* body = hurtSprite->getPhysicsBody()) body->setCategoryBitmask(hitCategory);
    pickupNode->setVisible(true);
    if (engine::PhysicsBody* body = pickupNode->getPhysicsBody()) body->setCategoryBitmask(CATEGORY_PICKUP);
    grazeNode->setVisible(true);
    if (trail1) trail1->setVisible(true);
    if (trail2) trail2->setVisible(true);
    setKaiHuoVisible(true);
    playPlaneAnimation("normal");
    isGod = true;
    scheduleOnce([this](float) { isGod = false; }, kGodSeconds, kGodKey);
}

// Revives the fighter blinking at the bottom centre and lets it climb in. Counted from y = 0 in
// steps of 15, step 18 reaches 270 and step 19 reaches 285, the first value above 273, where the
// timer stops itself.
void Plane::setRevivePlane() {
    if (armature == nullptr) return;
    planeRevive();
    armature->runAction(engine::Blink::create(kBlinkSeconds, kBlinks));
    setPlanePosition({engine::Director::getInstance()->getVisibleSize().width / 2.f, 0.f});
    schedule(
        [this](float) {
            const engine::Vec2 next = getPlanePosition(true) + engine::Vec2{0.f, kReviveClimb};
            setPlanePosition(next);
            if (next.y > kReviveTop) unschedule(kReviveMoveKey);
        },
        kReviveMoveKey);
}

// --- rage laser of the evolved laser fighter -------------------------------------------------------------

void Plane::showPlane2BaozouLaser() {
    if (rageLaser != nullptr || armature == nullptr) return;
    rageLaser = engine::Armature::create(kRageLaserArmature);
    rageLaser->setPosition(armature->getPosition());
    rageLaser->setScale(getPlaneScale());
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    body->setDynamic(false);
    addContourShapes(body, rageLaser, engine::Vec2::ZERO, kRageLaserKeptBone, CATEGORY_RAGE_LASER, 0, CATEGORY_ENEMY,
                     contourScratch);
    rageLaser->setPhysicsBody(body);
    // The shapes are rebuilt about 60 times a second, because the contours change as the movement
    // plays.
    schedule([this](float) { refreshRageLaser(); }, kRageLaserRefresh, kRageLaserKey);
    addChild(rageLaser);
    rageLaser->getAnimation()->play(kRageLaserMovement);
    if (beamGlowSprite != nullptr && !beamGlowSprite->isVisible()) showCycling(beamGlowSprite, kBeamGlow);
}

// Replaces the old shapes with ones for the current frame of the movement. Clearing first matters,
// or shapes would pile up on every tick. The null check covers ticks that arrive after the laser
// has been dropped.
void Plane::refreshRageLaser() {
    if (SceneManager::shareSceneManager()->getCurScene() != SCENE_MAIN_GAME || rageLaser == nullptr) return;
    engine::PhysicsBody* body = rageLaser->getPhysicsBody();
    if (body == nullptr) return;
    body->removeAllShapes();
    addContourShapes(body, rageLaser, rageLaser->getPosition(), kRageLaserKeptBone, CATEGORY_RAGE_LASER, 0,
                     CATEGORY_ENEMY, contourScratch);
}

// Fades the laser over half a second and then deletes it. The shape refresh stops at once, while
// the node goes on following the fighter until the fade ends.
void Plane::removePlane2BaozouLaser() {
    if (rageLaser != nullptr && !rageLaserFading) {
        unschedule(kRageLaserKey);
        // Keeps a second call from starting another fade, whose callback would then use a
        // rageLaser that the first one had already set to null.
        rageLaserFading = true;
        rageLaser->runAction(engine::Sequence::create(engine::FadeOut::create(kRageLaserFade),
                                                      engine::CallFunc::create([this] {
                                                          rageLaser->removeFromParentAndCleanup(true);
                                                          rageLaser = nullptr;
                                                          rageLaserFading = false;
                                                      })));
    }
    if (beamGlowSprite != nullptr) beamGlowSprite->setVisible(false);
}

// --- movement events ------------------------------------------------------------------------------

void Plane::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    const int stage = UserInfo::getInstance()->curPlaneEvolve;
    // Hidden on every event and shown again only by the rage movements below, so any other
    // movement turns it off without a case of its own.
    if (rageMuzzleSprite != nullptr && rageMuzzleSprite->isVisible()) rageMuzzleSprite->setVisible(false);
    auto showRageMuzzle = [&] {
        if (planeType != PLANE_TYPE_1 || rageMuzzleSprite == nullptr || stage != kRageMuzzleStage) return;
        showCycling(rageMuzzleSprite, kRageMuzzle);
    };
    if (movement == "fly") {
        showRageMuzzle();
    } else if (movement == "baozou_qian") {
        showRageMuzzle();
        if (!isEnd(type)) return;
        playPlaneAnimation("fly");
        if (planeType == PLANE_TYPE_2 && stage != 0) {
            showPlane2BaozouLaser();
            // The cast gives null when the plane sits under another parent, such as a menu scene,
            // and the screen shake is skipped.
            if (auto* layer = dynamic_cast<MainGameLayer*>(getParent())) layer->showShakeScreen(3, 1.f);
        }
        if (planeType == PLANE_TYPE_3 && !rageParticles.empty()) {
            for (engine::ParticleSystem* particle : rageParticles) particle->setVisible(true);
            armature->setBlendFunc(kGlowBlend);
        }
    } else if (movement == "baozou_hou") {
        if (isEnd(type)) playPlaneAnimation("normal");
        // Removed as the closing movement starts, not when it ends, so the laser fades while that
        // movement plays.
        if (type == engine::MovementEventType::START && planeType == PLANE_TYPE_2 && stage != 0)
            removePlane2BaozouLaser();
        if (planeType == PLANE_TYPE_3 && !rageParticles.empty()) {
            for (engine::ParticleSystem* particle : rageParticles) particle->setVisible(false);
            armature->setBlendFunc(normalBlend);
        }
    } else if (movement == "die" && isEnd(type)) {
        onDieComplete();
    }
}

// --- display effects --------------------------------------------------------------------------------

void Plane::showFadeOutEffect(float seconds) {
    // The pickup and graze nodes are missing here because they are plain nodes with nothing to
    // draw. Trails and muzzle effects are hidden at once instead of fading.
    engine::Node* parts[] = {armature, hurtSprite, shield, rageLaser};
    for (engine::Node* node : parts)
        if (node != nullptr) node->runAction(engine::FadeOut::create(seconds));
    if (trail1) trail1->setVisible(false);
    if (trail2) trail2->setVisible(false);
    setKaiHuoVisible(false);
}

// Fades the fighter to full opacity or down to 100 out of 255, so it stays faintly visible when
// not shown. Trails and muzzle effects have no dim state and are simply switched on or off.
void Plane::doInfyAction(bool show) {
    const uint8_t opacity = show ? 255 : kInfyDim;
    engine::Node* parts[] = {armature, hurtSprite, shield, rageLaser};
    for (engine::Node* node : parts)
        if (node != nullptr) node->runAction(engine::FadeTo::create(kInfySeconds, opacity));
    if (trail1) trail1->setVisible(show);
    if (trail2) trail2->setVisible(show);
    setKaiHuoVisible(show);
}

// Returns to the normal movement and drops the laser with no fade.
void Plane::doInfyOnblur() {
    playPlaneAnimation("normal");
    if (rageLaser != nullptr) {
        rageLaser->removeFromParentAndCleanup(true);
        rageLaser = nullptr;
        // Removal with cleanup also stops a fade in progress, so its callback never resets the
        // flag; left set, it would block the fade of the next laser.
        rageLaserFading = false;
    }
}

// Plays the rage movements for three seconds for show, without changing the weapon level or the
// rage clock, and sends out three growing ghosts.
void Plane::showQteSucceedEffect() {
    if (armature == nullptr) return;
    armature->runAction(engine::Sequence::create(engine::CallFunc::create([this] {
                                                     playPlaneAnimation("baozou_qian");
                                                     playOnWings("baozou_qian");
                                                 }),
                                                 engine::DelayTime::create(kQteRageSeconds),
                                                 engine::CallFunc::create([this] {
                                                     playPlaneAnimation("baozou_hou");
                                                     playOnWings("baozou_hou");
                                                 })));
    const int stage = std::clamp(UserInfo::getInstance()->curPlaneEvolve, 0, 2);
    // Passing true for owned makes the ghosts' look follow the evolve stage alone.
    const std::string name = armatureNameFor(planeType, stage, true);
    for (int i = 0; i < kQteCopies; ++i) {
        engine::Armature* copy = engine::Armature::create(name);
        copy->setOpacity(kQteOpacity);
        copy->setScale(getPlaneScale());
        copy->setPosition(armature->getPosition());
        addChild(copy, kZBehind);
        // The copies start 0, 0.15 and 0.3 seconds in. Growth and fade run together and last as
        // long as the longer one, 0.5 seconds, so the last copy removes itself after 0.8 seconds.
        copy->runAction(engine::Sequence::create(
            engine::DelayTime::create(kQteStagger * static_cast<float>(i)),
            engine::Spawn::create(engine::ScaleTo::create(kQteGrowSeconds, kQteGrowth * armature->getScale()),
                                  engine::FadeOut::create(kQteFadeSeconds)),
            engine::RemoveSelf::create(true)));
    }
}
