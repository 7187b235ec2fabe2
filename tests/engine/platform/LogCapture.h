// Test helper: collects engine log lines while it lives, restores the previous sink afterwards
// and starts the assertion count from zero.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace servicetest {

class LogCapture {
public:
    LogCapture()
        : _previous(engine::setLogSink([this](const std::string& line) { _lines.push_back(line); })) {
        engine::resetAssertFailureCount();
    }
    ~LogCapture() { engine::setLogSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    int assertions() const { return engine::assertFailureCount(); }

private:
    std::vector<std::string> _lines;
    engine::LogSink _previous;
};

}  // namespace servicetest
