// The step lists of every enemy type and boss phase, written in a short notation and read into
// barrage steps. A list is steps separated by ", ": "47/2" is pattern 47 after 2 s, a star
// ("89*/0") starts the step together with the previous one, "[a]" or "[a,b]" name the fire
// bones, and "{x or y}" is x for an enemy that aims at the plane and y for one that does not.
#pragma once

#include <vector>

#include "bullet/BarrageStep.h"

enum class StepTable : int {
    Main,          // barrageInit, by enemy type
    ChapterThree,  // barrageInit in campaign stages 24-31
    HalfLife,      // the boss phases, by boss type
    LessLife,
    SevenFive,
    SixPer,
    FourPer,
    ThreePer,
};

// The list of a table for a type in the given game mode and stage index; null when it has none.
const char* findStepList(StepTable table, int type, int gameMode, int stageIndex);
// Appends the steps of a list; `aimPlane` picks the first of each "{x or y}". A malformed step
// is reported through the engine's assertion and skipped.
void appendSteps(const char* list, bool aimPlane, std::vector<barrragePositionAndType>& out);
