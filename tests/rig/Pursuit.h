// What the bot makes of a level's objective: which cards extend the run that it asks for, and what a run is worth.
#pragma once

#include "game_lib/board/GameCard.h"

namespace game_lib {
class LevelDescriptor;
}

namespace rig {

// The default pursues nothing, as do objectives that ask for no run.
class Pursuit {
public:
    Pursuit() = default;
    explicit Pursuit(const game_lib::LevelDescriptor& level);

    bool isOpen() const { return qualifies && run < target; }
    Pursuit afterPlaying(const game_lib::GameCard& card, const game_lib::GameCard* previous) const;
    Pursuit afterDrawing() const;
    // In played cards.
    double worth() const;

private:
    using Test = std::function<bool(const game_lib::GameCard& card, const game_lib::GameCard& previous)>;
    static const Test* testFor(const std::string& objective);

    const Test* qualifies = nullptr;
    bool survivesDraws = true;
    int target = 0;
    int run = 0;
};

} // namespace rig
