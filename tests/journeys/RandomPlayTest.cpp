#include "journeys/Monkey.h"
#include "shell/CheckInRecord.h"

#include <gtest/gtest.h>

namespace {

constexpr int SHORT_ACTS = 120;
constexpr int LONG_ACTS = 800;
constexpr int DEAD_END_ACTS = 400;

// The seed also chooses the player, the screen and the language.
void playAtRandom(std::uint64_t seed, int acts) {
    static constexpr int LEVELS_WON[] = {0, 44, 6, 330, 14, 120, 61, 1064, 29, 700, 39};
    static constexpr int COINS[] = {5000, 0, 200};
    static constexpr int WIDTHS[] = {1024, 1366, 1024, 1792, 1366};
    static constexpr const char* LANGUAGES[] = {"en-US", "ja-JP", "ko-KR", "zh-CN"};
    const auto choose = [seed](const auto& table) { return table[seed % std::size(table)]; };

    // Printed first, since a crash leaves no chance to.
    fmt::print("Random play with seed {0}; repeat it with tests/journeys/random-play {0} {0}\n", seed);
    std::fflush(stdout);
    rig::Game game({.width = choose(WIDTHS), .language = choose(LANGUAGES), .seed = seed});
    if (choose(LEVELS_WON) > 0)
        game.savePlayer(choose(LEVELS_WON), choose(COINS), 2);
    shell::CheckInRecord().setMaxlev(choose(LEVELS_WON));
    game.allowError("Multimove!"); // a tap in the frame in which the board draws by itself is refused, and logged
    game.bootToPrompt();

    Monkey monkey(game, seed);
    for (int act = 0; act < acts && !testing::Test::HasFailure(); ++act) {
        monkey.act();
        EXPECT_LT(monkey.actsSinceLastMove(), DEAD_END_ACTS) << "no way back to a level from\n" << game.outline(2);
    }
    if (testing::Test::HasFailure()) {
        fmt::print("The last acts of seed {} were:\n{}", seed, monkey.history());
        game.screenshot(fmt::format("random_play_{}", seed));
    }
}

} // namespace

TEST(RandomPlay, NewPlayer) {
    playAtRandom(0, SHORT_ACTS);
}

TEST(RandomPlay, AdvancedPlayer) {
    playAtRandom(3, SHORT_ACTS);
}

TEST(RandomPlay, DISABLED_Long) {
    const char* seed = std::getenv("TAMBLO_SEED");
    playAtRandom(seed ? std::stoull(seed) : 0, LONG_ACTS);
}
