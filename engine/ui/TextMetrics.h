// The size a text takes on screen, estimated without fonts: every character below U+0080 is
// kNarrowGlyphFactor of the font size wide, every other one kWideGlyphFactor; a line is
// kLineHeightFactor of the font size high. Labels and text widgets size themselves this way so
// that code placing things by a text's size behaves sensibly headless.
#pragma once

#include <string_view>

#include "engine/base/Types.h"

namespace engine::ui {

inline constexpr float kNarrowGlyphFactor = 0.5f;
inline constexpr float kWideGlyphFactor = 1.0f;
inline constexpr float kLineHeightFactor = 1.2f;

// With a fixed area (both sides above 0) the area is the size. With only a width, lines wrap
// at that width and the height follows. Otherwise the widest line and the line count decide.
Size measureText(std::string_view text, float fontSize, const Size& area = Size::ZERO);

}  // namespace engine::ui
