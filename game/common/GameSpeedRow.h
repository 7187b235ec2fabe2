// The row of the game-speed table ("configs/gameData_speed.json") for the running game mode:
// campaign stage + 10, challenge tier, laser-trap level + 4, meteor-shower level + 7.
#pragma once

#include "common/File/JsonReader.h"

class UserInfo;

namespace gamespeed {

inline constexpr const char* kSpeedTable = "configs/gameData_speed.json";

// The row id for the player's game mode; -1 for a mode without one.
int rowIdForMode(const UserInfo* user);
// That row, or null when the mode has none or the table lacks it.
const JsonReader::GameSpeedData* rowForMode(const UserInfo* user);

}  // namespace gamespeed
