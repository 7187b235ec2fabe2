// The pattern catalogue: one body per pattern id (0-227), run by a step player on each tick.
// The catalogue files (listed in BarragePatternKit.h) fill the table on first use; an id without
// a body does nothing (as id 16, which has none), so its step never ends.
#pragma once

class BarrageFire;

using PatternBody = void (*)(BarrageFire& player);

inline constexpr int kPatternCount = 228;

// The body of an id, or null (no body, or an id outside 0-227).
PatternBody getPatternBody(int patternId);
// Installs (or, with null, removes) the body of an id in 0-227; returns the previous one.
PatternBody setPatternBody(int patternId, PatternBody body);
// Puts every id back to its catalogue body (or none), undoing setPatternBody.
void restorePatternCatalogue();
