#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    const char* text;
    const char* separator;
    Pieces expected;
};

TEST(SplitTest, PiecesBetweenSeparators) {
    const SplitCase cases[] = {
        {"3|0|12", "|", {"3", "0", "12"}},
        {"1.2.0_20260101", "_", {"1.2.0", "20260101"}},  // version text before and after "_"
        {"a|", "|", {"a", ""}},                          // a trailing separator adds an empty piece
        {"", "|", {""}},                                 // the empty text is one empty piece
        {"|", "|", {"", ""}},                            // a lone separator gives two empty pieces
        {"||x", "|", {"", "", "x"}},
        {"no separator", ",", {"no separator"}},
        {"1000,,1001,", ",", {"1000", "", "1001", ""}},
        {"abc", "", {"abc"}},  // an empty separator splits nothing
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(split(c.text, c.separator), c.expected) << "text '" << c.text << "'";
    }
}

TEST(NumberTextTest, FormatsLikePrintf) {
    EXPECT_EQ(_IntToString(0), "0");
    EXPECT_EQ(_IntToString(-300), "-300");
    EXPECT_EQ(_IntToString(INT_MIN), "-2147483648");
    EXPECT_EQ(_FloatToString(0.5f), "0.500000");
    EXPECT_EQ(_FloatToString(-12.25f), "-12.250000");
    // The widest float still fits the formatting buffer.
    EXPECT_EQ(_FloatToString(-3.4028235e38f).size(), std::string("-340282346638528859811704183484516925440.000000").size());
}

}  // namespace
