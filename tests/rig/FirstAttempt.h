// The bot's play of a level as a player who has just reached it: every earlier level won, no failures, no items.
// One process may make any number of them.
#pragma once

#include "rig/Bot.h"
#include "rig/Game.h"

namespace rig {

struct FirstAttempt {
    static FirstAttempt play(Game& game, int levelId, int seed);

    Bot::Outcome outcome;
    bool cleared;
    bool objectiveMet;
    int score;
    int stars;
    int cardsLeftToPlay;
    int cardsLeftToDraw;
};

} // namespace rig
