/*
 * Searches, trims, recases, cuts, joins and converts UTF-8 text through plain functions that share
 * no state. Results that are text are fresh strings, so they never point into the input. Replacing
 * everywhere is a split followed by a join, and whatever counts in 16-bit units goes through
 * UTF-16 first.
 */
#include "runtime/core/Strings.h"

#include "runtime/core/Error.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <unicode/unistr.h>

namespace runtime {

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";

// Each range is 26 letters long, so 'a' to 'A' turns 'c' (99) into 99 - 97 + 65 = 67, 'C'. Bytes
// of multi-byte characters lie outside the range and pass unchanged.
std::string shiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& character : result)
        if (character >= from && character < from + 26)
            character = static_cast<char>(character - from + to);
    return result;
}

bool isUnreserved(unsigned char character) {
    // Setting bit 0x20 folds capitals onto small letters, so one range test covers both; bytes
    // from 0x80 up stay above 'z' and fail it.
    const int letter = character | 0x20;
    return (letter >= 'a' && letter <= 'z') || (character >= '0' && character <= '9') ||
           std::string_view("-_.!~*'()").find(static_cast<char>(character)) != std::string_view::npos;
}

} // namespace

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string trim(std::string_view text) {
    const size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1));
}

std::string asciiUpper(std::string_view text) {
    return shiftLetters(text, 'a', 'A');
}

std::string asciiLower(std::string_view text) {
    return shiftLetters(text, 'A', 'a');
}

std::string replaceFirst(std::string_view text, std::string_view pattern, std::string_view replacement) {
    std::string result(text);
    // An empty pattern is found at 0, so the replacement then goes in front of the text.
    if (const size_t at = result.find(pattern); at != std::string::npos)
        result.replace(at, pattern.size(), replacement);
    return result;
}

std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
    // An empty pattern changes nothing here, because split() then gives the whole text as one
    // piece.
    return join(split(text, pattern), replacement);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // The view shrinks past each separator found, so "a,,b" gives "a", "" and "b". The empty
    // separator is ruled out first, since it would match at 0 forever without shortening the text.
    for (size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::u16string toUtf16(std::string_view text) {
    const auto wide = icu::UnicodeString::fromUTF8({text.data(), static_cast<int>(text.size())});
    return {wide.getBuffer(), static_cast<size_t>(wide.length())};
}

std::string toUtf8(std::u16string_view text) {
    std::string result;
    icu::UnicodeString(text.data(), static_cast<int>(text.size())).toUTF8String(result);
    return result;
}

int utf16Length(std::string_view text) {
    return static_cast<int>(toUtf16(text).size());
}

std::string utf16Substring(std::string_view text, int start, int end) {
    const std::u16string wide = toUtf16(text);
    const int length = static_cast<int>(wide.size());
    start = std::clamp(start, 0, length);
    // Bounding the end by the clamped start makes a reversed range empty: 5 to 2 in a text of 8
    // units becomes 5 to 5.
    end = std::clamp(end, start, length);
    // A cut just after a lead surrogate would keep half a pair, so that half is dropped.
    if (end > start && U16_IS_LEAD(wide[end - 1]))
        --end;
    return toUtf8(std::u16string_view(wide).substr(start, end - start));
}

std::string urlEncode(std::string_view text) {
    std::string result;
    for (const unsigned char character : text)
        result +=
            isUnreserved(character) ? std::string(1, static_cast<char>(character)) : fmt::format("%{:02X}", character);
    return result;
}

std::string urlDecode(std::string_view text) {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            result += text[at];
            continue;
        }
        const std::string_view digits = text.substr(at + 1, 2);
        unsigned char code = 0;
        // Both digits must be consumed: "%4G" stops after one and throws, as does a "%" at the
        // very end.
        if (digits.size() < 2 || std::from_chars(digits.data(), digits.data() + 2, code, 16).ptr != digits.data() + 2)
            throw Error("malformed escape in an address");
        result += static_cast<char>(code);
        at += 2;
    }
    return result;
}

} // namespace runtime
