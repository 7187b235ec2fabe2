#include "prop/Gem.h"

#include <utility>

#include "Braid/DuoBaoLayer.h"
#include "common/AudioManager.h"
#include "common/FrameLoop.h"
#include "common/TimeHelpers.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animate.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "plane/Plane.h"
#include "prop/GemFlight.h"
#include "common/FrameLoopAction.h"
#include "prop/GemLooks.h"
#include "prop/GemSpares.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr int kGemFrames = 6;
constexpr float kGemFrameDelay = 1.f / 6.f;
constexpr float kBurstSeconds = 0.4f;
constexpr float kBurstEaseRate = 2.f;
constexpr float kFallEaseRate = 2.5f;
constexpr float kFallPointsPerSecond = 300.f;
constexpr float kFallFactor = 0.7f;
constexpr float kSpinSeconds = 10.f;
constexpr float kSpinDegrees = 360.f;
constexpr const char* kGemSound = "audio/eft_baoshi.ogg";
// Gem sounds (and enemy explosions) closer together than this play once.
constexpr int64_t kSoundGapMs = 100;

// The score of a row of the score table; 0 (reported) when the table has no such row.
int scoreOfEntry(int entry) {
    const auto& table = LevelData::getInstance()->scoreTable;
    if (entry < 0 || static_cast<size_t>(entry) >= table.size()) {
        ENGINE_ASSERT(false, "Gem score entry out of range");
        return 0;
    }
    return table[static_cast<size_t>(entry)].score;
}

// Runs `move` then `done`, spinning once every 10 s all the while, repeated for ever (the
// callback stops it long before a repetition). A move shorter than the spin (every gem's but
// one placed far above the screen) runs as one flight action doing the same steps.
// `flight` is set to the flight action when there is one, else null: `kept`, a flight no longer
// run and held by nothing else, set up again when given, else a new one.
engine::Action* spinningMove(engine::ActionInterval* move, std::function<void()> done, GemFlight* kept,
                             GemFlight** flight) {
    if (kept != nullptr && kept->getReferenceCount() == 1 && kept->setUpAgain(move, done)) {
        *flight = kept;
        return kept;
    }
    *flight = GemFlight::create(move, done, kSpinSeconds, kSpinDegrees);
    if (*flight != nullptr) return *flight;
    return engine::RepeatForever::create(
        engine::Spawn::create(engine::Sequence::create(move, engine::CallFunc::create(std::move(done))),
                              engine::RotateBy::create(kSpinSeconds, kSpinDegrees)));
}

// `ease` driving `move` by (MoveBy) or to (MoveTo) `point` over `seconds`: the gem's pair of its
// last life set up again when `free` and nothing holds the ease but the gem and `easeHolders` - 1
// idle actions of its own (and the move but the gem and the ease), else a new pair.
template <class Ease, class Move>
engine::ActionInterval* easedMove(engine::RefPtr<Ease>& ease, engine::RefPtr<Move>& move, bool free,
                                  unsigned easeHolders, float rate, float seconds, const engine::Vec2& point) {
    if (free && ease && move && ease->getReferenceCount() == easeHolders &&
        move->getReferenceCount() == (ease->getInnerAction() == move.get() ? 2u : 1u) &&
        move->initWithDuration(seconds, point) && ease->initWithAction(move.get(), rate))
        return ease.get();
    move = Move::create(seconds, point);
    ease = Ease::create(move.get(), rate);
    return ease.get();
}

}  // namespace

template <class Kind>
Gem* Gem::make(float timeFactor, float force, GemLooks* looks) {
    Kind* kind = new Kind();
    Gem* gem = kind;
    gem->looks = looks;
    const bool built = kind->init(timeFactor, force);
    gem->looks = nullptr;
    if (!built) {
        delete kind;
        return nullptr;
    }
    kind->autorelease();
    return kind;
}

Gem* Gem::create(GemType type, float timeFactor, float force, GemLooks* looks, GemSpares* spares) {
    if (Gem* spare = spares != nullptr ? spares->take(type) : nullptr) {
        spare->looks = looks;
        const bool built = spare->init(timeFactor, force);
        spare->looks = nullptr;
        if (built) return spare;
        // Its frame has left the cache: it goes, with whatever the build had started.
        spare->cleanup();
    }
    switch (type) {
        case GEM_SMALL: return make<GemSmall>(timeFactor, force, looks);
        case GEM_MIDDLE: return make<GemMiddle>(timeFactor, force, looks);
        case GEM_LARGE: return make<GemLarge>(timeFactor, force, looks);
    }
    return nullptr;
}

float Gem::calcForce(int n) {
    if (n <= 0) return 1.f;
    if (n <= 5) return 1.f + static_cast<float>(n) / 20.f;
    if (n <= 10) return 1.4f;
    return 1.7f;
}

Gem::~Gem() = default;

bool Gem::init(float timeFactorValue, float forceValue) {
    if (!Prop::init()) return false;
    timeFactor = timeFactorValue;
    force = forceValue;
    adsorb = true;
    adsorbDistance = kDefaultAdsorbDistance;
    return true;
}

bool GemSmall::init(float timeFactorValue, float forceValue) {
    return buildGem(timeFactorValue, forceValue, GEM_SMALL, "xiao1.png", "xiao%d.png");
}

bool GemMiddle::init(float timeFactorValue, float forceValue) {
    return buildGem(timeFactorValue, forceValue, GEM_MIDDLE, "zhong1.png", "zhong%d.png");
}

bool GemLarge::init(float timeFactorValue, float forceValue) {
    return buildGem(timeFactorValue, forceValue, GEM_LARGE, "da1.png", "da%d.png");
}

bool Gem::buildGem(float timeFactorValue, float forceValue, GemType gemKind, const char* firstFrame,
                   const char* pattern) {
    if (!Gem::init(timeFactorValue, forceValue)) return false;
    kind = gemKind;
    burst = nullptr;
    if (propNode != nullptr && propSprite != nullptr) {
        // A spare: its nodes stand as a new gem's do, the sprite showing the first frame.
        propNode->setPosition(engine::Vec2::ZERO);
        propNode->setRotation(engine::random01() * 360.f);
        engine::SpriteFrame* first = looks != nullptr
                                         ? looks->firstFrame(gemKind, firstFrame)
                                         : engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(firstFrame);
        if (first == nullptr) return false;
        propSprite->setSpriteFrame(first);
        propSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    } else {
        propNode = engine::Node::create();
        propNode->setRotation(engine::random01() * 360.f);
        addChild(propNode);
        propSprite = looks != nullptr ? engine::Sprite::createWithSpriteFrame(looks->firstFrame(gemKind, firstFrame))
                                      : engine::Sprite::createWithSpriteFrameName(firstFrame);
        if (propSprite == nullptr) return false;
        propSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        propNode->addChild(propSprite);
    }
    engine::Animation* loop = looks != nullptr ? looks->frameLoop(gemKind, pattern, 1, kGemFrames, kGemFrameDelay)
                                               : makeFrameAnimation(pattern, 1, kGemFrames, kGemFrameDelay, false);
    // The loop of a spare's last life runs again when nothing else holds it.
    engine::Action* frameLoop = nullptr;
    if (frames && frames->getReferenceCount() == 1 && frames->canRunAgain(loop)) {
        frameLoop = frames.get();
    } else {
        frames = FrameLoopAction::create(loop, propSprite);
        frameLoop = frames ? static_cast<engine::Action*>(frames.get())
                           : engine::RepeatForever::create(engine::Animate::create(loop));
    }
    propSprite->runAction(frameLoop);
    doMove1();
    return true;
}

void Gem::setPropPos(const engine::Vec2& p) {
    if (propNode != nullptr) propNode->setPosition(p);
}

engine::Vec2 Gem::getPropPos() const { return propNode != nullptr ? propNode->getPosition() : engine::Vec2::ZERO; }

void Gem::doMove1() {
    const float t1 = kBurstSeconds * timeFactor;
    const float r1 = engine::random01(), r2 = engine::random01(), r3 = engine::random01();
    const engine::Vec2 offset{(r1 * 80.f - r2 * 80.f) * force, r3 * 40.f + force * 60.f};
    GemFlight* flight = nullptr;
    propNode->runAction(spinningMove(burstMove(t1, offset), [this] { move1Finish(); },
                                     flightIdle() ? lastFlight.get() : nullptr, &flight));
    burst = flight;
    if (flight != nullptr) lastFlight = flight;
}

bool Gem::flightIdle() const {
    return lastFlight && lastFlight->getReferenceCount() == 1 &&
           (lastFlight->getTarget() == nullptr || lastFlight->isCancelled());
}

engine::ActionInterval* Gem::burstMove(float seconds, const engine::Vec2& offset) {
    // The last burst may be held by this gem's own flight too, when that is idle.
    const bool flightHolds = lastFlight && lastFlight->getMove() == burstEase.get();
    return easedMove(burstEase, burstBy, !lastFlight || flightIdle(), flightHolds ? 2u : 1u, kBurstEaseRate,
                     seconds, offset);
}

void Gem::move1Finish() {
    // The burst's flight, still running and alone on propNode, goes on as the fall, as a new
    // flight would.
    const engine::RefPtr<GemFlight> flight = std::move(burst);
    if (flight && !flight->isCancelled() && flight->getTarget() == propNode &&
        propNode->getNumberOfRunningActions() == 1 && flight->restart(fallMove(), [this] { move2Finish(); }))
        return;
    propNode->stopAllActions();
    doMove2();
}

engine::ActionInterval* Gem::fallMove() {
    const engine::Vec2 at = propNode->getPosition();
    const float h = propSprite->getContentSize().height;
    const float t2 = timeFactor * ((at.y + h) / kFallPointsPerSecond) * kFallFactor;
    return easedMove(fallEase, fallTo, true, 1u, kFallEaseRate, t2, {at.x, -h});
}

void Gem::doMove2() {
    GemFlight* flight = nullptr;
    propNode->runAction(spinningMove(fallMove(), [this] { move2Finish(); }, nullptr, &flight));
}

void Gem::move2Finish() {
    if (DuoBaoLayer* treasure = DuoBaoLayer::asTreasureLayer(getParent())) {
        leaveTreasure(*treasure);
        return;
    }
    if (MainGameLayer* battle = battleLayer()) {
        battle->removeProp(this);
        return;
    }
    removeFromParentAndCleanup(true);
}

void Gem::adsorbUpdate(float dt) {
    Plane* plane = Plane::peekCurInstance();
    if (plane == nullptr || propNode == nullptr) return;
    const engine::Vec2 target = plane->getPlanePosition(true);
    const float d = target.distance(propNode->getPosition());
    // Whether the fighter lives is asked only where it matters.
    if (d <= kCollectDistance && !plane->getIsDead()) {
        useProp();
        return;
    }
    if (!adsorb) return;
    if (isAdsorbing && !plane->getIsDead()) {
        adsorbTimer += dt;
        if (adsorbTimer < kReaimSeconds) return;
        reaim(d / kHomingSpeed, target);
        adsorbTimer = 0.f;
        return;
    }
    if (adsorbDistance >= d) isAdsorbing = true;
}

void Gem::reaim(float seconds, const engine::Vec2& target) {
    // The homing move under way, alone on propNode, starts over on the new aim where it is, as
    // stopping it and running a new one would.
    if (homing && homing->getTarget() == propNode && !homing->isCancelled() &&
        propNode->getNumberOfRunningActions() == 1) {
        homing->initWithDuration(seconds, target);
        homing->startWithTarget(propNode);
        return;
    }
    burst = nullptr;
    propNode->stopAllActions();
    // One that nothing else holds any more is set up again rather than made anew.
    if (homing && homing->getReferenceCount() == 1) {
        homing->initWithDuration(seconds, target);
    } else {
        homing = engine::MoveTo::create(seconds, target);
        homing->setTag(kAdsorbTag);
    }
    propNode->runAction(homing.get());
}

void Gem::collect(int scoreEntry) {
    const int score = scoreOfEntry(scoreEntry);
    // The treasure stage, where nearly all gems are collected, is asked first: a parent is one
    // layer or the other, and the failed cast to the other costs more than the hit.
    if (DuoBaoLayer* treasure = DuoBaoLayer::asTreasureLayer(getParent())) {
        treasure->addDuobaoScore(score, 1);
        leaveTreasure(*treasure);
        return;
    }
    if (MainGameLayer* battle = battleLayer()) {
        const int64_t now = getCurrentTime();
        if (!battle->hasEnemyBombSound() || now - battle->getEnemyBombSoundTime() > kSoundGapMs) {
            AudioManager::getInstance()->playEffect(kGemSound, false, 1.f, 0.f, 1.f);
            battle->setEnemyBombSoundTime(now);
        }
        LevelData* record = LevelData::getInstance();
        record->addScoreGem(score);
        record->setGemGetCount(record->getGemGetCount() + 1);
        battle->updateCurScore();
        battle->removeProp(this);
        return;
    }
    removeFromParentAndCleanup(true);
}

void Gem::leaveTreasure(DuoBaoLayer& treasure) {
    burst = nullptr;
    treasure.getGemSpares().keep(kind, this);
    removeFromParentAndCleanup(true);
}
