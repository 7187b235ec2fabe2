/*
 * Checks two limits on JSON nesting: a scan that only counts brackets in the text, and a parse
 * that gives up once the depth is passed. In both, a depth equal to the limit is accepted and one
 * more is refused.
 */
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
    // Only the first 40 characters are printed, as one row is 100,000 brackets long.
    for (const Case& c : cases)
        EXPECT_EQ(jsonNestingWithin(c.text, c.maxDepth), c.within) << c.text.substr(0, 40);
}

TEST(JsonLimitsTest, ParseRefusesTooDeepNestingWhileItParses) {
    using engine::JsonParse;
    struct Case {
        std::string text;
        int maxDepth;
        JsonParse expected;
    } cases[] = {
        {"[[1,2],[3]]", 2, JsonParse::Parsed},
        {"[[[1]]]", 2, JsonParse::TooDeep},
        {R"({"a":[{"b":1}]})", 3, JsonParse::Parsed},
        {R"({"a":[{"b":[1]}]})", 3, JsonParse::TooDeep},
        {R"(["[[[[", "\"[[["])", 1, JsonParse::Parsed},
        {std::string(100000, '['), 64, JsonParse::TooDeep},  // stops long before the text ends
        {"[[1],[2],[3],[4]]", 2, JsonParse::Parsed},           // depth is regained on closing
        {"", 1, JsonParse::Invalid},
        {"[1,", 4, JsonParse::Invalid},
        {"\xEF\xBB\xBF[1]", 1, JsonParse::Parsed},  // byte-order mark, as Document::Parse takes it
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        EXPECT_EQ(engine::parseJsonWithin(document, c.text, nullptr, c.maxDepth), c.expected) << c.text.substr(0, 40);
        // Whatever the failure, the document ends up null, so no half-built tree can be read.
        if (c.expected != JsonParse::Parsed) {
            EXPECT_TRUE(document.IsNull()) << c.text.substr(0, 40);
        }
    }
    rapidjson::Document document;
    ASSERT_EQ(engine::parseJsonWithin(document, R"([["id","name"],[1,"a\u00e9"]])"), JsonParse::Parsed);
    EXPECT_STREQ(document[1][1].GetString(), "a\xC3\xA9");
    size_t offset = 0;
    EXPECT_EQ(engine::parseJsonWithin(document, "[1, x]", &offset), JsonParse::Invalid);
    // Counted from zero, the "x" in "[1, x]" is character 4.
    EXPECT_EQ(offset, 4u);
}
