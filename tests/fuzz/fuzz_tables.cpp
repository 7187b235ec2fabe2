// Configuration tables, through every typed reader of the game: the registry's row readers of
// every table id, the record readers and the quantitative readers. One input is read as every
// kind of table: each file name a reader reads is a link to the input.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "common/File/JsonSave.h"
#include "common/File/TableDocument.h"
#include "common/File/TableRowKinds.h"
#include "common/quantitative/GoodsDatabase.h"
#include "common/quantitative/LevelData.h"
#include "common/quantitative/QuantTables.h"

namespace {

constexpr const char* kInput = "input.json";
constexpr int kLastTableId = 22;

// The files the fixed-name readers read (mode 0, stage 0, challenge tier 0).
constexpr const char* kReadNames[] = {
    "configs/challenge_fontInfo.json",   "configs/challenge_level_hp_0.json",
    "configs/level/Level_fontInfo.json", "configs/level/Output_props_0_0.json",
    "configs/level/Output_gold_0_0.json", "configs/level/Output_gold_laser_0.json",
    "configs/level/Output_gold_meter_0.json", "configs/Database_Goods.json",
    "configs/push_config.json",          "configs/level/levelDuihua_0.json",
    "configs/Tips_loading.json",         "configs/config_enemy.json",
    "configs/enemyHp_juqingAngjiangli.json", "configs/level/Level_drop.json",
    "configs/score.json",
};

void readAsRegisteredTables() {
    rapidjson::Document document;
    if (loadTableDocument(kInput, document) != TableLoad::Parsed) return;
    const std::string name = kInput;
    for (int id = 1; id <= kLastTableId; ++id) {
        TableRowsReader read = findTableRowsReader(id);
        if (!read) continue;
        JsonReader::RowList rows;
        read(document, name, rows);
        deleteTableRows(id, rows);
    }
}

void readAsRecords() {
    JsonSave* save = Singleton<JsonSave>::Ptr();
    save->clear();
    getLevelJsonInfo(kInput);
    getChallengeLevelFontInfo();
    getChallengeEnemyHpInfo();
    getIntensifyJsonInfo(kInput);
    getScoreJsonInfo(kInput);
    getLevelInformationJsonInfo();
    getLevelOutputToPropsJsonInfo(0, 0);
    getLevelOutputToGoldJsonInfo(0, 0);
    getLevelOutputToGoldJsonInfoLaser(0, 0);
    getLevelOutputToGoldJsonInfoMeter(0, 0);
    getGoodsInfo();
    getTaskInfo(kInput);
    getPushConfigInfo();
    getJuqingDuihua(0);
    getTipsLoadingInfo();
    GoodsDatabase::destroyInstance();
    GoodsDatabase::getInstance();
    LevelData::destroyInstance();
    LevelData::getInstance();
    save->clear();
}

void readAsQuantities() {
    getEnemyQuant();
    getJuqingAndYunshiEnemyQuant();
    getEnemyPropQuantByType(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    for (const char* name : kReadNames) fuzz::link(name, kInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write(kInput, data, size);
    readAsRegisteredTables();
    readAsRecords();
    readAsQuantities();
    fuzz::endInput();
    return 0;
}
