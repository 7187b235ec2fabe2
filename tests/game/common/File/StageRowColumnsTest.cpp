// A campaign stage row whose every column holds a value of its own, read field by field: a
// field read from a neighbour's column shows as a wrong number.
#include <gtest/gtest.h>

#include <string>

#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kStageTable = 17;

class StageRowColumnsTest : public testkit::EngineTest {};

TEST_F(StageRowColumnsTest, EveryFieldComesFromItsOwnColumn) {
    const std::string name = tempDir().write(
        "stage_stage.json",
        R"([["id","name","text","power","stamina","m1","t1","m2","t2","m3","t3","end","endValue","c13","c14"],)"
        R"( [4,"Stage 4","The fourth",103,104,105,106,107,108,109,110,111,112,113,114]])");
    JsonReader::getInstance()->regisiterFile(name.c_str(), kStageTable);
    const auto* row = static_cast<const JsonReader::stageAllData*>(
        JsonReader::getInstance()->getDataByFileNameAndId(name.c_str(), 4));
    ASSERT_NE(row, nullptr);

    EXPECT_EQ(row->id, 4);
    EXPECT_EQ(row->name, "Stage 4");
    EXPECT_EQ(row->description, "The fourth");
    EXPECT_EQ(row->recommendedPower, 103);
    EXPECT_EQ(row->staminaCost, 104);
    EXPECT_EQ(row->missionKinds[0], 105);
    EXPECT_EQ(row->missionTargets[0], 106);
    EXPECT_EQ(row->missionKinds[1], 107);
    EXPECT_EQ(row->missionTargets[1], 108);
    EXPECT_EQ(row->missionKinds[2], 109);
    EXPECT_EQ(row->missionTargets[2], 110);
    EXPECT_EQ(row->endKind, 111);
    EXPECT_EQ(row->endValue, 112);
    EXPECT_EQ(row->extra13, 113);
    EXPECT_EQ(row->extra14, 114);
}

}  // namespace
