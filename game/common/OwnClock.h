// A node's own clock: a scheduler ticked every frame by the director's and an action manager
// ticked by that scheduler, made the node's action manager. Every action on the node (and on
// children given the same manager) follows the clock's time scale times the director's; timers
// the node schedules on itself stay on the director's scheduler. The node's cleanup lets both go.
#pragma once

namespace engine {
class ActionManager;
class Node;
class Scheduler;
}  // namespace engine

class OwnClock {
public:
    OwnClock() = default;
    OwnClock(const OwnClock&) = delete;
    OwnClock& operator=(const OwnClock&) = delete;
    ~OwnClock();

    // Gives the node a fresh clock (its actions so far stay on the manager it had).
    void attach(engine::Node* node);
    // The clock's time scale; nothing before attach.
    void setTimeScale(float scale);
    float getTimeScale() const;
    // Null before attach.
    engine::ActionManager* getActionManager() const { return manager; }
    engine::Scheduler* getScheduler() const { return scheduler; }

private:
    // Both retained here, so a scale set after the node's cleanup reaches a live object.
    engine::Scheduler* scheduler = nullptr;
    engine::ActionManager* manager = nullptr;
};
