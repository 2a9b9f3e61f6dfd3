// Wall time since construction, in milliseconds.
#pragma once

#include <chrono>

namespace quenrow::bench {

using Clock = std::chrono::steady_clock;

// Keeps fractions, so 1,500 microseconds give 1.5; negative when `to` is the earlier moment.
inline double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class Stopwatch {
public:
    // Reading does not stop or restart the watch.
    double Ms() const { return MsBetween(start_, Clock::now()); }

private:
    Clock::time_point start_ = Clock::now();
};

}  // namespace quenrow::bench
