// The stage chests of the campaign map: one record per row of "configs/Openchest_Gift.json"
// (its reward lists and how often it may be claimed) with the claims made so far, which the
// settings store keeps under "stateGiftLevel" + chest number. A chest number is the number of
// the stage it belongs to (stage index + 1). The stage map shows a chest while it can still be
// claimed and pays it once its stage is cleared.
#pragma once

#include <string>
#include <vector>

#include "common/File/JsonReader.h"
#include "common/Singleton.h"

class StateGiftLogicManager : public Singleton<StateGiftLogicManager> {
public:
    static constexpr const char* kTableFile = "configs/Openchest_Gift.json";

    struct stateGiftStruct {
        const JsonReader::stateData* row = nullptr;  // owned by the table registry
        int claimed = 0;
    };

    // Reads every chest row of the registered chest table and its claimed count.
    StateGiftLogicManager();
    // The same over another registered table of chest rows (tests use small tables).
    explicit StateGiftLogicManager(std::string tableFile);
    ~StateGiftLogicManager() override;

    // Reads the rows and the claimed counts anew (tests start from a fresh store).
    void reload();

    // The record of the first row with that chest number; null when there is none.
    stateGiftStruct* getData(int chestNumber);
    // Claims made are below the claims allowed; a number without a row is not claimable.
    bool isGetGift(int chestNumber);
    // Some chest with a lower number can still be claimed, cleared or not.
    bool isGetGiftBeforeLevel(int chestNumber);
    // Sets the claimed count and stores it at once; a number without a row changes nothing.
    void write(int chestNumber, int count);
    // The claimed count; -1 when no row has the number.
    int read(int chestNumber);

    const std::vector<stateGiftStruct*>& getRecords() const { return records; }

private:
    void clear();

    std::string tableFile;
    std::vector<stateGiftStruct*> records;
};

// The settings key of a chest's claims.
std::string stateGiftKey(int chestNumber);
