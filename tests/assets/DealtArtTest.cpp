// The card art on a real deal, as the settings choose it and as the screen's shape sizes it.
#include "game_lib/assets/CardImages.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/DialogBase.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "rig/Game.h"
#include "shell/Main_Root.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>

namespace game_lib {
namespace {

// Cards without a rank are left out, since the caller works out the expected picture from suit and
// value.
std::vector<Ref<GameCard>> faceUpCards(const rig::Game& game) {
    std::vector<Ref<GameCard>> cards;
    for (const Ref<GameCard>& card : game.findAll<GameCard>())
        if (card->hasRank() && !card->Facedown && card->isOnStage())
            cards.push_back(card);
    return cards;
}

// Dialogs can hold up the start of a level, so each 4-second wait that fails is followed by
// closing them all, ten times at most. Returns null if the board never runs, which callers have to
// check.
Ref<GameBoard> dealtLevel(rig::Game& game, int level) {
    const auto board = game.startLevel(level);
    for (int tries = 0; tries < 10 && !game.waitUntil([&] { return board->Running; }, 4); ++tries)
        DialogBase::closeAll();
    game.wait(1);
    return board->Running ? board : nullptr;
}

TEST(DealtArt, TheSettingsSwitchTheNextDealToTheFiftyTwoCardFaces) {
    rig::Game game({.language = "zh-CN"});
    game.savePlayer(3);
    game.bootOntoQuietMap();
    make<SettingsDialog>()->show();
    game.wait(2);
    game.tap("frontbtn");
    game.wait(0.6);
    game.back();
    game.wait(1);

    ASSERT_TRUE(dealtLevel(game, 3));
    game.screenshot("deal_52_cards_zh");
    const auto cards = faceUpCards(game);
    ASSERT_FALSE(cards.empty());
    for (const Ref<GameCard>& card : cards) {
        // Suits count from 1 and the value is added as it stands: a 5 of suit 2 is at CLASSIC_ART
        // + RANKS_PER_SUIT + 5.
        const size_t art = CardImages::CLASSIC_ART + (card->Suit - 1) * GameCard::RANKS_PER_SUIT + card->Value;
        EXPECT_EQ(card->cardImage()->texture(), CardImages::CardTextures.at(art)) << card->Value;
    }
    EXPECT_EQ(shell::Main_Root::highcard, 13);
    // With all thirteen ranks in play the run wraps round from the king to the ace.
    EXPECT_TRUE(GameCard::ranksAreNeighbours(13, 1));
}

// Each shape runs in a process of its own, since the game's services are static.
TEST(DealtArt, CardsOnAWideScreenAreFifteenPercentLargerThanOnAFourByThreeOne) {
    // The mapping is shared, so what a child process writes is visible to the parent. It starts
    // out as zeros, so a width that was never written fails the check after the loop.
    auto& widths = *static_cast<std::array<double, 2>*>(
        mmap(nullptr, sizeof(std::array<double, 2>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    const int shapes[] = {1024, 1366};
    for (int shape = 0; shape < 2; ++shape) {
        // Output still in the buffer at the fork would be copied into the child and printed twice.
        std::fflush(stdout);
        if (const pid_t child = fork(); child != 0) {
            // The parent waits here, so the shapes run one after the other. A status of 0 means
            // the child exited normally with code 0.
            int status = -1;
            waitpid(child, &status, 0);
            ASSERT_EQ(status, 0) << shapes[shape];
            continue;
        }
        rig::Game game({.width = shapes[shape], .height = 768});
        game.savePlayer(3);
        game.bootIntoGame();
        game.wait(4);
        const auto board = dealtLevel(game, 3);
        // A card of the tableau: the discard row has a scale of its own.
        const CardList cards = board ? board->ClickableCards : CardList{};
        if (!cards.empty())
            widths[shape] = cards.front()->cardImage()->getBounds(GameRoot::GameStage.get()).width;
        game.screenshot("deal_" + std::to_string(shapes[shape]));
        std::fflush(stdout);
        // Ends the child without returning to the test runner, which would otherwise go on with
        // the remaining tests in both processes. _exit() does not flush stdio, hence the flush
        // before it.
        _exit(cards.empty() ? 1 : 0);
    }
    ASSERT_GT(widths[0], 0);
    EXPECT_NEAR(widths[1] / widths[0], 1.15, 0.01);
}

} // namespace
} // namespace game_lib
