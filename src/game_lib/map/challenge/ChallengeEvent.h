// Sent by an objective whose completion may end the level.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ChallengeEvent : public Event {
public:
    static constexpr const char* MISSION_COMPLETE = "MISSION_COMPLETE";

    explicit ChallengeEvent(std::string_view type, bool success = false, bool bubbles = false)
        : Event(type, bubbles), Success(success) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<ChallengeEvent>(*this); }

    bool Success;
};

} // namespace game_lib
