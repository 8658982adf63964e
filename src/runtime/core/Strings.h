// Helpers for UTF-8 texts. Casing here is ASCII only; runtime/text has the locale-aware forms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

bool contains(std::string_view text, std::string_view part);
std::string trim(std::string_view text);
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);

// Both take the pattern and its replacement literally.
std::string replaceFirst(std::string_view text, std::string_view pattern, std::string_view replacement);
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

// Keeps empty pieces, so an empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

// Malformed input becomes U+FFFD.
std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u16string_view text);
int utf16Length(std::string_view text);
// The part between two indexes counted in 16-bit units, clamped to the text.
std::string utf16Substring(std::string_view text, int start, int end);

// Percent-encoding of one component of an address. Decoding throws on a malformed escape.
std::string urlEncode(std::string_view text);
std::string urlDecode(std::string_view text);

} // namespace runtime
