/*
 * Walks UTF-8 text one character at a time. The other functions all step by sequenceLength(), so
 * they agree on where characters begin and end, even in broken input.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui::utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Expected sequence length from the lead byte; 0 for a byte that cannot lead.
size_t leadLength(unsigned char c) {
    if (c < 0x80u) return 1;
    // C0 and C1 could only start overlong forms, and bytes above F4 would pass U+10FFFF, so
    // neither can lead.
    if (c >= 0xC2u && c <= 0xDFu) return 2;
    if (c >= 0xE0u && c <= 0xEFu) return 3;
    if (c >= 0xF0u && c <= 0xF4u) return 4;
    return 0;
}

}  // namespace

size_t sequenceLength(std::string_view text, size_t pos) {
    // Only a position at or past the end gives 0; inside the text the result is at least 1, so the
    // loops below always advance.
    if (pos >= text.size()) return 0;
    size_t n = leadLength(static_cast<unsigned char>(text[pos]));
    if (n <= 1) return 1;
    if (pos + n > text.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    return n;
}

size_t length(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += sequenceLength(text, pos)) ++count;
    return count;
}

std::string truncate(std::string_view text, size_t maxChars) {
    size_t pos = 0;
    for (size_t count = 0; pos < text.size() && count < maxChars; ++count)
        pos += sequenceLength(text, pos);
    return std::string(text.substr(0, pos));
}

// Walks from the front so that the cut agrees with length().
void popBack(std::string& text) {
    size_t pos = 0, last = 0;
    while (pos < text.size()) {
        last = pos;
        pos += sequenceLength(text, pos);
    }
    text.resize(last);
}

char32_t decode(std::string_view text, size_t pos) {
    size_t n = sequenceLength(text, pos);
    if (n == 0) return 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    if (n == 1) return byte(0);
    // The mask drops the lead byte's length bits: 0x0F for n = 3. E2 82 AC gives 0x2, then 0x82,
    // then 0x20AC.
    char32_t cp = byte(0) & (0x7Fu >> n);
    for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (byte(i) & 0x3Fu);
    return cp;
}

}  // namespace engine::ui::utf8
