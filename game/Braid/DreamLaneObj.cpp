/*
 * Builds stage objects from rows of a data table: the id picks the row, and the row picks an
 * armature or a frame-animated sprite with its scale, body and particles. The progress bar and the
 * reward text run that base setup first and then adjust the sprite it made. The chest bypasses the
 * row, builds from a layout and counts frames to time its opening, its reward and the button that
 * dismisses it. Armature events pass through animationEvent(), which at the end of the closing
 * hands control to the battle layer.
 */
#include "Braid/DreamLaneObj.h"

#include "common/BouncyBody.h"

#include <algorithm>
#include <vector>

#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "common/LayoutLookup.h"
#include "common/TextHelpers.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Repeat.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/media/ParticleSystemQuad.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr const char* kNoneText = "null";
constexpr const char* kLookSeparator = "|";
// A frame-animation pass lasts this long whatever the number of frames.
constexpr float kLookPassSeconds = 0.5f;
constexpr const char* kOpeningMovement = "qian";
constexpr const char* kIdleMovement = "zhong";
constexpr const char* kClosingMovement = "hou";
constexpr int kClosingZOrder = 999;

constexpr const char* kProgressFrame = "jindu_1.png";
constexpr float kProgressLowerEdge = 10.f;

constexpr const char* kChestLayout = "baoxiangkaiqidonghua.csb";
constexpr engine::Vec2 kChestPosition{233.f, 473.f};
constexpr uint8_t kChestDimOpacity = 200;
constexpr float kGrowPerFrame = 0.1f;
constexpr int kChestOpeningFrame = 10;
constexpr int kChestRewardFrame = 18;
constexpr int kRewardZOrder = 13;
constexpr const char* kFullScreenButtonFrame = "tongyonganjian_kong.png";
constexpr float kFullScreenButtonScale = 100.f;

constexpr float kRewardFontSize = 26.f;
constexpr float kRewardLabelBelow = 60.f;
constexpr float kRewardRisePerFrame = 5.f;
constexpr int kRewardShowAfterFrame = 10;

// The cast is unchecked and relies on the rows of kTable being sceneObjData. An unknown id has to
// be handled by the caller as null.
const JsonReader::sceneObjData* sceneRow(int id) {
    return static_cast<const JsonReader::sceneObjData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(DreamLaneObj::kTable, id));
}

// Names of the row go to the frame cache, the armature store and the file search: only relative
// names without a ".." segment are taken.
bool isRelativeAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // Walks the segments between slashes of either kind. In "a/../b" the segment from 2 to 4 is
    // ".." and the name is refused, while "a..b" is a single segment and passes. The bound
    // includes size() itself, which only adds an empty last segment after a trailing slash.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// The row's body: its outline handed over last point first, or a box of the look's scaled size.
// Null (reported) for an outline that is malformed or longer than the object takes.
engine::PhysicsBody* rowBody(const JsonReader::sceneObjData& row, const engine::Size& lookSize) {
    if (row.outlineMalformed || row.outline.size() > DreamLaneObj::kMaxOutlinePoints) {
        ENGINE_ASSERT(false, "DreamLaneObj: the outline is malformed or too long; no body");
        // The caller skips attaching on null, so the object is still built, just without a body.
        return nullptr;
    }
    engine::PhysicsBody* body = nullptr;
    if (!row.outline.empty()) {
        // Points A, B, C go in as C, B, A, which flips the winding of the outline.
        std::vector<engine::Vec2> reversed(row.outline.rbegin(), row.outline.rend());
        body = engine::PhysicsBody::create();
        body->addShape(engine::PhysicsShapePolygon::create(reversed.data(), static_cast<int>(reversed.size())));
    } else {
        // Only the box is multiplied by the row's scale here: an 80 by 40 look at scale 0.5 gives
        // a 40 by 20 box. Outline points are used as they stand in the row.
        body = engine::PhysicsBody::createBox({lookSize.width * row.scaleX, lookSize.height * row.scaleY});
    }
    body->setCategoryBitmask(row.category);
    body->setCollisionBitmask(row.collision);
    body->setContactTestBitmask(row.contactTest);
    body->setVelocity(row.velocity);
    return body;
}

}  // namespace

DreamLaneObj* DreamLaneObj::create(int id) {
    auto* object = new DreamLaneObj(id);
    object->autorelease();
    // A failed init() does not yield null: the object is returned with the result kept in built,
    // and it may then have no look at all.
    object->built = object->DreamLaneObj::init();
    return object;
}

bool DreamLaneObj::init() {
    if (!engine::Node::init()) return false;
    const JsonReader::sceneObjData* row = sceneRow(id);
    if (row == nullptr) return false;
    // Set before the look is built, so even an object whose look fails can be found by name, as
    // the progress trigger does with the bar.
    setName(row->nodeName);
    setPosition(row->position);

    if (row->animated != 0) {
        if (!isRelativeAssetName(row->look)) {
            ENGINE_ASSERT(false, "DreamLaneObj: the armature name is not a relative name");
            return false;
        }
        armature = engine::Armature::create(row->look);
        armature->setScaleX(row->scaleX);
        armature->setScaleY(row->scaleY);
        addChild(armature);
        // Installed before firstPlay(), so that the handler is in place for the whole opening and
        // can move on to the idle movement.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* source, engine::MovementEventType type, const std::string& movement) {
                animationEvent(source, type, movement);
            });
        firstPlay();
        if (row->hasBody != 0) {
            // In this branch the body sits on the armature child; in the sprite branch it sits on
            // this object itself.
            if (engine::PhysicsBody* body = rowBody(*row, armature->getContentSize())) armature->setPhysicsBody(body);
        }
    } else {
        std::vector<std::string> names = split(row->look, kLookSeparator);
        // Refused names are dropped one by one, so "a.png|../b.png|c.png" still animates with two
        // frames. The look fails only when none is left.
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const std::string& name) { return !isRelativeAssetName(name); }),
                    names.end());
        if (names.empty()) {
            ENGINE_ASSERT(false, "DreamLaneObj: the look names no frame");
            return false;
        }
        // The first frame is the resting picture, and the one that stays when the row asks for no
        // repeats.
        sprite = layout::frameSprite(names.front());
        addChild(sprite);
        std::vector<engine::SpriteFrame*> frames;
        for (const std::string& name : names)
            frames.push_back(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
        // Divides by the names kept, so five frames show for 0.1 s each and two for 0.25 s, both
        // making a pass of half a second.
        engine::Animation* animation = engine::Animation::createWithSpriteFrames(
            frames, kLookPassSeconds / static_cast<float>(names.size()));
        // After a limited number of passes the sprite stays on the last frame instead of going
        // back to the first.
        animation->setRestoreOriginalFrame(false);
        engine::Animate* pass = engine::Animate::create(animation);
        // -1 loops without end and a positive count plays that many passes; 0 or any other
        // negative value leaves the sprite still.
        if (row->repeats == -1)
            sprite->runAction(engine::RepeatForever::create(pass));
        else if (row->repeats > 0)
            sprite->runAction(engine::Repeat::create(pass, static_cast<unsigned int>(row->repeats)));
        sprite->setScaleX(row->scaleX);
        sprite->setScaleY(row->scaleY);
        if (row->hasBody != 0) {
            if (engine::PhysicsBody* body = rowBody(*row, sprite->getContentSize())) {
                makeBouncy(body);
                setPhysicsBody(body);
            }
        }
    }

    // Both the word "null" and an empty cell mean no particles. Trouble with the particle file
    // does not make init() fail.
    if (row->particles != kNoneText && !row->particles.empty()) {
        if (isRelativeAssetName(row->particles)) {
            particles = engine::ParticleSystemQuad::create(row->particles);
            if (particles != nullptr) addChild(particles);
        } else {
            ENGINE_ASSERT(false, "DreamLaneObj: the particle file is not a relative name");
        }
    }
    return true;
}

void DreamLaneObj::firstPlay() {
    if (armature != nullptr) armature->getAnimation()->play(kOpeningMovement);
}

void DreamLaneObj::play(const std::string& movement) {
    if (armature == nullptr) return;
    armature->getAnimation()->stop();
    armature->getAnimation()->play(movement);
}

void DreamLaneObj::animationEvent(engine::Armature* source, engine::MovementEventType type,
                                  const std::string& movement) {
    if (source == nullptr) return;
    const bool ended = type == engine::MovementEventType::COMPLETE || type == engine::MovementEventType::LOOP_COMPLETE;
    if (movement == kOpeningMovement && ended) {
        // Acts on the armature that sent the event, not on the stored one.
        source->getAnimation()->play(kIdleMovement);
    } else if (movement == kClosingMovement && type == engine::MovementEventType::START) {
        setLocalZOrder(kClosingZOrder);
    } else if (movement == kClosingMovement && ended) {
        // The closing has an effect only while the object is a direct child of the battle layer;
        // under another parent its end is ignored.
        if (auto* battle = dynamic_cast<MainGameLayer*>(getParent())) battle->braidDuobaoGateOpenCallback();
    }
}

// --- progress bar ---------------------------------------------------------------------------

DreamLandObjProcess* DreamLandObjProcess::create(int id) {
    auto* bar = new DreamLandObjProcess(id);
    bar->autorelease();
    bar->built = bar->init();
    return bar;
}

bool DreamLandObjProcess::init() {
    if (!DreamLaneObj::init()) return false;
    frame = layout::frameSprite(kProgressFrame);
    addChild(frame, 1);
    // Replaces the vertical scale taken from the row, so the bar is empty until the first
    // setPercent().
    if (sprite != nullptr) sprite->setScaleY(0.f);
    return true;
}

void DreamLandObjProcess::setPercent(float value) {
    percent = value;
    if (sprite == nullptr) return;
    const float x = value / 100.f;
    const float h = sprite->getContentSize().height;
    sprite->setScaleY(x);
    // Shifts the sprite as it shrinks so that its lower edge stays put, given a centred anchor.
    // With h = 100, 25% puts the centre at -50 + 12.5 + 10 = -27.5 and the bar spans -40 to -15;
    // at 100% the centre is 10 and the span is -40 to 60.
    sprite->setPositionY(-h / 2.f + x * h / 2.f + kProgressLowerEdge);
}

// --- reward text ------------------------------------------------------------------------------

DreamObjHaveText* DreamObjHaveText::create(int id) {
    auto* text = new DreamObjHaveText(id);
    text->autorelease();
    text->built = text->init();
    return text;
}

bool DreamObjHaveText::init() {
    frameCount = 0;
    // The result is kept rather than returned at once, because the label and the update below are
    // set up even without a row.
    const bool fromRow = DreamLaneObj::init();
    const JsonReader::sceneObjData* row = fromRow ? sceneRow(id) : nullptr;
    if (row != nullptr) {
        UserInfo* user = UserInfo::getInstance();
        amount = row->target;
        // The reward is credited here, during construction, so creating the object is what pays;
        // each further one created with a paying id pays again.
        if (id == kGoldId) user->addUserGold(amount);
        if (id == kEnergyId) user->addUserEnergy(amount);
        if (id == kDiamondId) user->addUserDiamond(amount);
    }
    label = engine::ui::Text::create("", "", kRewardFontSize);
    label->setTextColor(engine::Color4B{255, 255, 0, 255});
    label->setPosition(0.f, -kRewardLabelBelow);
    addChild(label);
    // Overrides the row's position so that the text starts at the chest.
    setPosition(kChestPosition);
    // The row's scale is dropped too: update() grows the sprite from 0 to 1.
    if (sprite != nullptr) sprite->setScale(0.f);
    scheduleUpdate();
    return fromRow;
}

void DreamObjHaveText::update(float) {
    ++frameCount;
    setPositionY(getPositionY() + kRewardRisePerFrame);
    if (sprite != nullptr) sprite->setScale(std::min(static_cast<float>(frameCount) * kGrowPerFrame, 1.f));
    // The sprite reaches full size on frame 10, and frame 11 is the last: by then the object has
    // risen 11 x 5 = 55 points, the amount appears and the updates stop. For other ids the label
    // stays empty.
    if (frameCount > kRewardShowAfterFrame) {
        const bool paid = id == kGoldId || id == kEnergyId || id == kDiamondId;
        if (paid) label->setString(std::to_string(amount));
        unscheduleUpdate();
    }
}

// --- chest --------------------------------------------------------------------------------------

DreamLandObjAware* DreamLandObjAware::create(int id) {
    auto* chest = new DreamLandObjAware(id);
    chest->autorelease();
    chest->built = chest->init();
    return chest;
}

bool DreamLandObjAware::init() {
    // Calls the node's init() directly and not the base class's, so no table row is read and the
    // id does not change how the chest is built.
    if (!engine::Node::init()) return false;
    frameCount = 0;
    chestNode = engine::LayoutReader::createNode(kChestLayout);
    chestNode->setScale(0.f);
    chestNode->setPosition(kChestPosition);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kChestDimOpacity}, visible.width, visible.height);
    // Added before the chest at the same z-order, so it is drawn behind it.
    addChild(dim);
    addChild(chestNode);
    // The dim layer covers the visible area of the scene the chest is added to.
    dim->setPosition(-getPosition());
    scheduleUpdate();
    return true;
}

void DreamLandObjAware::update(float) {
    ++frameCount;
    chestNode->setScale(std::min(static_cast<float>(frameCount) * kGrowPerFrame, 1.f));
    // Frame 10 is also when the scale reaches 1, so the lid starts to open only once the chest is
    // full size.
    if (frameCount == kChestOpeningFrame) {
        engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kChestLayout);
        timeline->setLastFrameCallFunc([this] { actionFinishCallback(); });
        chestNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    if (frameCount >= kChestRewardFrame) {
        // Creating this text credits the diamonds at once; the tap that follows only dismisses the
        // chest. The text is a child of the chest and goes away with it.
        addChild(DreamObjHaveText::create(kDiamondId), kRewardZOrder);
        auto* button = engine::ui::Button::create(kFullScreenButtonFrame, kFullScreenButtonFrame,
                                                  kFullScreenButtonFrame, engine::ui::TextureResType::PLIST);
        // The large scale lets a tap far from the chest count as well.
        button->setScale(kFullScreenButtonScale);
        button->setPosition(chestNode->getPosition());
        button->addClickEventListener([this](engine::Ref*) { propClickEvent(); });
        addChild(button);
        // Ends the counting in the same frame, so the reward and the button are made once even
        // though the test is >=.
        unscheduleUpdate();
    }
}

void DreamLandObjAware::propClickEvent() {
    retain();  // the button's handler runs inside this chest
    removeFromParentAndCleanup(true);
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        engine::Node* reward = running->getChildByName("gold");
        // At most one node is removed: "energy" is looked for only when the scene has no "gold".
        if (reward == nullptr) reward = running->getChildByName("energy");
        if (reward != nullptr) reward->removeFromParentAndCleanup(true);
    }
    // May destroy the chest, so no member can be used after this.
    release();
}
