// Announces that a perk or buff has started, changed or ended.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class PerkBuffEvent : public Event {
public:
    static constexpr const char* STARTED = "perk_buff_started"; // PENDING
    using Event::Event;
    int id = 0; // PENDING
};

} // namespace game_lib
