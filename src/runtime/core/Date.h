// A moment on the wall clock.
#pragma once

#include <compare>
#include <string>

namespace runtime {

// A moment as a calendar shows it. Months count from 0, days of the month from 1, weekdays from 0 (Sunday).
struct DateParts {
    int year = 1970;
    int month = 0;
    int day = 1;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    int weekday = 0;
};

struct Date {
    static Date now();
    // Parts out of range carry over, so day 32 is in the next month.
    static Date fromLocal(const DateParts& parts);
    static Date fromUtc(const DateParts& parts);

    DateParts local() const;
    DateParts utc() const;
    // Minutes to add to local time to get UTC.
    int timezoneOffset() const;
    std::string toString() const;

    auto operator<=>(const Date&) const = default;

    double time = 0; // milliseconds since 1970
};

} // namespace runtime
