/*
 * Reads the system's clocks until freeze stores a pair of times, which from then on answer instead
 * and move only by hand.
 */
#include "runtime/host/Clock.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace runtime {

namespace {

struct FrozenTime {
    double elapsed;
    double wall;
};

std::optional<FrozenTime> frozen;
const auto startedAt = std::chrono::steady_clock::now();

template <class Duration>
std::int64_t wholeMilliseconds(Duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

} // namespace

std::int64_t Clock::milliseconds() {
    // Fractions are kept and cut only here: after a first freeze, two advances of 16.7 read 16,
    // then 33.
    return frozen ? static_cast<std::int64_t>(frozen->elapsed)
                  : wholeMilliseconds(std::chrono::steady_clock::now() - startedAt);
}

double Clock::wallTime() {
    return frozen ? std::floor(frozen->wall)
                  : static_cast<double>(wholeMilliseconds(std::chrono::system_clock::now().time_since_epoch()));
}

void Clock::freeze(double wallTimeMs) {
    // Freezing again keeps the elapsed time; the first freeze starts it at 0.
    frozen = FrozenTime{frozen ? frozen->elapsed : 0, wallTimeMs};
}

void Clock::advance(double milliseconds) {
    // Throws when the clock is not frozen, before either time has changed.
    frozen.value().elapsed += milliseconds;
    frozen->wall += milliseconds;
}

void Clock::setWallTime(double wallTimeMs) {
    frozen.value().wall = wallTimeMs;
}

} // namespace runtime
