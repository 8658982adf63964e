// Plays levels for balance.py. Each line of input is {"seed": n, "row": {a level row}}, and is answered by a line
// with the result.

#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/settings/GameSettings.h"
#include "rig/FirstAttempt.h"
#include "runtime/core/Json.h"
#include "runtime/display/Painting.h"

#include <fmt/format.h>
#include <iostream>

using namespace game_lib;

namespace {

constexpr const char* OUTCOME_NAMES[] = {"won", "lost", "outOfCards", "stuck"};

// A descriptor keeps its star thresholds, so a new row needs a new one.
void install(const Value& row) {
    GameSettings::parseLevelData(Value::list({row}));
    const Ref<LevelDescriptor> old = MapWorlds::getLevelByID(row["id"].toInt());
    make<LevelDescriptor>(old->worldID, old->id, old->number, old->x, old->y);
}

Value play(rig::Game& game, const Value& request) {
    install(request["row"]);
    const auto attempt = rig::FirstAttempt::play(game, request["row"]["id"].toInt(), request["seed"].toInt());
    return Value::record({{"outcome", OUTCOME_NAMES[static_cast<int>(attempt.outcome)]},
                          {"cleared", attempt.cleared},
                          {"met", attempt.objectiveMet},
                          {"score", attempt.score},
                          {"stars", attempt.stars},
                          {"toPlay", attempt.cardsLeftToPlay},
                          {"toDraw", attempt.cardsLeftToDraw},
                          {"faults", fmt::format("{}", fmt::join(game.faults(), "; "))}});
}

} // namespace

int main() {
    Painting::skipped = true;
    rig::Game game;
    game.savePlayer(1);
    game.bootIntoGame();
    for (std::string line; std::getline(std::cin, line);)
        std::cout << toJson(play(game, parseJson(line))) << std::endl;
}
