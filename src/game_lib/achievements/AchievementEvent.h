// The event on the root that says an achievement has changed.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class AchievementEvent : public Event {
public:
    static constexpr const char* AchievementUpdateEvent = "AchievementUpdated";

    explicit AchievementEvent(std::string_view type) : Event(type) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<AchievementEvent>(type); }
};

} // namespace game_lib
