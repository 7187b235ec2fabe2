#include "common/TextEncoding.h"

#include <iconv.h>

#include <cstring>

namespace {

// Character-set names handed to iconv.
constexpr const char* kGbkCharset = "gb2312";
constexpr const char* kUtf8Charset = "utf-8";

// The conversion output area is twice the input, capped by the shared buffer.
constexpr size_t kOutputPerInputByte = 2;

// Shared result of GBKToUTF8 and UTF8ToGBK.
char textBuffer[kTextBufferBytes];

// Continuation bytes that a UTF-8 lead byte announces (the classic 5- and 6-byte forms too);
// -1 for a byte that cannot lead.
int utf8ContinuationsAfter(unsigned char lead) {
    if (lead < 0x80) return 0;
    if (lead >= 0xFC && lead <= 0xFD) return 5;
    if (lead >= 0xF8) return 4;  // 0xF8-0xFB and 0xFE-0xFF
    if (lead >= 0xF0) return 3;
    if (lead >= 0xE0) return 2;
    if (lead >= 0xC0) return 1;
    return -1;  // 0x80-0xBF
}

bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isGbkLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool isGbkTrail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE; }

size_t outputAreaFor(size_t inputBytes) {
    size_t wanted = inputBytes * kOutputPerInputByte;
    return wanted < kTextBufferBytes - 1 ? wanted : kTextBufferBytes - 1;
}

}  // namespace

bool is_str_utf8(const char* text) {
    if (text == nullptr) return true;
    int expected = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (expected == 0) {
            expected = utf8ContinuationsAfter(*p);
            if (expected < 0) return false;
        } else {
            if (!isUtf8Continuation(*p)) return false;
            --expected;
        }
    }
    return expected == 0;
}

bool isGBKCode(const char* text) {
    if (text == nullptr) return true;
    bool trailExpected = false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (trailExpected) {
            if (!isGbkTrail(*p)) return false;
            trailExpected = false;
        } else if (*p >= 0x80) {
            if (!isGbkLead(*p)) return false;
            trailExpected = true;
        }
    }
    return !trailExpected;
}

void codeConvert(const char* fromCharset, const char* toCharset, const char* input, size_t inputBytes,
                 char* output, size_t outputBytes) {
    if (output == nullptr || outputBytes == 0) return;
    std::memset(output, 0, outputBytes);
    if (input == nullptr || inputBytes == 0) return;
    iconv_t converter = iconv_open(toCharset, fromCharset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return;
    char* in = const_cast<char*>(input);  // iconv's interface is not const-correct
    size_t inLeft = inputBytes;
    char* out = output;
    size_t outLeft = outputBytes - 1;  // room for the terminating zero
    // A rejected sequence or a full output ends the conversion; the converted part stays.
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
}

const char* GBKToUTF8(const char* text) {
    std::memset(textBuffer, 0, sizeof textBuffer);
    if (text == nullptr) return textBuffer;
    if (is_str_utf8(text)) return text;
    size_t length = std::strlen(text);
    codeConvert(kGbkCharset, kUtf8Charset, text, length, textBuffer, outputAreaFor(length) + 1);
    return textBuffer;
}

char* GBKToUTF8(char* text) {
    // The result is the caller's own text or the shared buffer, both writable.
    return const_cast<char*>(GBKToUTF8(static_cast<const char*>(text)));
}

const char* UTF8ToGBK(const char* text) {
    std::memset(textBuffer, 0, sizeof textBuffer);
    if (text == nullptr) return textBuffer;
    size_t length = std::strlen(text);
    codeConvert(kUtf8Charset, kGbkCharset, text, length, textBuffer, outputAreaFor(length) + 1);
    return textBuffer;
}
