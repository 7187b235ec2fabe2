// Number formatting and string splitting used by every screen and table reader.
#pragma once

#include <string>
#include <vector>

// The number in decimal, as "%d" prints it.
std::string _IntToString(int value);
// The number widened to double and printed with "%f" (six digits after the point).
std::string _FloatToString(float value);

// Pieces of text between separators. The rest after the last separator is always a piece, so
// "a|" gives "a" and "", the empty text gives one empty piece and "|" gives two. The next search
// starts one character after the separator's first character (all separators in use are single
// characters). An empty separator gives the whole text as the one piece.
std::vector<std::string> split(const std::string& text, const std::string& separator);
