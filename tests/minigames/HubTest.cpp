/*
 * Plays the hub of small games as a player would, with taps, swipes and waits on a simulated game,
 * and checks mostly what happens to the coin balance and what the screen shows. The fixtures save
 * a player, boot, close the daily check-in and open the hub, in that order, before a test body
 * begins. Stakes, prizes and entry fees all go through the one balance in PlayerItems, so expected
 * sums carry over from step to step within a test. Later tests compare rendered pictures of the
 * hub and the map, and follow the back key.
 */
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "minigame21/Main.h"
#include "minimerge/Main.h"
#include "minimerge/Views.h"
#include "quelmar/QuelStage.h"
#include "rig/Child.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/Shape.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/Clock.h"
#include "runtime/host/Compositor.h"
#include "runtime/text/TextField.h"
#include "shell/DailyCheckIn.h"
#include "shell/DrawnOnce.h"
#include "shell/zidezaridi.h"
#include "shell/zidezaridi1.h"
#include "wuzi/GobangMain.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace shell;
using wuzi::Cell;

namespace {

constexpr int COINS = 2000;

// All the set-up sits in the constructor rather than in SetUp, so an object made by hand, without
// the test runner, is just as ready to play.
class Hub : public testing::Test {
public:
    // The player has to be saved before the boot that loads it, and the check-in that comes up
    // after the boot has to be closed before the hub opens.
    explicit Hub(const rig::Options& options = {}) : game(options) {
        game.savePlayer(3, COINS);
        game.bootIntoGame(true);
        game.tap(game.waitFor<DailyCheckIn>()->get("closeButton2"));
        game.root->maxlev = 2;
        game.root->add_game();
    }

    // Coins won or lost since the start of the test, negative while stakes are out. It is a
    // running total, so a test with several rounds must add up all of them.
    static int gain() { return PlayerItems::getTokens() - COINS; }

    // Each tap on the bet button stakes 100 coins, and the vertical swipe sets the wheel going.
    // With zero hundreds it swipes on whatever bet already lies there.
    void spin(int hundreds, double swipeHeight = 200) {
        for (int press = 0; press < hundreds; ++press)
            game.tap("got2");
        game.drag(game.design(600, 330), game.design(600, 330 + swipeHeight));
    }

    // Taps the middle of a square: cell (7, 7) becomes the point (7.5, 7.5) times the grid size,
    // in the screen's own coordinates, and is then carried over to the stage.
    void place(wuzi::GobangMain& screen, Cell cell) {
        game.tap(screen.localToGlobal(Point{cell.x + 0.5, cell.y + 0.5} * screen.gridsize));
        game.wait(0.1);
    }

    // Starting costs 200 coins, as the sums in the merge tests show. The hub must be open; the
    // same board object is handed back when a later game starts.
    Ref<minimerge::Main> startMerge() {
        game.tap("game3");
        game.tap("play_btn");
        game.wait(0.6);
        return game.find<minimerge::Main>();
    }

    // The wait lets the move play out before the next swipe; a test that must act sooner drags by
    // itself.
    void swipe(Point by) {
        game.drag(game.design(620, 400), game.design(620, 400) + by, 0.05);
        game.wait(0.9);
    }

    rig::Game game;
};

class WideKoreanHub : public Hub {
protected:
    WideKoreanHub() : Hub({.width = 1366, .height = 768, .language = "ko-KR"}) {}
};

} // namespace

// Six spins with swipes from 70 to 195 points tall. The stake is gone as soon as the wheel turns,
// and the prize has to arrive within four seconds even though round 1 closes the hub and round 2
// changes the tab while it spins.
TEST_F(Hub, WheelPaysByThePaddleUnderThePointerEvenWhenClosedOrLeft) {
    const int multipliers[] = {3, 0, 2, 0, 3, 0, 2, 0, 2, 0};
    int expected = 0;
    for (int round = 0; round < 6; ++round) {
        // Fetched before the spin, so that its final angle can be read after the hub has closed.
        const auto wheel = game.find<zidezaridi1>();
        spin(1, 70 + 25 * round);
        EXPECT_EQ(gain(), expected -= 100);
        game.tap(round == 1 ? "close2" : round == 2 ? "game2" : "reset2");
        game.wait(4);
        // The ten paddles are 36 degrees wide and pass the pointer in the opposite sense to the
        // rotation. At 75 degrees, 285 / 36 is 7.9, which rounds to paddle 8 and pays twice the
        // stake; at 0 degrees the result 10 wraps to paddle 0.
        const int seen = toInt(roundHalfUp((360 - wheel->get("wheel")->rotation()) / 36)) % 10;
        EXPECT_EQ(gain(), expected += 100 * multipliers[seen]) << "round " << round;
        // Brings the wheel back for the next round, however this one was left.
        game.root->add_game();
        game.tap("game1");
    }
    game.screenshot("hub_wheel");
}

// A swipe whose stroke is under 60 points tall starts the wheel at 16 degrees a frame, not 6.
TEST_F(Hub, AFlatSwipeSpinsTheWheelAtSixteenDegreesAFrame) {
    Clip* wheel = game.find<zidezaridi1>()->get("wheel");
    const double before = wheel->rotation();
    game.tap("got2");
    game.drag(game.design(560, 330), game.design(640, 330));
    game.wait(4);
    // 16 + 15.9 + … + 0.1 degrees, over 161 frames.
    EXPECT_NEAR(std::remainder(wheel->rotation() - before - 1288, 360), 0, 1e-6);
}

// A bet that has been laid but not dealt must survive closing the hub, along with the tab it was
// laid on.
TEST_F(Hub, ReopensOnItsTabAndSendsAnUnaffordableBetToTheCoinStore) {
    game.tap("game4");
    game.tap("btn5");
    game.tap("close2");
    game.wait(0.5);
    game.root->add_game();
    game.wait(0.5);
    EXPECT_TRUE(game.find<minigame21::Main>());
    EXPECT_EQ(game.find<minigame21::Main>()->get<TextField>("playerbet")->text(), "100");

    game.tap("game1");
    game.tap("got2");
    // set_money adds its argument, so the balance falls to 99 after a bet of 100 was laid. The
    // swipe that follows must not take the balance below zero, and the next bet closes the hub in
    // favour of the coin store.
    PlayerItems::set_money(-COINS + 99);
    spin(0);
    EXPECT_EQ(PlayerItems::getTokens(), 99);
    game.tap("got2");
    EXPECT_FALSE(game.find<zidezaridi>());
    EXPECT_TRUE(game.waitFor<game_lib::GetTokensDialog_v2>(3));
}

// The computer opens with black in the middle and the player answers with white.
TEST_F(Hub, GomokuTakesTheStakeOfALossAndPaysAWinByDifficulty) {
    game.tap("game2");
    game.tap("mcLevel1");
    game.screenshot("hub_gomoku_menu");
    game.tap("btRenJi");
    auto screen = game.find<wuzi::GobangMain>();
    EXPECT_EQ(screen->ai.getChess(7, 7), wuzi::BLACK);
    // Stones on every other square of the top row can never make five, so the player is sure not
    // to win. The row has room for eight of them, up to x = 14, and the computer has to win by
    // then.
    for (int move = 0; screen->awaitsPlayer(); ++move)
        place(*screen, {2 * move, 0});
    EXPECT_EQ(gain(), -100);
    game.screenshot("hub_gomoku_lost");

    game.tap("game1");
    game.tap("game2");
    game.tap("btRenJi");
    screen = game.find<wuzi::GobangMain>();
    // Four stones are written straight onto the board, but the fifth is tapped, so the win is
    // found by the normal course of a move.
    for (int x = 0; x < 4; ++x)
        screen->ai.setChess(x, 14, wuzi::WHITE);
    place(*screen, {4, 14});
    // Two stakes of 100 are paid by now, and the win returns three times one of them. The
    // difficulty was not chosen again for this second game.
    EXPECT_EQ(gain(), -200 + 300) << "the difficulty is remembered";
}

// Each run is a child process, and both share one data folder.
TEST(GomokuAcrossRuns, EachDifficultyPaysItsFactorAndTheLastOneIsKept) {
    // What the games keep in static state dies with each child, so whatever the second run still
    // knows has come from the folder.
    rig::TemporaryFolder folder;
    const auto run = [&](const std::function<void(Hub&)>& body) {
        rig::Child child([&] {
            // A gtest fixture is abstract until it has a TestBody; the empty one lets the fixture
            // be built as an ordinary object inside the child.
            struct Run : Hub {
                explicit Run(const std::string& path) : Hub({.userFolder = path}) {}
                void TestBody() override {}
            } hub(folder.path);
            body(hub);
        });
        return child.passed();
    };
    ASSERT_TRUE(run([](Hub& hub) {
        int expected = 0;
        // The middle difficulty is played last on purpose, so that the one kept is neither the
        // first nor the last button. The three wins add 100, 600 and 200 coins after the stake.
        for (const auto& [button, factor] : {std::pair{"mcLevel0", 2}, {"mcLevel2", 7}, {"mcLevel1", 3}}) {
            hub.game.tap("game1");
            hub.game.tap("game2");
            hub.game.tap(button);
            hub.game.tap("btRenJi");
            const auto screen = hub.game.find<wuzi::GobangMain>();
            for (int x = 0; x < 4; ++x)
                screen->ai.setChess(x, 14, wuzi::WHITE);
            hub.place(*screen, {4, 14});
            EXPECT_EQ(hub.gain(), expected += 100 * factor - 100) << button;
        }
    }));
    ASSERT_TRUE(run([](Hub& hub) {
        hub.game.tap("game2");
        // The chosen button stands on frame 5 and the others on frame 1.
        for (const auto& [button, frame] : {std::pair{"mcLevel0", 1}, {"mcLevel1", 5}, {"mcLevel2", 1}})
            EXPECT_EQ(hub.game.find<wuzi::GobangMain>()->get(std::string("mainMenu.") + button)->currentFrame(), frame)
                << button;
    }));
}

// Here the player has black, the side for which some shapes are forbidden, and the entry costs 500
// coins.
TEST_F(Hub, PuzzleRefusesADoubleThreeAndKeepsTheTurn) {
    game.tap("game2");
    game.tap("btCanJu");
    const auto screen = game.find<wuzi::GobangMain>();
    game.screenshot("hub_gomoku_puzzle");
    // Empties the 15 by 15 board, so that the stones set below are the only ones that matter.
    for (int cell = 0; cell < 225; ++cell)
        screen->ai.setChess(cell / 15, cell % 15, wuzi::NOTHING);
    for (const Cell stone : {Cell{12, 11}, {12, 10}, {11, 12}, {10, 12}})
        screen->ai.setChess(stone.x, stone.y, wuzi::BLACK);
    // This stone would complete a row from x = 10 to 12 and a column from y = 10 to 12 at once,
    // each a three with free squares at both ends.
    place(*screen, {12, 12});
    EXPECT_EQ(AudioDevice::timesPlayed("SoundForbidden"), 1);
    EXPECT_EQ(screen->ai.chessCount(), 0);
    EXPECT_TRUE(screen->awaitsPlayer());
    EXPECT_EQ(gain(), -500);
    const auto tips = [&] {
        return std::ranges::count_if(game.findAll<Clip>(),
                                     [](const auto& clip) { return clip->libraryName() == "TipDoubleThree"; });
    };
    EXPECT_EQ(tips(), 1) << "a tip names the refused shape";
    game.wait(1);
    EXPECT_EQ(tips(), 0) << "and fades away";

    // A puzzle pays by the menu's difficulty, easy by default.
    for (int x = 3; x < 7; ++x)
        screen->ai.setChess(x, 2, wuzi::BLACK);
    // The fifth stone in a row from x = 3 to 7 wins, which also shows that the refused move left
    // the game playable.
    place(*screen, {7, 2});
    EXPECT_FALSE(screen->awaitsPlayer());
    EXPECT_EQ(gain(), -500 + 2 * 500);
}

// While a board is in play the hub hides its close button; going back to the wheel tab brings it
// back.
TEST_F(Hub, MergePaysATenthOfTheScoreAndDealsAgainAfterLeavingFromTheEndScreen) {
    const auto board = startMerge();
    EXPECT_FALSE(zidezaridi::me->close2()->visible());
    const Point swipes[] = {{80, 0}, {0, 80}, {-80, 0}, {0, -80}};
    // Swipes right, down, left and up in turn without looking at the board, until no move is left.
    for (int move = 0; !board->isOver; ++move)
        swipe(swipes[move % 4]);
    game.screenshot("hub_merge_reveal");
    game.waitFor<minimerge::GameOverView>();
    // The entry fee is 200 and the prize a tenth of the score, rounded down.
    const int firstGain = minimerge::AppData::score() / 10 - 200;
    EXPECT_EQ(gain(), firstGain);

    game.tap("game1");
    EXPECT_TRUE(zidezaridi::me->close2()->visible());
    // The second game reuses the board object, so a score left over from the first would show up
    // here.
    ASSERT_EQ(startMerge(), board);
    EXPECT_EQ(minimerge::AppData::score(), 0);
    // A tile counts two to the power of its id, so these are two tiles of 512 side by side. The
    // swipe to the left joins them into 1024, which ends the game as won.
    board->addTile(0, 9);
    board->addTile(1, 9);
    swipe({-80, 0});
    game.waitFor<minimerge::GameOverView>();
    game.wait(1.2);
    game.screenshot("hub_merge_won");
    EXPECT_GT(minimerge::AppData::score(), 1250 + 1024);
    EXPECT_EQ(gain(), firstGain - 200 + minimerge::AppData::score() / 10);
}

// Left as its end reveal begins, a game still counts the tiles that had not turned over yet. A game begun before the
// end screen of the last one opens goes on, and the last one is paid all the same.
TEST_F(Hub, MergeLeftDuringItsEndRevealIsPaidInFull) {
    // Wins at once and returns the prize to expect. The drag is done directly because swipe would
    // wait 0.9 seconds, during which the end reveal would already be turning tiles over.
    const auto win = [&](minimerge::Main& board) {
        board.addTile(0, 9);
        board.addTile(1, 9);
        game.drag(game.design(620, 400), game.design(540, 400), 0.05);
        EXPECT_TRUE(game.waitUntil([&] { return board.isOver; }));
        // The score at this moment lacks the tiles still to be revealed, so each is added by its
        // worth, 1024 for id 10. Empty cells and walls count nothing, and the division comes last
        // so that only the full sum is rounded.
        int score = minimerge::AppData::score();
        for (int cell = 0; cell < minimerge::MergeGrid::ROW_NUM * minimerge::MergeGrid::COL_NUM; ++cell)
            if (const auto& tile = board.grid().at(cell); tile && tile->id != minimerge::MergeGrid::WALL)
                score += 1 << tile->id;
        return score / 10;
    };
    // First way out: changing the tab while the reveal has just begun.
    const int firstPay = win(*startMerge());
    game.tap("game1");
    game.wait(2);
    EXPECT_EQ(gain(), firstPay - 200);

    const auto board = startMerge();
    const int secondPay = win(*board);
    // Second way out: back to the title and into a new game. The old game's end screen must not
    // open over the new one.
    game.tap("pause_btn");
    game.waitFor<minimerge::TitleView>(1);
    game.tap("play_btn");
    game.wait(1.5);
    EXPECT_FALSE(game.find<minimerge::GameOverView>());
    EXPECT_FALSE(board->isOver);
    // Three entry fees are paid by now and two games have been rewarded.
    EXPECT_EQ(gain(), firstPay - 200 + secondPay - 200 - 200);
}

// The entry fee is not returned, and leaving the board for the title shows the close button again.
TEST_F(WideKoreanHub, PausingAMergeGameAbandonsIt) {
    startMerge();
    game.tap("pause_btn");
    game.waitFor<minimerge::TitleView>(1);
    game.screenshot("hub_merge_title");
    EXPECT_EQ(gain(), -200);
    EXPECT_TRUE(zidezaridi::me->close2()->visible());
}

// Plays at least six hands and goes on until two different outcomes have come up, so a win or loss
// that settled wrongly cannot hide behind a run of equal results.
TEST_F(Hub, TwentyOneSettlesEveryHandExactly) {
    using minigame21::Round;
    game.tap("game4");
    const auto table = game.find<minigame21::Main>();
    std::set<Round::Outcome> seen;
    for (int hand = 0; hand < 6 || seen.size() < 2; ++hand) {
        const int before = gain();
        // Two taps stake 200 coins, which are taken when the cards are dealt.
        game.tap("btn5");
        game.tap("btn5");
        game.tap("btn4");
        EXPECT_EQ(gain(), before - 200);
        // Draws below 16, which gives a mix of wins and losses without any knowledge of the cards.
        while (table->round().total(Round::PLAYER) < 16)
            game.tap("btn");
        game.tap("btn3");
        ASSERT_TRUE(game.waitUntil([&] { return table->Win().has_value(); }));
        // insert returns the stored element whether or not the outcome was seen before, so one
        // line both records and reads it.
        const Round::Outcome outcome = *seen.insert(*table->Win()).first;
        EXPECT_EQ(gain() - before, outcome == Round::Outcome::Push         ? 0
                                   : outcome == Round::Outcome::PlayerWins ? 200
                                                                           : -200);
        game.wait(2);
        if (hand == 0)
            game.screenshot("hub_twenty_one");
        // Clears the table; the next bet has to wait until the cards are swept off.
        game.tap("btn2");
        game.wait(2);
    }

    game.tap("btn5");
    // The money goes after the bet was laid. Dealing must check the balance again, or it would
    // fall below zero.
    PlayerItems::set_money(-PlayerItems::getTokens());
    game.tap("btn4");
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    EXPECT_EQ(table->gamemode(), minigame21::Main::Gamemode::None);
}

// Seven taps reach no further than 600. The label already counts the stake as spent while the real
// balance does not, so the two differ until the deal.
TEST_F(Hub, TwentyOneStakesUpToSixHundredHidesTheHoleCardAndDealsOnceASecond) {
    using minigame21::Round;
    game.tap("game4");
    const auto table = game.find<minigame21::Main>();
    const auto shown = [&](const char* field) { return table->get<TextField>(field)->text(); };
    for (int press = 0; press < 7; ++press)
        game.tap("btn5");
    EXPECT_EQ(shown("playerbet"), "600");
    EXPECT_EQ(shown("playerscore"), std::to_string(COINS - 600));
    EXPECT_EQ(gain(), 0) << "the stake leaves the balance at the deal";
    game.tap("btn4");
    EXPECT_EQ(gain(), -600);
    game.wait(1.2);
    // A reference to the running round, so the later checks see cards dealt after this line.
    const Round& round = table->round();
    // The dealer's first card is the hidden one, and the shown total leaves out its value until
    // the player stands.
    const int hole = Round::valueOf(round.hand(Round::DEALER).front());
    EXPECT_EQ(shown("pcnum_text"), std::to_string(round.total(Round::DEALER) - hole));

    game.tap("btn3");
    EXPECT_EQ(shown("pcnum_text"), std::to_string(round.total(Round::DEALER)));
    const size_t dealt = round.hand(Round::DEALER).size();
    // The pace can be measured only if the dealer has to draw; otherwise the test stops here
    // instead of failing on the times below.
    ASSERT_TRUE(round.dealerDraws()) << "this deal leaves the dealer behind";
    // No card after 0.85 seconds and exactly one more after 1.05 puts the draw close to one
    // second.
    game.wait(0.85);
    EXPECT_EQ(round.hand(Round::DEALER).size(), dealt);
    game.wait(0.2);
    EXPECT_EQ(round.hand(Round::DEALER).size(), dealt + 1);
    ASSERT_TRUE(game.waitUntil([&] { return table->Win().has_value(); }));
    game.wait(2);
    // A chip for every 100 coins, the stacks running off the table's left edge.
    const auto chips =
        std::ranges::count_if(game.findAll<Clip>(), [](const auto& clip) { return clip->libraryName() == "money"; });
    EXPECT_EQ(chips, PlayerItems::getTokens() / 100);
    game.tap("btn2");
    game.wait(2);
    game.tap("btn5");
    game.tap("btn4");
    EXPECT_TRUE(table->playersTurn()) << "the swept table deals again";
}

// The stacks run along the table and past its left edge, where they are no longer drawn.
TEST_F(Hub, TwentyOneLaysAChipForEveryHundredCoinsOfALargeBalance) {
    // set_money adds, so the balance becomes 250000, which makes 2500 chips.
    PlayerItems::set_money(250000 - COINS);
    game.tap("game4");
    const auto table = game.find<minigame21::Main>();
    const auto shownChips = [&] {
        return std::ranges::count_if(game.findAll<Clip>(),
                                     [](const auto& clip) { return clip->libraryName() == "money"; });
    };
    EXPECT_EQ(table->stacks().chips().size(), 2500);
    // Chips past the edge are still counted by the stacks but have no clip on the stage, so the
    // number of clips stays small however rich the player is.
    EXPECT_EQ(shownChips(), 16 * 5) << "the stacks that stand on the felt";
    game.tap("btn5");
    game.tap("btn5");
    game.wait(1.2);
    game.screenshot("hub_twenty_one_rich");
    EXPECT_EQ(table->stacks().chips().size(), 2500) << "a staked chip stays on the table until the hand is settled";
}

// The dealer's draws must go on without the hub on the stage, and the table must show the new
// balance when it is opened again.
TEST_F(Hub, TwentyOneSettlesAHandWhileTheHubIsClosed) {
    using minigame21::Round;
    game.tap("game4");
    const auto table = game.find<minigame21::Main>();
    game.tap("btn5");
    game.tap("btn4");
    game.wait(1.2);
    game.tap("btn3");
    game.tap("close2");
    // Long enough for a dealer who draws a card a second to finish the hand.
    game.wait(8);
    ASSERT_TRUE(table->Win());
    const Round::Outcome outcome = *table->Win();
    EXPECT_EQ(gain(), outcome == Round::Outcome::Push ? 0 : outcome == Round::Outcome::PlayerWins ? 100 : -100);
    game.root->add_game();
    game.wait(0.5);
    EXPECT_EQ(table->get<TextField>("playerscore")->text(), std::to_string(PlayerItems::getTokens()));
}

// The dealer stops only at 21 or once ahead, so a push needs 21 on both sides.
TEST_F(Hub, TwentyOneGivesTheStakeBackOnAPush) {
    using minigame21::Round;
    constexpr int MOST_HANDS = 200;
    PlayerItems::set_money(MOST_HANDS * 100); // enough to lose every stake before the push comes
    game.tap("game4");
    const auto table = game.find<minigame21::Main>();
    int hand = 0;
    for (; hand < MOST_HANDS; ++hand) {
        const int before = gain();
        game.tap("btn5");
        game.tap("btn4");
        ASSERT_TRUE(table->playersTurn());
        // Drawing on to 21 or beyond is the quickest way to a push, since standing on less can
        // only win or lose.
        while (table->round().total(Round::PLAYER) < Round::LIMIT)
            game.tap("btn");
        // A hand over 21 is already lost and settles without the player standing.
        if (!table->round().isOver21(Round::PLAYER))
            game.tap("btn3");
        ASSERT_TRUE(game.waitUntil([&] { return table->Win().has_value(); }));
        const bool push = *table->Win() == Round::Outcome::Push;
        if (push) {
            EXPECT_EQ(table->round().total(Round::DEALER), Round::LIMIT);
            EXPECT_EQ(gain(), before);
            game.wait(1);
            game.screenshot("hub_twenty_one_push");
            break;
        }
        game.tap("btn2");
        game.wait(2);
    }
    // The counter reaches the limit only when the loop ran out without the break.
    EXPECT_LT(hand, MOST_HANDS) << "no push came";
    fmt::print("push after {} hands\n", hand + 1);
}

TEST_F(Hub, ThePurchasedBadgeShowsOnlyOnceAdvertsAreRemoved) {
    // A new clip is made on each side of the purchase, so what is checked is the state the badge
    // has when it is created.
    EXPECT_FALSE(ClipLibrary::create("bought_ok")->visible());
    game.root->store_levelpack_ok();
    EXPECT_TRUE(ClipLibrary::create("bought_ok")->visible());
}

// The prizes climb for seven days and the eighth day starts again at 20.
TEST_F(Hub, CheckInPaysOncePerCalendarDayThroughItsCycle) {
    game.tap("close2");
    int day = 0;
    for (const int prize : {20, 40, 60, 80, 100, 120, 200, 20}) {
        const int before = gain();
        game.root->checkDailyCheckIn();
        // Asks for the check-in twice on the same day. Whatever screens are then open are all
        // claimed and closed, and the balance may still grow by one prize only.
        game.root->checkDailyCheckIn(true);
        if (day == 3)
            game.screenshot("check_in");
        for (const auto& screen : game.findAll<DailyCheckIn>()) {
            game.tap(screen->get(fmt::format("D{}", day % 7)));
            game.tap(screen->get("closeButton2"));
        }
        game.wait(4);
        EXPECT_EQ(gain() - before, prize);
        // Once the day is claimed, asking again must not open the screen.
        game.root->checkDailyCheckIn(true);
        EXPECT_FALSE(game.find<DailyCheckIn>());
        // 86400e3 is one day in milliseconds, and the increment also moves on to the next button
        // and prize.
        Clock::setWallTime(Clock::wallTime() + ++day * 86400e3);
    }
}

// The backdrops are drawn a band of rows a frame while the hub is open; one wanted half-way is finished at once.
TEST_F(Hub, BackdropsDrawnInBandsAreTheWholePicture) {
    // Takes the backdrop drawn in bands and compares it with the same picture drawn in one go,
    // channel by channel. An ASSERT in here leaves just the lambda, so the remaining backdrops are
    // still checked.
    const auto expectWhole = [](const char* name) {
        const Ref<Clip> shown = DrawnOnce::create(name);
        const auto* picture = dynamic_cast<BitmapObject*>(shown->getChildAt(0));
        ASSERT_TRUE(picture && picture->bitmap()) << name;
        const Bitmap& drawn = *picture->bitmap();
        const Ref<Bitmap> whole = ClipLibrary::createBitmap(name, 2);
        ASSERT_EQ(drawn.width(), whole->width()) << name;
        ASSERT_EQ(drawn.height(), whole->height()) << name;
        // Gradients may round a level differently a band away from the picture's top.
        int largest = 0;
        for (size_t i = 0; i < static_cast<size_t>(whole->width()) * whole->height(); ++i)
            for (const int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(static_cast<int>(drawn.pixels()[i] >> shift & 0xFF) -
                                                     static_cast<int>(whole->pixels()[i] >> shift & 0xFF)));
        EXPECT_LE(largest, 1) << name;
    };
    // After so few steps the first backdrop is asked for while the drawing in bands may still be
    // under way; the other two are looked at a second later.
    game.step(3);
    expectWhole("wuzi_menu_waves");
    game.wait(1);
    expectWhole("merge_hemp");
    expectWhole("m21_hemp");
}

// Whether the screen is drawn every frame, as in the game, or only for each picture, as elsewhere in the tests.
class HubBackdrop : public testing::TestWithParam<bool> {};

// A shape that counts the times it is rasterised.
class DrawnCount : public Shape {
public:
    void drawContent(cairo_t* context) const override {
        ++drawn;
        Shape::drawContent(context);
    }
    // Mutable because drawing is a const operation on the shape.
    mutable int drawn = 0;
};

// While the hub is open the map behind its veil is a picture held from the moment it opened, in the map's place.
TEST_P(HubBackdrop, ShowsTheMapUnderTheVeilWhereItWasAndTheLiveMapOnceClosed) {
    rig::Game game({.width = 1366, .height = 768});
    GpuSlot::skipFilling = !GetParam();
    game.savePlayer(3, COINS);
    game.bootIntoGame(true);
    game.tap(game.waitFor<DailyCheckIn>()->get("closeButton2"));
    game.wait(1);
    // The map before the hub opens is the measure for all later comparisons.
    const Ref<Bitmap> map = game.picture();
    // The mean difference of each channel over the strip left of the hub, where only the veil lies over the map.
    const auto differenceFromMap = [&](const Bitmap& shown, double veilAlpha) {
        constexpr uint32_t VEIL = 0x140c0a;
        double total = 0;
        int samples = 0;
        for (int y = 4; y < 768; y += 12)
            for (int x = 4; x < 150; x += 12)
                for (const int shift : {0, 8, 16}) {
                    const auto channel = [&](uint32_t pixel) { return static_cast<double>(pixel >> shift & 0xFF); };
                    const double expected =
                        channel(map->getPixel32(x, y)) * (1 - veilAlpha) + channel(VEIL) * veilAlpha;
                    total += std::abs(channel(shown.getPixel32(x, y)) - expected);
                    ++samples;
                }
        return total / samples;
    };

    game.root->maxlev = 2;
    game.root->add_game();
    // The first frame copies the map, and the backdrop is laid over the copy in the second.
    game.step();
    EXPECT_LT(differenceFromMap(*game.picture(), 0.72), 3) << "the veil is missing as the hub opens";
    // What the hub holds besides its backdrop comes in a few frames later.
    for (int frame = 0; frame < 10 && Compositor::preparing(); ++frame)
        game.step();
    // Ten frames are the most the hub may take to get its content ready.
    EXPECT_FALSE(Compositor::preparing());
    game.wait(1);
    EXPECT_FALSE(QuelStage::current()->visible) << "the map is drawn behind the hub each frame";
    EXPECT_LT(differenceFromMap(*game.picture(), 0.72), 3);
    // What lies beneath the picture of the map never shows, and is not drawn until the hub closes.
    const auto beneath = make<DrawnCount>();
    beneath->graphics.beginFill(0xd8382b);
    beneath->graphics.drawRect(0, 0, 200, 200);
    game.root->addChildAt(beneath, 0);
    game.picture();
    // Drawn every frame, the shape stays hidden beneath the held picture and is never rasterised.
    // Drawn for pictures only, the one picture just taken rasterises it once.
    EXPECT_EQ(beneath->drawn, GetParam() ? 0 : 1);
    game.tap("game4");
    game.wait(1);
    EXPECT_LT(differenceFromMap(*game.picture(), 0.72), 3);

    game.tap("close2");
    game.wait(1);
    EXPECT_TRUE(QuelStage::current()->visible);
    EXPECT_GE(beneath->drawn, 1);
    // The shape was not there when the first picture of the map was taken, so it has to go before
    // the two are compared.
    beneath->removeFromParent();
    EXPECT_LT(differenceFromMap(*game.picture(), 0), 3);
    // A second opening must take a new copy of the map and lay the veil over it again.
    game.root->add_game();
    game.wait(1);
    EXPECT_LT(differenceFromMap(*game.picture(), 0.72), 3);
}

// The generator gives the two runs readable names in place of the numbers gtest would use.
INSTANTIATE_TEST_SUITE_P(, HubBackdrop, testing::Values(false, true), [](const testing::TestParamInfo<bool>& drawn) {
    return drawn.param ? "DrawnEveryFrame" : "DrawnForPictures";
});

// What the hub holds besides its backdrop is rasterised over a few frames, and then comes in whole: a player never
// sees the tab buttons on an empty sheet, nor the wheel without them.
TEST(HubOpening, ShowsItsTabButtonsAndItsWheelInTheSameFrame) {
    rig::Game game({.width = 1920, .height = 1080});
    // Each frame is looked at here, so each has to be really drawn.
    GpuSlot::skipFilling = false;
    game.savePlayer(3, COINS);
    game.bootIntoGame(true);
    game.tap(game.waitFor<DailyCheckIn>()->get("closeButton2"));
    game.wait(1);
    game.root->maxlev = 2;
    // Inside a frame, as a tap on the map opens it.
    Timer::once(0, closure([&game] { game.root->add_game(); }));
    std::vector<Ref<Bitmap>> frames;
    for (int frame = 0; frame < 12; ++frame)
        frames.push_back(game.picture());
    // Taken after the twelve recorded frames, as the finished look that they are measured against.
    const Ref<Bitmap> whole = game.picture();

    const auto hub = game.find<zidezaridi>();
    const auto centre = [](const Rectangle& box) { return Point{box.x + box.width / 2, box.y + box.height / 2}; };
    const Point tab = centre(hub->get("game1")->getBounds(hub->stage()));
    const Point wheel = centre(game.find<zidezaridi1>()->get("wheel")->getBounds(hub->stage()));
    // Compares a patch of 9 by 9 pixels around the point with the finished picture, over three
    // colour channels. A mean difference under 4 levels counts as shown, which leaves room for
    // small animation and rounding.
    const auto shown = [&](const Bitmap& picture, Point at) {
        double difference = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                for (const int shift : {0, 8, 16}) {
                    const auto channel = [&](const Bitmap& from) {
                        return static_cast<double>(from.getPixel32(toInt(at.x) + dx, toInt(at.y) + dy) >> shift & 0xFF);
                    };
                    difference += std::abs(channel(picture) - channel(*whole));
                }
        return difference / (81 * 3) < 4;
    };
    // The first frame in which the tab button is seen, or -1 if it never is. Frame 0 is refused as
    // well, since the sheet has to appear before its content.
    int cameIn = -1;
    for (int frame = 0; frame < std::ssize(frames); ++frame) {
        EXPECT_EQ(shown(*frames[frame], tab), shown(*frames[frame], wheel)) << "frame " << frame;
        if (cameIn < 0 && shown(*frames[frame], tab))
            cameIn = frame;
    }
    EXPECT_GT(cameIn, 0) << "the hub's content came in with its sheet, or not at all";
}

// Back acts on what covers the map: it closes the popup as its close button would, and reaches the map only then.
TEST(BackKey, ClosesTheCheckInAndTheHubBeforeItReachesTheMap) {
    using game_lib::SimpleTextDialogBase;
    rig::Game game;
    game.savePlayer(3, COINS);
    game.bootIntoGame(true);
    game.waitFor<DailyCheckIn>();
    // The map's own entry has to finish first, because the popups it brings up would otherwise
    // take the back key.
    ASSERT_TRUE(game.waitUntil(
        [] { return game_lib::NewMapManager::mapShowing() && game_lib::GameRoot::TailoredEntryComplete; }));
    game_lib::DialogBase::closeAll();
    game_lib::NewMapManager::closeLevelSummary();
    game.wait(1.5);
    // Held down, the key repeats its press before it is let go.
    for (int press = 0; press < 3; ++press) {
        // Several presses with one release must count as a single back. If the repeats acted too,
        // the second would go past the check-in and open the quit dialog.
        game.stage().keyDown(keys::BACK, 0);
        game.step();
    }
    game.stage().keyUp(keys::BACK, 0);
    game.wait(1);
    EXPECT_FALSE(game.find<DailyCheckIn>());
    EXPECT_FALSE(SimpleTextDialogBase::isOpen()) << "the quit dialog waits behind the check-in";
    game.back();
    game.wait(1);
    EXPECT_TRUE(SimpleTextDialogBase::isOpen()) << "the map asks to quit";
    SimpleTextDialogBase::closeOpenDialog();
    game.wait(1);

    game.root->maxlev = 2;
    game.root->add_game();
    game.tap("game3");
    game.tap("play_btn");
    game.wait(0.6);
    // A board in play hides the close button, and back must then do nothing instead of throwing
    // the game away.
    game.back();
    game.wait(0.5);
    EXPECT_TRUE(game.find<zidezaridi>()) << "its close button is hidden while a board is in play";
    game.tap("pause_btn");
    game.waitFor<minimerge::TitleView>(1);
    // The title has the close button again, so back closes the hub, and the same press must not go
    // on to the map.
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.find<zidezaridi>());
    EXPECT_FALSE(SimpleTextDialogBase::isOpen()) << "the quit dialog waits behind the hub";
}

// Words that the art gives in English in every language, in the art's own font.
TEST(HubWords, TheMergeTabAndTheCheckInDaysReadAsTheArtHasThem) {
    rig::Game game({.language = "ja-JP"});
    game.savePlayer(3, COINS);
    game.bootIntoGame(true);
    const auto checkIn = game.waitFor<DailyCheckIn>();
    // The font is read from an untouched clip of the library, which serves as the measure for the
    // labels on the screen.
    const std::optional<std::string> artsFont =
        ClipLibrary::create("zidezaridi")->get<TextField>("game3.t_text")->defaultTextFormat().font;
    // Buttons D0 to D6 carry the days 1 to 7, each in two text fields that must agree.
    for (int day = 0; day < 7; ++day)
        for (const char* field : {"txt", "txt1"}) {
            const auto* text = checkIn->get<TextField>(fmt::format("D{}.{}", day, field));
            EXPECT_EQ(text->text(), fmt::format("Day {}", day + 1));
            EXPECT_EQ(text->defaultTextFormat().font, artsFont);
        }
    game.tap(checkIn->get("closeButton2"));
    game.root->maxlev = 2;
    game.root->add_game();
    game.wait(1);
    const auto* merge = zidezaridi::me->get<TextField>("game3.t_text");
    EXPECT_EQ(merge->text(), "Merge");
    EXPECT_EQ(merge->defaultTextFormat().font, artsFont);
    // A neighbouring tab does change its font for Japanese, so the equal fonts above are not
    // simply the case for all labels.
    EXPECT_NE(zidezaridi::me->get<TextField>("game2.t_text")->defaultTextFormat().font, artsFont);
}

struct HubScreen {
    int width;
    int height;
};

// Opens the hub over a settled map at each screen size: the map's entry is awaited and its popups
// are closed first, so that nothing else covers the picture.
class HubOverTheMap : public testing::TestWithParam<HubScreen> {
protected:
    HubOverTheMap() : game({.width = GetParam().width, .height = GetParam().height}) {
        game.savePlayer(3, COINS);
        game.bootIntoGame(true);
        game.tap(game.waitFor<DailyCheckIn>()->get("closeButton2"));
        EXPECT_TRUE(game.waitUntil(
            [] { return game_lib::NewMapManager::mapShowing() && game_lib::GameRoot::TailoredEntryComplete; }));
        game_lib::DialogBase::closeAll();
        game_lib::NewMapManager::closeLevelSummary();
        game.wait(1.5);
        game.root->maxlev = 2;
        game.root->add_game();
        game.wait(1);
    }

    // Puts the size into the name, as in hub_1024x768_wheel, so that the runs do not overwrite
    // each other's screenshots.
    std::string name(const char* screen) const {
        return fmt::format("hub_{}x{}_{}", GetParam().width, GetParam().height, screen);
    }

    rig::Game game;
};

// Beside and under the tabs the counters of the top bar would show cut, so the map is held without its strip.
TEST_P(HubOverTheMap, HoldsTheMapWithoutItsTopBarAndGivesTheBarBackOnClosing) {
    // Taken while the hub is open and used again after it closes, so both checks look at the same
    // strip.
    const auto strip = game_lib::TitleScreen::getNotificationStrip();
    game.screenshot(name("wheel"));
    EXPECT_FALSE(strip->visible);
    game.tap("close2");
    game.wait(1);
    EXPECT_TRUE(strip->visible);
    EXPECT_TRUE(strip->isTopHUDShowing());
}

// The merge game's screens are laid and dimmed in the game's own area, wherever the hub puts it on the screen.
TEST_P(HubOverTheMap, ShowsTheMergePauseCentredOnTheGameAndDimsOnlyTheGame) {
    game.tap("game3");
    game.tap("play_btn");
    game.wait(0.6);
    game.tap("pause_btn");
    game.wait(0.2);
    game.screenshot(name("merge_pause"));
    const auto* merge = game.find<minimerge::MergeGame>().get();
    // Two opposite corners of the game's area are carried over to the stage, which gives its place
    // and size on this screen whatever scale the hub applies.
    const Point corner = merge->localToGlobal({0, 0});
    const Point far = merge->localToGlobal({minimerge::MergeGame::AREA.width, minimerge::MergeGame::AREA.height});
    const Rectangle area{corner.x, corner.y, far.x - corner.x, far.y - corner.y};
    const auto centre = [](const Rectangle& box) { return Point{box.x + box.width / 2, box.y + box.height / 2}; };
    // The sign's drawn bounds are not quite square about its middle.
    const double slack = area.width / 50;
    const Point pause = centre(game.find<minimerge::PauseView>()->getBounds(game.root->stage()));
    EXPECT_NEAR(pause.x, centre(area).x, slack);
    EXPECT_NEAR(pause.y, centre(area).y, slack);
    const auto& mask = *minimerge::AppData::uiLayer->maskShape;
    ASSERT_TRUE(mask.visible());
    // The dimming has to match the game's area to within a point on all four values; a mask over
    // the whole screen would fail on its width or height.
    const Rectangle dimmed = mask.getBounds(game.root->stage());
    for (const auto& [shown, expected] :
         {std::pair{dimmed.x, area.x}, {dimmed.y, area.y}, {dimmed.width, area.width}, {dimmed.height, area.height}})
        EXPECT_NEAR(shown, expected, 1);
}

// The sizes cover 4:3, 16:9 and a very wide 21:9 screen. The names use a plain x, since gtest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(, HubOverTheMap,
                         testing::Values(HubScreen{1024, 768}, HubScreen{1920, 1080}, HubScreen{2520, 1080}),
                         [](const testing::TestParamInfo<HubScreen>& screen) {
                             return fmt::format("{}x{}", screen.param.width, screen.param.height);
                         });
