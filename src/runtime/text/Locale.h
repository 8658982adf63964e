#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace runtime {

/// Writes numbers the way a locale does. An empty or unknown locale id counts as "en-US".
class NumberFormatter {
public:
    explicit NumberFormatter(std::string_view localeId);

    /// Whether `formatNumber` pads the fraction to its two digits.
    bool trailingZeros = true;

    const std::string& actualLocaleIDName() const { return localeId; }
    std::string groupingSeparator() const;
    std::string formatInt(int64_t value) const;
    /// Rounds to two fraction digits.
    std::string formatNumber(double value) const;

private:
    struct Formats;

    std::string localeId;
    std::shared_ptr<const Formats> formats;
};

/// Writes moments in local time the way a locale does. An empty or unknown locale id counts as "en-US".
class DateTimeFormatter {
public:
    explicit DateTimeFormatter(std::string_view localeId);

    const std::string& actualLocaleIDName() const { return localeId; }
    /// The long date and the time of day of a moment given in milliseconds since 1970.
    std::string format(double milliseconds) const;

private:
    std::string localeId;
};

/// Changes case by the rules of a locale; an empty id gives the rules common to all languages.
std::string toLocaleUpperCase(std::string_view text, std::string_view localeId = {});
std::string toLocaleLowerCase(std::string_view text, std::string_view localeId = {});

} // namespace runtime
