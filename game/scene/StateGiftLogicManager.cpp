/*
 * Keeps one heap-allocated record per chest row, pairing the row with its claim count from the
 * settings store. Loading fills the list, the queries search it by chest number, and write updates
 * record and store together, so both agree without a reload. The records only point at the
 * registry's rows, which must outlive them.
 */
#include "scene/StateGiftLogicManager.h"

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"

std::string stateGiftKey(int chestNumber) {
    return std::string(userkey::kStateGiftLevel) + std::to_string(chestNumber);
}

StateGiftLogicManager::StateGiftLogicManager() : StateGiftLogicManager(kTableFile) {}

StateGiftLogicManager::StateGiftLogicManager(std::string file) : tableFile(std::move(file)) {
    reload();
}

StateGiftLogicManager::~StateGiftLogicManager() { clear(); }

void StateGiftLogicManager::clear() {
    for (stateGiftStruct* record : records) delete record;
    records.clear();
}

void StateGiftLogicManager::reload() {
    // Frees the old records, so pointers obtained from getData do not survive a reload. If the
    // table is missing, the list stays empty.
    clear();
    JsonReader::RowList* rows = JsonReader::getInstance()->getJsonByFileName(tableFile);
    if (rows == nullptr) return;
    UserInfo* user = UserInfo::getInstance();
    for (JsonReader::baseData* base : *rows) {
        auto* row = static_cast<const JsonReader::stateData*>(base);
        records.push_back(new stateGiftStruct{row, user->getIntegerKeyInfo(stateGiftKey(row->stage).c_str())});
    }
}

StateGiftLogicManager::stateGiftStruct* StateGiftLogicManager::getData(int chestNumber) {
    for (stateGiftStruct* record : records)
        if (record->row->stage == chestNumber) return record;
    return nullptr;
}

bool StateGiftLogicManager::isGetGift(int chestNumber) {
    const stateGiftStruct* record = getData(chestNumber);
    // With one claim allowed, a count of 0 passes and 1 does not.
    return record != nullptr && record->claimed < record->row->claims;
}

bool StateGiftLogicManager::isGetGiftBeforeLevel(int chestNumber) {
    // Strictly lower: for chest 5 only numbers below 5 count.
    for (const stateGiftStruct* record : records)
        if (record->row->stage < chestNumber && isGetGift(record->row->stage)) return true;
    return false;
}

void StateGiftLogicManager::write(int chestNumber, int count) {
    stateGiftStruct* record = getData(chestNumber);
    if (record == nullptr) return;
    record->claimed = count;
    UserInfo::getInstance()->setIntegerUserInfo(stateGiftKey(chestNumber).c_str(), count);
}

int StateGiftLogicManager::read(int chestNumber) {
    const stateGiftStruct* record = getData(chestNumber);
    return record != nullptr ? record->claimed : -1;
}
