// The drop forms that hand a wave row's must drop and random drop to members of a formation.
#pragma once

#include "common/File/JsonSaveRecords.h"

class Enemy;

// The usual form: each index picks the member with that index, or the last member when the index
// is negative or not below `count`; both drops may fall on one member. Nothing without members.
void applyFormationDrops(Enemy* const* members, int count, const _LevelInfo& row);
// Each index picks the member with that index; an index outside the members gives no drop.
void applyDirectFormationDrops(Enemy* const* members, int count, const _LevelInfo& row);
// A formation of one member: the must drop only, and only for must index 0.
void applySingleMemberDrop(Enemy* member, const _LevelInfo& row);
