#include "Braid/DuoBaoLaser.h"

#include "bullet/SpriteFrameNoLoop.h"
#include "common/FrameLoop.h"
#include "common/LayoutLookup.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"

namespace {

constexpr const char* kLineFrame = "huanjing_dianqiang_dian1.png";
constexpr const char* kLineFrames = "huanjing_dianqiang_dian%d.png";
constexpr const char* kEmitterFrame = "huanjing_dianqiang_fasheqi.png";
constexpr const char* kGlowFrame = "huanjing_dianqiang_guang.png";
constexpr float kFlickerFrameSeconds = 0.075f;
constexpr int kLineZ = 0;
constexpr int kGlowZ = 1;
constexpr int kEmitterZ = 2;
constexpr int kExplosionZ = 3;
constexpr float kShakeSeconds = 0.05f;
constexpr float kShakeNear = 4.5f;  // 5 x 0.9
constexpr float kShakeFar = 5.5f;   // 5 x 1.1
constexpr float kBeamFadeSeconds = 0.5f;

void setWallMasks(engine::PhysicsBody* body) {
    body->setCategoryBitmask(DuoBaoLaser::kCategory);
    body->setCollisionBitmask(DuoBaoLaser::kCollision);
    body->setContactTestBitmask(DuoBaoLaser::kContactTest);
}

engine::PhysicsBody* wallBox(const engine::Size& size) {
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(size);
    setWallMasks(body);
    return body;
}

// Towards the middle and back by the near step, then by the far step, for ever; `towardsMiddle`
// is the unit direction from the glow to the beam's middle.
engine::Action* glowShake(const engine::Vec2& towardsMiddle) {
    auto step = [&](float length) { return towardsMiddle * length; };
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kShakeSeconds, step(kShakeNear)),
        engine::MoveBy::create(kShakeSeconds, step(-kShakeNear)),
        engine::MoveBy::create(kShakeSeconds, step(kShakeFar)),
        engine::MoveBy::create(kShakeSeconds, step(-kShakeFar))));
}

}  // namespace

DuoBaoLaser* DuoBaoLaser::create(TYPE type) {
    auto* wall = new DuoBaoLaser();
    if (wall->init(type)) {
        wall->autorelease();
        return wall;
    }
    delete wall;
    return nullptr;
}

bool DuoBaoLaser::init(TYPE wallType) {
    if (!engine::Node::init()) return false;
    type = wallType;
    clock.attach(this);
    if (type == VERTICAL)
        initVertical();
    else
        initHorizontal();
    return true;
}

void DuoBaoLaser::addLine(float bodyHeightFactor) {
    lineSprite = layout::frameSprite(kLineFrame);
    lineSprite->setActionManager(getActionManager());
    if (type == VERTICAL) lineSprite->setScaleY(2.f);
    addChild(lineSprite, kLineZ);
    const engine::Size line = layout::frameSize(kLineFrame);
    lineSprite->setPhysicsBody(wallBox({line.width / 2.f, line.height * bodyHeightFactor}));
    lineSprite->runAction(makeFrameLoop(kLineFrames, 1, 4, kFlickerFrameSeconds, false));
}

void DuoBaoLaser::addEnds(const engine::Vec2& end1, float rotation1, const engine::Vec2& end2,
                          float rotation2, bool hasRotation2, const engine::Vec2& glowStep) {
    emitter1 = layout::frameSprite(kEmitterFrame);
    addChild(emitter1, kEmitterZ);
    emitter1->setPhysicsBody(wallBox(emitter1->getContentSize()));
    emitter1->setRotation(rotation1);
    emitter1->setPosition(end1);

    emitter2 = layout::frameSprite(kEmitterFrame);
    addChild(emitter2, kEmitterZ);
    emitter2->setPhysicsBody(wallBox(emitter2->getContentSize()));
    if (hasRotation2) emitter2->setRotation(rotation2);
    emitter2->setPosition(end2);

    // The glows sit a third of the emitter's height inwards and shake along the beam.
    glow1 = layout::frameSprite(kGlowFrame);
    glow1->setActionManager(getActionManager());
    glow1->setPosition(end1 + glowStep);
    addChild(glow1, kGlowZ);
    glow1->runAction(glowShake(glowStep.getNormalized()));

    glow2 = layout::frameSprite(kGlowFrame);
    glow2->setActionManager(getActionManager());
    glow2->setPosition(end2 - glowStep);
    addChild(glow2, kGlowZ);
    glow2->runAction(glowShake(-glowStep.getNormalized()));
}

void DuoBaoLaser::initHorizontal() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size line = layout::frameSize(kLineFrame);
    const float e = layout::frameSize(kEmitterFrame).height;
    addLine(1.f);
    lineSprite->setRotation(90.f);
    setContentSize({line.width, visible.height});
    addEnds({-visible.width / 2.f + e / 2.f, 0.f}, 90.f, {visible.width / 2.f - e / 2.f, 0.f}, -90.f, true,
            {e / 3.f, 0.f});
}

void DuoBaoLaser::initVertical() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size line = layout::frameSize(kLineFrame);
    const float e = layout::frameSize(kEmitterFrame).height;
    addLine(2.f);
    setContentSize({line.width, visible.height});
    addEnds({0.f, visible.height / 2.f - e / 2.f}, 180.f, {0.f, -visible.height / 2.f + e / 2.f}, 0.f, false,
            {0.f, -e / 3.f});
}

void DuoBaoLaser::setNodeSchedulerTimeScale(float scale) { clock.setTimeScale(scale); }

void DuoBaoLaser::breakEnd(engine::Sprite* emitter, engine::Sprite* glow) {
    emitter->setOpacity(0);
    glow->setOpacity(0);
    if (SpriteFrameNoLoop* bomb = SpriteFrameNoLoop::create(SPRITE_FRAME_BOMB_SMALL_1, false, 0.f)) {
        bomb->setPosition(emitter->getPosition());
        addChild(bomb, kExplosionZ);
    }
}

void DuoBaoLaser::showBrokenEffect(float firstTime, float secondTime) {
    engine::Action* sequence = engine::Sequence::create(
        engine::DelayTime::create(firstTime), engine::CallFunc::create([this] {
            breakEnd(emitter1, glow1);
            lineSprite->runAction(engine::FadeOut::create(kBeamFadeSeconds));
        }),
        engine::DelayTime::create(secondTime - firstTime),
        engine::CallFunc::create([this] { breakEnd(emitter2, glow2); }));
    sequence->setTag(kBreakTag);
    runAction(sequence);
}

void DuoBaoLaser::resetBroken() {
    stopActionByTag(kBreakTag);
    for (engine::Sprite* part : {lineSprite, emitter1, emitter2, glow1, glow2}) part->setOpacity(255);
}
