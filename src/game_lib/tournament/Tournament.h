// One timed tournament of an event. Its times are on the server's clock.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class Tournament : public Object {
public:
    // `position` counts from 1, and names a tournament that has no name. Throws for what is no record.
    Tournament(const Value& record, int position);

    int id;
    Date timeStart;
    Date timeEnd;
    std::string name;

    bool isActive() const;
    bool hasStarted() const;
    bool isOver() const;
    // Negative once the time has passed.
    int getSecondsRemaining() const;
    int getSecondsUntil() const;
    // These two are in milliseconds, and 0 before the time.
    int secondsSinceEnded() const;
    int secondsSinceStarted() const;
    std::string toString() const;
};

} // namespace game_lib
