// The engine's wall clock. Everything that reads the time goes through it so that tests and the
// host can fix the start time; a fixed clock advances only with the director's frames.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    static Clock& getInstance();

    // Seconds since the epoch.
    double nowSeconds() const;
    int64_t nowMilliseconds() const;
    // Local calendar time of nowSeconds().
    std::tm localTime() const;

    // Pins the clock at the given epoch time; it then moves only through advance().
    void setFixed(double epochSeconds);
    // Back to the system clock.
    void setReal();
    bool isFixed() const { return _fixed; }
    // Moves a fixed clock forward (the director calls this with every frame's delta).
    void advance(double seconds);

private:
    bool _fixed = false;
    double _fixedNow = 0.0;
};

}  // namespace engine
