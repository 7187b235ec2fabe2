#include "Braid/LogicManager.h"

LogicManager* LogicManager::getInstance() {
    static LogicManager manager;
    return &manager;
}

void LogicManager::addLogic(int id, std::unique_ptr<CounterTrigger> counter) {
    triggers[id] = std::move(counter);
}

void LogicManager::trigger(int id, int amount) {
    auto it = triggers.find(id);
    if (it != triggers.end() && it->second) it->second->count(amount);
}

void LogicManager::eraseLogic(int id) { triggers.erase(id); }
