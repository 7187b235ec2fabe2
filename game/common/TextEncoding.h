// Display-text encodings: many stored texts are GBK, the engine's text nodes need UTF-8.
// GBKToUTF8 and UTF8ToGBK share one 4,096-byte buffer that every call clears first, so a result
// in it must be copied before the next call of either.
#pragma once

#include <cstddef>

// Size of the shared conversion buffer, the terminating zero included.
inline constexpr size_t kTextBufferBytes = 4096;

// True when the zero-terminated text is well-formed UTF-8 by lead and continuation bytes
// (ASCII and the empty text included). A null pointer counts as the empty text.
bool is_str_utf8(const char* text);
// True when the text is well-formed double-byte GBK (leads 0x81-0xFE, trails 0x40-0xFE).
bool isGBKCode(const char* text);

// Text that is already UTF-8 comes back as the same pointer; other text is converted from GBK
// into the shared buffer, which is returned. Conversion stops at the first invalid sequence.
char* GBKToUTF8(char* text);
const char* GBKToUTF8(const char* text);
// The text converted from UTF-8 to GBK in the shared buffer (empty from the first bad byte on).
const char* UTF8ToGBK(const char* text);

// Converts input from one character set to another into output, zeroing output first. At most
// outputBytes - 1 bytes are written, so output stays zero-terminated. Stops at the first rejected
// sequence or when output is full; what was converted up to there is kept. An unknown character
// set leaves output empty.
void codeConvert(const char* fromCharset, const char* toCharset, const char* input, size_t inputBytes,
                 char* output, size_t outputBytes);
