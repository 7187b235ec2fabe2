// The data folder the game writes its player data to: made when missing, and refused with a
// message when it is not a folder or cannot be written.
#pragma once

#include <string>

namespace host {

// True when `path` is (now) a writable folder; otherwise false and `error` says why.
bool prepareDataFolder(const std::string& path, std::string& error);

}  // namespace host
