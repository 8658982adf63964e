/*
 * Converts between doubles, integers and text. The take helpers each consume what they recognise
 * from the front of a view, so callers run them in order: sign, prefix, digits. toNumber then
 * demands that nothing is left, while parseFloat and parseInt ignore the rest.
 */
#include "runtime/core/Numbers.h"

#include "runtime/core/Strings.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace runtime {

namespace {

constexpr double TWO_TO_THE_32 = 4294967296.0;
constexpr double TWO_TO_THE_63 = 9223372036854775808.0;

double takeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative ? -1 : 1;
}

bool takeHexPrefix(std::string_view& text) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    if (hex)
        text.remove_prefix(2);
    return hex;
}

// Setting bit 0x20 lowers a capital letter, so 'F' gives 15. The 36 for other characters is no
// digit in any radix up to 36.
int digitValue(char character) {
    if (character >= '0' && character <= '9')
        return character - '0';
    const int letter = character | 0x20;
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 10 : 36;
}

double takeDigits(std::string_view& text, int radix) {
    if (text.empty() || digitValue(text[0]) >= radix)
        return NOT_A_NUMBER;
    double value = 0;
    for (; !text.empty() && digitValue(text[0]) < radix; text.remove_prefix(1))
        value = value * radix + digitValue(text[0]);
    return value;
}

double takeDecimal(std::string_view& text) {
    if (text.starts_with("Infinity")) {
        text.remove_prefix(8);
        return INFINITE;
    }
    // from_chars would also accept "inf", "nan" or a second minus sign, so the first character is
    // checked here.
    if (text.empty() || (digitValue(text[0]) > 9 && text[0] != '.'))
        return NOT_A_NUMBER;
    // Stays NaN when from_chars finds no number, as in a lone ".".
    double value = NOT_A_NUMBER;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const std::string_view taken(text.data(), end);
    if (error == std::errc::result_out_of_range)
        value = contains(taken, "-") ? 0 : INFINITE;
    text.remove_prefix(taken.size());
    return value;
}

} // namespace

std::int32_t toInt(double value) {
    return static_cast<std::int32_t>(toUint(value));
}

// Casting an out-of-range double straight to an integer is undefined, so the value passes through
// 64 bits and the narrowing keeps the low 32: -1 gives 4294967295. From 2^63 on, fmod reduces it
// first; for infinity it yields NaN, which toInt64 turns into 0.
std::uint32_t toUint(double value) {
    return static_cast<std::uint32_t>(
        toInt64(std::abs(value) < TWO_TO_THE_63 ? value : std::fmod(value, TWO_TO_THE_32)));
}

// A comparison with NaN is false, so NaN takes the 0 branch.
std::int64_t toInt64(double value) {
    return std::abs(value) < TWO_TO_THE_63 ? static_cast<std::int64_t>(value) : 0;
}

double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

double toNumber(std::string_view text) {
    const std::string trimmed = trim(text);
    std::string_view rest = trimmed;
    if (rest.empty())
        return 0;
    const double sign = takeSign(rest);
    const double value = takeHexPrefix(rest) ? takeDigits(rest, 16) : takeDecimal(rest);
    return rest.empty() ? sign * value : NOT_A_NUMBER;
}

double parseFloat(std::string_view text) {
    const std::string trimmed = trim(text);
    std::string_view rest = trimmed;
    const double sign = takeSign(rest);
    return sign * takeDecimal(rest);
}

double parseInt(std::string_view text, int radix) {
    const std::string trimmed = trim(text);
    std::string_view rest = trimmed;
    const double sign = takeSign(rest);
    // With radix 10 the prefix stays, so "0x1F" reads as 0 and stops at the x.
    if ((radix == 0 || radix == 16) && takeHexPrefix(rest))
        radix = 16;
    return sign * takeDigits(rest, radix == 0 ? 10 : radix);
}

std::string numberToString(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Whole numbers below 1e21 are written without an exponent. Adding 0.0 turns negative zero
    // into plain zero, which avoids "-0".
    if (value == std::trunc(value) && std::abs(value) < 1e21)
        return fmt::format("{:.0f}", value + 0.0);
    return fmt::format("{}", value);
}

} // namespace runtime
