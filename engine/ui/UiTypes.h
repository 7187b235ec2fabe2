// Small enums shared by the widgets: touch phases, where pictures come from, text alignment.
#pragma once

namespace engine {

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

namespace ui {

// Phases reported to touch-event listeners; the numbers are fixed (game code compares them).
enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

// A picture name is a file (LOCAL) or a sprite-frame name (PLIST).
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// How a widget is drawn: normal, dimmed (not bright) or highlighted (pressed).
enum class BrightStyle { NONE = -1, NORMAL = 0, HIGHLIGHT = 1 };

}  // namespace ui
}  // namespace engine
