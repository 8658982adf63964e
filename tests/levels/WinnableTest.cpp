#include "rig/FirstAttempt.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

constexpr int SEEDS = 10;

class Winnable : public testing::TestWithParam<int> {};

TEST_P(Winnable, TheBotWinsWithinTenSeeds) {
    rig::Game game;
    game.savePlayer(1);
    for (int seed = 1; seed <= SEEDS; ++seed) {
        const auto outcome = rig::FirstAttempt::play(game, GetParam(), seed).outcome;
        if (outcome == rig::Bot::Outcome::Stuck)
            game.screenshot(fmt::format("stuck-{}-{}", GetParam(), seed));
        ASSERT_NE(outcome, rig::Bot::Outcome::Stuck) << "seed " << seed << "\n" << game.outline(3);
        if (outcome == rig::Bot::Outcome::Won)
            return;
    }
    FAIL() << "no seed wins";
}

// Each kind of hazard, the lessons that hand out a free powerup and a free mega, the objectives that ask for a mode or
// a run, and the last level.
INSTANTIATE_TEST_SUITE_P(Sample, Winnable, testing::Values(1, 2, 6, 8, 9, 15, 38, 40, 41, 42, 325, 1065),
                         testing::PrintToStringParamName());

} // namespace
