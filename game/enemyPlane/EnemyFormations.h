// The coded formations, group ids 1 to 370: each a fixed list of members created in order
// through the sink, some placed afterwards, then the formation's drop form applied to them.
#pragma once

#include "common/File/JsonSaveRecords.h"

class Enemy;

// What a coded formation needs of the wave director: the member factory.
class FormationSink {
public:
    virtual ~FormationSink() = default;
    // Creates one member (enemy type, flight path, start delay in seconds, aim flag, hue) and
    // returns it; null when it could not be made.
    virtual Enemy* addEnemy(int kind, int path, float delay, bool aim, float hue) = 0;
};

// Runs the coded formation of `groupId` for the wave row; false when the id has no entry (then
// nothing was created).
bool runCodedFormation(int groupId, const _LevelInfo& row, FormationSink& sink);
