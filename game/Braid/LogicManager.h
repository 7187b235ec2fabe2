// Counter triggers: small rules that call back once a battle event has happened often enough.
// Each trigger has a number, a threshold read from the scene-object table (the row whose
// trigger column names the number) and a callback; battle events feed it with `trigger`.
// The number chooses the firing rule:
//   1      counts up and fires on every feed once the count has reached the threshold;
//   2      counts up and fires on every feed while the count is still at or below it;
//   other  fires on every feed and never counts.
//
// Callbacks outlive the screen that registered them (triggers 3 and 4 stay registered across
// the treasure stage), so a callback captures no screen: it acts on the running scene and the
// player data. A callback may erase any trigger, its own included, while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// The record of a trigger: the threshold, the trigger's number and its count. A callback gets
// a copy taken as it fires, so erasing the trigger leaves the callback's record intact.
struct logicParam {
    int32_t threshold = 0;
    int32_t id = 0;
    int32_t count = 0;
};

class LogicBase {
public:
    using Callback = std::function<void(logicParam*)>;

    // Takes ownership of the record; no callback yet.
    explicit LogicBase(std::unique_ptr<logicParam> record) : param(std::move(record)) {}
    virtual ~LogicBase() = default;

    void setTriggerFunc(Callback callback) { func = std::move(callback); }
    // Applies the firing rule of the record's number.
    virtual void trigger(int amount);
    void reset() { param->count = 0; }
    const logicParam& getParam() const { return *param; }

private:
    Callback func;
    std::unique_ptr<logicParam> param;
};

class LogicManager {
public:
    // The table whose column 2 names the trigger and column 3 its threshold.
    static constexpr const char* kSceneObjTable = "Dreamland/Door/SceneObj.json";

    // The one registry, created on first use.
    static LogicManager* getInstance();

    // Registers a trigger under `id`, replacing one already there. Nothing is registered (and
    // the replaced one is gone) when the table is not loaded ("not find") or no row names `id`.
    void addLogic(int id, LogicBase::Callback callback);
    // Feeds the trigger under the id; nothing when none is registered.
    void trigger(int id, int amount);
    // Deletes the trigger under the id, if any.
    void eraseLogic(int id);
    void clearLogic();
    bool hasLogic(int id) const { return triggers.count(id) != 0; }
    // The trigger under the id, or null.
    const LogicBase* getLogic(int id) const;

private:
    LogicManager() = default;

    std::map<int, std::unique_ptr<LogicBase>> triggers;
};
