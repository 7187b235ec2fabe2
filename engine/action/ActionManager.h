// Steps the actions of every node that runs through it, target by target in the order the
// targets first got an action. Actions added during a step take their first step at the next
// one; removing actions (or their node) from inside an action's callback is safe.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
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
    void update(float dt);

private:
    struct Slot {
        Action* action;  // retained; null once removed
        bool fresh;      // added during the current step: waits for the next one
    };
    struct TargetEntry {
        Node* target = nullptr;  // retained while it has actions
        std::vector<Slot> actions;
        bool paused = false;
        bool dead = false;
        bool hasHoles = false;
    };
    TargetEntry* find(const Node* target) const;
    void removeSlot(TargetEntry& e, size_t index);
    void dropTarget(TargetEntry* e);
    void compact();

    std::vector<TargetEntry*> _targets;
    std::unordered_map<const Node*, TargetEntry*> _index;
    std::vector<TargetEntry*> _spare;
    bool _updating = false;
    bool _needsCompact = false;
};

}  // namespace engine
