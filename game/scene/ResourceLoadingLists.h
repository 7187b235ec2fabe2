// The skeletal animations each kind of battle needs, in loading order: fixed tables of file
// names by game mode, a row per campaign stage or bonus-stage difficulty, followed by the files
// every battle of the mode needs whatever its row.
#pragma once

// The file at `position` of the list for the game mode and its row (the campaign stage index,
// or the bonus-stage difficulty; challenge has one list); null at the end of the list. A mode
// or row outside the tables has an empty list (reported through the engine's assertion).
const char* loadingListEntry(int gameMode, int row, int position);
// The same for the row's own names only, without the files that every battle of the mode loads
// after them (see the tails in the tables).
const char* loadingListRowEntry(int gameMode, int row, int position);

// The row that the player data chooses for the game mode.
int loadingListRow(int gameMode);
