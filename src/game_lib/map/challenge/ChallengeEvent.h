// What an objective announces.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ChallengeEvent : public Event {
public:
    static constexpr const char* MISSION_COMPLETE = "MISSION_COMPLETE"; // PENDING
    using Event::Event;
    bool Success = false; // PENDING
};

} // namespace game_lib
