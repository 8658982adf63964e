/*
 * Keeps the count of check-ins, the dates already paid and the date of the last one in a local
 * store, and works out the coins for each day. Callers restart a finished cycle before they read
 * the count. Each change is flushed at once if the store could be opened.
 */
#include "shell/CheckInRecord.h"

#include "runtime/storage/LocalStore.h"

#include <fmt/format.h>

namespace shell {

namespace {

constexpr const char* STORE_NAME = "DailyCheckInDataBrenwick93";
constexpr int COINS_PER_DAY = 20;
constexpr int LAST_DAY_COINS = 200;

// Stands in for a store that cannot be opened, so that a day still pays once in this run.
const Value& unsavedRecord() {
    static const Value record = Value::record();
    return record;
}

// The month is counted from 0, hence the 1 added. With the year first, tuples compare in calendar
// order, which the unpadded text would not: "2015-3-10" sorts before "2015-3-9".
std::tuple<int, int, int> calendarDay(Date date) {
    const DateParts parts = date.local();
    return {parts.year, parts.month + 1, parts.day};
}

} // namespace

std::string CheckInRecord::formatDate(Date date) {
    const auto [year, month, day] = calendarDay(date);
    return fmt::format("{}-{}-{}", year, month, day);
}

CheckInRecord::CheckInRecord() : store(LocalStore::open(STORE_NAME)), data(store ? store->data : unsavedRecord()) {
    if (!data["checkedInDates"].isRecord())
        data.set("checkedInDates", Value::record());
}

bool CheckInRecord::checkedInToday() const {
    return data["checkedInDates"][formatDate(Date::now())].toBool();
}

bool CheckInRecord::isLaterDay() const {
    const Value last = data["lastCheckInDate"];
    // With no date stored, a check-in is due. A clock set back to an earlier day gives false.
    return !last.isDate() || calendarDay(Date::now()) > calendarDay(last.toDate());
}

void CheckInRecord::restartFinishedCycle() {
    // A full cycle stays on record for the rest of its last day.
    if (consecutiveDays() < CYCLE_DAYS || !isLaterDay())
        return;
    data.set("checkedInDates", Value::record());
    data.set("consecutiveDays", 0);
    data.set("lastCheckInDate", nullptr);
    flush();
}

int CheckInRecord::checkIn() {
    int coins = 0;
    if (!checkedInToday()) {
        data["checkedInDates"].set(formatDate(Date::now()), true);
        data.set("consecutiveDays", consecutiveDays() + 1);
        // The count is already raised here: the first six days pay 20, 40 and so on to 120, the
        // seventh 200.
        coins = consecutiveDays() == CYCLE_DAYS ? LAST_DAY_COINS : COINS_PER_DAY * consecutiveDays();
    }
    // Written even when nothing is paid, so that isLaterDay turns false.
    data.set("lastCheckInDate", Date::now());
    flush();
    return coins;
}

int CheckInRecord::maxlev() const {
    return std::max(data["maxlev"].toInt(), 1);
}

void CheckInRecord::setMaxlev(int level) {
    data.set("maxlev", level);
    flush();
}

void CheckInRecord::flush() {
    if (store)
        store->flush();
}

} // namespace shell
