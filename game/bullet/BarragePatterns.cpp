#include "bullet/BarragePatterns.h"

#include <array>
#include <cstddef>

namespace {

std::array<PatternBody, kPatternCount>& bodies() {
    static std::array<PatternBody, kPatternCount> table{};
    return table;
}

}  // namespace

PatternBody getPatternBody(int patternId) {
    if (patternId < 0 || patternId >= kPatternCount) return nullptr;
    return bodies()[static_cast<std::size_t>(patternId)];
}

PatternBody setPatternBody(int patternId, PatternBody body) {
    if (patternId < 0 || patternId >= kPatternCount) return nullptr;
    PatternBody previous = bodies()[static_cast<std::size_t>(patternId)];
    bodies()[static_cast<std::size_t>(patternId)] = body;
    return previous;
}
