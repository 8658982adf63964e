// The stored state of the daily check-in: a cycle of seven check-ins, at most one to a calendar day.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class LocalStore;
}

namespace shell {

// Every instance reads and writes the one store, so two screens can never both pay for a day.
class CheckInRecord {
public:
    static constexpr int CYCLE_DAYS = 7;

    // As "2015-3-7", in local time.
    static std::string formatDate(Date date);

    CheckInRecord();

    int consecutiveDays() const { return data["consecutiveDays"].toInt(); }
    bool checkedInToday() const;
    // Whether the calendar has moved on since the last check-in.
    bool isLaterDay() const;
    void restartFinishedCycle();
    // Gives the coins earned: none on a date that is already recorded.
    int checkIn();

    // The highest level number won, which the root keeps in the same store.
    int maxlev() const;
    void setMaxlev(int level);

private:
    void flush();

    Ref<LocalStore> store;
    Value data;
};

} // namespace shell
