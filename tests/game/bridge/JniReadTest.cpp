// The readers of the Java side's arguments against malformed input: every case reads as empty,
// makes no JNI call a real VM would refuse, and leaves no exception pending.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "FakeJni.h"
#include "bridge/JavaRecordFields.h"
#include "bridge/JavaRecords.h"
#include "bridge/JniRead.h"

namespace {

using fakejni::FakeJni;
using jniread::RecordReader;

using javafields::kRankClass;
using javafields::kRankFields;

const std::vector<std::pair<std::string, std::string>> kAllRankFields = {
    {"matchId", "I"}, {"userId", "I"},   {"rankIndex", "I"}, {"nick_name", "Ljava/lang/String;"},
    {"score", "I"},   {"userType", "I"},
};

// gtest builds a new fixture for each test, so classes defined in one test are unknown to the
// next.
class JniReadTest : public ::testing::Test {
protected:
    // Runs after every test body, so each test also checks that its reads made no refused call and
    // left no exception, even when it says nothing about either.
    void TearDown() override {
        EXPECT_EQ(jni.misuses(), 0) << "a JNI call a real VM would refuse";
        EXPECT_FALSE(jni.exceptionPending());
    }

    // cls must declare the six fields or inherit them. The fixed values differ from one another,
    // so a reader that swapped two fields would show it. A null name leaves nick_name unset, which
    // the reader meets as a null reference.
    jobject rankRow(const fakejni::Class& cls, int userId, const std::u16string* name) {
        jobject row = jni.newObject(cls);
        jni.setInt(row, "matchId", 1);
        jni.setInt(row, "userId", userId);
        jni.setInt(row, "rankIndex", 2);
        jni.setInt(row, "score", 300);
        jni.setInt(row, "userType", 4);
        if (name != nullptr) jni.setRef(row, "nick_name", jni.newString(*name));
        return row;
    }

    FakeJni jni;
};

TEST_F(JniReadTest, TextIsConvertedFromUtf16AndNullOrBadReadsAsNothing) {
    struct Case {
        std::u16string javaText;
        std::string utf8;
    };
    // JNI's own modified UTF-8 would give two 3-byte sequences for the emoji and the bytes C0 80
    // for U+0000, so these cases demand a real conversion from UTF-16. A lone surrogate becomes
    // U+FFFD (EF BF BD) and the text after it is kept. The explicit length 2 stops the expected
    // string from ending at its zero byte.
    const Case cases[] = {
        {u"", ""},
        {u"Ace", "Ace"},
        {u"\u91d1\u5e01", "\xe9\x87\x91\xe5\xb8\x81"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},  // outside the BMP: one 4-byte sequence
        {std::u16string(1, u'\xD800') + u"x", "\xef\xbf\xbdx"},  // unpaired surrogate
        {std::u16string(1, u'\0') + u"a", std::string("\0a", 2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jniread::text(jni.env(), jni.newString(c.javaText)), c.utf8);
    }
    // Null gives no value at all, which differs from the empty Java string of the first case: that
    // one reads as "".
    EXPECT_EQ(jniread::text(jni.env(), nullptr), std::nullopt);
    const fakejni::Class& other = jni.defineClass("java/lang/Integer", {});
    // The cast satisfies the compiler, so the reader has to find out at run time that this is no
    // string, before it makes any string call on it.
    EXPECT_EQ(jniread::text(jni.env(), reinterpret_cast<jstring>(jni.newObject(other))),
              std::nullopt)
        << "an object of another class";
    EXPECT_EQ(jniread::textOrEmpty(jni.env(), nullptr), "");
}

TEST_F(JniReadTest, WellFormedArrayReadsInOrder) {
    const fakejni::Class& cls = jni.defineClass(kRankClass, kAllRankFields);
    const std::u16string a = u"first", b = u"second";
    jobjectArray rows = jni.newArray(cls, {rankRow(cls, 7, &a), rankRow(cls, 8, &b)});
    RecordReader<_PlayerInfo> reader(jni.env(), kRankClass, kRankFields);
    const std::vector<_PlayerInfo> records = reader.readArray(rows);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (_PlayerInfo{1, 7, 2, "first", 300, 4}));
    EXPECT_EQ(records[1].nick_name, "second");
    // The counterpart of the missing-field test below: a field found by name and type has a
    // non-null id.
    EXPECT_NE(reader.fieldId("matchId"), nullptr);
}

TEST_F(JniReadTest, MalformedArraysReadAsEmptyOrSkipBadElements) {
    const fakejni::Class& cls = jni.defineClass(kRankClass, kAllRankFields);
    // This class has a userId of its own, so its objects must be rejected for their class and not
    // for lack of the field.
    const fakejni::Class& other = jni.defineClass("com/qorvane/Other", {{"userId", "I"}});
    // Adds no fields; its rows carry those inherited from the rank class, and a subclass instance
    // counts as a valid element.
    const fakejni::Class& sub = jni.defineClass("com/qorvane/SubRankInfo", {}, &cls);
    const std::u16string name = u"ok";
    struct Case {
        const char* what;
        // A function and not a ready array, so each array is built inside the loop, under its
        // case's trace and after the reader exists.
        std::function<jobjectArray()> array;
        std::vector<int> userIds;  // of the records read, in order
    };
    const Case cases[] = {
        {"null array", [] { return nullptr; }, {}},
        {"empty array", [&] { return jni.newArray(cls, {}); }, {}},
        {"int array passed as object array",
         [&] { return reinterpret_cast<jobjectArray>(jni.newIntArray(3)); },
         {}},
        {"plain object passed as array",
         [&] { return reinterpret_cast<jobjectArray>(rankRow(cls, 1, &name)); },
         {}},
        {"null elements skipped",
         [&] {
             // Nulls on both sides of the good row show that reading goes on past a bad element.
             // The result is then shorter than the array, so its indexes are not those of the Java
             // array.
             return jni.newArray(cls, {nullptr, rankRow(cls, 5, &name), nullptr});
         },
         {5}},
        {"elements of another class skipped",
         [&] {
             return jni.newArray(cls, {jni.newObject(other), rankRow(cls, 6, &name)});
         },
         {6}},
        {"subclass elements read",
         [&] { return jni.newArray(cls, {rankRow(sub, 9, &name)}); },
         {9}},
        {"null name reads empty",
         [&] { return jni.newArray(cls, {rankRow(cls, 3, nullptr)}); },
         {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordReader<_PlayerInfo> reader(jni.env(), kRankClass, kRankFields);
        std::vector<int> ids;
        for (const _PlayerInfo& record : reader.readArray(c.array())) ids.push_back(record.userId);
        EXPECT_EQ(ids, c.userIds);
        // Repeated from TearDown so that a failure is reported with the name of its case.
        EXPECT_EQ(jni.misuses(), 0);
        EXPECT_FALSE(jni.exceptionPending());
    }
}

TEST_F(JniReadTest, MissingClassOrFieldsReadAsEmpty) {
    {
        SCOPED_TRACE("class missing");
        // Same simple name and same fields in another package: the lookup has to go by the full
        // class name. The rank class itself is not defined in this block, and JNI answers a failed
        // class lookup with a pending exception, which the reader must clear.
        const fakejni::Class& elsewhere =
            jni.defineClass("com/elsewhere/UserRankInfo", kAllRankFields);
        const std::u16string name = u"x";
        RecordReader<_PlayerInfo> reader(jni.env(), kRankClass, kRankFields);
        EXPECT_TRUE(
            reader.readArray(jni.newArray(elsewhere, {rankRow(elsewhere, 1, &name)})).empty());
        EXPECT_EQ(reader.read(rankRow(elsewhere, 1, &name)), std::nullopt);
        EXPECT_FALSE(jni.exceptionPending());
    }
    {
        SCOPED_TRACE("fields missing or of another type");
        // JNI finds a field by name and descriptor together, so score as a long (J) and nick_name
        // as a char array ([C) count as missing, like the three fields left out. Just userId
        // matches, hence {0, 11, 0, "", 0, 0}: a missing field costs its own value, not the whole
        // record.
        const fakejni::Class& partial =
            jni.defineClass(kRankClass, {{"userId", "I"}, {"score", "J"}, {"nick_name", "[C"}});
        jobject row = jni.newObject(partial);
        jni.setInt(row, "userId", 11);
        RecordReader<_PlayerInfo> reader(jni.env(), kRankClass, kRankFields);
        const std::optional<_PlayerInfo> record = reader.read(row);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(*record, (_PlayerInfo{0, 11, 0, "", 0, 0}));
        EXPECT_EQ(reader.fieldId("score"), nullptr);
    }
}

TEST_F(JniReadTest, LocalReferencesAreGivenBackPerElement) {
    const fakejni::Class& cls = jni.defineClass(kRankClass, kAllRankFields);
    const std::u16string name = u"row";
    std::vector<jobject> rows;
    for (int i = 0; i < 1000; ++i) rows.push_back(rankRow(cls, i, &name));
    {
        // The inner scope destroys the reader before the references are counted, so whatever it
        // holds for its own lifetime is given back too.
        RecordReader<_PlayerInfo> reader(jni.env(), kRankClass, kRankFields);
        EXPECT_EQ(reader.readArray(jni.newArray(cls, rows)).size(), 1000u);
    }
    // Nothing per element stays behind, so a long list cannot exhaust the local-reference table.
    EXPECT_EQ(jni.outstandingLocalRefs(), 0);
}

}  // namespace
