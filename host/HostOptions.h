// Command-line options of the headless host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

inline constexpr int kFirstStage = 1;
inline constexpr int kLastStage = 32;

struct HostOptions {
    std::string dataDir;     // writable folder; default under the user's home
    std::string assetsDir;   // asset root; default the project's assets/
    uint32_t seed = 1;
    bool seedGiven = false;
    double seconds = 10.0;   // game time to run
    bool realtime = false;   // 60 frames a second of wall time instead of as fast as possible
    std::optional<double> startTime;  // fixed epoch seconds for the engine clock
    std::optional<int> stage;  // campaign stage 1-32 to load and play after the title
    std::optional<bool> result;  // end the stage's battle won (true) or lost and show its result
    std::optional<int> challenge;  // challenge tier 0-3 to run from the hub: lobby, battle, result
};

// Parses argv strictly: a number must be the whole argument. On a refused option returns nothing
// and sets `error` to a line that names the option and its value.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);
void printUsage(const char* program);

}  // namespace host
