#include "Braid/LogicManager.h"

#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "engine/base/Log.h"

namespace {

constexpr int kReachTrigger = 1;   // fires from the threshold on
constexpr int kWithinTrigger = 2;  // fires up to the threshold

}  // namespace

void LogicBase::trigger(int amount) {
    if (param->id == kReachTrigger) {
        param->count += amount;
        if (param->count < param->threshold) return;
    } else if (param->id == kWithinTrigger) {
        param->count += amount;
        if (param->count > param->threshold) return;
    }
    if (!func) return;
    // The callback may erase this trigger: it runs from a copy with a copy of the record, and
    // nothing of the trigger is touched after it returns.
    Callback call = func;
    logicParam record = *param;
    call(&record);
}

LogicManager* LogicManager::getInstance() {
    static LogicManager manager;
    return &manager;
}

void LogicManager::addLogic(int id, LogicBase::Callback callback) {
    triggers.erase(id);
    JsonReader::RowList* rows = JsonReader::GetInstance()->getJsonByFileName(kSceneObjTable);
    if (rows == nullptr) {
        ENGINE_ASSERT(false, "not find");
        return;
    }
    for (JsonReader::baseData* base : *rows) {
        const auto* row = static_cast<const JsonReader::sceneObjData*>(base);
        if (row->triggerId != id) continue;
        auto record = std::make_unique<logicParam>();
        record->threshold = row->target;
        record->id = id;
        auto logic = std::make_unique<LogicBase>(std::move(record));
        logic->setTriggerFunc(std::move(callback));
        triggers[id] = std::move(logic);
        return;
    }
}

void LogicManager::trigger(int id, int amount) {
    auto it = triggers.find(id);
    if (it != triggers.end()) it->second->trigger(amount);
}

void LogicManager::eraseLogic(int id) {
    auto it = triggers.find(id);
    if (it == triggers.end()) return;
    // Taken out of the map before it goes, so a destructor that feeds the registry finds no
    // half-erased entry.
    std::unique_ptr<LogicBase> gone = std::move(it->second);
    triggers.erase(it);
}

void LogicManager::clearLogic() {
    std::map<int, std::unique_ptr<LogicBase>> gone;
    gone.swap(triggers);
}

const LogicBase* LogicManager::getLogic(int id) const {
    auto it = triggers.find(id);
    return it == triggers.end() ? nullptr : it->second.get();
}
