/*
 * Runs a timed event in which numbered buttons must be tapped in ascending order. showQTE builds
 * and shuffles the buttons, stores the two callbacks and starts the bar and the countdown; taps
 * then arrive in btnCallback and frame time in countdownTimer. Both act on shared state: the next
 * expected tag, the elapsed time and the callbacks, whose being empty marks the event as over.
 * init must come first, since it creates the menu, bar and clip node that the other methods use
 * without checking.
 */
#include "Braid/QTE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/DrawNode.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"

namespace {

constexpr const char* kBtnNormalFrame = "qte_btn_1.png";
constexpr const char* kBtnPressedFrame = "qte_btn_2.png";
constexpr const char* kBtnWrongFrame = "qte_btn_3.png";
constexpr const char* kBtnNumberFrame = "qte_btn_num_%d.png";
constexpr const char* kProgressPicture = "Braid/qte_progress.png";
constexpr const char* kCountdownKey = "QTE::countdownTimer";

// Draw order within the widget. The dim layer lies above the buttons, so they stay bright only
// through the holes that refreshHideLayer cuts.
constexpr int kMenuZ = 0;
constexpr int kProgressZ = 1;
constexpr int kClipMaskZ = 2;
constexpr int kDimZ = 3;
constexpr int kLaserTrapMode = 2;  // the laser-trap bonus stage lays its bar and buttons apart
constexpr float kClipAlphaThreshold = 0.05f;
constexpr uint8_t kDimOpacity = 90;
constexpr int kHoleSides = 200;
constexpr float kClipMarkerMargin = 10.f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseSeconds = 0.12f;
// Each pulse scales up and back down, so the whole animation lasts 3 * 2 * 0.12 = 0.72 seconds at
// a time scale of 1.
constexpr unsigned kPulses = 3;
constexpr float kPi = 3.14159265358979f;

// Angles in degrees, clockwise from straight up, of the circular layouts.
constexpr float kThreeAngles[] = {-70.f, 0.f, 70.f};
constexpr float kFourAngles[] = {45.f, 135.f, 225.f, 315.f};
constexpr float kFiveAngles[] = {0.f, 72.f, 144.f, 216.f, 288.f};
// The laser-trap stage's five fixed points.
constexpr engine::Vec2 kLaserTrapFive[] = {{0.f, 150.f}, {-150.f, 0.f}, {150.f, 0.f}, {-80.f, -150.f}, {80.f, -150.f}};

bool isLaserTrapMode() { return UserInfo::getInstance()->getGameMode() == kLaserTrapMode; }

// Sine gives x and cosine gives y because the angle starts at straight up and runs clockwise: with
// radius 100, 0 degrees is (0, 100) and 90 degrees is (100, 0).
engine::Vec2 onCircle(float radius, float degrees) {
    const float a = degrees * kPi / 180.f;
    return {radius * std::sin(a), radius * std::cos(a)};
}

}  // namespace

bool QTE::init() {
    if (!engine::Node::init()) return false;
    btnRadius = kDefaultBtnRadius;
    positions.clear();

    menu = engine::Menu::create();
    menu->setPosition(engine::Vec2{0.f, 0.f});
    addChild(menu, kMenuZ);

    progress = engine::ProgressTimer::create(engine::Sprite::create(kProgressPicture));
    progress->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left end and a change rate in x only make the bar shrink in width
    // towards the left.
    progress->setMidpoint({0.f, 0.f});
    progress->setBarChangeRate({1.f, 0.f});
    addChild(progress, kProgressZ);
    const float h = progress->getContentSize().height;
    // With a radius of 100 and a bar height of 20, y is 110, or 160 in laser-trap mode.
    progress->setPosition(engine::Vec2{0.f, btnRadius + (isLaserTrapMode() ? 3.f * h : h / 2.f)});

    // The stencil starts as an empty node that setClipping fills with markers. Being inverted, the
    // node hides its content where the markers are and shows it elsewhere.
    clipMask = engine::ClippingNode::create(engine::Node::create());
    clipMask->setInverted(true);
    clipMask->setAlphaThreshold(kClipAlphaThreshold);
    addChild(clipMask, kClipMaskZ);
    return true;
}

// Tags run from 0 to btnCount - 1. The result is null when no child has the tag or the child is
// not a sprite button.
engine::MenuItemSprite* QTE::getButton(int tag) const {
    return dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(tag));
}

void QTE::showQTE(int count, float scale, const engine::Vec2& centre, Callback success, Callback failure,
                  const std::vector<engine::Vec2>* clipPoints) {
    // Must run before btnCount is overwritten, as the old count tells which buttons of the
    // previous event to remove.
    for (int j = 0; j < btnCount; ++j) menu->removeChildByTag(j, true);
    btnCount = std::max(count, 0);

    for (int j = 0; j < btnCount; ++j) {
        engine::MenuItemSprite* button = engine::MenuItemSprite::create(
            layout::frameSprite(kBtnNormalFrame), layout::frameSprite(kBtnPressedFrame), nullptr,
            [this](engine::Ref* sender) { btnCallback(sender); });
        button->setTag(j);
        menu->addChild(button, j);
        // Tags count from 0 but faces from 1: the button with tag 0 shows qte_btn_num_1.png.
        char name[32];
        std::snprintf(name, sizeof name, kBtnNumberFrame, j + 1);
        engine::Sprite* number = layout::frameSprite(name);
        const engine::Size size = button->getContentSize();
        number->setPosition(engine::Vec2{size.width / 2.f, size.height / 2.f});
        button->addChild(number);
    }
    refreshBtnPos();
    if (clipPoints != nullptr) {
        setClipping(*clipPoints);
    } else {
        setClipping({engine::Vec2{0.f, 0.f}});
    }

    onSuccess = std::move(success);
    onFailure = std::move(failure);
    timeScale = scale;
    setPosition(centre);
    nextNumber = 0;

    // The buttons appear one after another: tag 0 has no delay, tag 2 waits two intervals. The
    // countdown starts at once, so this staggering uses up part of the time limit.
    for (int k = 0; k < btnCount; ++k) {
        engine::MenuItemSprite* button = getButton(k);
        button->setVisible(false);
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(k) * kButtonInterval * timeScale), engine::Show::create()));
    }

    timeLimit = kBaseLimit * timeScale;
    doProgressAction(timeLimit);
    elapsed = 0.f;
    schedule([this](float dt) { countdownTimer(dt); }, kCountdownKey);
    // Has to follow refreshBtnPos, because the holes are cut at the buttons' current positions.
    refreshHideLayer();
}

void QTE::refreshBtnPos() {
    positions.clear();
    const float r = btnRadius;
    auto circle = [&](const auto& angles) {
        for (float a : angles) positions.push_back(onCircle(r, a));
    };
    switch (btnCount) {
        case 3: circle(kThreeAngles); break;
        case 4: circle(kFourAngles); break;
        case 5:
            if (isLaserTrapMode()) {
                positions.assign(std::begin(kLaserTrapFive), std::end(kLaserTrapFive));
            } else {
                circle(kFiveAngles);
            }
            break;
        // Only 3, 4 or 5 buttons have a layout. For other counts the positions stay empty and no
        // button is moved.
        default:
            ENGINE_ASSERT(false, "QTE::refreshBtnPos  failed!");
            return;
    }
    disorganize();
}

// Deals the positions out at random without repeats, by erasing each drawn point from the pool.
// With 3 points left, a random value of 0.5 gives index 1; the clamp turns a value of 1.0, which
// would give 3, into 2.
void QTE::disorganize() {
    std::vector<engine::Vec2> pool = positions;
    for (size_t i = 0; i < positions.size(); ++i) {
        const size_t size = pool.size();
        size_t index = static_cast<size_t>(engine::random01() * static_cast<float>(size));
        index = std::min(index, size - 1);
        if (engine::MenuItemSprite* button = getButton(static_cast<int>(i))) button->setPosition(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void QTE::refreshHideLayer() {
    if (btnCount < 1) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The dim layer and its clip node are built once and kept; later events only replace the
    // stencil.
    if (dimClip == nullptr) {
        dimLayer = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity}, visible.width,
                                              2.f * visible.height);
        dimLayer->setPosition(engine::Vec2{0.f, 0.f});
        dimClip = engine::ClippingNode::create();
        dimClip->setInverted(true);
        dimClip->addChild(dimLayer);
        dimClip->setPosition(engine::Vec2{-visible.width / 2.f, -visible.height / 2.f});
        addChild(dimClip, kDimZ);
    }
    // The stencil lies in the clip node's space, which starts half a screen down and left of the
    // widget: shifted back, each hole is centred on its button.
    engine::DrawNode* holes = engine::DrawNode::create();
    holes->setPosition(engine::Vec2{visible.width / 2.f, visible.height / 2.f});
    std::vector<engine::Vec2> circle(kHoleSides);
    const engine::Color4F red{1.f, 0.f, 0.f, 1.f};
    for (int j = 0; j < btnCount; ++j) {
        const engine::MenuItemSprite* button = getButton(j);
        if (button == nullptr) continue;
        const engine::Vec2 c = button->getPosition();
        for (int s = 0; s < kHoleSides; ++s) {
            // With 200 sides, neighbouring corners are 1.8 degrees apart, so the polygon looks
            // round.
            const float a = 2.f * kPi * static_cast<float>(s) / kHoleSides;
            circle[static_cast<size_t>(s)] = {c.x + kHoleRadius * std::cos(a), c.y + kHoleRadius * std::sin(a)};
        }
        holes->drawPolygon(circle.data(), kHoleSides, red, 0.f, red);
    }
    dimClip->setStencil(holes);
}

void QTE::setClipping(const std::vector<engine::Vec2>& points) {
    engine::Node* stencil = clipMask->getStencil();
    for (engine::Sprite* marker : clipMarkers) marker->removeFromParent();
    clipMarkers.clear();
    // Each marker is scaled until half its width equals this value. With radius 100, bar height 20
    // and margin 10 that is 130, so a marker 100 wide gets scale 2.6. A marker without width keeps
    // its scale, which avoids a division by zero.
    const float halfWidth = btnRadius + progress->getContentSize().height + kClipMarkerMargin;
    for (const engine::Vec2& p : points) {
        engine::Sprite* marker = layout::frameSprite(kBtnNormalFrame);
        const float w = marker->getContentSize().width;
        if (w > 0.f) marker->setScale(halfWidth / (w / 2.f));
        marker->setPosition(p);
        stencil->addChild(marker);
        clipMarkers.push_back(marker);
    }
}

void QTE::doProgressAction(float seconds) {
    // Without this, a bar action left from an earlier event would go on changing the percentage
    // alongside the new one.
    progress->stopAllActions();
    progress->setPercentage(engine::ProgressTimer::kMaxPercentage);
    progress->runAction(engine::ProgressTo::create(seconds, engine::ProgressTimer::kMinPercentage));
}

// Emptying both callbacks is what ends the event: btnCallback ignores taps from then on. Callers
// invoke their callback first, since it would be gone afterwards.
void QTE::stopQteTimer() {
    unschedule(kCountdownKey);
    onSuccess = nullptr;
    onFailure = nullptr;
}

// Running out of time reports failure once, unlike a wrong tap, which can report it twice.
void QTE::countdownTimer(float dt) {
    elapsed += dt;
    if (elapsed < timeLimit) return;
    engine::RefPtr<QTE> keep(this);  // the callback may take the widget out of the scene
    if (onFailure) onFailure(this);
    stopQteTimer();
}

void QTE::btnCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    if (button == nullptr || (!onSuccess && !onFailure)) return;  // the event has ended
    engine::RefPtr<QTE> keep(this);
    if (button->getTag() == nextNumber) {
        // A hidden button cannot be tapped again. With 3 buttons, the third correct tap raises
        // nextNumber to 3 and reports success.
        button->setVisible(false);
        ++nextNumber;
        if (nextNumber >= btnCount) {
            if (onSuccess) onSuccess(this);
            stopQteTimer();
        }
        return;
    }
    failWrongTap(button);
}

// Reports failure in two stages, told apart by failSection: 1 at the tap itself, 2 after the
// pulses. The callbacks must survive the first stage, so stopQteTimer is called only at the end of
// the second.
void QTE::failWrongTap(engine::MenuItemSprite* button) {
    for (int j = 0; j < btnCount; ++j) {
        if (engine::MenuItemSprite* b = getButton(j)) b->setEnabled(false);
    }
    failSection = 1;
    // Stops the countdown so that it cannot expire and report a further failure during the pulses.
    unschedule(kCountdownKey);
    if (onFailure) onFailure(this);
    button->setNormalImage(layout::frameSprite(kBtnWrongFrame));
    button->setSelectedImage(layout::frameSprite(kBtnWrongFrame));

    const float pulse = kPulseSeconds * timeScale;
    button->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(pulse, kPulseScale),
                                                        engine::ScaleTo::create(pulse, 1.f)),
                               kPulses),
        engine::CallFunc::create([this, button] {
            // The event may have been ended since the first report, in which case the second is
            // dropped.
            if (!onFailure) return;
            engine::RefPtr<QTE> keep(this);
            failSection = 2;
            onFailure(this);
            button->setColor(engine::Color3B{255, 255, 255});
            stopQteTimer();
        })));
}
