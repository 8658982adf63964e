/*
 * Plays one level with the bot from a freshly written save and reports how it ended. The random
 * source is seeded again before each step from the seed, the level and the state of play, so that
 * equal arguments lead to the same deal.
 */
#include "rig/FirstAttempt.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/LocalStorage.h"
#include "runtime/host/Random.h"

#include <fmt/format.h>

namespace rig {

using namespace game_lib;

namespace {

void resetPlayer(Game& game, int levelId) {
    game.bootIntoGame();
    // A board left by an earlier attempt is put away before the save is written, so that its
    // cleanup cannot touch the new record.
    if (const Ref<GameBoard> board = GameRoot::currentBoard())
        board->cleanup();
    game.savePlayer(levelId - 1);
    LocalStorage::Data.set("DynamicDifficultyDictionary", Value::record());
}

std::string describeTable(const GameBoard& board) {
    std::string text =
        fmt::format("stuck: running {}, can draw {}, {} effects at work, {} cards, discard {}", board.Running,
                    board.CanDraw, board.PowerupPauser->getPowerupCount(), board.CardsOnBoard,
                    board.CurrentDiscard ? board.CurrentDiscard->toString() : "none");
    for (const Ref<GameCard>& card : board.ClickableCards)
        text += fmt::format("\n  {} at {}, {}: face down {}, clickable {}, hazard {}", card->toString(), card->x(),
                            card->y(), card->Facedown, card->Clickable, card->Special_CardType);
    return text;
}

} // namespace

FirstAttempt FirstAttempt::play(Game& game, int levelId, int seed) {
    resetPlayer(game, levelId);

    // Sparks and sounds use the same source of chance as the cards. Seeding it anew in each frame, by the state of
    // play, keeps a change of some effect from changing the deal.
    Bot bot(game);
    Ref<GameBoard> board;
    const auto reseed = [&] {
        // Three plays with 20 cards left to draw give 3 * 256 + 20 = 788. The parts stay apart
        // while the draw pile is below 256 cards and the plays below 65536.
        const int position = bot.plays << 8 | (board ? board->Draw->length() : 0);
        Random::seed(std::uint64_t(seed) << 48 | std::uint64_t(levelId) << 24 | std::uint64_t(position));
    };
    // The hook refers to locals of this call, so the former one has to be back in place before the
    // return.
    const auto formerHook = std::exchange(game.beforeStep, reseed);
    reseed();
    board = game.startLevel(levelId);
    const Bot::Outcome outcome = bot.playLevel();
    game.beforeStep = formerHook;
    if (outcome == Bot::Outcome::Stuck)
        trace(describeTable(*board));

    // The values are matched to the fields by position, so their order must follow the struct.
    return {outcome,
            board->isLevelDone(),
            board->MetChallenge(),
            board->TotalScore(),
            board->NumStarsEarned(),
            board->isLevelDone() ? 0 : board->getNumberRemainingCardsInLevel(),
            board->Draw->length()};
}

} // namespace rig
