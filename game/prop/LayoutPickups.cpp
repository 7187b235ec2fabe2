/*
 * Builds pickups from a layout file and turns a collected one into its effect. Each init passes
 * its file to initLayout, which hangs the layout under propNode and gives it a physics body. Each
 * useProp then starts a show on the battle layer at the pickup's current position and has the
 * layer remove the pickup. Without a battle layer useProp does nothing, and the pickup stays.
 */
#include "prop/LayoutPickups.h"

#include "common/BouncyBody.h"

#include "common/AudioManager.h"
#include "engine/base/Random.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "prop/BlastBoobShow.h"
#include "prop/EngineFountainShow.h"
#include "prop/SpaceBreakShow.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr const char* kSpaceBreakLayout = "daoju_kongjiansilie.csb";
constexpr const char* kBlastBoobLayout = "daoju_baopodan.csb";
constexpr const char* kEngineFountainLayout = "daoju_nengliangpenquan.csb";
constexpr const char* kRankBoobLayout = "daoju_suijidaoju.csb";
constexpr const char* kSlowSound = "audio/eft_jiansu.ogg";
constexpr float kSlowSeconds = 5.f;

// The three effect nodes a layout pickup can start, each at its own z-order.
template <class Show>
void startShow(MainGameLayer* battle, const engine::Vec2& at) {
    // When create gives null no effect appears, but the callers carry on and still remove the
    // pickup.
    if (Show* show = Show::create(at)) battle->addChild(show, Show::kZOrder);
}

}  // namespace

// The order matters: propNode must exist before the layout is attached, and propCsbNode before the
// body is. A layout that fails to load makes this return false with propNode already added.
bool LayoutProp::initLayout(const char* file) {
    if (!Prop::init()) return false;
    propNode = engine::Node::create();
    addChild(propNode);
    propCsbNode = engine::LayoutReader::createNode(file);
    if (propCsbNode == nullptr) return false;
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file);
    propNode->addChild(propCsbNode);
    // The timeline is optional: a layout without one still becomes a pickup, only without its
    // looping animation.
    if (timeline != nullptr) {
        timeline->gotoFrameAndPlay(0, true);
        propCsbNode->runAction(timeline);
    }
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kBodyRadius);
    propCsbNode->setPhysicsBody(body);
    setBodyVelocity(body);
    body->setCategoryBitmask(kBodyCategory);
    body->setCollisionBitmask(kBodyCollision);
    body->setContactTestBitmask(kBodyContactTest);
    makeBouncy(body);
    return true;
}

void LayoutProp::setPropPos(const engine::Vec2& p) {
    // Before the layout is loaded there is nothing to place, so the position is dropped and
    // getPropPos answers zero.
    if (propCsbNode != nullptr) propCsbNode->setPosition(p);
}

engine::Vec2 LayoutProp::getPropPos() const {
    // Read from the layout node because that is the node the body moves.
    return propCsbNode != nullptr ? propCsbNode->getPosition() : engine::Vec2::ZERO;
}

bool SpaceBreak::init() { return initLayout(kSpaceBreakLayout); }
bool BlastBoob::init() { return initLayout(kBlastBoobLayout); }
bool EngineFountain::init() { return initLayout(kEngineFountainLayout); }
bool RankBoob::init() { return initLayout(kRankBoobLayout); }

void SpaceBreak::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    startShow<SpaceBreakShow>(battle, getPropPos());
    AudioManager::getInstance()->playEffect(kSlowSound, false, 1.f, 0.f, 1.f);
    battle->showSlow(kSlowSeconds);
    // Comes last, as the layer may let go of this pickup here; the position has been read by then.
    battle->removeProp(this);
}

void BlastBoob::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    startShow<BlastBoobShow>(battle, getPropPos());
    battle->removeProp(this);
}

void EngineFountain::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    startShow<EngineFountainShow>(battle, getPropPos());
    battle->removeProp(this);
}

void RankBoob::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    // r is in [0, 1]: exactly 1 starts nothing.
    switch (static_cast<int>(engine::random01() * 3.f)) {
        // The cast cuts off the fraction: a roll of 0.2 gives 0, 0.5 gives 1 (from 1.5) and 0.9
        // gives 2 (from 2.7).
        case 0: startShow<BlastBoobShow>(battle, getPropPos()); break;
        case 1: startShow<SpaceBreakShow>(battle, getPropPos()); break;
        case 2: startShow<EngineFountainShow>(battle, getPropPos()); break;
        default: break;
    }
    // Runs for every roll, so the pickup is used up even when no show was started.
    battle->removeProp(this);
}
