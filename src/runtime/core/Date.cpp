/*
 * Converts between milliseconds since 1970 and calendar parts by way of std::tm. That structure
 * holds whole seconds, so milliseconds are split off before a conversion and added back after one.
 * The local and UTC versions differ only in the library function that they use.
 */
#include "runtime/core/Date.h"

#include "runtime/core/Numbers.h"
#include "runtime/host/Clock.h"

#include <cmath>
#include <ctime>

namespace runtime {

namespace {

std::tm toCalendar(const DateParts& parts) {
    std::tm calendar{};
    calendar.tm_year = parts.year - 1900;
    calendar.tm_mon = parts.month;
    calendar.tm_mday = parts.day;
    calendar.tm_hour = parts.hours;
    calendar.tm_min = parts.minutes;
    calendar.tm_sec = parts.seconds;
    // A negative value makes mktime work out for itself whether daylight saving time applies at
    // that moment.
    calendar.tm_isdst = -1;
    return calendar;
}

std::tm breakDown(double time, std::tm* (*convert)(const std::time_t*, std::tm*)) {
    // Rounding down rather than towards zero keeps moments before 1970 right: -1 ms falls in
    // second -1, and toParts() finds 999 ms left over.
    const std::time_t seconds = toInt64(std::floor(time / 1000));
    std::tm calendar{};
    convert(&seconds, &calendar);
    return calendar;
}

DateParts toParts(const std::tm& calendar, double time) {
    return {calendar.tm_year + 1900,
            calendar.tm_mon,
            calendar.tm_mday,
            calendar.tm_hour,
            calendar.tm_min,
            calendar.tm_sec,
            toInt(time - std::floor(time / 1000) * 1000),
            calendar.tm_wday};
}

} // namespace

Date Date::now() {
    return {Clock::wallTime()};
}

Date Date::fromLocal(const DateParts& parts) {
    std::tm calendar = toCalendar(parts);
    return {static_cast<double>(std::mktime(&calendar)) * 1000 + parts.milliseconds};
}

Date Date::fromUtc(const DateParts& parts) {
    std::tm calendar = toCalendar(parts);
    return {static_cast<double>(timegm(&calendar)) * 1000 + parts.milliseconds};
}

DateParts Date::local() const {
    return toParts(breakDown(time, localtime_r), time);
}

DateParts Date::utc() const {
    return toParts(breakDown(time, gmtime_r), time);
}

int Date::timezoneOffset() const {
    // tm_gmtoff counts seconds east of UTC, so the sign is turned: 7200 gives -120.
    return static_cast<int>(-breakDown(time, localtime_r).tm_gmtoff / 60);
}

std::string Date::toString() const {
    const std::tm calendar = breakDown(time, localtime_r);
    char text[64];
    return {text, std::strftime(text, sizeof text, "%a %b %d %H:%M:%S GMT%z %Y", &calendar)};
}

} // namespace runtime
