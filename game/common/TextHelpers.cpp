#include "common/TextHelpers.h"

#include <cstdio>

namespace {
// Longest "%f" text of a float: 39 digits before the point, sign, point, six digits, zero.
constexpr size_t kFloatTextBytes = 64;
}  // namespace

std::string _IntToString(int value) { return std::to_string(value); }

std::string _FloatToString(float value) {
    char text[kFloatTextBytes];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        // Nothing to split at; searching for "" would find it everywhere.
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t p = text.find(separator, start); p != std::string::npos; p = text.find(separator, start)) {
        pieces.push_back(text.substr(start, p - start));
        start = p + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
