/*
 * Checks the logging, clock and random number helpers, whose state is shared by the whole process.
 * The log tests swap the sink or capture standard error, log a few lines and compare the text that
 * came out. The clock test pins the time, steps it and compares the local time with the C
 * library's. The random tests reseed the generators and compare sequences, with std::mt19937 as
 * the reference for the twister. Log sinks and a fixed clock found at the start are put back at
 * the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RandomTwister.h"

namespace {

using servicetest::LogCapture;

TEST(Log, AssertionLogsMessageThenPlaceAndCounts) {
    LogCapture capture;
    // The assertion's own line number is computed here, so the two statements have to stay on
    // adjacent lines; anything put between them makes the expected place wrong.
    const int line = __LINE__ + 1;
    ENGINE_ASSERT(1 + 1 == 3, "The s_instance is nullptr!!");
    ENGINE_ASSERT(true, "never logged");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Assert failed: The s_instance is nullptr!!");
    EXPECT_EQ(capture.lines()[1],
              std::string(__FILE__) + " function:TestBody line:" + std::to_string(line));
    EXPECT_EQ(capture.assertions(), 1);
    engine::resetAssertFailureCount();
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST(Log, FormatsWholeLinesOfAnyLengthAndRestoresTheSink) {
    std::vector<std::string> outer;
    // Setting a sink hands back the one it replaces, which is kept to be reinstated below. The new
    // sink writes to a local vector and must be gone before that vector is.
    engine::LogSink before =
        engine::setLogSink([&outer](const std::string& l) { outer.push_back(l); });
    {
        LogCapture capture;
        const std::string longText(5000, 'y');
        engine::log("value %d and %s", 12, "text");
        engine::log("trailing newline is not doubled\n");
        engine::log("%s!", longText.c_str());
        ASSERT_EQ(capture.lines().size(), 3u);
        EXPECT_EQ(capture.lines()[0], "value 12 and text");
        EXPECT_EQ(capture.lines()[1], "trailing newline is not doubled");
        EXPECT_EQ(capture.lines()[2], longText + "!");
    }
    // The capture has been destroyed by now, which put the outer sink back, so this is the one
    // line that reaches outer.
    engine::log("back to the outer sink");
    engine::setLogSink(std::move(before));
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "back to the outer sink");
}

TEST(Log, WithoutASinkEachLineGoesToStandardErrorWithOneNewline) {
    engine::LogSink before = engine::setLogSink({});
    const std::string longText(5000, 'z');
    testing::internal::CaptureStderr();
    engine::log("value %d", 7);
    engine::log("ends in its own newlines\r\n\n");
    engine::log("%s", longText.c_str());
    // The line shows up to a null character, as a printed string would.
    engine::log("before%cafter", '\0');
    engine::log("%s", "");
    const std::string written = testing::internal::GetCapturedStderr();
    engine::setLogSink(std::move(before));
    // A run of line ends collapses to one newline, the null cuts off "after", and the empty line
    // still prints its newline, which is why the text ends in two.
    EXPECT_EQ(written, "value 7\nends in its own newlines\n" + longText + "\nbefore\n\n");
}

TEST(Log, AFormattedLineIsLoggedAsItsPrintedForm) {
    const std::string longText(5000, 'w');
    // The length 12 counts 4 letters, the null and 7 letters; without it the string would stop at
    // the null.
    const std::string withNull("kept\0dropped", 12);
    for (const std::string& line : {std::string(), std::string("text"), std::string("ends\n"), withNull, longText}) {
        LogCapture capture;
        engine::logLine(line);
        // c_str() with %s ends at the first null, so logLine has to cut withNull to "kept" for the
        // two lines to agree.
        engine::log("%s", line.c_str());
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0], capture.lines()[1]) << line.substr(0, 20);
    }
    engine::LogSink before = engine::setLogSink({});
    testing::internal::CaptureStderr();
    engine::logLine(withNull);
    engine::logLine(longText);
    const std::string written = testing::internal::GetCapturedStderr();
    engine::setLogSink(std::move(before));
    EXPECT_EQ(written, "kept\n" + longText + "\n");
}

TEST(Clock, FixedClockMovesOnlyThroughAdvance) {
    engine::Clock& clock = engine::Clock::getInstance();
    const bool wasFixed = clock.isFixed();
    const double wasAt = clock.nowSeconds();
    // A quarter second is exact in binary, so the reading compares equal and comes out as exactly
    // 250 ms.
    constexpr double kStart = 1700000000.25;
    clock.setFixed(kStart);
    EXPECT_TRUE(clock.isFixed());
    EXPECT_EQ(clock.nowSeconds(), kStart);
    EXPECT_EQ(clock.nowMilliseconds(), 1700000000250);
    clock.advance(1.0 / 60.0);
    clock.advance(-5.0);  // time never runs backwards
    EXPECT_DOUBLE_EQ(clock.nowSeconds(), kStart + 1.0 / 60.0);

    // The fraction is now about 0.25 + 0.017, still inside the same second, so the local time is
    // expected to match the whole second.
    std::time_t whole = 1700000000;
    std::tm expected{};
    localtime_r(&whole, &expected);
    std::tm got = clock.localTime();
    EXPECT_EQ(got.tm_year, expected.tm_year);
    EXPECT_EQ(got.tm_yday, expected.tm_yday);
    EXPECT_EQ(got.tm_hour, expected.tm_hour);
    EXPECT_EQ(got.tm_sec, expected.tm_sec);

    clock.setReal();
    EXPECT_FALSE(clock.isFixed());
    EXPECT_GT(clock.nowSeconds(), kStart);
    if (wasFixed) clock.setFixed(wasAt);
}

TEST(Random, SameSeedSameSequenceAndValuesStayInRange) {
    engine::Random& random = engine::Random::getInstance();
    auto draw = [&random] {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(random.nextInt());
            out.push_back(random.nextFloat01());
            out.push_back(random.range(-3, 3));
        }
        return out;
    };
    random.seed(1234);
    std::vector<double> first = draw();
    random.seed(1234);
    EXPECT_EQ(draw(), first);
    random.seed(4321);
    EXPECT_NE(draw(), first);

    random.seed(7);
    // Slot v - 1 marks value v of 1 to 11. With the seed fixed, the 2000 draws are the same on
    // each run, so the check that each value was seen does not hang on chance.
    bool seen[11] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = random.range(1, 11);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 11);
        seen[v - 1] = true;
        int r = random.nextInt();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, engine::Random::kRandMax);
        float f = engine::random01();
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        float g = engine::random01Exclusive();
        ASSERT_GE(g, 0.f);
        ASSERT_LT(g, 1.f);
    }
    for (bool s : seen) EXPECT_TRUE(s);  // both ends included
    EXPECT_EQ(random.range(5, 5), 5);
    int swapped = random.range(9, 4);
    EXPECT_GE(swapped, 4);
    EXPECT_LE(swapped, 9);
    random.range(INT_MIN, INT_MAX);  // the full span neither overflows nor loops
}

// Seeded games replay the same runs as before: the generator is the standard MT19937, word for
// word, across several refills of its state.
TEST(Random, TheTwisterGivesTheStandardSequence) {
    for (uint32_t seed : {0u, 1u, 7u, engine::RandomTwister::kDefaultSeed, 0x80000000u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        engine::RandomTwister ours(seed);
        std::mt19937 standard(seed);
        // MT19937 keeps 624 words of state, so 3000 draws run into a fifth block and cover the
        // refill several times.
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(ours(), standard()) << "word " << i;
        // Seeding again starts over.
        ours.seed(seed);
        standard.seed(seed);
        ASSERT_EQ(ours(), standard());
    }
    EXPECT_EQ(engine::RandomTwister()(), std::mt19937()());
}

TEST(Random, TheCosmeticStreamIsApartFromTheGamesStream) {
    engine::Random& game = engine::Random::getInstance();
    engine::Random& cosmetic = engine::Random::getCosmetic();
    ASSERT_NE(&game, &cosmetic);
    game.seed(99);
    const int first = game.nextInt();
    game.seed(99);
    // If both streams shared state, these 100 draws would move the game's stream on and the next
    // value would differ from first.
    for (int i = 0; i < 100; ++i) cosmetic.nextInt();
    EXPECT_EQ(game.nextInt(), first);
}

}  // namespace
