/*
 * Estimates a text's size in one pass over its characters, adding up line widths and closing a
 * line at each newline.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine::ui {

Size measureText(std::string_view text, float fontSize, const Size& area) {
    if (area.width > 0.f && area.height > 0.f) return area;
    const float size = std::max(fontSize, 0.f);
    const float lineHeight = size * kLineHeightFactor;
    float widest = 0.f, line = 0.f;
    size_t lines = 1;
    float wrappedLines = 0.f;
    auto endLine = [&] {
        widest = std::max(widest, line);
        // A 250-wide line in a 100-wide area takes ceil(2.5) = 3 rows; an empty line still takes
        // one.
        if (area.width > 0.f) wrappedLines += std::max(1.f, std::ceil(line / area.width));
        line = 0.f;
    };
    for (size_t pos = 0; pos < text.size();) {
        size_t n = utf8::sequenceLength(text, pos);
        char32_t cp = utf8::decode(text, pos);
        pos += n;
        if (cp == U'\n') {
            endLine();
            ++lines;
            continue;
        }
        line += size * (cp < 0x80 ? kNarrowGlyphFactor : kWideGlyphFactor);
    }
    // The last line has no newline after it, so it is closed here.
    endLine();
    if (area.width > 0.f) return {area.width, wrappedLines * lineHeight};
    // Empty text keeps one line of height.
    if (text.empty()) return {0.f, lineHeight};
    return {widest, static_cast<float>(lines) * lineHeight};
}

}  // namespace engine::ui
