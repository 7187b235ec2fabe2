/*
 * Plays one effect per init: a delay action leads to doInit, which picks either a table-driven
 * frame animation or an armature by frameType. Frame animations end in finish, which hands the
 * node to the callback or removes it; armatures end in aniEvent, which removes the node directly.
 * The last complete animation is kept in frames, tagged with framesType, so that a reused node
 * need not build it again.
 */
#include "bullet/SpriteFrameNoLoop.h"

#include "common/FrameLoop.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"

namespace {

struct FrameEffect {
    const char* pattern;
    const char* firstFrame;
    int first;
    // Inclusive: first 0 and last 7 make eight frames.
    int last;
    float delay;
    bool flipY;
};

// Types 0-6 and 11; types 7-10 are explosions.
constexpr FrameEffect kSparks[] = {
    {"zidan0_shouji%d.png", "zidan0_shouji1.png", 1, 6, 1.f / 30.f, false},
    {"zidan1_shouji%d.png", "zidan1_shouji1.png", 1, 5, 0.04f, false},
    {"zhanji3_shouji%d.png", "zhanji3_shouji1.png", 1, 5, 0.04f, false},
    {"liaoji0_shouji%d.png", "liaoji0_shouji1.png", 1, 4, 0.05f, false},
    {"liaoji1_shouji%d.png", "liaoji1_shouji1.png", 1, 4, 0.05f, false},
    {"liaoji2_shouji%d.png", "liaoji2_shouji1.png", 1, 7, 1.f / 35.f, true},
    {"liaoji3_shouji%d.png", "liaoji3_shouji1.png", 1, 7, 1.f / 35.f, true},
};
constexpr FrameEffect kDisapear = {"effect_disapear_%d.png", "effect_disapear_0.png", 0, 7, 0.3f / 7.f, false};

constexpr const char* kBombArmature = "dijibaozha";
constexpr const char* kBombSmall = "bomb_xiao";
constexpr const char* kBombMedium = "bomb_zhong";

const FrameEffect* frameEffectOf(SpriteFrameType type) {
    // The spark types run from 0 to 6 in the order of the table's rows, so the type itself is the
    // index; moving a row would change which spark a type shows.
    if (type >= SPRITE_FRAME_SPARK_1 && type <= SPRITE_FRAME_SPARK_7) return &kSparks[type];
    if (type == SPRITE_FRAME_DISAPEAR) return &kDisapear;
    return nullptr;
}

}  // namespace

SpriteFrameNoLoop* SpriteFrameNoLoop::create(SpriteFrameType type, bool reuse, float delay) {
    auto* effect = new SpriteFrameNoLoop();
    if (!effect->init(type, reuse, delay)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool SpriteFrameNoLoop::init(SpriteFrameType type, bool reuse, float delay) {
    if (!reuse && !engine::Sprite::init()) return false;
    frameType = type;
    finishCallback = nullptr;
    // doInit runs from the action, after init has returned, which gives the caller time to set the
    // finish callback even with a delay of 0.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { doInit(); })));
    return true;
}

void SpriteFrameNoLoop::finish() {
    if (finishCallback) {
        finishCallback(this);
        return;
    }
    removeFromParentAndCleanup(true);
}

void SpriteFrameNoLoop::doInit() {
    setVisible(true);
    if (const FrameEffect* effect = frameEffectOf(frameType)) {
        setSpriteFrame(effect->firstFrame);
        if (effect->flipY) setFlippedY(true);
        // The kept frames serve only their own type, since init or setFrameType may have changed
        // the type after the last play.
        engine::Animation* played = frames && framesType == frameType ? frames.get() : nullptr;
        if (played == nullptr) {
            played = makeFrameAnimation(effect->pattern, effect->first, effect->last, effect->delay, true);
            const auto expected = static_cast<size_t>(effect->last - effect->first + 1);
            // A shorter animation means that a frame was missing: it is still played but not kept,
            // so the next play looks for the frames again. For frames 0 to 7 the expected count is
            // 8.
            frames = played->getFrames().size() == expected ? played : nullptr;
            framesType = frameType;
        }
        auto* animate = engine::Animate::create(played);
        animation = animate;
        runAction(engine::Sequence::create(animate, engine::CallFunc::create([this] { finish(); })));
        return;
    }
    if (frameType >= SPRITE_FRAME_BOMB_SMALL_1 && frameType <= SPRITE_FRAME_BOMB_MEDIUM_2) {
        engine::Armature* bomb = engine::Armature::create(kBombArmature);
        bomb->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
                aniEvent(armature, type, movement);
            });
        bomb->getAnimation()->play(frameType <= SPRITE_FRAME_BOMB_SMALL_2 ? kBombSmall : kBombMedium);
        bomb->setBlendFunc(engine::BlendFunc::ADDITIVE);
        addChild(bomb);
        return;
    }
    // A type with neither frames nor an explosion ends at once, so the node does not stay behind
    // with nothing to play.
    finish();
}

void SpriteFrameNoLoop::aniEvent(engine::Armature* armature, engine::MovementEventType type, const std::string&) {
    // Either event ends the effect, so a movement that is set to loop also stops after its first
    // round.
    if (type != engine::MovementEventType::COMPLETE && type != engine::MovementEventType::LOOP_COMPLETE) return;
    armature->getAnimation()->stop();
    removeFromParentAndCleanup(true);
}
