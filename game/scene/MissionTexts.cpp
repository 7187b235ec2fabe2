/*
 * Turns a mission kind and its numbers into the text, colour and bar value for a result screen.
 * description and progress each switch on the kind and keep no state between calls. Where progress
 * has nothing to say it leaves the optional fields unset.
 */
#include "scene/MissionTexts.h"

#include <cstdio>

namespace mission {

namespace {

constexpr float kFull = 100.f;
constexpr float kEmpty = 0.f;
constexpr int kSecondsPerMinute = 60;
// Enough for the longest text here even with extreme numbers; snprintf would cut a longer one and
// still terminate it.
constexpr size_t kTextBytes = 96;

// value x 100 / target in single precision, 0 for a target of 0 or below.
float ratioPercent(int value, int target) {
    if (target <= 0) return kEmpty;
    // Converting before multiplying keeps 30,000,000 x 100 from overflowing an int. The result is
    // not capped: 150 of 100 gives 150.
    return static_cast<float>(value) * kFull / static_cast<float>(target);
}

template <class... Args>
std::string format(const char* pattern, Args... args) {
    char text[kTextBytes];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

}  // namespace

float share(int part, int whole) {
    if (whole <= 0) return kEmpty;
    return static_cast<float>(part) * kFull / static_cast<float>(whole);
}

std::string description(int kind, int target) {
    switch (kind) {
        case KIND_SURVIVE: return "Hold on till the last minute.";
        case KIND_KILL_BOSS: return "Kill boss";
        case KIND_SCORE: return format("Get %d scores", target);
        case KIND_GEM_SHARE: return format("Obtain %d%% Gems", target);
        case KIND_KILL_SHARE: return format("Destroy %d%% enemy fighters", target);
        case KIND_CLEAR_TIME:
            // The remainder is padded to two digits: 125 seconds become 2:05.
            return format("Best Stage Clearance Duration %d:%02d", target / kSecondsPerMinute,
                          target % kSecondsPerMinute);
        case KIND_COMBO: return format("Combos %d", target);
        default: return "";
    }
}

Progress progress(int kind, int target, int value, bool won) {
    Progress p;
    // Reaching the target exactly counts as met. The kinds decided by `won` do not use this
    // colour, nor do clearance time and combo.
    const engine::Color4B reached = value < target ? kUnmetColour : kMetColour;
    switch (kind) {
        case KIND_SURVIVE:
            p.percent = won ? kFull : kEmpty;
            break;
        case KIND_KILL_BOSS:
            p.percent = won ? kFull : kEmpty;
            p.text = won ? "1/1" : "0/1";
            p.colour = won ? kMetColour : kUnmetColour;
            break;
        case KIND_SCORE:
            p.percent = ratioPercent(value, target);
            p.text = format("%d/%d", value, target);
            p.colour = reached;
            break;
        case KIND_GEM_SHARE:
        case KIND_KILL_SHARE:
            p.percent = ratioPercent(value, target);
            p.text = format("%d%%/%d%%", value, target);
            p.colour = reached;
            break;
        case KIND_CLEAR_TIME:
            // The bar shows a time under the target only, while a time equal to it meets it.
            p.percent = value < target ? kFull : kEmpty;
            // Own time first, then the target: 150 against 180 gives 2:30/3:00. The colour stays
            // unset.
            p.text = format("%d:%02d/%d:%02d", value / kSecondsPerMinute, value % kSecondsPerMinute,
                            target / kSecondsPerMinute, target % kSecondsPerMinute);
            break;
        // Fills the bar by ratio like the score, but leaves the text in the layout's colour.
        case KIND_COMBO:
            p.percent = ratioPercent(value, target);
            p.text = format("%d/%d", value, target);
            break;
        default:
            break;
    }
    return p;
}

}  // namespace mission
