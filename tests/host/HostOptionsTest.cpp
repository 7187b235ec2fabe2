/*
 * Feeds argument lists to host::parseHostOptions and checks the options it returns or the error it
 * writes. Tests go through parse(), which builds the argc and argv a real program start would
 * give. Accepted lists are checked field by field and against the job they choose; refused ones
 * must return nothing and leave an error that names the cause.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HostOptions.h"

namespace {

// Runs the parser over the arguments after the program name.
std::optional<host::HostOptions> parse(std::vector<std::string> args, std::string& error) {
    // The program name goes in before the pointers are taken, because inserting moves the strings
    // and would leave earlier pointers dangling.
    args.insert(args.begin(), "shmup");
    std::vector<char*> argv;
    // The pointers lead into args, this function's own copy, so they hold until the parser has
    // returned.
    for (std::string& a : args) argv.push_back(a.data());
    return host::parseHostOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(HostOptionsTest, ReadsEveryOption) {
    std::string error;
    // The seed is 2^32 - 1, the largest that 32 bits hold, and stage 32 is the highest accepted;
    // the refused cases below try the next number for both.
    auto o = parse({"--data", "/d", "--assets", "/a", "--seed", "4294967295", "--seconds", "2.5", "--realtime",
                    "--start-time", "1.7e9", "--stage", "32"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->assetsDir, "/a");
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_TRUE(o->realtime);
    EXPECT_DOUBLE_EQ(*o->startTime, 1.7e9);
    EXPECT_EQ(o->stage, 32);
    EXPECT_EQ(o->job, host::Job::Stage);
}

TEST(HostOptionsTest, AResultPlaysTheFirstStageUnlessAnotherIsAsked) {
    struct Case {
        std::vector<std::string> args;
        // Stays empty when no --result is given, which is different from a lost one (false).
        std::optional<bool> won;
        int stage;
        host::Job job;
    };
    // The second and third rows show that --stage and --result may come in either order. With no
    // arguments the job is FirstStages, while --stage alone makes it Stage.
    const Case cases[] = {{{"--result", "won"}, true, 1, host::Job::Stage},
                          {{"--result", "lost", "--stage", "5"}, false, 5, host::Job::Stage},
                          {{"--stage", "5", "--result", "won"}, true, 5, host::Job::Stage},
                          {{"--stage", "5"}, std::nullopt, 5, host::Job::Stage},
                          {{"--challenge", "1", "--result", "won"}, true, 1, host::Job::Challenge},
                          {{"--campaign"}, std::nullopt, 1, host::Job::Campaign},
                          {{}, std::nullopt, 1, host::Job::FirstStages}};
    for (const Case& c : cases) {
        std::string error;
        auto o = parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->result, c.won) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o->stage, c.stage) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o->job, c.job) << ::testing::PrintToString(c.args);
    }
}

// An argument list the parser must turn down. The option at fault, or the first of two that clash,
// comes first in args, since the test looks for that entry in the error too.
struct Refused {
    std::vector<std::string> args;
    const char* named;  // what the error must mention
};

class HostOptionsRefusedTest : public ::testing::TestWithParam<Refused> {};

TEST_P(HostOptionsRefusedTest, NamesTheOptionItRefuses) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().args.front()), std::string::npos) << error;
}

// Stages 0 and 33 lie just outside 1 to 32, and seed 4294967296 is one past the 32-bit limit.
// Other rows try number spellings that a lenient conversion would let through: exponents, hex,
// spaces, a plus sign, inf and nan. The rest cover missing or empty values, unknown words, repeats
// and options that exclude each other.
INSTANTIATE_TEST_SUITE_P(
    Options, HostOptionsRefusedTest,
    ::testing::Values(Refused{{"--stage", "1e1"}, "1e1"}, Refused{{"--stage", "0x10"}, "0x10"},
                      Refused{{"--stage", " 5"}, " 5"}, Refused{{"--stage", "5 "}, "5 "},
                      Refused{{"--stage", "2.0"}, "2.0"}, Refused{{"--stage", "0"}, "0"},
                      Refused{{"--stage", "33"}, "33"}, Refused{{"--stage", "+3"}, "+3"},
                      Refused{{"--stage"}, "missing"}, Refused{{"--seed", "-1"}, "-1"},
                      Refused{{"--seed", "4294967296"}, "4294967296"}, Refused{{"--seed", "1.5"}, "1.5"},
                      Refused{{"--seconds", "inf"}, "inf"}, Refused{{"--seconds", "-1"}, "-1"},
                      Refused{{"--seconds", "0x10"}, "0x10"}, Refused{{"--start-time", "nan"}, "nan"},
                      Refused{{"--data", ""}, "--data"}, Refused{{"--stages", "3"}, "unknown"},
                      Refused{{"--result", "draw"}, "draw"}, Refused{{"--result"}, "missing"},
                      Refused{{"--stage", "2", "--stage", "3"}, "twice"},
                      Refused{{"--campaign", "--stage", "3"}, "contradicts --campaign"},
                      Refused{{"--bonus", "--challenge", "0"}, "contradicts --bonus"},
                      Refused{{"--campaign", "--result", "won"}, "contradicts"},
                      Refused{{"--revive", "maybe"}, "maybe"}));

}  // namespace
