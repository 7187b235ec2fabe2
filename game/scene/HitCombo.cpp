/*
 * Animates two battle pop-ups: a combo counter with a draining time bar, and a rating word that
 * flies across the screen. HitCombo is kept and refreshed: reshowComboAction restarts the pop, the
 * bar and the time-out for each new count, and when the time runs out it only calls
 * timeOutCallback, leaving its removal to others. HitComboExtraScore plays once: init places the
 * letter and stars, doAction queues the whole flight, and the node removes itself at the end.
 */
#include "scene/HitCombo.h"

#include <array>

#include "common/LayoutLookup.h"
#include "common/TextHelpers.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Ease.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Progress.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Director.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/TextAtlas.h"

namespace {

constexpr const char* kDigitPicture = "particle/tongyong_lianji1.png";
constexpr int kDigitWidth = 37;
constexpr int kDigitHeight = 50;
constexpr float kGap = 5.f;
constexpr float kPopSeconds = 0.37f;
constexpr float kPopFadeSeconds = 0.28f;
constexpr const char* kTimeOutKey = "HitCombo_progressTimer";

// Grows to normal size while fading in; the fade ends at 0.28 s, before the scaling at 0.37 s. The
// tag lets a later hit find and stop it.
engine::Spawn* pop() {
    auto* action = engine::Spawn::create(engine::ScaleTo::create(kPopSeconds, 1.f), engine::FadeIn::create(kPopFadeSeconds),
                                         nullptr);
    action->setTag(HitCombo::kPopTag);
    return action;
}

// A hit can arrive while the last pop is still running. Stopping that one and resetting scale and
// opacity makes each pop start from the same state, without two actions pulling at the same node.
void restartPop(engine::Node* node) {
    node->stopActionByTag(HitCombo::kPopTag);
    node->setScale(HitCombo::kPopScale);
    node->setOpacity(0);
    node->runAction(pop());
}

}  // namespace

HitCombo* HitCombo::create(int count) { return engine::makeAutoreleased<HitCombo>(count); }

bool HitCombo::init(int count) {
    if (!engine::Node::init()) return false;
    timeOutCallback = nullptr;
    // The picture is a strip of cells 37 wide and 50 high whose first cell is the character "0".
    countLabel = engine::ui::TextAtlas::create("0", kDigitPicture, kDigitWidth, kDigitHeight, "0");
    countLabel->setAnchorPoint({0.5f, 0.5f});
    countLabel->setPosition(0.f, 0.f);
    addChild(countLabel, 0);

    captionSprite = layout::frameSprite("tongyong_lianji2.png");
    // The caption and the bar's frame are stacked downwards, each half the height of the piece
    // above plus a gap of 5. Below a label 50 high the caption's centre is at y = -30.
    captionSprite->setPosition(countLabel->getPosition() -
                               engine::Vec2{0.f, countLabel->getContentSize().height / 2.f + kGap});
    addChild(captionSprite, 1);

    engine::Sprite* frame = layout::frameSprite("tongyong_lianji_jindutiao1.png");
    frame->setPosition(captionSprite->getPosition() -
                       engine::Vec2{0.f, captionSprite->getContentSize().height / 2.f + kGap});
    addChild(frame, 2);

    timeBar = engine::ProgressTimer::create(layout::frameSprite("tongyong_lianji_jindutiao2.png"));
    timeBar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate on x only make the bar shrink horizontally
    // towards the left.
    timeBar->setMidpoint({0.f, 0.f});
    timeBar->setBarChangeRate({1.f, 0.f});
    timeBar->setPosition(frame->getPosition());
    addChild(timeBar, 3);

    // The first showing takes the same path as later hits, so the bar and the time-out start here
    // too.
    reshowComboAction(count, true);
    return true;
}

// Call it for each new count: it restarts the full time window. Without withCaption only the
// digits pop again and the caption stays as it is.
void HitCombo::reshowComboAction(int count, bool withCaption) {
    countLabel->setString(_IntToString(count));
    restartPop(countLabel);
    if (withCaption) restartPop(captionSprite);
    // The bar's drain shares the pop's tag. The old drain must stop first, or it would go on
    // lowering the bar against the new one.
    timeBar->stopActionByTag(kPopTag);
    // The zero-length first step refills the bar to 100, then it empties over kWindowSeconds, the
    // same span as the time-out below.
    auto* drain = engine::Sequence::create(engine::ProgressTo::create(0.f, 100.f),
                                           engine::ProgressTo::create(kWindowSeconds, 0.f), nullptr);
    drain->setTag(kPopTag);
    timeBar->runAction(drain);
    // The pending time-out of the previous hit is dropped, so the callback comes a full window
    // after the latest hit.
    unschedule(kTimeOutKey);
    scheduleOnce([this](float dt) { progressTimer(dt); }, kWindowSeconds, kTimeOutKey);
}

void HitCombo::progressTimer(float) {
    if (timeOutCallback) timeOutCallback();
}

// --- rating pop-up ---------------------------------------------------------------------------

namespace {

constexpr float kFlySeconds = 0.4f;
// With the usual power form of these easings, a rate below 1 turns their feel round: the EaseIn
// entry covers about 87% of its way in half the time (0.5 to the power 0.2), and the EaseOut exit
// only about 3% (0.5 to the power 5).
constexpr float kFlyRate = 0.2f;
constexpr float kPauseSeconds = 0.8f;
constexpr float kStarSeconds = 0.3f;
constexpr float kStarRate = 0.3f;
constexpr float kSecondStarDelay = 0.2f;
constexpr float kLetterPopSeconds = 0.1f;
constexpr float kLetterPopScale = 1.2f;
constexpr float kRowBelowTwoThirds = 60.f;
constexpr int kStarZOrder = 2;

// Star offsets as fractions of the picture's width and height, by rating.
struct StarPlaces {
    float leftX, leftY, rightX, rightY;
};
// One entry per rating, in the same order as kLetterFrames. The rating's value is the index into
// both tables, so a new rating needs an entry in each.
constexpr std::array<StarPlaces, 5> kStarPlaces = {{
    {-1.f / 3.f, 1.f / 10.f, 1.f / 3.f, -1.f / 4.f},
    {-1.f / 4.f, 1.f / 4.f, 1.f / 4.f, -1.f / 6.f},
    {-1.f / 3.f, 1.f / 4.f, 1.f / 4.f, -1.f / 5.f},
    {-2.f / 9.f, 1.f / 6.f, 1.f / 3.f, -1.f / 4.f},
    {-1.f / 4.f, 1.f / 4.f, 1.f / 4.f, -1.f / 4.f},
}};
constexpr std::array<const char*, 5> kLetterFrames = {"cool.png", "Good.png", "nice.png", "Great.png", "perfect.png"};

// Builds a new action on each call, since one action object cannot drive both stars. The star
// grows from 0 to full size and shrinks back in 0.6 s.
engine::FiniteTimeAction* flash() {
    return engine::Sequence::create(
        engine::EaseIn::create(engine::ScaleTo::create(kStarSeconds, 1.f), kStarRate),
        engine::EaseOut::create(engine::ScaleTo::create(kStarSeconds, 0.f), kStarRate), nullptr);
}

}  // namespace

const char* HitComboExtraScore::letterFrame(HitComboExtraScoreType type) {
    // A value outside the known ratings falls back to perfect, which keeps the index inside the
    // table.
    const int index = type >= HIT_COMBO_COOL && type <= HIT_COMBO_PERFECT ? type : HIT_COMBO_PERFECT;
    return kLetterFrames[static_cast<size_t>(index)];
}

HitComboExtraScore* HitComboExtraScore::create(HitComboExtraScoreType type, int bonus) { return engine::makeAutoreleased<HitComboExtraScore>(type, bonus); }

bool HitComboExtraScore::init(HitComboExtraScoreType type, int) {
    if (!engine::Node::init()) return false;
    leftStar = layout::frameSprite("xingxing.png");
    rightStar = layout::frameSprite("xingxing.png");
    for (engine::Sprite* star : {leftStar, rightStar}) {
        // The stars stay invisible at scale 0 until showStar runs.
        star->setScale(0.f);
        addChild(star, kStarZOrder);
    }
    letter = layout::frameSprite(letterFrame(type));
    letter->setPosition(0.f, 0.f);
    addChild(letter, 0);
    const engine::Size size = letter->getContentSize();
    // The same fallback as in letterFrame, so stars and picture belong to the same rating. For the
    // first entry, a picture of 300 x 120 puts the left star at (-100, 12) and the right one at
    // (100, -30).
    const StarPlaces& at =
        kStarPlaces[static_cast<size_t>(type >= HIT_COMBO_COOL && type <= HIT_COMBO_PERFECT ? type : HIT_COMBO_PERFECT)];
    leftStar->setPosition(size.width * at.leftX, size.height * at.leftY);
    rightStar->setPosition(size.width * at.rightX, size.height * at.rightY);
    doAction();
    return true;
}

// The node flies in from the left edge to the middle in 0.4 s, rests 0.8 s and leaves to the right
// edge in 0.4 s, 1.6 s in all. Its height is fixed: a visible height of 960 gives y = 640 - 60 =
// 580. The moves act on the whole node and so carry the stars along, while the fades are started
// on the letter through callbacks.
void HitComboExtraScore::doAction() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float y = visible.height * 2.f / 3.f - kRowBelowTwoThirds;
    setPosition(0.f, y);
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] {
            letter->setOpacity(0);
            letter->runAction(engine::FadeIn::create(kFlySeconds));
        }),
        engine::EaseIn::create(engine::MoveTo::create(kFlySeconds, {visible.width / 2.f, y}), kFlyRate),
        engine::CallFunc::create([this] {
            showStar();
            scaleLetter();
        }),
        engine::DelayTime::create(kPauseSeconds),
        engine::CallFunc::create([this] { letter->runAction(engine::FadeOut::create(kFlySeconds)); }),
        engine::EaseOut::create(engine::MoveTo::create(kFlySeconds, {visible.width, y}), kFlyRate),
        engine::RemoveSelf::create(true), nullptr));
}

// The right star starts 0.2 s late and ends at 0.8 s, just as the pause is over and the exit
// begins.
void HitComboExtraScore::showStar() {
    leftStar->runAction(flash());
    rightStar->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSecondStarDelay), flash(), nullptr));
}

// Swells to 1.2 and back within 0.2 s, well inside the pause.
void HitComboExtraScore::scaleLetter() {
    letter->runAction(engine::Sequence::create(engine::ScaleTo::create(kLetterPopSeconds, kLetterPopScale),
                                               engine::ScaleTo::create(kLetterPopSeconds, 1.f), nullptr));
}
