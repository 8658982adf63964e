// Perks as the server hands them out, for tests that need one running.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace rig {

// A running perk with its own id that does what the buff of the game's table with the id `likeBuff` does, and runs
// out this many seconds from now.
runtime::Ref<msg::ActivePerk> activePerk(int id, int likeBuff, double seconds);
// Starts the buff of the game's table with this id, running for so many seconds, as the server's player record brings
// it, keeping the player's coins and lives.
void startBuff(int id, double seconds);

} // namespace rig
