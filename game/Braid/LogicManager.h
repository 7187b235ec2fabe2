// The registry of counter triggers keyed by scene-object id: battle events feed a trigger
// with `trigger` and the trigger counts and fires by its own rule. So far nothing registers a
// trigger; the challenge result feeds and erases the ids it knows.
#pragma once

#include <map>
#include <memory>

// The record a counter trigger hands its hook: the threshold from the scene-object table, the
// trigger's id and the count so far.
struct logicParam {
    int threshold = 0;
    int id = 0;
    int count = 0;
};

// One counter trigger: receives the amounts fed to its id.
class CounterTrigger {
public:
    virtual ~CounterTrigger() = default;
    virtual void count(int amount) = 0;
};

class LogicManager {
public:
    // The one registry, created on first use.
    static LogicManager* getInstance();

    // Registers the trigger under the id, replacing one registered there.
    void addLogic(int id, std::unique_ptr<CounterTrigger> trigger);
    // Passes the amount to the trigger under the id; nothing when none is registered.
    void trigger(int id, int amount);
    // Deletes the trigger under the id, if any.
    void eraseLogic(int id);
    bool hasLogic(int id) const { return triggers.count(id) != 0; }

private:
    LogicManager() = default;

    std::map<int, std::unique_ptr<CounterTrigger>> triggers;
};
