/*
 * Answers which file comes at a given position of a battle's load list. A caller gets the row from
 * loadingListRow, then asks for positions 0, 1, 2 and so on until it receives null. Both lookups
 * go through entryOfMode, which picks the table for the mode, and entryOf, which joins the row's
 * names and an optional tail into one sequence. The tables are constant and nothing is remembered
 * between calls, so the caller keeps the position.
 */
#include "scene/ResourceLoadingLists.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <span>

#include "common/UserInfo.h"
#include "engine/base/Log.h"

namespace {

// These values are compared with the mode number callers pass in, so renumbering them would select
// the wrong table.
enum GameMode : int { kCampaign = 0, kChallenge = 1, kLaserTrap = 2, kMeteorShower = 3 };

// Every row keeps at least one empty (null) slot after its last name.
constexpr size_t kCampaignSlots = 10;
// The challenge row holds 31 names, which leaves nine null slots at its end.
constexpr size_t kChallengeSlots = 40;
constexpr size_t kBonusSlots = 5;
constexpr int kBonusRows = 3;

// Slots without a name are value-initialised to null, and entryOf finds the end of a row by the
// first null. A null between two names would therefore hide everything after it.
template <size_t Slots>
using Row = std::array<const char*, Slots>;

// Indexed directly by the stage index, counted from 0. Inserting or removing a row shifts every
// later stage to another list, and the numbers in the margin are only comments that must be kept
// in step by hand.
constexpr Row<kCampaignSlots> kCampaignLists[] = {
    /* 0 */ {"enemyPlane/BYJY_2.ExportJson", "enemyPlane/JY_1_1.ExportJson", "enemyPlane/PT_1_2.ExportJson",
             "enemyPlane/PT_1_1.ExportJson", "enemyPlane/PT_2_2.ExportJson"},
    /* 1 */ {"enemyPlane/JY_1_1.ExportJson", "enemyPlane/PT_1_2.ExportJson", "enemyPlane/PT_1_1.ExportJson",
             "boss/boss_2.ExportJson"},
    /* 2 */ {"enemyPlane/BYJY_2.ExportJson", "enemyPlane/PT_1_2.ExportJson", "enemyPlane/PT_1_1.ExportJson"},
    /* 3 */ {"enemyPlane/BYJY_2.ExportJson", "enemyPlane/JY_2_1.ExportJson", "enemyPlane/JY_1_1.ExportJson",
             "enemyPlane/PT_1_2.ExportJson", "enemyPlane/PT_1_1.ExportJson"},
    /* 4 */ {"enemyPlane/byjy_1.ExportJson", "enemyPlane/JY_2_1.ExportJson", "enemyPlane/PT_2_2.ExportJson",
             "enemyPlane/PT_2_1.ExportJson", "boss/boss_8.ExportJson"},
    /* 5 */ {"enemyPlane/byjy_1.ExportJson", "enemyPlane/JY_2_1.ExportJson", "enemyPlane/PT_2_2.ExportJson",
             "enemyPlane/PT_2_1.ExportJson"},
    /* 6 */ {"enemyPlane/byjy_1.ExportJson", "enemyPlane/JY_2_1.ExportJson", "enemyPlane/PT_2_2.ExportJson",
             "enemyPlane/PT_2_1.ExportJson"},
    /* 7 */ {"enemyPlane/byjy_1.ExportJson", "enemyPlane/JY_2_1.ExportJson", "enemyPlane/PT_2_2.ExportJson",
             "enemyPlane/PT_2_1.ExportJson", "boss/boss_3.ExportJson"},
    /* 8 */ {"enemyPlane/BYJY_3.ExportJson", "enemyPlane/JY_3_1.ExportJson", "enemyPlane/PT_3_1.ExportJson",
             "enemyPlane/PT_3_2.ExportJson", "enemyPlane/ZC_3_2.ExportJson"},
    /* 9 */ {"enemyPlane/JY_3_1.ExportJson", "enemyPlane/PT_3_1.ExportJson", "enemyPlane/PT_3_2.ExportJson",
             "enemyPlane/ZC_3_2.ExportJson", "boss/boss_5.ExportJson"},
    /* 10 */ {"enemyPlane/BYJY_3.ExportJson", "enemyPlane/JY_3_1.ExportJson", "enemyPlane/PT_3_1.ExportJson",
              "enemyPlane/PT_3_2.ExportJson", "enemyPlane/ZC_3_2.ExportJson"},
    /* 11 */ {"enemyPlane/BYJY_3.ExportJson", "enemyPlane/JY_3_1.ExportJson", "enemyPlane/PT_3_1.ExportJson",
              "enemyPlane/PT_3_2.ExportJson", "boss/boss_7.ExportJson"},
    /* 12 */ {"enemyPlane/JY_4_1.ExportJson", "enemyPlane/PT_4_1.ExportJson", "enemyPlane/PT_4_2.ExportJson"},
    /* 13 */ {"enemyPlane/BYJY_4.ExportJson", "enemyPlane/JY_4_1.ExportJson", "enemyPlane/PT_4_1.ExportJson",
              "enemyPlane/PT_4_2.ExportJson"},
    /* 14 */ {"enemyPlane/BYJY_4.ExportJson", "enemyPlane/JY_4_1.ExportJson", "enemyPlane/PT_4_1.ExportJson",
              "enemyPlane/PT_4_2.ExportJson"},
    /* 15 */ {"enemyPlane/PT_1_1.ExportJson", "enemyPlane/PT_1_2.ExportJson", "enemyPlane/BYJY_4.ExportJson",
              "enemyPlane/JY_4_1.ExportJson", "enemyPlane/PT_4_1.ExportJson", "enemyPlane/PT_4_2.ExportJson",
              "boss/boss1.ExportJson"},
    /* 16 */ {"enemyPlane/PT_5_2.ExportJson", "enemyPlane/PT_5_1.ExportJson", "enemyPlane/JY_5_1.ExportJson",
              "enemyPlane/BYJY_5.ExportJson"},
    /* 17 */ {"enemyPlane/PT_5_2.ExportJson", "enemyPlane/PT_5_1.ExportJson", "enemyPlane/JY_5_1.ExportJson",
              "enemyPlane/BYJY_5.ExportJson", "boss/boss_9.ExportJson"},
    /* 18 */ {"enemyPlane/PT_5_2.ExportJson", "enemyPlane/PT_5_1.ExportJson", "enemyPlane/JY_5_1.ExportJson",
              "enemyPlane/BYJY_5.ExportJson"},
    /* 19 */ {"enemyPlane/PT_5_2.ExportJson", "enemyPlane/PT_5_1.ExportJson", "enemyPlane/JY_5_1.ExportJson",
              "enemyPlane/BYJY_5.ExportJson"},
    /* 20 */ {"enemyPlane/PT_6_1.ExportJson", "enemyPlane/PT_6_2.ExportJson", "enemyPlane/JY_6_1.ExportJson",
              "boss/boss10.ExportJson"},
    /* 21 */ {"enemyPlane/PT_6_1.ExportJson", "enemyPlane/PT_6_2.ExportJson", "enemyPlane/JY_6_1.ExportJson",
              "enemyPlane/BYJY_6.ExportJson"},
    /* 22 */ {"enemyPlane/PT_6_1.ExportJson", "enemyPlane/PT_6_2.ExportJson", "enemyPlane/JY_6_1.ExportJson",
              "enemyPlane/BYJY_6.ExportJson"},
    /* 23 */ {"enemyPlane/PT_6_1.ExportJson", "enemyPlane/PT_6_2.ExportJson", "enemyPlane/JY_6_1.ExportJson",
              "enemyPlane/BYJY_6.ExportJson", "boss/boss_5.ExportJson"},
    /* 24 */ {"enemyPlane/PT_1_2.ExportJson", "enemyPlane/PT_2_1.ExportJson", "enemyPlane/PT_2_2.ExportJson",
              "enemyPlane/JY_2_1.ExportJson"},
    /* 25 */ {"enemyPlane/PT_1_2.ExportJson", "enemyPlane/PT_2_1.ExportJson", "enemyPlane/JY_2_1.ExportJson",
              "enemyPlane/PT_2_2.ExportJson", "boss/boss_9.ExportJson"},
    /* 26 */ {"enemyPlane/PT_1_2.ExportJson", "enemyPlane/PT_3_1.ExportJson", "enemyPlane/JY_3_1.ExportJson",
              "enemyPlane/PT_2_2.ExportJson"},
    /* 27 */ {"enemyPlane/PT_1_2.ExportJson", "enemyPlane/PT_3_1.ExportJson", "enemyPlane/JY_3_1.ExportJson",
              "enemyPlane/BYJY_3.ExportJson", "enemyPlane/PT_2_2.ExportJson"},
    /* 28 */ {"enemyPlane/ZC_3_2.ExportJson", "enemyPlane/PT_3_1.ExportJson", "enemyPlane/PT_1_2.ExportJson",
              "enemyPlane/JY_3_1.ExportJson", "enemyPlane/PT_2_2.ExportJson", "enemyPlane/BYJY_3.ExportJson",
              "boss/boss_9.ExportJson"},
    /* 29 */ {"enemyPlane/ZC_3_2.ExportJson", "enemyPlane/PT_3_1.ExportJson", "enemyPlane/PT_3_2.ExportJson",
              "enemyPlane/JY_4_1.ExportJson"},
    /* 30 */ {"enemyPlane/ZC_3_2.ExportJson", "enemyPlane/PT_3_1.ExportJson", "enemyPlane/PT_3_2.ExportJson",
              "enemyPlane/JY_4_1.ExportJson", "enemyPlane/BYJY_4.ExportJson"},
    /* 31 */ {"enemyPlane/PT_3_1.ExportJson", "enemyPlane/PT_3_2.ExportJson", "enemyPlane/ZC_3_2.ExportJson",
              "enemyPlane/JY_4_1.ExportJson", "enemyPlane/BYJY_4.ExportJson", "boss/boss_9.ExportJson"},
};

// A single row, wrapped as a table of one so that entryOf can serve it like the others. It is
// always read as row 0.
constexpr Row<kChallengeSlots> kChallengeLists[] = {{
    "boss/boss_2.ExportJson",        "boss/boss_8.ExportJson",        "boss/boss_6.ExportJson",
    "boss/boss_3.ExportJson",        "boss/boss_5.ExportJson",        "boss/boss_7.ExportJson",
    "boss/boss1.ExportJson",         "boss/boss_9.ExportJson",        "boss/boss10.ExportJson",
    "enemyPlane/ZC_3_2.ExportJson",  "enemyPlane/PT_1_1.ExportJson",  "enemyPlane/PT_1_2.ExportJson",
    "enemyPlane/PT_2_1.ExportJson",  "enemyPlane/PT_2_2.ExportJson",  "enemyPlane/PT_3_1.ExportJson",
    "enemyPlane/PT_3_2.ExportJson",  "enemyPlane/PT_4_1.ExportJson",  "enemyPlane/PT_4_2.ExportJson",
    "enemyPlane/JY_1_1.ExportJson",  "enemyPlane/JY_2_1.ExportJson",  "enemyPlane/JY_3_1.ExportJson",
    "enemyPlane/JY_4_1.ExportJson",  "enemyPlane/byjy_1.ExportJson",  "enemyPlane/BYJY_2.ExportJson",
    "enemyPlane/BYJY_3.ExportJson",  "enemyPlane/BYJY_4.ExportJson",  "Braid/boss_4.ExportJson",
    "Braid/shandiandan.ExportJson",  "Braid/huanjing_bossbaohuzhao.ExportJson",
    "Braid/huanjing_rukou.ExportJson", "Braid/hjzz_1.ExportJson",
}};

// A new campaign stage without a row, or a row without a stage, stops the build here. Only the
// count is checked; the order of the rows is not.
static_assert(std::size(kCampaignLists) == UserInfo::kCampaignStages);

// The last row is deliberately present but empty: position 0 already gives null and no assertion
// is raised, unlike a row number outside the table. As the row count is fixed at three, a row left
// out would also become empty without a build error.
constexpr Row<kBonusSlots> kLaserTrapLists[kBonusRows] = {
    {"enemyPlane/jiguang_fengyin.ExportJson"},
    {"enemyPlane/jiguang_fengyin.ExportJson"},
    {},
};

// Has the same shape as the laser-trap table: one name in each of rows 0 and 1, and none in row 2.
constexpr Row<kBonusSlots> kMeteorShowerLists[kBonusRows] = {
    {"boss/boss_8.ExportJson"},
    {"boss/boss_3.ExportJson"},
    {},
};

// The portal into the treasure stage and the treasure stage itself (its boss, shield, lightning
// ball and door), which a campaign battle can enter, and the target plane of the campaign's
// treasure formation: no list above names them, so they are loaded after every campaign row.
// The challenge list names all but the door.
constexpr const char* kCampaignTail[] = {
    "Braid/huanjing_rukou.ExportJson", "Braid/boss_4.ExportJson", "Braid/shandiandan.ExportJson",
    "Braid/huanjing_bossbaohuzhao.ExportJson", "Braid/hjzz_1.ExportJson", "Dreamland/Door/huanjing_men.ExportJson",
};
// The door is the one campaign tail file the challenge row lacks. With 31 names before it, it sits
// at position 31, and position 32 ends the list.
constexpr const char* kChallengeTail[] = {"Dreamland/Door/huanjing_men.ExportJson"};

// The row's names, then the tail's.
template <size_t Slots, size_t Rows>
const char* entryOf(const Row<Slots> (&rows)[Rows], int row, int position, std::span<const char* const> tail = {}) {
    // The sign is tested first because a negative row cast to size_t would become a huge number.
    // Where the assertion does not stop the program, the caller sees null, which it reads as an
    // empty list.
    if (row < 0 || static_cast<size_t>(row) >= Rows) {
        ENGINE_ASSERT(false, "Loading list: no such row");
        return nullptr;
    }
    // A negative position counts as outside the list and gives null without an assertion. It must
    // be caught before the conversion to an unsigned type below.
    if (position < 0) return nullptr;
    // Counts the names up to the first null. The bound on Slots comes first in the test, so a
    // completely filled row would not be read past its end.
    size_t names = 0;
    while (names < Slots && rows[row][names] != nullptr) ++names;
    const auto at = static_cast<size_t>(position);
    if (at < names) return rows[row][at];
    // Here `at` is not below `names`, so the subtraction cannot wrap. Campaign row 12 has 3 names:
    // position 3 gives tail entry 0, position 8 gives tail entry 5, and position 9 gives null.
    // With an empty tail the result is null as soon as the names run out.
    return at - names < tail.size() ? tail[at - names] : nullptr;
}

// Holds the choice of table and tail in one place, so that the lists with and without the tail
// cannot differ in their row part.
const char* entryOfMode(int gameMode, int row, int position, bool withTail) {
    // The spans only view the constant arrays and copy nothing. The empty span makes entryOf stop
    // after the row's own names.
    const std::span<const char* const> campaignTail = withTail ? kCampaignTail : std::span<const char* const>{};
    const std::span<const char* const> challengeTail = withTail ? kChallengeTail : std::span<const char* const>{};
    switch (gameMode) {
        case kCampaign: return entryOf(kCampaignLists, row, position, campaignTail);
        // The caller's row is ignored, so any row number gives the same challenge list.
        case kChallenge: return entryOf(kChallengeLists, 0, position, challengeTail);
        // The bonus modes pass no tail, so for them loadingListEntry and loadingListRowEntry give
        // the same answer.
        case kLaserTrap: return entryOf(kLaserTrapLists, row, position);
        case kMeteorShower: return entryOf(kMeteorShowerLists, row, position);
        default:
            ENGINE_ASSERT(false, "Loading list: no such game mode");
            return nullptr;
    }
}

}  // namespace

// The returned pointer refers to a string literal, which lives as long as the program; the caller
// may keep it and must not free it.
const char* loadingListEntry(int gameMode, int row, int position) {
    return entryOfMode(gameMode, row, position, true);
}

// For campaign row 0, which has 5 names, this gives null from position 5 on, where
// loadingListEntry goes on with six more files up to position 10.
const char* loadingListRowEntry(int gameMode, int row, int position) {
    return entryOfMode(gameMode, row, position, false);
}

int loadingListRow(int gameMode) {
    const UserInfo* user = UserInfo::getInstance();
    switch (gameMode) {
        // Passed on without a range check; entryOf does that when the row is used.
        case kCampaign: return user->curLevel;
        case kLaserTrap: return user->laserTrapLevel;
        case kMeteorShower: return user->meteorShowerLevel;
        // Challenge has no row of its own and lands here. So does an unknown mode, which is
        // reported only when an entry is asked for.
        default: return 0;
    }
}
