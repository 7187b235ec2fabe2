// What the counter triggers of a challenge battle do when they fire: the door, the kill-count
// bar and the two chests. They act on the running scene and the player data only, so a trigger
// that outlives the battle layer that registered it touches nothing freed.
#pragma once

namespace dreamland {

// Trigger 1: the door comes into the battle layer of the running scene (nothing without one).
void showDoor();
// Trigger 2: the battle's kill-count bar shows count x 100 / threshold % (0 for threshold 0).
void showProgress(int count, int threshold);
// Trigger 3, the treasure boss died: within the daily count the chest opens in the running scene
// and the count is raised; false when the day's chests are used up (then nothing is made).
bool showTreasureChest();
// Trigger 4, from the challenge result: the second chest opens in the running scene.
void showSecondChest();

}  // namespace dreamland
