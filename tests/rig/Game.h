// A device running the real game from the real root. Nothing starts before the first step, so a test may first
// prepare a save or a server.
#pragma once

#include "rig/Device.h"
#include "shell/Main_Root.h"

namespace rig {

class LoopbackServer;

class Game : public Device {
public:
    explicit Game(const Options& options = {});

    // Before the first step: saves a player who has won so many levels from the first, each with these stars.
    void savePlayer(int levelsWon, int coins = 0, int stars = 1);
    // Before the first step: points the game at the server, and polls it from then on.
    void connectTo(LoopbackServer& server);

    // Each of these goes on from wherever the game is, and throws when it does not get there.
    // The start-up chain has ended; the splash may still be up.
    void load();
    // The splash has gone, and the welcome dialog waits for PLAY.
    void bootToPrompt();
    // PLAY has been pressed: a new player is on the way into level 1, a returning one to the map, where the
    // daily check-in has been put away unless it is to be kept.
    void bootIntoGame(bool keepCheckIn = false);
    // A returning player has come onto the map, every dialog of the way in has been put away, and the map has settled.
    void bootOntoQuietMap();
    // Puts the level on a new board, without the map or the level dialog. The deal is still to come.
    Ref<game_lib::GameBoard> startLevel(int levelId);
    // Taps PLAY in the open level dialog, puts the objective's pop-up away and waits for the deal to end.
    Ref<game_lib::GameBoard> playFromLevelDialog();

    const Ref<shell::Main_Root> root;

private:
    void reachState(const char* what, const std::function<bool()>& condition);

    bool enteredByItself = false;
};

} // namespace rig
