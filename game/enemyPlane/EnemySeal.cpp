// The laser seal (path 341): it sinks to the middle of the battle, pulls the player's plane into
// its centre, closes beams and seal marks around it and runs a quick-time event of five buttons;
// a success shields the plane, a failure kills it one second after the seal closes. Every
// duration is used as written, whatever the speed factor.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Braid/QTE.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "plane/Plane.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr float kSinkSeconds = 7.5f;
// From (240, 1200) the seal comes to rest at (240, 450).
constexpr engine::Vec2 kSink{0.f, -750.f};
constexpr engine::Vec2 kSealStart{240.f, 1200.f};
constexpr float kHoldSeconds = 1.f;
constexpr float kMarksDelay = 0.5f;
constexpr float kCloseSeconds = 3.f;
constexpr float kTimeLimit = 5.f;
constexpr float kHardLaserTrapLimit = 3.f;
constexpr int kLaserTrapMode = 2;
constexpr int kHardLevel = 1;
constexpr int kSealZOrder = 2;
constexpr int kQteButtons = 5;
// The scale handed to the event follows the time limit: about 0.83 for 5 s and 0.5 for 3 s.
constexpr float kQteScaleDivisor = 6.f;
constexpr float kShieldSeconds = 3.f;
constexpr float kDeathAfterLimit = 1.f;
constexpr int kShakeCount = 6;
constexpr float kShakeStrength = 1.f;
constexpr float kFrameSeconds = 0.1f;
constexpr float kBeamGrowSeconds = 0.5f;
constexpr float kBeamScaleX = 0.14f;
constexpr float kMarkScale = 0.7f;
constexpr float kMarkRadius = 100.f;
constexpr float kMarkPi = 3.14f;  // the marks' angle conversion uses 3.14

constexpr const char* kQian = "jiguang_fengyin_qian";
constexpr const char* kZhong = "jiguang_fengyin_zhong";
constexpr const char* kHou = "jiguang_fengyin_hou";
constexpr const char* kEmitterFrame = "jiguang_jiguangpeishe%d.png";
constexpr const char* kMarkFrame = "jiguang_fengyinshouji%d.png";
constexpr const char* kBeamFrames[] = {"tiaozhanjiguang_6.png", "tiaozhanjiguang_7.png"};

struct Emitter {
    engine::Vec2 at;
    float rotation;
};
// The emitters are added as children of the enemy, so these are offsets in its own space and move
// with it.
constexpr Emitter kEmitters[] = {{{-120, 120}, 315}, {{120, 120}, 45}, {{-120, -120}, 225}, {{120, -120}, 135}};

struct Beam {
    float rotation;
    engine::Vec2 from, to;
};
// Each beam slides 30 points inward on both axes while it grows.
constexpr Beam kBeams[] = {{45, {-130, 130}, {-100, 100}},
                           {135, {130, 130}, {100, 100}},
                           {225, {130, -130}, {100, -100}},
                           {315, {-130, -130}, {-100, -100}}};

// 5 s, or 3 s in the laser-trap bonus stage at the hard level.
float sealTimeLimit() {
    UserInfo* user = UserInfo::getInstance();
    return user->getGameMode() == kLaserTrapMode && user->laserTrapLevel == kHardLevel ? kHardLaserTrapLimit
                                                                                        : kTimeLimit;
}

// The battle layer: the player's plane's parent (null without a plane or off the battle).
MainGameLayer* battleLayer() {
    Plane* plane = Plane::getCurInstance();
    return plane != nullptr ? dynamic_cast<MainGameLayer*>(plane->getParent()) : nullptr;
}

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// The frames 1 to 4 of a numbered pattern that exist.
std::vector<engine::SpriteFrame*> numberedFrames(const char* pattern) {
    std::vector<engine::SpriteFrame*> list;
    for (int i = 1; i <= 4; ++i) {
        char name[48];
        // snprintf cuts a name that does not fit the buffer, and the cut name would find no frame,
        // so a longer pattern needs a larger buffer.
        std::snprintf(name, sizeof name, pattern, i);
        if (engine::SpriteFrame* frame = frameNamed(name)) list.push_back(frame);
    }
    return list;
}

std::string firstFrame(const char* pattern) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, 1);
    return name;
}

// A frame animation of the frames, 0.1 s each, for ever; null without frames.
engine::Action* loopFrames(const std::vector<engine::SpriteFrame*>& list) {
    if (list.empty()) return nullptr;
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(list, kFrameSeconds)));
}

// A sprite of the named frame, or null when the frame is missing.
engine::Sprite* frameSprite(const std::string& name) {
    engine::SpriteFrame* frame = frameNamed(name);
    return frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

}  // namespace

// Builds the whole timeline at once and runs it as one sequence. With a limit of 5 s the sinking
// ends at 7.5 s, the beams come at 8.5 s, the event at 9 s, the closing at 14 s and the release at
// 17 s; with 3 s the last two come at 12 s and 15 s. The limit is read once here, so the event and
// the closing share the same value.
void Enemy::initLaserSeal() {
    const float limit = sealTimeLimit();
    setLocalZOrder(kSealZOrder);
    // The later steps copy this helper, because they run after initLaserSeal has returned and its
    // locals are gone.
    auto play = [this](const char* movement) {
        if (armature != nullptr) armature->getAnimation()->play(movement);
    };
    auto pull = [this, play] {
        Plane* plane = Plane::getCurInstance();
        // battleLayer finds the layer through the plane, so a layer here also means that the plane
        // is not null. Steering is switched off first, so that the player cannot work against the
        // pull.
        if (MainGameLayer* layer = battleLayer()) {
            layer->setPlaneMoveState(false);
            plane->moveToAPoint(getPosition());
        }
        play(kZhong);
    };
    auto beams = [this] {
        const std::vector<engine::SpriteFrame*> emitterFrames = numberedFrames(kEmitterFrame);
        for (const Emitter& e : kEmitters) {
            engine::Sprite* sprite = frameSprite(firstFrame(kEmitterFrame));
            if (sprite == nullptr) continue;
            sprite->setPosition(e.at);
            sprite->setRotation(e.rotation);
            addChild(sprite);
            if (engine::Action* loop = loopFrames(emitterFrames)) sprite->runAction(loop);
        }
        // The marks run as a second action beside the main sequence. Their delay equals the wait
        // before the event, so both appear at about the same moment.
        runAction(engine::Sequence::create(engine::DelayTime::create(kMarksDelay),
                                           engine::CallFunc::create([this] { showSealMarks(); }), nullptr));
        std::vector<engine::SpriteFrame*> beamFrames;
        for (const char* name : kBeamFrames)
            if (engine::SpriteFrame* frame = frameNamed(name)) beamFrames.push_back(frame);
        for (const Beam& b : kBeams) {
            engine::Sprite* sprite = frameSprite(kBeamFrames[0]);
            if (sprite == nullptr) continue;
            // Starting from scale 0, the beam grows to 0.14 by 1 while it slides inward. Scale,
            // move and frame loop are separate actions that run at the same time.
            sprite->setScale(0.f);
            sprite->setRotation(b.rotation);
            sprite->setPosition(b.from);
            addChild(sprite);
            if (engine::Action* loop = loopFrames(beamFrames)) sprite->runAction(loop);
            sprite->runAction(engine::ScaleTo::create(kBeamGrowSeconds, kBeamScaleX, 1.f));
            sprite->runAction(engine::MoveTo::create(kBeamGrowSeconds, b.to));
        }
    };
    auto startQte = [this, limit] {
        MainGameLayer* layer = battleLayer();
        QTE* qte = layer != nullptr ? QTE::create() : nullptr;
        if (qte == nullptr) {
            // No event can run: the plane is let go and nothing is scheduled.
            if (layer != nullptr) layer->setPlaneMoveState(true);
            return;
        }
        engine::Director* director = engine::Director::getInstance();
        // Half the visible size is added to the visible origin, since the visible area need not
        // start at (0, 0).
        const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2{director->getVisibleSize().width / 2.f,
                                                                                director->getVisibleSize().height / 2.f};
        qte->setPosition(centre);
        // The event hangs on the layer, not on the seal, so it is placed in layer coordinates and
        // does not move or scale with the enemy.
        layer->addChild(qte);
        qte->showQTE(
            kQteButtons, limit / kQteScaleDivisor, centre, [this](engine::Node* node) { qteSuccess(node); },
            [this](engine::Node* node) { qteFalled(node); });
        qte->setTag(Enemy::kSealQteTag);
        // Keeps a reference for the two result handlers and clears the failure flag for this
        // event.
        setSealQte(qte);
    };
    auto closing = [play] {
        play(kHou);
        if (MainGameLayer* layer = battleLayer()) layer->showShakeScreen(kShakeCount, kShakeStrength);
    };
    // Placement comes first because the sinking is a relative move: from any other start the seal
    // would stop somewhere else.
    initEnemyPositionAndStartRun(
        kSealStart,
        engine::Sequence::create(
            {engine::MoveBy::create(kSinkSeconds, kSink), engine::CallFunc::create([play] { play(kQian); }),
             engine::CallFunc::create(pull), engine::DelayTime::create(kHoldSeconds), engine::CallFunc::create(beams),
             engine::DelayTime::create(kMarksDelay), engine::CallFunc::create(startQte),
             engine::DelayTime::create(limit), engine::CallFunc::create(closing),
             engine::DelayTime::create(kCloseSeconds),
             engine::CallFunc::create([this] { enemyReleaseOutScreen(); })}));
}

void Enemy::showSealMarks() {
    const std::vector<engine::SpriteFrame*> markFrames = numberedFrames(kMarkFrame);
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* mark = frameSprite(firstFrame(kMarkFrame));
        if (mark == nullptr) continue;
        // The marks sit at 45, 135, 225 and 315 degrees, each turned by its own angle.
        const float a = 90.f * static_cast<float>(i) + 45.f;
        const float r = a * kMarkPi / 180.f;
        mark->setScale(kMarkScale);
        mark->setRotation(a);
        // Sine gives x and cosine gives y, so angles count clockwise from straight up, as the
        // sprite rotation does: 45 degrees lands near (70.7, 70.7) and 135 near (70.7, -70.7).
        // Using 3.14 shifts the last mark by less than 0.3 points.
        mark->setPosition({kMarkRadius * std::sin(r), kMarkRadius * std::cos(r)});
        addChild(mark);
        if (engine::Action* loop = loopFrames(markFrames)) mark->runAction(loop);
    }
}

// The enemy owns one reference to the event. An earlier event has its timer stopped before it is
// released, so that it does not run on after the enemy has let go of it. Passing null only drops
// the old one.
void Enemy::setSealQte(QTE* qte) {
    if (sealQte != nullptr) {
        sealQte->stopQteTimer();
        sealQte->release();
    }
    sealQte = qte;
    if (sealQte != nullptr) sealQte->retain();
    sealFailed = false;
}

// Success does not cut the sequence short: the seal still closes and releases itself on time. The
// event is only hidden here, and the reference stays until setSealQte replaces it.
void Enemy::qteSuccess(engine::Node*) {
    if (Plane* plane = Plane::getCurInstance()) plane->addFanghuzhao(kShieldSeconds);
    if (sealQte != nullptr) sealQte->setVisible(false);
    // The plane is steered again once it is shielded.
    if (MainGameLayer* layer = battleLayer()) layer->setPlaneMoveState(true);
}

void Enemy::qteFalled(engine::Node*) {
    // The flag lets only the first failure of an event schedule a death; setSealQte clears it for
    // the next one.
    if (sealFailed) return;
    sealFailed = true;
    const float limit = sealTimeLimit();
    if (sealQte == nullptr) return;
    sealQte->setVisible(false);
    // The time already spent is taken off, so that the death comes one second after the limit
    // however early the player fails: with a limit of 5 s, failing at 2 s waits 4 s and failing at
    // 5 s waits 1 s. The line below turns a negative rest into 0.
    const float delay = limit + kDeathAfterLimit - sealQte->getQteElapse();
    MainGameLayer* layer = battleLayer();
    if (layer == nullptr) return;
    // The layer runs the countdown, because enemyReleaseOutScreen stops all the enemy's own
    // actions and would cancel it there. The callback captures only the layer and so does not
    // depend on the seal.
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(delay > 0.f ? delay : 0.f),
                                              engine::CallFunc::create([layer] { layer->planeDieForQTE(); }),
                                              nullptr));
}
