/*
 * Wraps one set from the server and answers questions about its time, rewards and items. The
 * findable queries pass through to the items, and the rest is worked out from the server's record.
 */
#include "game_lib/collections/PlayerCollection.h"

#include "game_lib/root/GameRoot.h"
#include "zqf/TimeSync.h"

#include <algorithm>

namespace game_lib {

// The record gives the time left, not an end date, so the end is fixed here against the server's
// clock. A set built late from an old record would therefore end too late.
PlayerCollection::PlayerCollection(const Ref<msg::CollectionSet>& set)
    : record(set),
      items(set->items().begin(), set->items().end()), timeEnds_{GameRoot::ServerTime->currentTime() + set->endsIn()} {}

Ref<PlayerCollection> PlayerCollection::fromCollectionSet(const Ref<msg::CollectionSet>& set) {
    return make<PlayerCollection>(set);
}

// Types count from 1: 1 is "day", 6 is "holiday", and 0 or 7 is "unknown".
std::string_view PlayerCollection::getCollectionTypeString() const {
    constexpr const char* NAMES[] = {"day", "week", "month", "basic", "season", "holiday"};
    return type() >= 1 && type() <= std::ssize(NAMES) ? NAMES[type() - 1] : "unknown";
}

bool PlayerCollection::isActive() const {
    return GameRoot::ServerTime->currentTime() < timeEnds_.time;
}

// Cannot be negative: 3 completed and 1 claimed give 2, while 1 completed and 2 claimed give 0. A
// negative claim counts as none.
int PlayerCollection::getNumUnclaimedRewards() const {
    const int claimed = std::max(record->claimedReward(), 0);
    return std::max(record->completed(), claimed) - claimed;
}

Ref<msg::CollectionItem> PlayerCollection::getItemByID(int itemId) const {
    for (const Collectable& item : items)
        if (item.getCollectionItem()->id() == itemId)
            return item.getCollectionItem();
    // Callers must expect null, as a set need not hold every id.
    return nullptr;
}

bool PlayerCollection::getIsFindable() const {
    return std::any_of(items.begin(), items.end(), [](const Collectable& item) { return item.isFindable(); });
}

bool PlayerCollection::hasFindablesForLevel(const Ref<LevelDescriptor>& level) const {
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.isFindableForLevel(level); });
}

std::vector<int> PlayerCollection::getFindableWorlds() const {
    std::vector<int> worlds;
    for (const Collectable& item : items)
        for (const int world : item.getFindableWorlds())
            worlds.push_back(world);
    return worlds;
}

} // namespace game_lib
