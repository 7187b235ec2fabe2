// UTF-8 helpers for texts typed or shown by widgets: counting and cutting by characters. A byte
// that does not start a valid sequence counts as one character of its own, so broken input
// never makes a cut land inside a sequence or run past the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

// Byte length of the character starting at `pos` (1 for an invalid or truncated sequence).
size_t sequenceLength(std::string_view text, size_t pos);
// Number of characters.
size_t length(std::string_view text);
// The first `maxChars` characters (whole sequences only).
std::string truncate(std::string_view text, size_t maxChars);
// Removes the last character; empty text stays empty.
void popBack(std::string& text);
// Code point of the character at `pos` (the byte value for an invalid sequence).
char32_t decode(std::string_view text, size_t pos);

}  // namespace engine::ui::utf8
