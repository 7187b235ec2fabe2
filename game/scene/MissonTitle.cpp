/*
 * Plays a numbered banner once, with two sounds tied to its timeline. init starts the timeline and
 * a per-frame timer that watches the frame number for the sounds, while the timeline's last frame
 * triggers the finish callback and the removal.
 */
#include "scene/MissonTitle.h"

#include "common/AudioManager.h"
#include "common/LayoutLookup.h"
#include "common/TextHelpers.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TextAtlas.h"

namespace {

constexpr const char* kFrameTimerKey = "MissonTitle_frameTimer";
constexpr const char* kDigits = "AtlasLabel_1";

void playHint(const char* file) { AudioManager::getInstance()->playEffect(file, false, 1.f, 0.f, 1.f); }

}  // namespace

MissonTitle* MissonTitle::create(int number) { return engine::makeAutoreleased<MissonTitle>(number); }

bool MissonTitle::init(int number) {
    if (!engine::Node::init()) return false;
    finishCallback = nullptr;
    hint1Played = false;
    hint2Played = false;
    engine::Node* root = engine::LayoutReader::createNodeAndTimeline(kLayout, timeline);
    addChild(root);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    timeline->setLastFrameCallFunc([this] { actionFinishCallback(); });
    schedule([this](float dt) { frameTimer(dt); }, kFrameTimerKey);
    if (auto* digits = layout::find<engine::ui::TextAtlas>(root, kDigits)) digits->setString(_IntToString(number));
    return true;
}

void MissonTitle::frameTimer(float) {
    const int frame = timeline->getCurrentFrame();
    // The frame number may skip values between two updates, so the test is "past the frame", and
    // the flag keeps the sound from repeating.
    if (frame > kHint1Frame && !hint1Played) {
        playHint(kHint1);
        hint1Played = true;
    }
    if (frame > kHint2Frame && !hint2Played) {
        playHint(kHint2);
        hint2Played = true;
    }
    if (frame > kLastWatchedFrame) unschedule(kFrameTimerKey);
}

void MissonTitle::actionFinishCallback() {
    // Holds a reference so that a callback which itself removes the banner cannot destroy it
    // before the last line runs.
    engine::RefPtr<engine::Node> keep(this);
    if (finishCallback) finishCallback();
    removeFromParentAndCleanup(true);
}
