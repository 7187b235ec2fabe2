#include "common/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// "中文" in GBK and in UTF-8.
const char kChineseGbk[] = "\xD6\xD0\xCE\xC4";
const char kChineseUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87";

struct EncodingCase {
    const char* bytes;
    bool utf8;
    bool gbk;
};

TEST(TextEncodingTest, RecognisesUtf8AndGbk) {
    const EncodingCase cases[] = {
        {"", true, true},
        {"plain ascii", true, true},
        {kChineseUtf8, true, true},   // its bytes also pair up as GBK lead and trail bytes
        {"\xE4\xB8", false, true},    // a three-byte lead with only one continuation byte
        {"\x80", false, false},       // a lone continuation byte; 0x80 cannot lead GBK either
        {kChineseGbk, false, true},
        {"\xFF\x41", false, false},   // 0xFF leads neither
        {"\x81\x3F", false, false},   // GBK trail below 0x40
        {"\xC3", false, false},       // a text ending inside a character
    };
    for (const EncodingCase& c : cases) {
        EXPECT_EQ(is_str_utf8(c.bytes), c.utf8) << "bytes of length " << std::strlen(c.bytes);
        EXPECT_EQ(isGBKCode(c.bytes), c.gbk) << "bytes of length " << std::strlen(c.bytes);
    }
    EXPECT_TRUE(is_str_utf8(nullptr));
}

TEST(TextEncodingTest, Utf8TextComesBackAsTheSamePointer) {
    char ascii[] = "Score";
    char utf8[] = "\xE4\xB8\xAD\xE6\x96\x87 ok";
    char empty[] = "";
    EXPECT_EQ(GBKToUTF8(ascii), ascii);
    EXPECT_EQ(GBKToUTF8(utf8), utf8);
    EXPECT_EQ(GBKToUTF8(empty), empty);
    EXPECT_STREQ(ascii, "Score");
    // Constant texts take the same path.
    EXPECT_EQ(GBKToUTF8(kChineseUtf8), kChineseUtf8);
    EXPECT_STREQ(GBKToUTF8(kChineseGbk), kChineseUtf8);
}

TEST(TextEncodingTest, GbkConvertsToUtf8InTheSharedBuffer) {
    char gbk[sizeof kChineseGbk];
    std::memcpy(gbk, kChineseGbk, sizeof gbk);
    char* result = GBKToUTF8(gbk);
    EXPECT_NE(result, gbk);
    EXPECT_STREQ(result, kChineseUtf8);
    EXPECT_STREQ(UTF8ToGBK(kChineseUtf8), kChineseGbk);
}

TEST(TextEncodingTest, EveryCallClearsTheSharedBuffer) {
    char gbk[sizeof kChineseGbk];
    std::memcpy(gbk, kChineseGbk, sizeof gbk);
    char* first = GBKToUTF8(gbk);
    char ascii[] = "next";
    GBKToUTF8(ascii);  // UTF-8 input: returns its own pointer, but the buffer is cleared
    EXPECT_STREQ(first, "");

    char mixedGbk[] = "A\xD6\xD0";
    first = GBKToUTF8(gbk);
    char* second = GBKToUTF8(mixedGbk);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "A\xE4\xB8\xAD");
}

TEST(TextEncodingTest, ConversionStopsAtTheFirstInvalidSequence) {
    // 0x81 0x30 is no GBK character: what came before is the result.
    char broken[] = "ok\xD6\xD0\x81\x30tail";
    EXPECT_STREQ(GBKToUTF8(broken), "ok\xE4\xB8\xAD");
    // A lone 0xFF at the start converts nothing.
    char bad[] = "\xFFrest";
    EXPECT_STREQ(GBKToUTF8(bad), "");
    // Invalid UTF-8 towards GBK keeps the part before it.
    EXPECT_STREQ(UTF8ToGBK("ab\xC3"), "ab");
    EXPECT_STREQ(UTF8ToGBK(nullptr), "");
    EXPECT_STREQ(GBKToUTF8(static_cast<char*>(nullptr)), "");
}

TEST(TextEncodingTest, LongTextStaysInsideTheBuffer) {
    // 1,500 GBK characters (3,000 bytes) would need 4,500 bytes of UTF-8.
    std::string longGbk;
    for (int i = 0; i < 1500; ++i) longGbk.append(kChineseGbk + (i % 2) * 2, 2);  // alternately 中 and 文
    ASSERT_EQ(longGbk.size(), 3000u);
    std::string copy = longGbk;
    const char* result = GBKToUTF8(copy.data());
    size_t length = std::strlen(result);
    EXPECT_LE(length, kTextBufferBytes - 1);
    EXPECT_EQ(length % 3, 0u) << "no character is cut in half";
    EXPECT_GT(length, 4000u);
    EXPECT_TRUE(is_str_utf8(result));
}

TEST(TextEncodingTest, UnknownCharsetLeavesTheOutputEmpty) {
    char out[16];
    std::memset(out, 'x', sizeof out);
    codeConvert("no-such-charset", "utf-8", "abc", 3, out, sizeof out);
    EXPECT_STREQ(out, "");
    codeConvert("utf-8", "gb2312", "abcdef", 6, out, 4);  // room for three bytes and the zero
    EXPECT_STREQ(out, "abc");
}

}  // namespace
