/*
 * Turns a server record into a tournament and compares its start and end with the server's clock.
 * The clock is read anew on each query, so the answers change as time passes.
 */
#include "game_lib/tournament/Tournament.h"

#include "game_lib/locale/L.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/TimeSync.h"

namespace game_lib {

namespace {

double now() {
    return GameRoot::ServerTime->currentTime();
}

} // namespace

// The record gives seconds, and the fields hold milliseconds: 1700 becomes 1700000.
Tournament::Tournament(const Value& record, int position)
    : id(record["id"].toInt()), timeStart{record["start"].toNumber() * 1000}, timeEnd{record["end"].toNumber() * 1000},
      name(record["name"].toBool() ? record["name"].toString() : fmt::format("{} {}", L("TOURNAMENT"), position)) {
    // A NaN time would make every comparison below false.
    if (!std::isfinite(timeStart.time) || !std::isfinite(timeEnd.time))
        throw Error("a tournament needs a start and an end");
}

bool Tournament::isActive() const {
    // The start belongs to the tournament and the end does not, so back-to-back tournaments are
    // never active together.
    return timeStart.time <= now() && now() < timeEnd.time;
}

bool Tournament::hasStarted() const {
    return now() > timeStart.time;
}

bool Tournament::isOver() const {
    return now() > timeEnd.time;
}

int Tournament::getSecondsRemaining() const {
    // The fraction is dropped: 1999 ms left gives 1.
    return toInt((timeEnd.time - now()) / 1000);
}

int Tournament::getSecondsUntil() const {
    return toInt((timeStart.time - now()) / 1000);
}

int Tournament::secondsSinceEnded() const {
    return isOver() ? toInt(now() - timeEnd.time) : 0;
}

int Tournament::secondsSinceStarted() const {
    return hasStarted() ? toInt(now() - timeStart.time) : 0;
}

std::string Tournament::toString() const {
    return fmt::format("{} {} {}", id, timeStart.toString(), timeEnd.toString());
}

} // namespace game_lib
