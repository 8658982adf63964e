// The merge game's arithmetic helpers.
#pragma once

#include <vector>

namespace minimerge::MathUtil {

constexpr bool isEven(int value) {
    return (value & 1) == 0;
}

constexpr bool isOdd(int value) {
    return !isEven(value);
}

// The eighth of the circle, 0 to 7, in which an angle from -pi to pi lies; -1 for any other value.
int getQuadrant(double radians);

// Takes so many entries out of the source at random.
std::vector<int> getRandomNumList(std::vector<int>& source, int need);

} // namespace minimerge::MathUtil
