// The groan with which a player leaves a level that has run out of cards.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib::giveUp {

// Plays the sting, and stops all input until `groanThen` has run.
void sting();
// After a moment plays the voice line; after another, lets input through again and leaves.
void groanThen(const Callback<>& playVoiceLine, Completion<> leave);

} // namespace game_lib::giveUp
