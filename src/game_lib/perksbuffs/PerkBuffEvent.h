// Announces on the root that a perk or buff has started, run out or ended, or that the set of them has changed.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class PerkBuffEvent : public Event {
public:
    static constexpr const char* PerkBuffStartedEvent = "perk_buff_started";
    static constexpr const char* PerkBuffExpiredEvent = "perk_buff_expired";
    static constexpr const char* PerkBuffEndedEvent = "perk_buff_ended";
    static constexpr const char* PerkBuffUpdatedEvent = "perk_buff_updated";

    explicit PerkBuffEvent(std::string_view type, int id = -1) : Event(type), ID(id) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<PerkBuffEvent>(type, ID); }

    int ID;
};

} // namespace game_lib
