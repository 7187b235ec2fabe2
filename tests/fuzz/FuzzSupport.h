// What every fuzz target shares: a folder of its own that is the only resource root and the
// writable folder, a quiet log, the director the node readers expect, and per-input clean-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Sets everything up once (write and link call it first); later calls do nothing. Returns the
// folder (ending in "/").
const std::string& setUp();
// Writes the input under a name relative to the folder (making sub-folders); the full path.
std::string write(const std::string& name, const uint8_t* data, size_t size);
// Makes `name` (relative to the folder) a link to `target`, so that one write feeds both.
void link(const std::string& name, const std::string& target);
// Releases what the input built (the autorelease pool).
void endInput();

}  // namespace fuzz
