#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"

namespace {

// Runs the parser over the arguments after the program name.
std::optional<host::HostOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "shmup");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return host::parseHostOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(HostOptionsTest, ReadsEveryOption) {
    std::string error;
    auto o = parse({"--data", "/d", "--assets", "/a", "--seed", "4294967295", "--seconds", "2.5", "--realtime",
                    "--start-time", "1.7e9", "--stage", "32"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->assetsDir, "/a");
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    EXPECT_TRUE(o->realtime);
    EXPECT_DOUBLE_EQ(*o->startTime, 1.7e9);
    EXPECT_EQ(o->stage, 32);
}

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
                      Refused{{"--data", ""}, "--data"}, Refused{{"--stages", "3"}, "unknown"}));

}  // namespace
