/*
 * Plays the sounds of giving up while the stage takes no input. `sting` switches input off, and
 * the second timer of `groanThen` switches it on again, so the two must be called as a pair, in
 * that order.
 */
#include "game_lib/levelFlow/GiveUp.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelStage.h"
#include "zqf/TimeMan.h"

namespace game_lib::giveUp {

namespace {

constexpr double VOICE_DELAY = 0.5;
constexpr double LEAVE_DELAY = 0.4;

} // namespace

void sting() {
    SoundEffects::play("abandonLevelSting");
    GameRoot::GameStage->interactive = false;
}

void groanThen(const Callback<>& playVoiceLine, Completion<> leave) {
    const auto speak = [playVoiceLine] {
        // A player with no lives left hears the no-lives line in place of the caller's own.
        if (PlayerItems::getLives() <= 0)
            SoundEffects::play("abandonLevelGrumbletoeNoLives");
        else
            playVoiceLine();
    };
    const auto resume = [leave] {
        GameRoot::GameStage->interactive = true;
        leave();
    };
    // In real time: were the game paused meanwhile, no input could reach the pause dialog.
    TimeMan::callAfter(closure(speak), VOICE_DELAY, 1, true);
    // Leaves 0.9 s after the call, 0.4 s after the voice line starts.
    TimeMan::callAfter(closure(resume), VOICE_DELAY + LEAVE_DELAY, 1, true);
}

} // namespace game_lib::giveUp
