/*
 * Checks a set of category and mask pairs that admits a candidate only if neither its category
 * meets a member's mask nor its mask a member's category; one direction is enough to refuse. A
 * table tries single candidates against fresh sets, then one set is emptied step by step to show
 * that shared bits outlive the first removal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/PairFreeMasks.h"

using engine::PairFreeMasks;

namespace {

struct Entry {
    uint32_t category, mask;
};

struct AdmitRow {
    const char* what;
    std::vector<Entry> members;
    Entry candidate;
    bool admitted;
};

}  // namespace

TEST(PairFreeMasksTest, AdmitsOnlyWhatPairsWithNoMember) {
    // A candidate whose mask holds its own category is refused even by an empty set, as two of its
    // kind would pair. 1026 is 1024 + 2, without the 4 of the bullets, so both kinds fit together.
    const AdmitRow rows[] = {
        {"empty set, a bullet", {}, {4, 130}, true},
        {"empty set, a shape that reports its own kind", {}, {1, 1}, false},
        {"empty set, default masks", {}, {0xFFFFFFFFu, 0xFFFFFFFFu}, false},
        {"bullets of two kinds", {{4, 130}}, {4, 1026}, true},
        {"an enemy beside the bullets it reports", {{4, 130}}, {2, 20997}, false},
        {"a shape the bullets report, that reports nothing", {{4, 130}}, {2, 0}, false},
        {"a shape that reports the bullets, of no category they report", {{4, 130}}, {64, 4}, false},
        {"the screen edge beside the plane", {{1, 3082}}, {16, 544}, true},
        {"no category, every mask", {{4, 130}, {2, 20997}}, {0, 0xFFFFFFFFu}, false},
        {"no category, no mask", {{4, 130}, {1, 3082}}, {0, 0}, true},
    };
    for (const AdmitRow& row : rows) {
        SCOPED_TRACE(row.what);
        PairFreeMasks set;
        for (const Entry& e : row.members) set.add(e.category, e.mask);
        EXPECT_EQ(set.admits(row.candidate.category, row.candidate.mask), row.admitted);
    }
}

TEST(PairFreeMasksTest, MembersLeaveInAnyOrderAndFreeTheirBitsWhenTheLastGoes) {
    PairFreeMasks set;
    set.add(4, 130);
    // Shares category 4 and mask bit 2 with the member before it, as 130 is 128 + 2; removing one
    // must free 128 alone.
    set.add(4, 2);
    set.add(16, 544);
    EXPECT_FALSE(set.admits(128, 0)) << "the first bullet reports 128";
    EXPECT_FALSE(set.admits(2, 0)) << "both bullets report 2";
    set.remove(4, 130);
    EXPECT_TRUE(set.admits(128, 0));
    EXPECT_FALSE(set.admits(2, 0)) << "the second bullet still reports 2";
    set.remove(4, 2);
    // Needs both directions freed: no mask holds 2 and no member has category 4.
    EXPECT_TRUE(set.admits(2, 4)) << "no bullet left";
    EXPECT_FALSE(set.admits(32, 0)) << "the edge reports 32";
    set.remove(16, 544);
    EXPECT_TRUE(set.admits(32, 16));
}
