/*
 * Checks how property lists become Value trees and how a Value converts, copies and moves. One
 * fixture document is read first from memory and then as a file through the search paths.
 * Documents that are broken or have the wrong root must give an empty container and raise one
 * assertion each, counted through LogCapture, while a missing file stays silent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"
#include "engine/platform/Value.h"

namespace {

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using servicetest::LogCapture;
using testkit::TempDir;

const char* const kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>Fire &amp; Ice</string>
    <key>price_plane_1</key><integer>88</integer>
    <key>price_plane_2</key><real>168.75</real>
    <key>big</key><integer>4294967296</integer>
    <key>enabled</key><true/>
    <key>hidden</key><false/>
    <key>when</key><date>2014-05-01T10:00:00Z</date>
    <key>blob</key><data>
        QUJD
        REVG
    </data>
    <key>empty</key><string/>
    <key>frames</key>
    <array>
        <integer>-3</integer>
        <dict>
            <key>offset</key><array><real>1.5e-2</real><real>-2</real></array>
        </dict>
        <array/>
    </array>
</dict>
</plist>
)";

TEST(Plist, NestedDocumentReadsIntoValues) {
    LogCapture capture;
    ValueMap root = FileUtils::getInstance()->getValueMapFromData(kFixture, std::strlen(kFixture));
    EXPECT_EQ(capture.assertions(), 0);
    // Checked first and fatally, because operator[] below would insert an empty value for a
    // missing key.
    ASSERT_EQ(root.size(), 10u);
    EXPECT_EQ(root["name"].asString(), "Fire & Ice");
    EXPECT_EQ(root["price_plane_1"].getType(), Value::Type::INTEGER);
    EXPECT_EQ(root["price_plane_1"].asInt(), 88);
    EXPECT_EQ(root["price_plane_2"].getType(), Value::Type::DOUBLE);
    EXPECT_EQ(root["price_plane_2"].asDouble(), 168.75);
    // 4294967296 is 2^32, which a 32-bit int cannot hold.
    EXPECT_EQ(root["big"].asDouble(), 4294967296.0);  // beyond int: kept as a real
    EXPECT_EQ(root["enabled"].getType(), Value::Type::BOOLEAN);
    EXPECT_TRUE(root["enabled"].asBool());
    EXPECT_FALSE(root["hidden"].asBool());
    EXPECT_EQ(root["when"].asString(), "2014-05-01T10:00:00Z");
    // The base64 text is kept, not decoded; only the line breaks and indentation are taken out,
    // which joins QUJD and REVG.
    EXPECT_EQ(root["blob"].asString(), "QUJDREVG");
    EXPECT_EQ(root["empty"].getType(), Value::Type::STRING);
    EXPECT_EQ(root["empty"].asString(), "");

    const ValueVector& frames = root["frames"].asValueVector();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].asInt(), -3);
    const ValueVector& offset = frames[1].asValueMap().at("offset").asValueVector();
    ASSERT_EQ(offset.size(), 2u);
    EXPECT_FLOAT_EQ(offset[0].asFloat(), 0.015f);
    EXPECT_EQ(offset[1].asDouble(), -2.0);
    EXPECT_EQ(frames[2].getType(), Value::Type::VECTOR);
    EXPECT_TRUE(frames[2].asValueVector().empty());
}

TEST(Plist, FilesResolveThroughSearchPathsAndBadDocumentsAreReported) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // Starts from an instance without the root or search paths of an earlier test.
    FileUtils::destroyInstance();
    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(dir.path());
    dir.write("configs/Fonts.plist", kFixture);
    dir.write("list.plist", "<plist><array><string>a</string><integer>2</integer></array></plist>");

    LogCapture capture;
    EXPECT_EQ(files->getValueMapFromFile("configs/Fonts.plist").at("price_plane_1").asInt(), 88);
    ValueVector list = files->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].asInt(), 2);
    EXPECT_TRUE(
        files->getValueMapFromFile("missing.plist").empty());  // missing: empty, not reported
    // Covers all three reads above: two good files and a missing one add nothing to the count.
    EXPECT_EQ(capture.assertions(), 0);

    const char* const bad[] = {
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",                        // key without a value
        "<plist><dict><string>x</string></dict></plist>",                  // value without a key
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",  // not a number
        "<plist><dict><key>a</key><integer></integer></dict></plist>",
        "<plist><dict><key>a</key><real>1.5.5</real></dict></plist>",
        "<plist><dict><key>a</key><color>red</color></dict></plist>",  // unknown element
        "<plist><dict/><dict/></plist>",                               // two roots
        "<plist><array/></plist>",                                     // not a dictionary
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
    };
    // Running total: each bad document must raise it by exactly one, so neither silence nor a
    // double report passes.
    int expected = 0;
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        dir.write("bad.plist", text);
        EXPECT_TRUE(files->getValueMapFromFile("bad.plist").empty());
        EXPECT_EQ(capture.assertions(), ++expected);
    }
    EXPECT_TRUE(files->getValueVectorFromFile("configs/Fonts.plist")
                    .empty());  // a dictionary, not an array
    EXPECT_EQ(capture.assertions(), ++expected);
    // Drops the instance while its root folder still exists, so later tests do not inherit a root
    // that points into it.
    FileUtils::destroyInstance();
}

// Strings are read by their leading number, so " 3.7kg" gives 3.7 and, cut to an int, 3. Numbers
// beyond int stop at its limits: 1e12 becomes INT_MAX. The text "true" is true as a bool yet 0 as
// a number, and a container converts to false, zero and an empty string.
TEST(Value, ConversionsFollowPlistReading) {
    struct Case {
        Value value;
        bool asBool;
        int asInt;
        double asDouble;
        const char* asString;
    };
    const Case cases[] = {
        {Value(), false, 0, 0.0, ""},
        {Value(true), true, 1, 1.0, "true"},
        {Value(false), false, 0, 0.0, "false"},
        {Value(-42), true, -42, -42.0, "-42"},
        {Value(12.5), true, 12, 12.5, "12.5"},
        {Value(88.0), true, 88, 88.0, "88"},
        {Value(1e12), true, INT_MAX, 1e12, "1e+12"},
        {Value(-1e12), true, INT_MIN, -1e12, "-1e+12"},
        {Value("true"), true, 0, 0.0, "true"},
        {Value("1"), true, 1, 1.0, "1"},
        {Value("0"), false, 0, 0.0, "0"},
        {Value(" 3.7kg"), true, 3, 3.7, " 3.7kg"},
        {Value("abc"), false, 0, 0.0, "abc"},
        {Value("99999999999"), true, INT_MAX, 99999999999.0, "99999999999"},
        {Value(static_cast<const char*>(nullptr)), false, 0, 0.0, ""},
        {Value(ValueVector{Value(1)}), false, 0, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    // Asking a scalar for a map gives an empty one instead of failing.
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(Value::Null.isNull());
}

TEST(Value, CopiesAreDeepAndMovesLeaveNull) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value(2)})}});
    Value copy = original;
    // Changes the copy at both levels, inside the nested list and at the top. The original must
    // keep one key and two items, while the copy's list grows to three.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    copy.asValueMap()["added"] = Value("x");
    EXPECT_EQ(original.asValueMap().size(), 1u);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);

    Value moved = std::move(copy);
    // The null check has to come first, since asking for the vector on the next line may turn the
    // value into a container, as the scalar below shows.
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_TRUE(copy.asValueVector().empty());
    EXPECT_EQ(moved.asValueMap().size(), 2u);

    Value scalar(5);
    // The 5 is dropped: the value becomes a vector holding just the pushed item.
    scalar.asValueVector().push_back(Value(1));  // writing through the container form keeps it
    EXPECT_EQ(scalar.getType(), Value::Type::VECTOR);
    EXPECT_EQ(scalar.asValueVector().size(), 1u);
}

}  // namespace
