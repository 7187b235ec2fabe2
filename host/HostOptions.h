// Command-line options of the headless host: what the autopilot plays (the first campaign
// stages by default, the whole campaign, the bonus stages, one stage or a challenge), how it
// answers the revive panel, and the run's set-up (folders, seed, clock, time limit).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

inline constexpr int kFirstStage = 1;
inline constexpr int kLastStage = 32;
// Stages the default job plays.
inline constexpr int kDefaultStages = 3;

// What the autopilot plays.
enum class Job {
    FirstStages,  // campaign stages 1 to kDefaultStages (no mode option)
    Campaign,     // --campaign: stages 1 to 32, bonus stages and treasure stages on the way
    Bonus,        // --bonus: the two bonus stages
    Stage,        // --stage N: one campaign stage
    Challenge,    // --challenge T: one challenge run of tier T
};

// How the autopilot answers the revive panel.
enum class RevivePolicy { GiveUp, Pay };

struct HostOptions {
    std::string dataDir;     // writable folder; default under the user's home
    std::string assetsDir;   // asset root; default the project's assets/
    uint32_t seed = 1;
    bool seedGiven = false;
    std::optional<double> seconds;  // game time limit; none runs until the job is done
    bool realtime = false;   // 60 frames a second of wall time instead of as fast as possible
    std::optional<double> startTime;  // fixed epoch seconds for the engine clock
    Job job = Job::FirstStages;
    int stage = kFirstStage;     // the stage of Job::Stage
    int challengeTier = 0;       // the tier of Job::Challenge
    std::optional<bool> result;  // end the battle won (true) or lost with a recorded run
    RevivePolicy revive = RevivePolicy::GiveUp;
};

// Parses argv strictly: a number must be the whole argument, no option may come twice and
// options that ask for different jobs are refused. On a refused option returns nothing and sets
// `error` to a line that names the option and its value.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);
void printUsage(const char* program);

}  // namespace host
