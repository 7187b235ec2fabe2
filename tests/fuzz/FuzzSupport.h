// What every fuzz target shares: a folder of its own that is the only resource root and the
// writable folder, a quiet log, the director the node readers expect, and per-input clean-up.
// The targets that play the game on their input also take the shipped assets behind the folder,
// a fresh director, store and seeds per input, and a watch on the time each step takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace fuzz {

// The engine clock's start, 2026-01-01 00:00:00 UTC; targets add an offset from their input.
inline constexpr double kEpoch = 1767225600.0;

// Sets everything up once (write and link call it first); later calls do nothing. Returns the
// folder (ending in "/").
const std::string& setUp();
// Writes the input under a name relative to the folder (making sub-folders); the full path.
std::string write(const std::string& name, const uint8_t* data, size_t size);
std::string write(const std::string& name, const std::string& text);
// Deletes `name` (relative to the folder) when it is there.
void remove(const std::string& name);
// Makes `name` (relative to the folder) a link to `target`, so that one write feeds both.
void link(const std::string& name, const std::string& target);
// Releases what the input built (the autorelease pool).
void endInput();

// Sets up (as setUp does), then the project's assets become the resource root and the folder
// is searched first, so that a file the input writes replaces the shipped one of that name.
void overShippedAssets();
// A new director and view, a new settings store (the old one deleted), the engine's clock fixed
// at `epoch` seconds and both random sources seeded with `seed`.
void freshEngine(uint32_t seed, double epoch);
// Runs one step of work (a frame, a call from outside); a step that takes more than a second
// of processor time is reported as a hang and aborts the run, leaving the input as a finding
// (a step that waits without working is left to libFuzzer's -timeout).
void timed(const char* what, const std::function<void()>& step);
// A property the target checks: when it does not hold, `what` is reported and the run aborts,
// leaving the input as a finding.
void require(bool holds, const char* what);
// Runs `count` frames of 1/60 s, each one timed; `afterFrame` (may be empty) runs after each.
void frames(int count, const std::function<void(int frame)>& afterFrame = {});

}  // namespace fuzz
