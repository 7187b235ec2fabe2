// Engine log and assertion. The assertion logs and goes on; tests can count failures and
// capture log lines through a sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// printf-style line to the log (stderr by default, or the installed sink).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line already formatted, logged as log("%s", ...) would log it (up to a null character);
// for lines written often, which then skip the formatting.
void logLine(std::string_view line);

// Replaces where log lines go; an empty function restores stderr. Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

// Logs "Assert failed: <message>" then "<file> function:<function> line:<line>" and returns.
void assertFailed(const char* message, const char* file, const char* function, int line);
// Number of failed assertions since start (or since the last reset), for tests.
int assertFailureCount();
void resetAssertFailureCount();

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                                  \
    do {                                                                          \
        if (!(cond)) ::engine::assertFailed((msg), __FILE__, __func__, __LINE__); \
    } while (0)
