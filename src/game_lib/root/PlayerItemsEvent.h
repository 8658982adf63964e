// The event on the root that carries an item change or a claimed prize.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class PlayerItemsEvent : public Event {
public:
    static constexpr const char* ItemUpdateEvent = "ItemsUpdated";     // Data: {ID, Quantity}
    static constexpr const char* RewardClaimedEvent = "RewardClaimed"; // Data: {ID, Reason}

    explicit PlayerItemsEvent(std::string_view type, Value data = {}) : Event(type), Data(std::move(data)) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<PlayerItemsEvent>(type, Data.deepCopy()); }

    Value Data;
};

} // namespace game_lib
