// What the result screens write for a stage mission: its description, and its progress as a
// text, a text colour and a bar percent. Kinds: 0 none, 1 survive to the end, 2 kill the boss,
// 3 score, 4 gem share in percent, 5 kill share in percent, 6 clearance time in seconds (met at
// or below the target), 7 highest combo.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace mission {

enum Kind : int {
    KIND_NONE = 0,
    KIND_SURVIVE = 1,
    KIND_KILL_BOSS = 2,
    KIND_SCORE = 3,
    KIND_GEM_SHARE = 4,
    KIND_KILL_SHARE = 5,
    KIND_CLEAR_TIME = 6,
    KIND_COMBO = 7,
};

inline const engine::Color4B kUnmetColour{255, 0, 0, 255};
inline const engine::Color4B kMetColour{0, 255, 0, 255};

// part x 100 / whole in single precision; 0 when whole is 0 or below (nothing appeared).
float share(int part, int whole);

// The mission's description ("" for kind 0 and unknown kinds).
std::string description(int kind, int target);

struct Progress {
    std::optional<float> percent;          // none: the bar keeps the layout's value
    std::string text;
    std::optional<engine::Color4B> colour;  // none: the text keeps the layout's colour
};
// The mission's progress after a run; `won` is the outcome (kinds 1 and 2). A target of 0 or
// below fills a ratio bar to 0.
Progress progress(int kind, int target, int value, bool won);

}  // namespace mission
