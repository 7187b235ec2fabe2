// The pop-up that lists what a claimed task paid: up to six reward slots (gold, energy,
// diamonds, three goods amounts) over a dimmed screen, hidden again by a tap anywhere. One tip
// node per scene: built on the first tip in the running scene, kept hidden between tips and
// forgotten by the scene manager at every scene switch (resetTaskFinishTip).
#pragma once

#include "common/File/JsonSaveRecords.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

enum LayerTaskType : int;

class TaskFinishTip {
public:
    static constexpr const char* kLayoutFile = "renwuwancheng.csb";
    static constexpr int kSlots = 6;
    static constexpr int kTipZOrder = 999;
    // Per reward slot: the icon node, the amount text node and the picture set on the icon.
    struct SlotNodes {
        const char* icon;
        const char* text;
        const char* frame;
    };
    static const SlotNodes kSlotNodes[kSlots];

    // Shows what the row pays, building the tip in the running scene when it has none.
    static void showTaskRewardTip(_DailyTaskInfo row);
    // Called when a task is reached with the show-tip flag; shows nothing.
    static void showTaskFinishTip(LayerTaskType type);
    // Removes the tip node, if any, from its parent and forgets it.
    static void resetTaskFinishTip();

    // The tip node; null while none exists in this scene.
    static engine::Node* getTipNode() { return tipNode().get(); }

private:
    static engine::Node* buildTipNode();
    // The tip node, held so that it stays valid even when its scene goes some other way than
    // through the scene manager. Never destroyed at exit, so no node outlives the engine.
    static engine::RefPtr<engine::Node>& tipNode();
};
