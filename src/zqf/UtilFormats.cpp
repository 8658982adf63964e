/*
 * Formats numbers for the current locale and tells how much time is left. One number formatter is
 * shared by the calls: setLocale replaces it, and formatting a number before that creates one for
 * the default locale. Time is told in digits by formatTimeRemaining, or in words by
 * getLocalizedTimeRemainingString, which picks one or two units by size, looks up a text by a key
 * built from them and fills in the counts.
 */
#include "runtime/text/Locale.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <fmt/format.h>

namespace zqf {

namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3'600;
constexpr int SECONDS_PER_DAY = 86'400;
constexpr int SECONDS_PER_WEEK = 604'800;
// A month counts as 30 days, a year as about 365.24.
constexpr int SECONDS_PER_MONTH = 2'592'000;
constexpr int SECONDS_PER_YEAR = 31'556'926;

// Above so many days the time left is told in months, or in whole days; above so many hours in whole hours.
constexpr int MONTH_CUTOFF = 27;
constexpr int DAY_CUTOFF = 2;
constexpr int HOUR_CUTOFF = 2;

constexpr const char* DEFAULT_LOCALE = "i-default";

// The placeholder serves texts with two units, where each count needs its own. Texts with one unit
// use "%time%".
struct TimeUnit {
    const char* key;
    const char* placeholder;
    int seconds;
};

constexpr TimeUnit MINUTE{"MIN", "%mins%", SECONDS_PER_MINUTE};
constexpr TimeUnit HOUR{"HOUR", "%hours%", SECONDS_PER_HOUR};
constexpr TimeUnit DAY{"DAY", "%days%", SECONDS_PER_DAY};
constexpr TimeUnit WEEK{"WEEK", "%weeks%", SECONDS_PER_WEEK};
constexpr TimeUnit MONTH{"MONTH", "%months%", SECONDS_PER_MONTH};
constexpr TimeUnit YEAR{"YEAR", "%years%", SECONDS_PER_YEAR};

std::optional<NumberFormatter> activeNumberFormatter;

void makeNumberFormatter(std::string_view localeId) {
    // The formatter is built anew, so this setting has to be made each time.
    activeNumberFormatter.emplace(localeId).trailingZeros = false;
}

const NumberFormatter& numberFormatter() {
    if (!activeNumberFormatter)
        makeNumberFormatter(DEFAULT_LOCALE);
    return *activeNumberFormatter;
}

std::string timeLeftText(const std::string& units) {
    const std::string key = "TIME_LEFT_" + units;
    return Util::lookUpString ? Util::lookUpString(key) : key;
}

// A count of 1 takes the bare key and other counts add an S: "HOUR", "HOURS".
std::string keyFor(const TimeUnit& unit, int count) {
    return std::string(unit.key) + (count == 1 ? "" : "S");
}

std::string inOneUnit(int seconds, const TimeUnit& unit) {
    // The division rounds down, and the minimum of 1 matters for 28 days, which are told in months
    // but fall short of a 30-day month.
    const int count = std::max(1, seconds / unit.seconds);
    return replaceFirst(timeLeftText(keyFor(unit, count)), "%time%", std::to_string(count));
}

std::string inTwoUnits(int seconds, const TimeUnit& large, const TimeUnit& small) {
    const int whole = seconds / large.seconds;
    // What is left below the small unit is dropped. 5,400 seconds give 1 hour and 30 minutes with
    // the key "TIME_LEFT_HOUR_MINS", while 3,630 seconds leave no whole minute and are told as 1
    // hour.
    const int rest = seconds % large.seconds / small.seconds;
    if (rest == 0)
        return inOneUnit(seconds, large);
    const std::string text = timeLeftText(keyFor(large, whole) + "_" + keyFor(small, rest));
    return replaceFirst(replaceFirst(text, large.placeholder, std::to_string(whole)), small.placeholder,
                        std::to_string(rest));
}

} // namespace

void Util::setLocale(std::string_view localeId) {
    LocaleId = localeId;
    makeNumberFormatter(localeId);
    Console::info("Number formatting with locale " + numberFormatter().actualLocaleIDName());
}

std::string Util::numberFormat(int number) {
    const std::string text = numberFormatter().formatInt(number);
    return contains(LocaleId, "ru") ? replaceAll(text, numberFormatter().groupingSeparator(), "") : text;
}

std::string Util::decimalNumberFormat(double number) {
    return numberFormatter().formatNumber(number);
}

std::string Util::numberFormatLeadingZeros(int number, int width) {
    // Zeros go in front up to the width, so 7 at width 3 is "007". A longer number is not cut.
    return fmt::format("{:0>{}}", std::to_string(number), std::max(width, 1));
}

DateTimeFormatter Util::getDateTimeFormatter() {
    return DateTimeFormatter(LocaleId.empty() ? DEFAULT_LOCALE : LocaleId);
}

std::string Util::formatTimeRemaining(int seconds, std::string_view dayWord, std::string_view dayWordFivePlus,
                                      bool daysOnly) {
    if (seconds < 0)
        return "0";
    std::string text;
    // Below two days the hours simply run on past 24. Without daysOnly the clock follows the days:
    // 180,000 seconds give "2 Days 2:00:00".
    if (const int days = seconds / SECONDS_PER_DAY; days >= 2) {
        text = fmt::format("{} {} ", days, days >= 5 && !dayWordFivePlus.empty() ? dayWordFivePlus : dayWord);
        if (daysOnly)
            return text;
        seconds %= SECONDS_PER_DAY;
    }
    if (const int hours = seconds / SECONDS_PER_HOUR; hours != 0)
        text += fmt::format("{}:", hours);
    return text +
           fmt::format("{:02}:{:02}", seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, seconds % SECONDS_PER_MINUTE);
}

std::string Util::getLocalizedTimeRemainingString(int seconds) {
    // The tests run from the largest unit down, and each relies on the ones before it. Exactly one
    // week is still told as 7 days, and exactly two days reach the two-unit form, which leaves out
    // the zero hours.
    if (seconds > SECONDS_PER_YEAR)
        return inOneUnit(seconds, YEAR);
    if (seconds > MONTH_CUTOFF * SECONDS_PER_DAY)
        return inOneUnit(seconds, MONTH);
    if (seconds > SECONDS_PER_WEEK)
        return inOneUnit(seconds, WEEK);
    if (seconds > DAY_CUTOFF * SECONDS_PER_DAY)
        return inOneUnit(seconds, DAY);
    if (seconds >= SECONDS_PER_DAY)
        return inTwoUnits(seconds, DAY, HOUR);
    if (seconds > HOUR_CUTOFF * SECONDS_PER_HOUR)
        return inOneUnit(seconds, HOUR);
    if (seconds >= SECONDS_PER_HOUR)
        return inTwoUnits(seconds, HOUR, MINUTE);
    return formatTimeRemaining(seconds);
}

} // namespace zqf
