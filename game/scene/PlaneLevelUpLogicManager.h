// The level-up ladders of the four fighters (tags 0-3) and four wing planes (tags 4-7): which
// row of "configs/template/PlaneLevelUp_all.json" each plane stands on, where its evolution
// stage ends and what its top level is. The player data keeps one row key per tag.
// On its first load it also turns progress saved per evolution stage by older versions into row
// keys, once, with 100 diamonds when it converted anything.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/File/JsonReader.h"
#include "common/Singleton.h"

class PlaneLevelUpLogicManager : public Singleton<PlaneLevelUpLogicManager> {
public:
    using Row = JsonReader::planeLevelUpData;

    static constexpr const char* kLevelUpTableFile = "configs/template/PlaneLevelUp_all.json";
    static constexpr int kTagCount = 8;
    static constexpr int kConversionDiamonds = 100;

    // One plane's keys and old table in the conversion of old saves.
    struct changeDataStruct {
        std::string oldLevelKey;
        std::string ownedKey;
        std::string oldEvolutionKey;
        std::string rowKeyKey;
        std::string oldTablePath;
        int tag = 0;
    };

    // Groups the rows of the registered level-up table by tag and converts old saves.
    PlaneLevelUpLogicManager();
    // The same over another registered table of level-up rows (tests use small tables).
    explicit PlaneLevelUpLogicManager(std::string tableFile);
    ~PlaneLevelUpLogicManager() override = default;

    // Settings key of the tag's current row key; "" for a tag outside 0-7.
    const char* getDefineByTag(int tag) const;
    // The row whose key equals the saved key, else the tag's first row; null for a tag outside
    // 0-7 or without rows.
    Row* getCurPlaneObj(int tag);
    // Key of the tag's first row; -1 when there is none.
    int getFirstKeyByPlaneType(int tag);
    // The tag's last row (its highest level); null when there is none.
    Row* getMaxObjByPlaneType(int tag);
    // Rows of the tag minus its distinct evolution indexes; -1 for a tag outside 0-7.
    int getMaxLevelByPlaneType(int tag);
    // The level at which the stage of the current row ends (the top level in the last stage or
    // when the saved key matches no row); 0 for a tag outside 0-7.
    int getNextMaxLevelByPlaneType(int tag);
    // Rows of the tag with the given evolution index; -1 for a tag outside 0-7.
    int getMaxLevelByPlaneTypeAndQuantity(int tag, int evolutionIndex);

    // Set when the conversion of old saves converted a plane; the hub shows a notice and clears it.
    bool getIsUpdate() const { return _isUpdate; }
    void setIsUpdate(bool value) { _isUpdate = value; }

    // Converts old per-stage saves into row keys (done by the first load of the table).
    void changeData();

    // The evolution stage of a row as the game shows it: its evolution index, minus 1 on an
    // evolution row (which is the last rung of the stage before it).
    static int evolutionStageOf(const Row& row);

    // The eight conversion records, tags 0 to 7.
    static const std::vector<changeDataStruct>& conversionRecords();

private:
    // Groups the table's rows once they are registered; false while there are none.
    bool ensureLoaded();
    // The tag's rows, or null for a tag outside 0-7 or when the table is not there.
    const std::vector<Row*>* rowsOf(int tag);
    int savedKeyOf(int tag) const;

    std::string _tableFile;
    std::map<int, std::vector<Row*>> _rowsByTag;
    bool _loaded = false;
    bool _missingReported = false;
    bool _isUpdate = false;
};
