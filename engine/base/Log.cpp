#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

// Lines up to this length are formatted on the stack; longer ones take one heap buffer.
constexpr size_t kStackLineBytes = 1024;

struct LogState {
    // Recursive so that a sink which itself logs does not deadlock.
    std::recursive_mutex mutex;
    LogSink sink;
    std::atomic<int> assertFailures{0};
};

LogState& state() {
    static LogState s;
    return s;
}

// `text` holds `length` characters and room for one more, which the line's newline may take.
void emit(char* text, size_t length) {
    // One line each: a trailing newline in the format is not doubled.
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (s.sink) {
        s.sink(std::string(text, length));
        return;
    }
    // The line and its newline in one write, as printing them would send them; the printed line
    // ends at a null character.
    const size_t shown = strnlen(text, length);
    text[shown] = '\n';
    std::fwrite(text, 1, shown + 1, stderr);
}

}  // namespace

void log(const char* format, ...) {
    if (format == nullptr) return;
    char stackLine[kStackLineBytes];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(stackLine, sizeof stackLine, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(copy);
        return;
    }
    if (static_cast<size_t>(needed) < sizeof stackLine) {
        va_end(copy);
        emit(stackLine, static_cast<size_t>(needed));
        return;
    }
    std::string longLine(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(longLine.data(), longLine.size(), format, copy);
    va_end(copy);
    emit(longLine.data(), static_cast<size_t>(needed));
}

void logLine(std::string_view line) {
    const size_t length = line.substr(0, line.find('\0')).size();
    if (length < kStackLineBytes) {
        char stackLine[kStackLineBytes];
        line.copy(stackLine, length);
        emit(stackLine, length);
        return;
    }
    std::string longLine(length + 1, '\0');
    line.copy(longLine.data(), length);
    emit(longLine.data(), length);
}

LogSink setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return std::exchange(s.sink, std::move(sink));
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    state().assertFailures.fetch_add(1, std::memory_order_relaxed);
    log("Assert failed: %s", message ? message : "");
    log("%s function:%s line:%d", file ? file : "", function ? function : "", line);
}

int assertFailureCount() { return state().assertFailures.load(std::memory_order_relaxed); }

void resetAssertFailureCount() { state().assertFailures.store(0, std::memory_order_relaxed); }

}  // namespace engine
