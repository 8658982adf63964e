/*
 * Keeps finished games as encoded entries inside the current user's record and decodes them on
 * demand. Entries are matched by identity, so two games with equal contents stay distinct.
 */
#include "game_lib/settings/OfflineGames.h"

#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/StoredMessages.h"
#include "vux/messages/Play.h"

#include <algorithm>

namespace game_lib {

namespace {

// Gives the live list for editing and replaces a member that is not a list with an empty one.
Value::List& entries() {
    if (!LocalStorage::Data["Games"].isList())
        LocalStorage::Data.set("Games", Value::list());
    return LocalStorage::Data["Games"].editItems();
}

} // namespace

int OfflineGames::count() {
    return static_cast<int>(LocalStorage::Data["Games"].items().size());
}

std::vector<Ref<msg::GameSession>> OfflineGames::all() {
    return loadMessages<msg::GameSession>(LocalStorage::Data["Games"]);
}

Value OfflineGames::append(const msg::GameSession& game) {
    const Value entry = game.encode();
    entries().push_back(entry);
    return entry;
}

void OfflineGames::remove(const Value& entry) {
    std::erase_if(entries(), [&](const Value& queued) { return queued.identity() == entry.identity(); });
}

std::vector<Value> OfflineGames::first(int count) {
    const Value::List& games = entries();
    // The clamp allows any count: asking for 5 of 3 games gives 3, and a negative count gives
    // none.
    return {games.begin(), games.begin() + std::clamp(count, 0, OfflineGames::count())};
}

void OfflineGames::dropUnreadable() {
    std::erase_if(entries(), [](const Value& queued) {
        // An entry must decode and also encode again to stay.
        const auto game = loadMessage<msg::GameSession>(queued);
        return !game || storeMessages<msg::GameSession>({game}).size() == 0;
    });
}

} // namespace game_lib
