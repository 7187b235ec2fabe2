#include "Braid/DuoBaoEvaluate.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {

struct Look {
    const char* frame;
    bool success;
};
constexpr Look kLooks[] = {{"perfect.png", true}, {"Great.png", true}, {"cool.png", true}, {"miss.png", false}};

constexpr float kStartScale = 0.1f;
constexpr float kElasticPeriod = 0.2f;
constexpr float kDriftShare = 0.7f;
constexpr engine::Vec2 kDrift{0.f, 100.f};
constexpr float kFadeInShare = 0.8f;

}  // namespace

DuoBaoEvaluate* DuoBaoEvaluate::create(Evaluate_type type, float t) {
    auto* badge = new DuoBaoEvaluate();
    if (!badge->init(type, t)) {
        delete badge;
        return nullptr;
    }
    badge->autorelease();
    return badge;
}

DuoBaoEvaluate::Evaluate_type DuoBaoEvaluate::rate(float elapsed, float timeScale) {
    if (elapsed < timeScale) return kPerfect;
    if (elapsed < 2.f * timeScale) return kGreat;
    return kCool;
}

bool DuoBaoEvaluate::init(Evaluate_type type, float t) {
    if (!engine::Sprite::init()) return false;
    if (type < kPerfect || type > kMiss) {
        ENGINE_ASSERT(false, "DuoBaoEvaluate::init  false!!");
        return false;
    }
    const Look& look = kLooks[type];
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(look.frame) != nullptr) setSpriteFrame(look.frame);
    if (look.success) {
        succeedAction(t);
    } else {
        failAction(t);
    }
    return true;
}

void DuoBaoEvaluate::succeedAction(float t) {
    setScale(kStartScale);
    runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(t, 1.f), kElasticPeriod),
        engine::Spawn::create(engine::FadeOut::create(kDriftShare * t), engine::MoveBy::create(kDriftShare * t, kDrift)),
        engine::RemoveSelf::create(true)));
}

void DuoBaoEvaluate::failAction(float t) {
    setOpacity(0);
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeInShare * t), engine::DelayTime::create(t),
                                       engine::RemoveSelf::create(true)));
}
