/*
 * Builds a laser fence once its delay has passed, then moves it in two ways: actions slide the
 * posts and call checkEnd, while update swings them, refits the beams and switches them on and
 * off. Rows, posts and both clock lists share one index, so the rows are gathered in full before
 * the first post is made, and posts are added in row order. A beam is a child of the post whose
 * row holds the link. The fence finishes through end, which tells the wave manager before the node
 * removes itself.
 */
#include "enemyPlane/EnemyLaser.h"

#include "common/GameSpeedRow.h"

#include <algorithm>
#include <cmath>

#include "common/File/JsonReaderRows.h"
#include "common/UserInfo.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Blink.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"

namespace {

constexpr const char* kTable = "configs/EnemyLaser_Data.json";
constexpr const char* kPostFrame = "tiaozhanjiguang_8.png";
constexpr const char* kBeamFrames[] = {"tiaozhanjiguang_6.png", "tiaozhanjiguang_7.png"};
constexpr float kBeamFrameSeconds = 0.1f;
constexpr float kPostRadius = 20.f;
// Taken off the distance between two post centres. The beam is centred between them, so it stops
// 20 short at each end, which is the post radius.
constexpr float kBeamInset = 40.f;
constexpr float kBeamHeight = 30.f;
// A beam shorter than its posts still has a box and a scale above zero.
constexpr float kMinBeamWidth = 1.f;
constexpr float kMinBeamScale = 0.01f;
constexpr float kHalfCircleDegrees = 180.f;
constexpr float kPiAsWritten = 3.14f;  // the beam's rotation divides by 3.14, not pi
constexpr float kPostSpeed = 100.f;
constexpr int kCategory = 2;
constexpr int kCollision = 0;
constexpr int kContactTest = 20997;
constexpr int kBlinkTimes = 5;
// Length of the whole blink, not of one flash.
constexpr float kBlinkSeconds = 0.1f;

float length(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A missing frame gives a blank sprite, so the caller still has a node to carry the physics body.
engine::Sprite* frameSprite(const char* name) {
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr)
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create();
}

engine::PhysicsBody* beamBody(float width) {
    // Masks set before the box joins: the box takes them in one change of its filter.
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    EnemyLaser::setBitmask(body, kCategory, kCollision, kContactTest);
    body->addShape(engine::PhysicsShapeBox::create({std::max(width, kMinBeamWidth), kBeamHeight},
                                                   engine::kPhysicsBodyMaterialDefault));
    return body;
}

}  // namespace

EnemyLaser* EnemyLaser::create(int groupId, float delay) {
    auto* fence = new EnemyLaser();
    if (fence->initWithGroup(groupId, delay)) {
        fence->autorelease();
        return fence;
    }
    // Autorelease has not been called on this path, so a plain delete is right here.
    delete fence;
    ENGINE_ASSERT(false, "create enemy false");
    return nullptr;
}

EnemyLaser::~EnemyLaser() = default;

bool EnemyLaser::initWithGroup(int groupId, float delay) {
    if (!Node::init()) return false;
    setPosition({0.f, 0.f});
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, groupId] {
                                           // Runs from the delayed action, by which time
                                           // speedFactor below has been set. A group without rows
                                           // may already have ended the fence, and then no update
                                           // is scheduled.
                                           initNodes(groupId);
                                           if (!ended) scheduleUpdate();
                                       }),
                                       nullptr));
    speedFactor = 1.f;
    // Without a speed row the factor stays 1. It shortens only the posts' slide; the swing and
    // blink clocks run on plain dt.
    if (const JsonReader::GameSpeedData* speed = gamespeed::rowForMode(UserInfo::getInstance()))
        speedFactor = speed->base * speed->enemy;
    return true;
}

void EnemyLaser::setBitmask(engine::PhysicsBody* body, int category, int collision, int contactTest) {
    if (body == nullptr) return;
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contactTest);
}

void EnemyLaser::initNodes(int groupId) {
    rows.clear();
    // Table groups count from zero: formation id 2001 reads group 0, 2003 reads group 2.
    const int group = groupId - kFirstGroupId;
    JsonReader::RowList* table = JsonReader::GetInstance()->getJsonByFileName(kTable);
    const int n = table != nullptr ? static_cast<int>(table->size()) : 0;
    int id = 0;
    const JsonReader::EnemyLaserData* row = nullptr;
    // The search stops at the table's end.
    for (; id < n; ++id) {
        row = static_cast<const JsonReader::EnemyLaserData*>(
            JsonReader::GetInstance()->getDataByFileNameAndId(kTable, id));
        if (row != nullptr && row->group == group) break;
    }
    // Takes the unbroken run of rows starting at the first match. A null row or another group ends
    // it, so rows of the same group further down the table are not read.
    for (; id < n; ++id) {
        row = static_cast<const JsonReader::EnemyLaserData*>(
            JsonReader::GetInstance()->getDataByFileNameAndId(kTable, id));
        if (row == nullptr || row->group != group) break;
        rows.push_back(row);
    }
    swingClocks.assign(rows.size(), 0.f);
    blinkClocks.assign(rows.size(), 0.f);
    if (rows.empty()) {
        // A group without rows has nothing to wait for: it ends at once.
        ENGINE_ASSERT(false, "Laser fence group has no rows");
        end();
        return;
    }
    for (const JsonReader::EnemyLaserData* r : rows) addSingleLaser(r);
}

// Fits the beam to d, the vector from its own post to the linked one, in the post's coordinates.
// For d = (300, 400) the length is 500, the width 460, the centre (150, 200) and the rotation
// about -53 degrees.
void EnemyLaser::placeBeam(engine::Node* beam, const engine::Vec2& d, bool keepEnabled) {
    const float width = length(d) - kBeamInset;
    const float picture = beam->getContentSize().width;
    beam->setPosition(d * 0.5f);
    beam->setScaleX(picture > 0.f ? std::max(width / picture, kMinBeamScale) : kMinBeamScale);
    beam->setRotation(-std::atan2(d.y, d.x) * kHalfCircleDegrees / kPiAsWritten);
    // Read before setPhysicsBody replaces the old body, since the new one would otherwise start
    // enabled and undo a switched-off beam.
    const bool enabled = beam->getPhysicsBody() == nullptr || beam->getPhysicsBody()->isEnabled();
    engine::PhysicsBody* body = beamBody(width);
    // Set before the body joins the world: a switched-off beam's body never enters the space.
    if (keepEnabled) body->setEnabled(enabled);
    beam->setPhysicsBody(body);
}

void EnemyLaser::addSingleLaser(const JsonReader::EnemyLaserData* row) {
    const auto index = posts.size();
    engine::Node* post = engine::Node::create();
    engine::Sprite* orb = frameSprite(kPostFrame);
    engine::PhysicsBody* orbBody = engine::PhysicsBody::createCircle(kPostRadius);
    setBitmask(orbBody, kCategory, kCollision, kContactTest);
    orb->setPhysicsBody(orbBody);
    post->addChild(orb);
    const engine::Vec2 start{row->startX, row->startY};
    post->setPosition(start);

    const int link = row->link;
    const bool linked = link >= 0 && static_cast<size_t>(link) < rows.size() && static_cast<size_t>(link) != index;
    if (linked) {
        engine::Sprite* beam = frameSprite(kBeamFrames[0]);
        std::vector<engine::SpriteFrame*> frames;
        for (const char* name : kBeamFrames)
            if (auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
                frames.push_back(frame);
        if (!frames.empty())
            beam->runAction(engine::RepeatForever::create(engine::Animate::create(
                engine::Animation::createWithSpriteFrames(frames, kBeamFrameSeconds))));
        // The start point comes from the row because a link may name a later row whose post does
        // not exist yet.
        const JsonReader::EnemyLaserData* other = rows[static_cast<size_t>(link)];
        placeBeam(beam, engine::Vec2{other->startX, other->startY} - start, false);
        post->addChild(beam, 0, kBeamTag);
        if (row->beamOff != 0.f && row->beamSwitch == 0) {
            beam->setVisible(false);
            beam->getPhysicsBody()->setEnabled(false);
        }
    }
    addChild(post);
    posts.push_back(post);

    const engine::Vec2 travel = engine::Vec2{row->endX, row->endY} - start;
    // A factor of zero or below counts as 1, which keeps the division valid. A 600 unit path at
    // factor 1.5 takes 600 / 100 / 1.5 = 4 seconds.
    const float f = speedFactor > 0.f ? speedFactor : 1.f;
    post->runAction(engine::Sequence::create(engine::MoveBy::create(length(travel) / kPostSpeed / f, travel),
                                             engine::CallFunc::create([this] { checkEnd(); }), nullptr));
}

void EnemyLaser::update(float dt) {
    for (size_t i = 0; i < posts.size(); ++i) updateSingleNodePos(static_cast<int>(i), dt);
}

void EnemyLaser::updateSingleNodePos(int index, float dt) {
    if (index < 0 || static_cast<size_t>(index) >= posts.size()) return;
    const auto i = static_cast<size_t>(index);
    const JsonReader::EnemyLaserData* row = rows[i];
    engine::Node* post = posts[i];
    const engine::Vec2 v{row->swingX, row->swingY};
    if (v.x != 0.f || v.y != 0.f) {
        const float period = row->swingRange;
        // The clock runs over two periods: speed climbs to v * period / 2, falls to zero, then
        // does the same backwards. With period 2 and v = (10, 0) the post drifts about 10 units
        // out by second 2 and is back by second 4.
        float& s = swingClocks[i];
        s += dt;
        if (s > 2 * period) s = 0.f;
        engine::Vec2 by;
        if (s < period / 2) by = v * (s * dt);
        else if (s < period) by = v * ((period - s) * dt);
        else if (s < 1.5f * period) by = v * (-(s - period) * dt);
        else by = v * (-(2 * period - s) * dt);
        post->setPosition(post->getPosition() + by);
    }
    const int link = row->link;
    if (link < 0 || static_cast<size_t>(link) >= posts.size() || static_cast<size_t>(link) == i) return;
    engine::Node* beam = post->getChildByTag(kBeamTag);
    if (beam == nullptr) return;
    // Posts are updated in index order, so a link to a later post sees its position before this
    // frame's swing.
    placeBeam(beam, posts[static_cast<size_t>(link)]->getPosition() - post->getPosition(), true);
    // A zero beamOff means the beam stays on for good.
    if (row->beamOff == 0.f) return;
    float& b = blinkClocks[i];
    b += dt;
    const bool shown = beam->isVisible();
    // The clock restarts when the blink begins, so the blink counts towards the next phase. With
    // beamOn 2 and beamOff 1, a beam shown at the start goes off at about 2.1 seconds and returns
    // at about 3.1.
    if (shown ? b > row->beamOn : b > row->beamOff) {
        b = 0.f;
        beam->runAction(engine::Sequence::create(
            engine::Blink::create(kBlinkSeconds, kBlinkTimes), engine::CallFunc::create([beam, shown] {
                beam->setVisible(!shown);
                // The body is fetched when the blink is over, because placeBeam has replaced it on
                // each update in between.
                if (beam->getPhysicsBody() != nullptr) beam->getPhysicsBody()->setEnabled(!shown);
            }),
            nullptr));
    }
}

// Called as each post finishes its slide. One post at y 0 or higher keeps the whole fence alive.
void EnemyLaser::checkEnd() {
    if (ended) return;
    for (engine::Node* post : posts)
        if (post->getPosition().y >= 0.f) return;
    end();
}

// Does nothing unless the fence is a direct child of the manager's layer; ended then stays false.
void EnemyLaser::end() {
    EnemyManager* manager = EnemyManager::peekInstance();
    if (manager == nullptr || getParent() == nullptr || getParent() != manager->getLayer()) return;
    ended = true;
    manager->enemyLaserDead();
    stopAllActions();
    // Kept last, as leaving the parent may release the fence.
    removeFromParent();
}
