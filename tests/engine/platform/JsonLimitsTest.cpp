#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JsonLimits.h"

using engine::jsonNestingWithin;

TEST(JsonLimitsTest, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int maxDepth;
        bool within;
    } cases[] = {
        {"[[1,2],[3]]", 2, true},
        {"[[[1]]]", 2, false},
        {R"({"a":[{"b":1}]})", 3, true},
        {R"({"a":[{"b":[1]}]})", 3, false},
        {R"(["[[[[", "\"[[["])", 1, true},  // brackets and escaped quotes inside strings
        {std::string(100000, '['), 64, false},
        {"", 1, true},
        {"]]]][", 1, true},  // unbalanced closers never go below zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonNestingWithin(c.text, c.maxDepth), c.within) << c.text.substr(0, 40);
}
