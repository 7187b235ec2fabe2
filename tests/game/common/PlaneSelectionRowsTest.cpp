// Selecting a fighter or a wing plane shows the level and evolution stage of that plane's own
// rows of the level-up table. Every tag of the fixture table has rows of its own (levels 10 * tag
// + 1 to 3), so a row taken from another tag shows as a wrong number. The level-up manager is
// one per process, so the checks run in a fresh child process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/UserInfo.h"
#include "engine/platform/FileUtils.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "support/EngineFixture.h"
#include "UserInfoTestFixture.h"

namespace {

// Tag t (fighters 0-3, wing planes 4-7) has three rows, keys and levels 10t+1 to 10t+3; the
// second row is an evolution row, and so is the third on odd tags. The evolution stage of the
// last row is therefore 2 on odd tags and 1 on even ones.
std::string levelUpTable() {
    std::string json = R"([["id","level","cost","amount","power","evo","tag","c7","attack","c9","c10","star"])";
    for (int tag = 0; tag < PlaneLevelUpLogicManager::kTagCount; ++tag) {
        for (int r = 1; r <= 3; ++r) {
            const int key = 10 * tag + r;
            const bool evolution = r == 2 || (r == 3 && tag % 2 == 1);
            json += ",[" + std::to_string(key) + "," + std::to_string(key) + R"(,"0","100",)" +
                    std::to_string(key * 10) + "," + (evolution ? "1" : R"("")") + "," + std::to_string(tag) +
                    ",1,40,0.2,900,1]";
        }
    }
    return json + "]";
}

class PlaneSelectionRowsTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void checkInChild();
};

// Records a mismatch in the child process; the child ends with code 1 after all checks.
int s_childFailures = 0;
void childExpect(const char* what, int type, int actual, int expected) {
    if (actual == expected) return;
    std::fprintf(stderr, "%s of type %d: %d, expected %d\n", what, type, actual, expected);
    ++s_childFailures;
}

// The checks, in the child process: ends it with code 0 when all hold, else 1.
void PlaneSelectionRowsTest::checkInChild() {
    engine::FileUtils::getInstance()->addSearchPath(writablePath(), true);
    tempDir().write(PlaneLevelUpLogicManager::kLevelUpTableFile, levelUpTable());
    JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile,
                                             usertest::kLevelUpTableId);
    UserInfo* user = UserInfo::getInstance();
    user->readUserData();
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();

    // Fighter 0 and wing plane 0 are owned from the start; wing plane 2 is bought here.
    // Owned planes stand on their saved rows.
    user->setIntegerUserInfo(levels->getDefineByTag(0), 2);
    user->setIntegerUserInfo(levels->getDefineByTag(4), 43);
    user->setIntegerUserInfo(levels->getDefineByTag(6), 62);
    user->setBoolUserInfo("wingState_2", true);

    struct Case {
        bool wing;
        int type;
        int level;
        int evolve;
    } cases[] = {
        {false, 0, 2, 0},   // owned, on evolution row 2 (stage 1): the stage before it
        {false, 1, 13, 2},  // not owned: the last row, its full form
        {false, 2, 23, 1},
        {false, 3, 33, 2},
        {true, 0, 43, 1},   // owned, on row 43 (stage 1)
        {true, 1, 53, 2},   // not owned: the last row of tag 5
        {true, 2, 62, 0},   // owned, on evolution row 62 (stage 1)
        {true, 3, 73, 2},
    };
    for (const Case& c : cases) {
        if (c.wing) {
            user->setCurWingInfo(c.type);
            childExpect("wing type", c.type, user->curWingType, c.type);
            childExpect("wing level", c.type, user->curWingLevel, c.level);
            childExpect("wing evolution stage", c.type, user->curWingEvolve, c.evolve);
        } else {
            user->setCurPlaneInfo(c.type);
            childExpect("fighter type", c.type, user->curPlaneType, c.type);
            childExpect("fighter level", c.type, user->curPlaneLevel, c.level);
            childExpect("fighter evolution stage", c.type, user->curPlaneEvolve, c.evolve);
        }
    }
    std::exit(s_childFailures == 0 ? 0 : 1);
}

TEST_F(PlaneSelectionRowsTest, TheShownRowIsTheSelectedPlanesOwn) {
    EXPECT_EXIT(checkInChild(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
