// One call made to a platform stand-in (a kit or a request to the Java side), kept so that
// tests can see what the game asked for: the method's name and its arguments as text.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

struct KitCall {
    std::string method;
    std::vector<std::string> args;

    bool operator==(const KitCall&) const = default;
};

using KitCallLog = std::deque<KitCall>;

// Keeps the most recent calls only, so that a long session cannot grow it without bound.
class KitCallRecorder {
public:
    static constexpr size_t kCapacity = 256;

    void record(std::string method, std::vector<std::string> args = {}) {
        if (_calls.size() == kCapacity) _calls.pop_front();
        _calls.push_back(KitCall{std::move(method), std::move(args)});
    }
    const KitCallLog& calls() const { return _calls; }
    void clear() { _calls.clear(); }

private:
    KitCallLog _calls;
};
