#include "BoardFixture.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/ui/DialogBase.h"
#include "rig/Bot.h"
#include "zqf/ui/SimpleTextField.h"

#include <random>
#include <set>

namespace game_lib {
namespace {

TEST(Input, AHeldBackKeyCountsOnceWhateverHasTheFocus) {
    rig::Game game;
    game.load();
    // The platform prevents the default of each press that it takes.
    const auto pressIsTaken = [&game] { return !game.stage().keyDown(keys::BACK, 0); };
    EXPECT_TRUE(pressIsTaken());
    EXPECT_FALSE(pressIsTaken());
    game.stage().keyUp(keys::BACK, 0);
    EXPECT_TRUE(pressIsTaken());
    game.stage().keyUp(keys::BACK, 0);

    // A focused field keeps the keys typed into it from its parents.
    const auto field = make<zqf::SimpleTextField>(200, 30);
    game.stage().addChild(field.get());
    game.stage().setFocus(field->Text);
    EXPECT_TRUE(pressIsTaken());
    EXPECT_FALSE(pressIsTaken());
    game.stage().keyUp(keys::BACK, 0);
    EXPECT_TRUE(pressIsTaken());
}

// Two rows lying on a third, with a bomb, a skyball, a worm and a lucky card among them.
Value layered() {
    Slots slots(30);
    for (int id = 0; id < 30; ++id)
        slots[id].rank = 1 + id * 5 % 12;
    for (int id = 0; id < 20; ++id)
        slots[id].under = {id + 10};
    for (const auto& [id, type] : {std::pair{3, "P03"}, {6, "P01"}, {12, "P02"}, {17, "P05"}})
        slots[id] = {0, slots[id].under, type};
    const Value document = layoutDocument(slots);
    for (int id = 0; id < 30; ++id)
        document["level"]["cards"][id].set("y", std::to_string(260 + id / 10 * 70));
    return document;
}

class StrayTaps : public BoardTest {
protected:
    // Every tableau card is in play once, and a free face-up card takes taps once the board is still.
    void expectEveryCardAccountedFor() {
        const CardList cards = board->tableauCards();
        std::set<GameCard*> clickable;
        for (const Ref<GameCard>& card : board->ClickableCards)
            EXPECT_TRUE(clickable.insert(card.get()).second) << "a free card is listed twice";
        std::set<GameCard*> played;
        for (const Ref<GameCard>& card : board->PlayedPile)
            EXPECT_TRUE(played.insert(card.get()).second) << "a card lies twice on the discard";
        int inPlay = 0;
        for (const Ref<GameCard>& card : cards) {
            inPlay += !card->IsPlayed;
            if (!card->IsPlayed && card->CoverCount == 0 && !card->isLocked() && !card->Facedown) {
                EXPECT_TRUE(card->Clickable && clickable.contains(card.get()))
                    << card->Value << " at " << card->x() << ", " << card->y() << " takes no taps";
            }
        }
        EXPECT_EQ(inPlay, board->CardsOnBoard);
    }

    bool settled() const {
        return board->Running && !board->InLeewayPeriod && !board->BetweenRounds &&
               board->PowerupPauser->getPowerupCount() <= 0 && board->CardsOnBoard > 0;
    }

    std::mt19937 random{8};
};

TEST_F(StrayTaps, TapsAtAnyMomentLoseNoCardAndTheLevelStillEnds) {
    constexpr double STORE_BAR_Y = 640;
    GameSettings::ShowChallengeInfo = true;
    std::uniform_real_distribution<double> across(0, 1024), down(100, 720);
    // A dialog's own buttons would leave the level, so over a dialog only its margins are tapped; the store's
    // bar, right of the discard, opens dialogs of its own.
    const auto strayTaps = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const double x = across(random), y = down(random);
            game.tap(game.design(DialogBase::isActive() || y > STORE_BAR_Y ? x / 8 : x, y));
            game.step(1 + random() % 4);
        }
    };
    start({layered(), layered()}, 30);
    rig::Bot bot(game);
    bot.secondsPerPlay = bot.secondsPerDraw = 0.05;
    for (int turn = 0; turn < 1500 && !board->GameOver; ++turn) {
        strayTaps(2);
        // A pause, by the bar's button or by a stray tap on it, tapped over and resumed.
        if (turn % 12 == 6 && !DialogBase::isActive() && game.reach(game.find("inst_pauseBtn").as<QuelElement>()))
            game.tap("inst_pauseBtn");
        const auto resume = [&] { return game.find("inst_btn_2b").as<QuelElement>(); };
        if (game.waitUntil(
                [&] { return !NewLevelInNOutDialog::instance() || (resume() && game.reach(resume().get())); }, 3) &&
            NewLevelInNOutDialog::instance()) {
            strayTaps(3);
            ASSERT_TRUE(game.reach(resume().get()));
            game.tap(resume().get());
            game.wait(0.5);
        }
        if (DialogBase::isActive() && !NewLevelInNOutDialog::instance())
            game.back();
        if (settled()) {
            game.wait(1.5); // let sweeps, flips and flights end
            if (settled())
                expectEveryCardAccountedFor();
        }
        if (!bot.move() && !DialogBase::isActive())
            bot.whenBlocked(game);
        if (testing::Test::HasFailure())
            break;
    }
    ASSERT_TRUE(board->GameOver) << "the level never ended\n" << game.outline(4);
    EXPECT_TRUE(board->isLevelWon());
    strayTaps(30); // over the leeway, the blown cards and the roll-up
}

} // namespace
} // namespace game_lib
