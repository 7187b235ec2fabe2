// The registry of configuration tables: reads each JSON table once, turns its rows into the row
// type chosen by the table's id and keeps them for the life of the process. Screens and battle
// objects ask it for a whole table by file name or for one row by file name and id.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class JsonReader {
public:
    // Common base of every row type: plain data, no virtual operations; the first field is the
    // row id from column 0.
    struct baseData {
        int32_t id = 0;
    };
    // Row types, one per kind of table (defined in JsonReaderRows.h).
    struct dialData;
    struct dialGroupData;
    struct challengeEnemyData;
    struct sceneObjData;
    struct planeLevelUpData;
    struct itemData;
    struct FightDeclineData;
    struct GameSpeedData;
    struct EnemyLaserData;
    struct enemyGroupData;
    struct mallData;
    struct stateData;
    struct stageAllData;
    struct stateMissisonData;
    struct stateEndData;
    struct pkLevelData;
    struct pkRewardData;

    using RowList = std::vector<baseData*>;

    // The registry, created on first use and never destroyed.
    static JsonReader* GetInstance();
    static JsonReader* getInstance() { return GetInstance(); }
    // Tests and benchmarks only: frees every table and the registry, so that the next
    // GetInstance() starts empty as at a new launch. Row pointers handed out before are gone.
    static void destroyInstance();

    // Reads and parses the table once under the exact name given; the first registration of a
    // name wins whatever id later calls pass. A missing or unparsable file (one "err" log line),
    // a document that is not an array, or an id without a row type registers nothing, so a
    // later call tries again. Returns 1 in every case.
    int regisiterFile(const char* fileName, int id);

    // The rows of a registered table (header excluded, possibly empty), or null when the name
    // was never registered successfully.
    RowList* getJsonByFileName(const char* fileName);
    RowList* getJsonByFileName(std::string fileName);

    // The first row in file order whose id equals id; null when the table is not registered or
    // no row has that id. Callers cast to the table's row type.
    baseData* getDataByFileNameAndId(const char* fileName, int id);

    // Rewrites one cell (row index counts the header as 0) of the table file as a JSON string and
    // writes the compact document to the path exactly as passed. The registered rows do not
    // change. Returns 1.
    int replaceStr(std::string fileName, int column, int row, std::string text);

    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

private:
    JsonReader();
    ~JsonReader() = default;

    static JsonReader* m_pInstance;
    // Looked up by any text type without building a key string.
    std::map<std::string, RowList*, std::less<>>* m_tables;
    // The table id each name was registered with, so that its rows can be freed by type.
    std::map<const RowList*, int> m_tableIds;
    // Where each table's parsed document lives while its rows are read (reused, so a
    // registration allocates nothing for the document unless the table outgrows it).
    std::vector<char> m_parseBuffer;
};

#include "common/File/JsonReaderRows.h"
