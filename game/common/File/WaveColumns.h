// Columns 1 to 12 of a wave row, shared by the stage wave files and the challenge enemy tables:
// repeat flag and count, delay, the must-drop and random-drop members and items, the stage mark.
#pragma once

#include "common/File/TableCells.h"

template <class Row>
void readWaveColumns(TableCells& c, Row& r) {
    r.repeat = c.getFlag(1);
    r.repeatCount = c.getInt(2);
    r.delay = c.getFloat(3);
    r.mustDrop = c.getFlag(4);
    r.mustDropMember = c.getInt(5);
    r.mustDropItem = c.getInt(6);
    r.memberFlag = c.getFlag(7);
    r.stageMark = c.getFlag(8);
    r.randomDrop = c.getFlag(9);
    r.randomDropMember = c.getInt(10);
    r.randomDropItem = c.getInt(11);
    r.randomDropChance = c.getFloat(12);
}
