// The offline-play queue: finished games that wait for the server, oldest first, in the "Games" member of the user
// record. Nothing here writes to disk; LocalStorage::update() does.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class OfflineGames {
public:
    static int count();
    // Copies of the games that can be read.
    static std::vector<Ref<msg::GameSession>> all();

    // Stores the game as it is now, and answers its entry, which remove() knows by identity.
    static Value append(const msg::GameSession& game);
    static void remove(const Value& entry);
    // The entries of the oldest games, as remove() knows them.
    static std::vector<Value> first(int count);
    // Removes the entries that could never be sent.
    static void dropUnreadable();
};

} // namespace game_lib
