// Fixture of the wave director tests: the enemy fixture plus a formation table of its own
// (group 371 and on), the laser-fence table, and helpers that set a
// wave list and run the director's frames by hand.
#pragma once

#include <string>
#include <vector>

#include "common/File/JsonSave.h"
#include "common/Singleton.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "game/enemyPlane/EnemyFixture.h"

namespace wavetest {

constexpr int kFormationTableId = 14;
constexpr int kLaserTableId = 13;
constexpr const char* kFormationTable = "configs/enemyGroup_Data.json";

// A wave row with the given group id; the other fields as a row made in code.
inline _LevelInfo row(int groupId, float delay = 0.f) {
    _LevelInfo r;
    r.formationId = groupId;
    r.delay = delay;
    return r;
}

inline _LevelInfo multiRow(int groupId, int count) {
    _LevelInfo r = row(groupId);
    r.repeat = true;
    r.repeatCount = count;
    return r;
}

class WaveTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The formation table is kept for the process: start from a fresh registry.
        JsonReader::destroyInstance();
        Singleton<JsonSave>::Ptr()->clear();
        engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        // Row 0 (group 371): kinds 0, 1 and an empty slot, then 0; row 1 (group 372): slot 2 only;
        // row 2 (group 373): a kind and a path out of range, then one good member.
        tempDir().write(kFormationTable,
                        "[[\"id\",\"n\",\"k0\",\"p0\",\"d0\",\"x0\",\"k1\",\"p1\",\"d1\",\"x1\",\"k2\",\"p2\",\"d2\",\"x2\","
                        "\"k3\",\"p3\",\"d3\",\"x3\",\"k4\",\"p4\",\"d4\",\"x4\",\"k5\",\"p5\",\"d5\",\"x5\"],"
                        "[0,3, 0,1,0.0,0, 1,2,0.5,0, -1,0,0,0, 0,3,1.0,0, -1,0,0,0, -1,0,0,0],"
                        "[1,1, -1,0,0,0, -1,0,0,0, 0,4,0.0,0, -1,0,0,0, -1,0,0,0, -1,0,0,0],"
                        "[2,1, 62,1,0,0, 0,380,0,0, 0,0,0,0, 1,5,0,0, -1,0,0,0, -1,0,0,0]]");
        JsonReader::GetInstance()->regisiterFile("configs/gameData_speed.json", enemytest::kSpeedTableId);
        JsonReader::GetInstance()->regisiterFile(kFormationTable, kFormationTableId);
        JsonReader::GetInstance()->regisiterFile("configs/EnemyLaser_Data.json", kLaserTableId);
        LevelData::getInstance()->resetData();
    }


    void setWaves(std::vector<_LevelInfo> rows) { waves->setWaveList(std::move(rows)); }
    // One director frame of `dt` seconds (the wave clock and the drain), then an engine frame.
    void frame(float dt = 0.6f) {
        waves->update(dt);
        step();
    }
    size_t live() const { return waves->getEnemyList().size(); }
};

}  // namespace wavetest
