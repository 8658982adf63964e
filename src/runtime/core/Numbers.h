// Conversions between reals, integers and texts that are defined for every input.
#pragma once

#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

namespace runtime {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double PI = std::numbers::pi;

// Toward zero, wrapping at 32 bits; NaN and infinity give 0.
std::int32_t toInt(double value);
std::uint32_t toUint(double value);
// Toward zero, for times in milliseconds; NaN and values out of range give 0.
std::int64_t toInt64(double value);

// Halves go up: -2.5 gives -2.
double roundHalfUp(double value);

constexpr double toRadians(double degrees) {
    return degrees * PI / 180;
}

constexpr double toDegrees(double radians) {
    return radians * 180 / PI;
}

// The whole text as a decimal or "0x" number, white space aside. An empty text is 0, anything else NaN.
double toNumber(std::string_view text);
// The number that the text begins with ("12.5px" is 12.5), or NaN.
double parseFloat(std::string_view text);
// The whole number that the text begins with, or NaN. Radix 0 is 10, or 16 after "0x".
double parseInt(std::string_view text, int radix = 0);

// The shortest text that reads back as the value: "3", "0.25", "NaN", "Infinity".
std::string numberToString(double value);

} // namespace runtime
