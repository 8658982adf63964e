/*
 * Formats numbers and dates and changes case through ICU. Both formatters settle their locale id
 * once, on construction, and fall back to a fixed one if ICU has no data for it. The case
 * functions skip that check and use the root locale for an id that cannot be parsed.
 */
#include "runtime/text/Locale.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/numberformatter.h>
#include <unicode/ures.h>

#include <stdexcept>

namespace runtime {

namespace {

constexpr std::string_view FALLBACK_LOCALE = "en-US";
constexpr int FRACTION_DIGITS = 2;

// Points into the given text without copying, so the result must not outlive it.
icu::StringPiece piece(std::string_view text) {
    return {text.data(), static_cast<int32_t>(text.size())};
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

icu::Locale localeOf(std::string_view id) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(piece(id), status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

// Left to itself ICU would answer an unknown id with the machine's own locale.
std::string supportedLocaleId(std::string_view id) {
    const icu::Locale locale = localeOf(id);
    // An id that cannot be parsed arrives here as the root locale, whose language is empty.
    if (id == "i-default" || *locale.getLanguage() == '\0')
        return std::string(FALLBACK_LOCALE);
    UErrorCode status = U_ZERO_ERROR;
    // Opened only for its status. Falling back from a region to its language gives a different
    // warning, so such an id is kept as it was given.
    ures_close(ures_open(nullptr, locale.getName(), &status));
    return std::string(U_FAILURE(status) || status == U_USING_DEFAULT_WARNING ? FALLBACK_LOCALE : id);
}

} // namespace

// Built once, because setting up a formatter costs far more than using it. Copies of a
// NumberFormatter share them, which works because they are const.
struct NumberFormatter::Formats {
    icu::number::LocalizedNumberFormatter trimmed;
    icu::number::LocalizedNumberFormatter padded;
};

NumberFormatter::NumberFormatter(std::string_view id) : localeId(supportedLocaleId(id)) {
    using icu::number::Precision;
    // ICU would otherwise round halves to the even digit: 0.125 becomes 0.13 here, not 0.12.
    const auto base = icu::number::NumberFormatter::withLocale(localeOf(localeId)).roundingMode(UNUM_ROUND_HALFUP);
    formats = std::make_shared<Formats>(Formats{base.precision(Precision::maxFraction(FRACTION_DIGITS)),
                                                base.precision(Precision::fixedFraction(FRACTION_DIGITS))});
}

std::string NumberFormatter::groupingSeparator() const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(localeOf(localeId), status);
    return utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
}

// Uses the trimmed format whatever `trailingZeros` says, so an integer gets no ".00".
std::string NumberFormatter::formatInt(int64_t value) const {
    UErrorCode status = U_ZERO_ERROR;
    return utf8(formats->trimmed.formatInt(value, status).toString(status));
}

// In "en-US", 1234.5 gives "1,234.50" with trailing zeros and "1,234.5" without.
std::string NumberFormatter::formatNumber(double value) const {
    UErrorCode status = U_ZERO_ERROR;
    return utf8((trailingZeros ? formats->padded : formats->trimmed).formatDouble(value, status).toString(status));
}

DateTimeFormatter::DateTimeFormatter(std::string_view id) : localeId(supportedLocaleId(id)) {}

std::string DateTimeFormatter::format(double milliseconds) const {
    const std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kLong, icu::DateFormat::kMedium, localeOf(localeId)));
    // ICU reports failure here by a null pointer, not by a status.
    if (!formatter)
        throw std::runtime_error("no date format for locale " + localeId);
    icu::UnicodeString text;
    return utf8(formatter->format(milliseconds, text));
}

// The result can differ in length from the input, as "ß" becomes "SS". The locale matters for
// letters such as the Turkish i, whose capital keeps its dot.
std::string toLocaleUpperCase(std::string_view text, std::string_view localeId) {
    return utf8(icu::UnicodeString::fromUTF8(piece(text)).toUpper(localeOf(localeId)));
}

std::string toLocaleLowerCase(std::string_view text, std::string_view localeId) {
    return utf8(icu::UnicodeString::fromUTF8(piece(text)).toLower(localeOf(localeId)));
}

} // namespace runtime
