/*
 * Builds a banner from its layout, writes the number into the digit label and plays the timeline,
 * whose last frame removes the banner from its parent.
 */
#include "scene/MissonChallenge.h"

#include "common/LayoutLookup.h"
#include "common/TextHelpers.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TextAtlas.h"

MissonChallenge* MissonChallenge::create(int number) { return engine::makeAutoreleased<MissonChallenge>(number); }

bool MissonChallenge::init(int number) {
    if (!engine::Node::init()) return false;
    engine::Node* root = engine::LayoutReader::createNode(kLayout);
    addChild(root);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    // Plays from frame 0 without looping, so the end is reached once.
    timeline->gotoFrameAndPlay(0, false);
    root->runAction(timeline);
    timeline->setLastFrameCallFunc([this] { actionFinishCallback(); });
    if (auto* digits = layout::find<engine::ui::TextAtlas>(root, "AtlasLabel_1")) digits->setString(_IntToString(number));
    return true;
}

void MissonChallenge::actionFinishCallback() { removeFromParentAndCleanup(true); }
