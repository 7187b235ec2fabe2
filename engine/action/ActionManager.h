// Steps the actions of every node that runs through it, target by target in the order the
// targets first got an action. Actions added during a step take their first step at the next
// one; removing actions (or their node) from inside an action's callback is safe: what is
// removed during a step is let go of at the step's end.
//
// Timing: an action started between frames takes its first step (at elapsed 0) in the next
// frame, so a 1 s action started between frames ends on the 61st frame after it.
//
// Cost: targets are indexed, so adding and removing actions costs the same whatever the number
// of live targets; a target left without actions is skipped by the steps and swept out once
// enough of them pile up. What a step removed is let go of at its end, at a cost in proportion
// to what it removed. A manager is a clock (Tickable): schedule it on a scheduler of its own to
// give a group of nodes their own time scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/InlineList.h"
#include "engine/base/PointerIndex.h"
#include "engine/base/Prefetch.h"
#include "engine/base/SparePool.h"
#include "engine/base/Tickable.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Tickable {
public:
    static ActionManager* create();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One action step for every running, unpaused action.
    void update(float dt) override;

private:
    struct Slot {
        Action* action;        // retained by the manager; null once removed
        uint64_t addedInStep;  // the step it was added in (0: between steps): waits for the next
    };
    // Actions kept inside a target's record: most targets run one or two.
    static constexpr size_t kInlineActions = 2;
    // What a step reads of a target comes first: its state, then its actions. On a line of its
    // own, so that a step of a target's first action reads one line of it, not two.
    struct alignas(kCacheLine) TargetEntry {
        // Bits of `halted`: a target with either is not stepped (one test in the step).
        static constexpr uint8_t kPaused = 1;
        static constexpr uint8_t kDead = 2;  // dropped: no actions left, out of the index

        uint8_t halted = 0;
        bool hasHoles = false;
        Node* target = nullptr;  // retained while it has actions
        InlineList<Slot, kInlineActions> actions;

        bool isDead() const { return (halted & kDead) != 0; }
    };
    TargetEntry* find(const Node* target) const;
    // One step of the target's actions, in their order; stops when an action halts the target.
    void stepTarget(TargetEntry& e, uint64_t step, float dt);
    void prefetchFirstAction(const TargetEntry& e);
    void removeSlot(TargetEntry& e, size_t index);
    void dropTarget(TargetEntry* e);
    // The end of a step: closes the holes it left, lets go of what it removed.
    void finishStep();
    // Takes dropped entries out of the step order, keeping the order of the rest.
    void sweep();
    void sweepIfCrowded();

    std::vector<TargetEntry*> _targets;  // step order; dropped ones wait for the sweep
    PointerIndex<TargetEntry*> _index;
    SparePool<TargetEntry> _spare;
    // What the step under way removed, let go of at its end: so the step needs no reference of
    // its own on each action it runs, and a node dropped by an action's callback outlives it.
    std::vector<TargetEntry*> _holed;    // entries that lost an action
    std::vector<TargetEntry*> _dropped;  // entries that lost their last one
    std::vector<Ref*> _removedDuringStep;
    std::vector<Ref*> _releasing;
    size_t _deadTargets = 0;  // dropped entries still in _targets
    uint64_t _step = 0;       // steps begun
    bool _updating = false;
};

}  // namespace engine
