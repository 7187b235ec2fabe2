// The battle layer's pickups and the screen-wide effects they and the two battle skills start:
// the used-pickup icon, slow motion with its after-images, the zoom and speed the space tear
// steers, the magnetic storm and the ultimate strike.
#include <algorithm>

#include "bullet/BarrageManager.h"
#include "bullet/SingleBullet.h"
#include "common/AudioManager.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "engine/media/RenderTexture.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"
#include "prop/Gem.h"
#include "prop/PropTypes.h"
#include "prop/SeckillShow.h"
#include "scene/LayerMaps.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

// Indexed by the number of the Prop_Use_Effect value, so the order has to match that enum.
constexpr const char* kUseEffectPictures[] = {"NewUI/kuangbao.png", "NewUI/wuqishengji.png",
                                              "NewUI/kongjianpingzhang.png"};
const engine::Vec2 kUseEffectAbove{0.f, 50.f};
constexpr float kUseEffectStartScale = 0.1f;
constexpr float kUseEffectGrowSeconds = 0.2f;
constexpr float kUseEffectHoldSeconds = 0.5f;
constexpr float kUseEffectFadeSeconds = 0.2f;

constexpr const char* kSlowEndKey = "slowTimer";
constexpr const char* kTraceKey = "showPlaneTraceTimer";
// With a new after-image every 0.1 seconds and a fade of 0.4, about four are on screen at a time.
constexpr float kTraceSeconds = 0.1f;
constexpr int kTraceZOrder = 8;
constexpr uint8_t kTraceOpacity = 150;
constexpr float kTraceFadeSeconds = 0.4f;
constexpr const char* kTwirlTexture = "props/exp_default_timetwirl.png";
constexpr const char* kRingTexture = "props/exp_default_ring.png";
constexpr int kSlowEffectZOrder = 14;
const engine::Color3B kTwirlColour{177, 255, 248};
constexpr float kTwirlSeconds = 0.4f;
constexpr float kTwirlScale = 2.5f;
const engine::Color3B kSlowRingColour{27, 133, 255};
constexpr float kSlowRingSeconds = 0.2f;
constexpr float kSlowRingScale = 6.1f;
constexpr float kSlowRingPulseDelay = 0.2f;
constexpr float kSlowRingPulseSeconds = 0.5f;
constexpr uint8_t kSlowRingDimOpacity = 128;

const engine::Color3B kStormRingColour{206, 29, 176};
constexpr int kStormRingZOrder = 12;
constexpr int kStormRings = 3;
// Ring i waits i times this long: the third starts at 0.2 seconds, grows for 0.3 and is gone at
// 0.5.
constexpr float kStormRingStagger = 0.1f;
constexpr float kStormRingSeconds = 0.3f;
constexpr float kStormRingScale = 7.f;

constexpr float kSeckillDelay = 1.f;
constexpr const char* kSeckillSound = "audio/boom_l.mp3";

engine::Vec2 visibleCentre() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return {visible.width / 2.f, visible.height / 2.f};
}

// The fighter's centre, or the screen's without a fighter.
engine::Vec2 planeCentre() {
    return Plane::hasCurInstance() ? Plane::getCurInstance()->getPlanePosition(true) : visibleCentre();
}

// A sprite of a texture taken from the texture cache by name (no texture when it is not there).
engine::Sprite* cachedSprite(const char* key) {
    return engine::Sprite::createWithTexture(engine::TextureCache::getInstance()->getTextureForKey(key));
}

void setEnemyAndBulletSpeed(float factor) {
    if (EnemyManager* waves = EnemyManager::peekInstance()) waves->setEnemySpeedScaleBuff(factor);
    if (BarrageManager::hasCurInstance()) BarrageManager::getCurInstance()->setBulletSpeedScaleBuff(factor);
}

bool inBattleScene() { return SceneManager::shareSceneManager()->getCurScene() == SCENE_MAIN_GAME; }

}  // namespace

// The other ways of adding a pickup end here, so that it is both a child of the layer and an entry
// in propList; removeProp and removeAllProps undo both.
void MainGameLayer::addProp(Prop* prop) {
    if (prop == nullptr) return;
    addChild(prop, kPropZOrder);
    propList.push_back(prop);
}

void MainGameLayer::addProp(int propType, const engine::Vec2& at) {
    Prop* prop = createPropOfType(propType);
    if (prop == nullptr) return;
    prop->setPropPos(at);
    addProp(prop);
}

// The count sets the gem's force through calcForce and does not make several gems: one call adds
// at most one pickup. False means none was added.
bool MainGameLayer::addGem(int type, int count, const engine::Vec2& at) {
    Gem* gem = Gem::create(static_cast<GemType>(type), 1.f, Gem::calcForce(count), &gemLooks);
    if (gem == nullptr) return false;
    gem->setPropPos(at);
    addProp(gem);
    return true;
}

void MainGameLayer::removeProp(Prop* prop) {
    if (prop == nullptr) return;
    propList.remove(prop);
    // A pickup usually leaves from its own useProp: it lives on to the end of the frame.
    prop->retain();
    // The retain and its delayed release must both stand before the removal, which drops the
    // parent's reference and could otherwise destroy the pickup at once.
    prop->autorelease();
    prop->removeFromParentAndCleanup(true);
}

void MainGameLayer::removeAllProps() {
    // Takes each node off directly and not through removeProp, which would erase from the list
    // being walked. The list is emptied afterwards.
    for (Prop* prop : propList) prop->removeFromParentAndCleanup(true);
    propList.clear();
}

void MainGameLayer::addPorpUseEffect(Prop_Use_Effect effect) {
    const int index = static_cast<int>(effect);
    if (index < 0 || index >= static_cast<int>(std::size(kUseEffectPictures))) return;
    engine::Sprite* icon = engine::Sprite::create(kUseEffectPictures[index]);
    if (icon == nullptr) return;
    icon->setPosition(planeCentre() + kUseEffectAbove);
    icon->setScale(kUseEffectStartScale);
    addChild(icon, kPropUseEffectZOrder);
    // Growing, holding and fading take 0.2, 0.5 and 0.2 seconds, so the icon is gone after 0.9.
    icon->runAction(engine::Sequence::create(engine::ScaleTo::create(kUseEffectGrowSeconds, 1.f),
                                             engine::DelayTime::create(kUseEffectHoldSeconds),
                                             engine::FadeOut::create(kUseEffectFadeSeconds), engine::RemoveSelf::create()));
}

// Starts slow motion or, when it is already running, starts its time again without adding to it: a
// second 5 second pickup taken after 2 seconds ends it at 7, not at 10. The twirl and the ring are
// made only when no ring is held, and slowTimer undoes the lasting parts.
void MainGameLayer::showSlow(float seconds) {
    unschedule(kSlowEndKey);
    scheduleOnce([this](float dt) { slowTimer(dt); }, seconds, kSlowEndKey);
    isSlowing = true;
    unschedule(kTraceKey);
    schedule([this](float dt) { showPlaneTraceTimer(dt); }, kTraceSeconds, kTraceKey);
    if (slowEffectNode == nullptr) {
        const engine::Vec2 at = planeCentre();
        if (engine::Sprite* twirl = cachedSprite(kTwirlTexture)) {
            twirl->setColor(kTwirlColour);
            twirl->setPosition(at);
            addChild(twirl, kSlowEffectZOrder);
            twirl->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::FadeOut::create(kTwirlSeconds), engine::ScaleTo::create(kTwirlSeconds, kTwirlScale)),
                engine::RemoveSelf::create()));
        }
        if (engine::Sprite* ring = cachedSprite(kRingTexture)) {
            ring->setColor(kSlowRingColour);
            ring->setPosition(at);
            addChild(ring, kSlowEffectZOrder);
            // Held so that slowTimer can remove it; the twirl needs no pointer because it removes
            // itself.
            slowEffectNode = ring;
            ring->runAction(engine::Spawn::create(engine::MoveTo::create(kSlowRingSeconds, visibleCentre()),
                                                  engine::ScaleTo::create(kSlowRingSeconds, kSlowRingScale)));
            // Runs beside the move and growth above. The first wait of 0.2 seconds matches them,
            // so dimming starts when the ring has its full size; each round lasts 1.2 seconds.
            ring->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::DelayTime::create(kSlowRingPulseDelay),
                                         engine::FadeTo::create(kSlowRingPulseSeconds, kSlowRingDimOpacity),
                                         engine::FadeTo::create(kSlowRingPulseSeconds, 255))));
        }
    }
    setEnemyAndBulletSpeed(kSlowSpeedFactor);
}

// Ends slow motion both from its timer and when called early, which is why it unschedules its own
// key first. A second call only sets the speeds to 1 again and passes over the null ring.
void MainGameLayer::slowTimer(float) {
    unschedule(kSlowEndKey);
    unschedule(kTraceKey);
    isSlowing = false;
    setEnemyAndBulletSpeed(1.f);
    // The space tear ends slow motion too, also after it ended by itself.
    if (slowEffectNode != nullptr) {
        slowEffectNode->removeFromParentAndCleanup(true);
        slowEffectNode = nullptr;
    }
}

// Draws the fighter's armature into a picture the size of the screen and shows that as a fading
// sprite centred on the screen, so the copy lines up with the fighter without a position of its
// own.
void MainGameLayer::showPlaneTraceTimer(float) {
    if (!Plane::hasCurInstance()) return;
    engine::Armature* armature = Plane::getCurInstance()->getPlaneArmature();
    if (armature == nullptr) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(visible.width), static_cast<int>(visible.height));
    if (picture == nullptr) return;
    picture->setPosition(visibleCentre());
    picture->begin();
    picture->visit(armature);
    picture->end();
    engine::Sprite* trace = engine::Sprite::createWithTexture(picture->getTexture());
    if (trace == nullptr) return;
    trace->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // A render texture comes out upside down when shown as a sprite, so it is turned back here.
    trace->setFlippedY(true);
    trace->setPosition(visibleCentre());
    trace->setOpacity(kTraceOpacity);
    addChild(trace, kTraceZOrder);
    trace->runAction(engine::Sequence::create(engine::FadeOut::create(kTraceFadeSeconds), engine::RemoveSelf::create()));
}

void MainGameLayer::setSpeed(float factor) {
    if (!inBattleScene()) return;
    setEnemyAndBulletSpeed(factor);
}

void MainGameLayer::showScare(float factor) {
    if (!inBattleScene()) return;
    if (EnemyManager* waves = EnemyManager::peekInstance()) waves->setEnemyScaleBuff(factor);
    if (Plane::hasCurInstance()) {
        Plane* plane = Plane::getCurInstance();
        // Scaled from the default, not the present size, so repeated calls do not add up: a
        // default of 0.8 with factor 0.5 gives 0.4 however often it is called, and factor 1
        // restores it.
        plane->setPlaneScale(plane->getDefaultScale() * factor);
    }
    if (WingPlane::hasCurInstance()) {
        WingPlane* wings = WingPlane::getCurInstance();
        wings->setWingScale(wings->getDefaultScale() * factor);
    }
    if (layerMaps != nullptr) layerMaps->setScale(factor);
}

// Plays three staggered rings and in the same call turns the enemy bullets into small gems. The
// bullets do not wait for the rings, which are only for show.
void MainGameLayer::showStorm() {
    const engine::Vec2 at = planeCentre();
    for (int i = 0; i < kStormRings; ++i) {
        engine::Sprite* ring = cachedSprite(kRingTexture);
        if (ring == nullptr) continue;
        ring->setColor(kStormRingColour);
        ring->setPosition(at);
        addChild(ring, kStormRingZOrder);
        ring->runAction(engine::Sequence::create(
            engine::CallFunc::create([this, i] {
                if (i == 0 && stormMask != nullptr) stormMask->setVisible(true);
            }),
            engine::DelayTime::create(kStormRingStagger * static_cast<float>(i)),
            engine::ScaleTo::create(kStormRingSeconds, kStormRingScale), engine::CallFunc::create([this, i, ring] {
                // The last ring to finish lifts the mask that the first one put up, so it stays
                // for about 0.5 seconds.
                if (i == kStormRings - 1 && stormMask != nullptr) stormMask->setVisible(false);
                ring->removeFromParentAndCleanup(true);
            })));
    }
    if (!BarrageManager::hasCurInstance()) return;
    BarrageManager* barrages = BarrageManager::getCurInstance();
    // Each gem takes the position of its bullet, so the bullets may be cleared only after the
    // whole loop.
    for (SingleBullet* bullet : barrages->getAllEnemyBullet()) {
        Gem* gem = Gem::create(GEM_SMALL, 1.f, 1.f, &gemLooks);
        if (gem == nullptr) continue;
        gem->setPropPos(bullet->getBulletPosition());
        addProp(gem);
        // Counted only once the gem is on the layer; a failed create is passed over uncounted.
        LevelData::getInstance()->addScoreGemAppearByType(GEM_SMALL);
    }
    barrages->clearAllBullet();
}

void MainGameLayer::showSeckill() {
    if (SeckillShow* flash = SeckillShow::create()) addChild(flash, SeckillShow::kZOrder);
    // The action runs on the layer, so the hit and its sound come one second after the flash
    // starts and are dropped if the layer is removed with cleanup before then.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSeckillDelay), engine::CallFunc::create([this] {
                                           showSeckillCallBack();
                                           AudioManager::getInstance()->playEffect(kSeckillSound, false, 1.f, 0.f, 1.f);
                                       })));
}

// The bullets are cleared first, then the enemies take the damage. With either manager missing,
// the other half still takes place.
void MainGameLayer::showSeckillCallBack() {
    if (BarrageManager::hasCurInstance()) BarrageManager::getCurInstance()->clearAllBullet();
    if (EnemyManager* waves = EnemyManager::peekInstance()) waves->slayHurtToAllEnemy();
}

void MainGameLayer::showMapFace1() {
    if (layerMaps == nullptr) return;
    // The face is initialised before it is shown; without a background nothing happens.
    layerMaps->initFace1();
    layerMaps->setFace1Show(true);
}
