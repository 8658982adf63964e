/*
 * Plays whole levels on small hand-made layouts and checks the board's rules: scoring, undo,
 * flawless and double deal, changes of tableau, dead ends, lives, perks, banners and sounds. A
 * test adjusts settings first, starts a board from one layout per tableau, then plays and draws by
 * rank and compares the board's public state, with waits in between for animations and timed
 * checks. Many settings and modes are static and are read through their classes, not through the
 * board. A few tests call the board directly to repeat or overlap steps that a tap could not, and
 * the longer levels are left to the bot.
 */
#include "BoardFixture.h"
#include "game_lib/analytics/MiniLog.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DynamicDifficulty.h"
#include "game_lib/buffs/Buffs.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/LevelProgress_v2.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/storefront/Plus5CardsDialog_v2.h"
#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTarget.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Bot.h"
#include "rig/Perks.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include "vux/messages/Perks.h"
#include "vux/messages/Player.h"
#include "vux/messages/Store.h"
#include <fmt/format.h>
#include <set>

namespace game_lib {
namespace {

TEST_F(BoardTest, ARunScoresUncoversAndCostsOneLife) {
    // The 2 lies under the 1 in slot 1, so it is face down until that card goes. On the 11 the run
    // is 12, 1, 2, as the ranks go round from 12 to 1.
    start({layoutDocument({{2, {1}}, {1}, {12}, {7}}, {11})});
    const int lives = PlayerItems::getLives();
    // A 7 does not fit the 11: the tap only sounds, and all four cards stay.
    play(7);
    EXPECT_EQ(board->CardsOnBoard, 4);
    EXPECT_EQ(AudioDevice::timesPlayed("invalid"), 1);
    play(12);
    play(1);
    EXPECT_FALSE(freeCard(2)->Facedown);
    play(2);
    // The cards of a run pay 100, 125 and 150. The 12 and the 2 earn 200 more; the 1, which
    // uncovers another card, does not.
    EXPECT_EQ(board->ScoreBase(), (100 + 200) + 125 + (150 + 200));
    EXPECT_EQ(board->VisibleDiscard->Value, 2);
    EXPECT_EQ(PlayerItems::getLives(), lives - 1);
}

TEST_F(BoardTest, OneMoveAFrameAndTheTableausLastCardPaysForTheClear) {
    start({layoutDocument({{5}, {6}}, {4})});
    // Announced in advance, because the refused second click of the frame logs this error.
    game.expectError("Multimove!");
    // Both clicks go to the board with no step between them, which puts them in the same frame.
    // After one step the 6 is accepted.
    EXPECT_TRUE(board->cardClicked(freeCard(5)));
    EXPECT_FALSE(board->cardClicked(freeCard(6)));
    EXPECT_EQ(board->CardsOnBoard, 1);
    game.step();
    EXPECT_TRUE(board->cardClicked(freeCard(6)));
    // The last card of the tableau earns 500 for the clear on top of its own 125 + 200.
    EXPECT_EQ(board->ScoreBase(), (100 + 200) + (125 + 200 + 500));
}

TEST_F(BoardTest, TheFirstTableauSlidesInIsDealtCardByCardUnderItsBannerAndGetsAFittingFirstDraw) {
    // A lone free 3 lies on 19 other cards, so that most draws would not fit it.
    Slots slots{{3}};
    for (int i = 1; i < 20; ++i)
        slots.push_back({i % 12 + 1, {0}});
    open({layoutDocument(slots)}, 30);
    // The resting height is read before the first step, while the frame is still on its way up to
    // it.
    const double restY = board->_cardFrameY;
    game.step();
    // Starts at 1 for the step just made. The cap of 120 frames ends the loop if the frame fails
    // to arrive, and the check below then reports 2 s instead of 0.6 s.
    int frames = 1;
    for (; board->_cardFrame->y() > restY && frames < 120; ++frames)
        game.step();
    EXPECT_NEAR(frames / 60.0, 0.6, 0.05) << "the pile slides in";

    // The frames at which the first and the twentieth card reach the board. Twenty cards have 19
    // gaps between them, so the deal takes about 0.19 s; the tolerance allows for whole frames.
    int first = -1, last = -1;
    bool banner = false;
    for (int frame = 0; last < 0 && frame < 600; ++frame) {
        game.step();
        banner = banner || game.find<LevelProgress_v2>();
        if (first < 0 && board->CardsOnBoard > 0)
            first = frame;
        if (board->CardsOnBoard == 20)
            last = frame;
    }
    ASSERT_GE(first, 0);
    EXPECT_NEAR((last - first) / 60.0, 19 * 0.01, 0.03) << "the cards go out 0.01 s apart";
    EXPECT_TRUE(banner);
    game.screenshot("board-dealt-under-banner");

    awaitPlay();
    // With the 3 as the only free card, this holds only if the first discard was chosen to suit
    // it.
    EXPECT_TRUE(std::any_of(board->ClickableCards.begin(), board->ClickableCards.end(),
                            [this](const Ref<GameCard>& card) { return card->isPlayableOn(board->CurrentDiscard); }))
        << "the first draw, a " << board->CurrentDiscard->Value << ", fits a free card";
}

TEST_F(BoardTest, TheObjectiveIsShownBeforeTheFirstDealOnlyAndNeverForClearingTheTableau) {
    GameSettings::ShowChallengeInfo = true;
    // The default objective is clearing the tableaus, for which this start must get through to
    // play without anyone closing a pop-up.
    start({layoutDocument({{5}}, {4})}); // a pop-up would hold play back

    objective = LevelChallenge::NO_MISTAKES;
    open({layoutDocument({{5}}, {4}), layoutDocument({{6}, {9}})});
    game.waitFor<NewChallengeInfoPopUp>();
    game.wait(1);
    // The pop-up has been up for a second and no card is out, so the deal starts only after the
    // button is tapped.
    EXPECT_EQ(board->CardsOnBoard, 0) << "the deal waits for it";
    game.tap("inst_btn");
    awaitPlay();
    play(5);
    bool again = false;
    // The condition also notes the pop-up each time it is polled, so one that opened and closed
    // before the second tableau is still caught.
    ASSERT_TRUE(game.waitUntil([&] {
        again = again || game.find<NewChallengeInfoPopUp>();
        return board->CurrentRound == 1 && board->Running;
    }));
    EXPECT_FALSE(again) << "not on the next tableau";
}

TEST_F(BoardTest, AWildCardLeavesTheDiscardAloneAndTakesAnyCardWhenDrawn) {
    start({layoutDocument({{13}, {7}, {9}}, {4, 13})});
    // A paused board ignores the click, so all three cards remain; the same card plays normally
    // after the resume.
    game.root->onGamePause();
    board->cardClicked(freeCard(13));
    EXPECT_EQ(board->CardsOnBoard, 3);
    game.root->onGameResume();

    play(13);
    // Taking back a wild card from the tableau must leave the 4 showing, since the 13 did not
    // replace it.
    board->zovaveziLastCard();
    game.wait(1);
    EXPECT_EQ(board->VisibleDiscard->Value, 4);
    play(13);
    // The second card of the pile is a wild 13. Taking the draw back must leave the 4 as both the
    // current and the visible discard, one and the same card, still on the stage.
    draw();
    board->zovaveziLastCard();
    game.wait(1);
    EXPECT_EQ(board->CurrentDiscard->Value, 4);
    EXPECT_EQ(board->VisibleDiscard, board->CurrentDiscard);
    EXPECT_TRUE(board->VisibleDiscard->isOnStage());

    // The 7 would not fit the 4, but it goes on the drawn wild card, which leaves only the 9.
    draw();
    play(7);
    EXPECT_EQ(board->CardsOnBoard, 1);
}

TEST_F(BoardTest, AnUndonePlayCoversItsCardAgainAndCanBeReplayed) {
    start({layoutDocument({{9, {1}}, {5}, {1}}, {4})});
    play(5);
    // The 9 is held on to while it is free, because the undo covers it again and turns it face
    // down.
    const Ref<GameCard> uncovered = freeCard(9);
    board->zovaveziLastCard();
    game.wait(1);
    EXPECT_TRUE(uncovered->Facedown && !uncovered->Clickable);
    EXPECT_EQ(board->ScoreBase(), 0);
    // The play was the only move, so nothing is left to take back.
    EXPECT_FALSE(board->canZovaveziLastCard());
    play(5);
    // The 5 uncovers the 9 and so pays 100 without the extra 200. The score went back to 0 first,
    // so the replay is not paid twice.
    EXPECT_EQ(board->ScoreBase(), 100);
    EXPECT_TRUE(uncovered->Clickable);
}

TEST_F(BoardTest, FlawlessSurvivesAnInnocentDrawAndItsUndoButNotAPassedCard) {
    // A trigger of two cards starts the mode with the 6, the second play.
    GameSettings::FlawlessTrigger = 2;
    start({layoutDocument({{5}, {6}, {10}}, {4, 9, 2})});
    play(5);
    play(6);
    // The 6 is already doubled, as the card that starts the mode: 300 for the 5, then twice 125 +
    // 200, makes 950.
    EXPECT_EQ(board->ScoreBase(), 300 + 2 * 325);
    // The 10 does not fit the 6, so this draw passes over nothing and costs nothing.
    draw();
    board->zovaveziLastCard();
    game.wait(1);
    EXPECT_TRUE(FlawlessMode::isFlawless());

    // The first draw brings the 9, which the 10 would fit. The second draw passes that card over
    // and ends the mode.
    draw();
    draw();
    EXPECT_FALSE(FlawlessMode::isFlawless());
    EXPECT_EQ(AudioDevice::timesPlayed("flawless_off"), 1);
    // Taking back the guilty draw also gives the mode back.
    board->zovaveziLastCard();
    EXPECT_TRUE(FlawlessMode::isFlawless());
}

TEST_F(BoardTest, FlawlessOutlastsAChangeOfTableau) {
    GameSettings::FlawlessTrigger = 2;
    start({layoutDocument({{5}, {6}}, {4}), layoutDocument({{7}, {9}})});
    play(5);
    play(6);
    ASSERT_TRUE(FlawlessMode::isFlawless());
    ASSERT_TRUE(game.waitUntil([this] { return board->BetweenRounds; }));
    awaitPlay();
    EXPECT_TRUE(FlawlessMode::isFlawless());
    // Read once the first tableau has been paid for, so that the difference is the 7 alone.
    const int before = board->ScoreBase();
    play(7);
    // The 7 is the third card of the run and pays 150, not 100, which shows that the combo also
    // crossed over.
    EXPECT_EQ(board->ScoreBase() - before, 2 * (150 + 200)); // the run goes on, doubled
}

TEST_F(BoardTest, TheLastCardPaysForTheTableauAndTheNextKeepsTheDiscardAndThePile) {
    start({layoutDocument({{5}}, {4}), layoutDocument({{6}, {9}})});
    // Read after the first discard was drawn; the next tableau must not take a card from the pile.
    const int pile = board->Draw->length();
    play(5);
    EXPECT_EQ(board->ScoreBase(), 500 + 200 + 100);
    ASSERT_TRUE(game.waitUntil([this] { return board->BetweenRounds; }));
    awaitPlay();
    ASSERT_TRUE(board->VisibleDiscard);
    EXPECT_EQ(board->VisibleDiscard->Value, 5);
    EXPECT_EQ(board->Draw->length(), pile);
}

// Two tableaus of thirty cards that play one after another from the first discard, with the built-in thresholds.
TEST_F(BoardTest, TheFlawlessFrameGrowsFromThe27thPlayAndFlawlessStartsAtThe52ndAcrossATableau) {
    int played = 0;
    const auto run = [&played] {
        Slots slots;
        // The ranks go round from 12 to 1 and leave out the wild 13. The first card is (4 + 1 - 1)
        // % 12 + 1 = 5, the eighth is 12 and the ninth is 1.
        for (int slot = 0; slot < 30; ++slot)
            slots.push_back({(4 + ++played - 1) % 12 + 1});
        return slots;
    };
    // The counter runs on from one layout to the next: the 30th card is a 10 and the 31st, the
    // first of the second tableau, an 11, so the run fits across the change.
    const Value first = layoutDocument(run(), {4});
    start({first, layoutDocument(run())}, 30);
    const auto playNext = [&](int count) {
        for (; count > 0; --count)
            play((4 + ++played - 1) % 12 + 1);
    };
    // Back to the start, so that playing walks through the same ranks as the layouts were built
    // with.
    played = 0;
    // The frame's alpha is the share of the 52 cards played, less a half. After 26 cards that is
    // exactly 0 and there is no frame yet; the 27th gives about 0.02.
    playNext(26);
    EXPECT_FALSE(game.find("flawlessFrame"));
    playNext(1);
    const Ref<QuelElement> frame = game.find("flawlessFrame").as<QuelElement>();
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->alpha, 27.0 / 52 - 0.5, 1e-6);
    // These three make 30 and clear the first tableau; 21 more make 51, one short of the trigger.
    playNext(3);
    ASSERT_TRUE(game.waitUntil([this] { return board->BetweenRounds; }));
    awaitPlay();
    playNext(21);
    game.screenshot("board-flawless-frame-51");
    EXPECT_NEAR(frame->alpha, 51.0 / 52 - 0.5, 1e-6);
    EXPECT_FALSE(FlawlessMode::isFlawless());
    playNext(1);
    EXPECT_TRUE(FlawlessMode::isFlawless());
    // The formula would give 0.5 for the 52nd card, but the start of the mode takes the frame to
    // full strength.
    EXPECT_EQ(frame->alpha, 1);
}

TEST_F(BoardTest, DoubleDealOpensASecondPileUntilAMistake) {
    // With both triggers at 1, the first card played already opens the double deal.
    GameSettings::FlawlessTrigger = GameSettings::SuperFlawlessTrigger = 1;
    start({layoutDocument({{5}, {10}, {2}}, {4, 9})});
    play(5);
    // Input is shut while the second pile opens, so the test waits before it plays on.
    EXPECT_FALSE(GameRoot::GameStage->interactive);
    game.wait(4);
    // The 10 does not fit the 5 but fits the 9 that comes next in the pile, so it lands on the
    // second discard and leaves the first in place.
    play(10);
    EXPECT_EQ(board->VisibleDiscard2->position(), (Point{583, 695}));
    EXPECT_EQ(board->VisibleDiscard2->Value, 10);
    EXPECT_EQ(board->VisibleDiscard->position(), (Point{465, 695}));
    // The 2 fits neither the 5 nor the 10. The mistake closes the second pile, and the remaining
    // discard goes back to the middle.
    play(2);
    EXPECT_FALSE(board->DoubleDeal || board->VisibleDiscard2);
    EXPECT_EQ(board->VisibleDiscard->x(), 512);
}

TEST_F(BoardTest, TheSuperFlawlessItemBlocksNoTapsWhileTheModeIsRefused) {
    GameSettings::FlawlessTrigger = 2;
    start({layoutDocument({{5}, {6}, {7}, {10}}, {4})});
    const auto item = make<msg::PremiumItem>();
    item->setName(Buffs::SUPERFLAWLESS);
    // The item is active, yet reaching the trigger brings only the plain flawless mode. Input has
    // to stay open, as no opening animation will come to give it back.
    Buffs::addActiveBuff(item);
    play(5);
    play(6);
    EXPECT_TRUE(FlawlessMode::isFlawless());
    EXPECT_TRUE(GameRoot::GameStage->interactive);
    play(7);
    EXPECT_EQ(board->CardsOnBoard, 1);
}

TEST_F(BoardTest, LeavingWhileDoubleDealOpensGivesInputBack) {
    GameSettings::FlawlessTrigger = GameSettings::SuperFlawlessTrigger = 1;
    start({layoutDocument({{5}, {10}}, {4})});
    play(5);
    // Leaves in the middle of the opening, which has shut input. The stage and the flawless state
    // are reached through their classes and not through the board, so they have to be reset on the
    // way out.
    board->exitGame();
    game.wait(1.5);
    EXPECT_TRUE(GameRoot::GameStage->interactive);
    EXPECT_FALSE(FlawlessMode::getSuperFlawlessAnimating());
}

TEST_F(BoardTest, AnEmptyPileIsADeadEndOnlyWithoutAMove) {
    // The wild 13 can be played on anything, so neither waiting nor tapping the empty pile counts
    // as a dead end while it is there.
    start({layoutDocument({{13}, {9}}, {4})}, 1);
    draw();
    game.wait(4);
    EXPECT_FALSE(board->LevelFailUpsellShown);
    draw(); // on the empty pile
    EXPECT_FALSE(board->LevelFailUpsellShown);
    // This leaves only the 9, which does not fit, and now the offer comes.
    play(13);
    game.wait(3);
    EXPECT_TRUE(board->LevelFailUpsellShown);

    // The next dead end of the level brings the small bar instead of the offer.
    LevelFailUpsell_v2::closeCurrent();
    ASSERT_TRUE(game.waitUntil([&] { return !game.find<LevelFailUpsell_v2>(); }));
    ASSERT_TRUE(game.waitUntil([&] { return board->_levelFailScreen && board->_levelFailScreen->isOpen(); }, 4))
        << "the idle check brings the bar";
    // One more card closes the bar when it is drawn. The 2 does not help the 9, so the board is
    // stuck again and the bar returns without the offer.
    board->addCardsToDrawPile(1, {make<DeckCard>(2, GameCard::SUIT_CLUBS)});
    draw();
    ASSERT_TRUE(board->_levelFailScreen);
    EXPECT_FALSE(board->_levelFailScreen->isOpen());
    game.wait(3);
    EXPECT_FALSE(LevelFailUpsell_v2::showing());
    EXPECT_TRUE(board->_levelFailScreen->isOpen());
}

// Only the offer's close button hands over to the out-of-cards bar at once. "+5 Cards" without an advert to show,
// and the back key, give the board back, whose idle check brings the bar while the pile stays empty.
TEST_F(BoardTest, OnlyTheOffersCloseButtonBringsTheBarAtOnce) {
    struct Way {
        const char* name;
        std::function<void()> leave;
        // Whether the bar is open half a second after leaving, well before the idle check has had
        // its time.
        bool barAtOnce;
    };
    const Way ways[] = {
        {"the close button", [&] { game.tap("close_button"); }, true},
        {"+5 Cards", [&] { game.tap("inst_adBtn"); }, false},
        {"the back key", [&] { game.back(); }, false},
    };
    start({layoutDocument({{13}, {9}}, {4})}, 1);
    draw();
    play(13);
    game.waitFor<LevelFailUpsell_v2>();
    const auto barOpen = [&] { return board->_levelFailScreen && board->_levelFailScreen->isOpen(); };
    for (const Way& way : ways) {
        // On the first pass the offer from the dead end is still up; the later passes have to open
        // it themselves.
        if (!LevelFailUpsell_v2::showing())
            board->showLevelFailUpsell(); // as a tap on the empty pile does
        game.wait(1);
        // The bar left open by the previous way must have closed when the offer opened, or the
        // check of the bar below would prove nothing.
        ASSERT_FALSE(barOpen()) << way.name;
        way.leave();
        game.wait(0.5);
        ASSERT_FALSE(LevelFailUpsell_v2::showing()) << way.name;
        EXPECT_EQ(barOpen(), way.barAtOnce) << way.name;
        game.wait(3);
        EXPECT_TRUE(barOpen()) << "after " << way.name << ", the idle check";
        EXPECT_FALSE(LevelFailUpsell_v2::showing()) << "after " << way.name << ", the offer stays shut";
    }
}

TEST_F(BoardTest, AnEmptyPileIsJudgedOnlyOnceThePowerupsOnTheBoardHaveLanded) {
    start({layoutDocument({{13}, {9}}, {4})}, 1);
    draw();
    game.wait(4);
    // The raised count keeps the board from judging the dead end, both after the 13 is played and
    // after a tap on the empty pile.
    board->PowerupPauser->increment(); // a ball in the air may yet clear the 9
    play(13);
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    game.wait(2);
    EXPECT_FALSE(board->LevelFailUpsellShown);
    board->PowerupPauser->decrement();
    EXPECT_TRUE(game.waitUntil([&] { return board->LevelFailUpsellShown; }, 10)) << "the dead end comes after it";
}

TEST(OutOfCards, CardsBoughtFromTheOfferRaiseTheCounterAndPlayGoesOn) {
    rig::Game game;
    game.savePlayer(29, 20000); // where the pile's extra cards are for sale
    // This test goes through the booted game and its level dialog instead of the fixture's
    // layouts, so it also waits for those to appear.
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 40));
    game.wait(3);
    const Ref<GameBoard> board = game.playFromLevelDialog();
    rig::Bot(game).drawUntilOutOfCards();
    game.waitFor<LevelFailUpsell_v2>();
    game.wait(2);
    // Closing the offer hands over to the bar, which holds the button for buying cards.
    game.tap("close_button");
    game.waitFor<LevelFailScreen2>();
    game.wait(3);
    game.screenshot("board-out-of-cards-bar");
    EXPECT_EQ(pileCounter(game, *board), "0");

    const int coins = PlayerItems::getTokens();
    // The bar's button takes taps through a hit area of its own, beside it.
    const Ref<QuelElementContainer> offer = game.find("inst_button").as<QuelElement>()->parent();
    // Searches the children of the button's parent for the hit area, as a tap on the button itself
    // would not reach it.
    for (int i = 0; i < offer->numChildren(); ++i)
        if (const auto hitArea = offer->getChildAt(i).as<QuelTarget>())
            game.tap(hitArea.get());
    game.waitFor<Plus5CardsDialog_v2>();
    game.wait(1.5);
    game.tap("inst_button"); // buy them
    // Waits for both signs of a purchase: the dialog closed and cards in the pile. A dialog that
    // closed without a sale would time out here.
    ASSERT_TRUE(game.waitUntil([&] { return !game.find<Plus5CardsDialog_v2>() && board->Draw->length() > 0; }, 10));
    game.wait(3);
    game.screenshot("board-cards-bought");
    EXPECT_LT(PlayerItems::getTokens(), coins);
    EXPECT_EQ(board->Draw->length(), GameSettings::NumPlusCardsPerUse - 1) << "one is drawn at once";
    EXPECT_EQ(pileCounter(game, *board), std::to_string(board->Draw->length()));
    const auto bar = game.find<LevelFailScreen2>();
    // The bar may be gone or still exist closed; either will do, as long as it is not open.
    EXPECT_FALSE(bar && bar->isOpen()) << "the bar has gone";
    EXPECT_TRUE(board->Running && !board->GameOver);

    // The counter must follow the pile down as well as up, so one more card is drawn by a real
    // tap.
    const int left = board->Draw->length();
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    game.wait(1);
    EXPECT_EQ(board->Draw->length(), left - 1) << "the pile takes taps again";
    EXPECT_EQ(pileCounter(game, *board), std::to_string(left - 1));
}

TEST_F(BoardTest, LeftoverBonusCardsScoreOnceAndTheNextTableauKeepsPileAndDiscard) {
    start({layoutDocument({{5}, {0, {}, "P01"}, {0, {}, "P03"}}, {4}), layoutDocument({{6}})});
    board->cardClicked(freeCard(5));
    // Checks for a clear board a second time, right after the click. Each of the two bonus cards
    // left over must still go off only once.
    board->checkBoardClear();
    ASSERT_TRUE(game.waitUntil([this] { return board->BetweenRounds; }));
    EXPECT_EQ(AudioDevice::timesPlayed("explosive_shot"), 2);
    // A second call between the tableaus must not skip one: the round goes to 1 and not beyond.
    board->cleared();
    awaitPlay();
    EXPECT_EQ(board->CurrentRound, 1);
    // Ten cards less the first discard; the change of tableau neither refills the pile nor draws
    // from it.
    EXPECT_EQ(board->Draw->length(), 9);
    EXPECT_EQ(board->VisibleDiscard->Value, 5);

    game.tap(freeCard(6)->localToGlobal({0, 0}));
    ASSERT_TRUE(game.waitUntil([this] { return board->InLeewayPeriod; }));
    // Taken at the start of the leeway and compared after the end, so that a score counted twice
    // would show.
    const int total = board->TotalScore();
    EXPECT_EQ(board->ScoreBonus(), 9000);
    double leeway = 0;
    // Counts the leeway in frames up to the end of the game; the limit of 3 s keeps a leeway that
    // does not end from hanging the test.
    for (; !board->GameOver && leeway < 3; leeway += 1 / 60.0)
        game.step();
    EXPECT_NEAR(leeway, GameBoard::TimeOverLeeway, 0.05);
    // The observer is static and outlives the test if an assertion leaves early, so it shares
    // ownership of the list instead of referring to a local one.
    const auto drawnTexts = std::make_shared<std::vector<std::string>>();
    TextField::DrawnFieldObserver = [drawnTexts](const TextField& field) { drawnTexts->push_back(field.text()); };
    ASSERT_TRUE(game.waitUntil([this] { return board->GameOver && !board->GameFinishing; }));
    EXPECT_EQ(board->TotalScore(), total);
    EXPECT_EQ(board->NumStarsEarned(), 2);
    EXPECT_TRUE(board->PlayerUnlockedNextLevel);
    game.waitFor<NewLevelInNOutDialog>();
    game.wait(1);
    TextField::DrawnFieldObserver = nullptr;
    EXPECT_THAT(*drawnTexts, testing::Contains("Level Score : " + Util::numberFormat(total))) << "the summary's total";
}

TEST_F(BoardTest, LeavingBeforeAMoveIsFreeAndGivingUpTwiceEndsOnce) {
    start({layoutDocument({{5}, {9}}, {4})});
    const int lives = PlayerItems::getLives();
    // Given up before any card was played, so the life is not taken.
    board->abandonGame();
    game.wait(2);
    EXPECT_EQ(PlayerItems::getLives(), lives);

    start({layoutDocument({{5}, {9}}, {4})});
    play(5);
    // Forgets the sound of leaving the first game, so that the count below covers the second
    // alone.
    AudioDevice::clearPlayed();
    board->abandonGame();
    game.wait(0.5);
    // A second call while the first is still running its course; the sound must not play again.
    board->abandonGame();
    game.wait(4);
    EXPECT_EQ(AudioDevice::timesPlayed("abandon_level_windgust"), 1);
    EXPECT_EQ(board->Minilog->EndLevelStatus, "level_abandoned");
    EXPECT_EQ(DynamicDifficulty::getLevelFailureCount(LEVEL), 2);
}

TEST_F(BoardTest, ARestartWithoutLivesNeedsNoStoreWhileLivesAreFree) {
    start({layoutDocument({{5}, {9}}, {4})});
    play(5);
    // Set to 0 only after the level has begun, so that it is the restart that finds no lives. The
    // active perk lets it through; without one, the store comes up.
    PlayerItems::setLives(0);
    PerkBuffManager::setActivePerks({rig::activePerk(1, 10005, 900)});
    board->restartGame();
    // A different current board shows that the restart really began a new game.
    ASSERT_TRUE(game.waitUntil([&] { return game.root->CurrentBoard() != board; }));
    EXPECT_FALSE(game.find<GetMoreLives>());
}

TEST_F(BoardTest, PerksOfTheStartGiveCardsFlawlessModeAndACombo) {
    using Type = msg::PerkBuff::PerkBuffType;
    // Three more cards, flawless from the first card, and a combo of 4.
    const std::vector perks{rig::activePerk(1, 10013, 900), rig::activePerk(2, 10035, 900),
                            rig::activePerk(3, 10026, 900)};
    // Set before the start, because the pile, the flawless run and the combo take their perks when
    // the level begins.
    PerkBuffManager::setActivePerks(perks);
    game.wait(1.1);
    start({layoutDocument({{5}, {9}}, {4})});
    EXPECT_EQ(board->Draw->length(), 10 + 3 - 1); // less the first draw
    EXPECT_EQ(board->PerkBuffBonusDrawCards, 3);
    EXPECT_TRUE(FlawlessMode::isFlawless());
    // The perk fills the run up to the trigger at once, before a single card is played.
    EXPECT_EQ(FlawlessMode::getFlawlessRun(), FlawlessMode::getCardsBeforeFlawlessStarts());
    EXPECT_EQ(board->GreatShot->totalCombo(), 4);

    // A buff that starts during the level counts from then on: here, double card points.
    EXPECT_FALSE(board->getPerkBuffValue(Type::POINTS_PLAY_CARD).active);
    // The doubled points apply as soon as the buff starts, while the three extra cards given at
    // the start are not handed out again.
    rig::startBuff(10007, 90);
    EXPECT_EQ(board->getPerkBuffValue(Type::POINTS_PLAY_CARD).value, 2);
    EXPECT_EQ(board->PerkBuffBonusDrawCards, 3);
}

TEST_F(BoardTest, ARestartWithoutALifeEndsOnTheMapWhenTheLivesStoreClosesWithoutOne) {
    start({layoutDocument({{5}, {9}}, {4})});
    play(5);
    PlayerItems::setLives(0);
    board->restartGame();
    const auto store = game.waitFor<GetMoreLives>();
    game.wait(1);
    // The store is closed without a life, so the restart cannot go on and must lead back to the
    // map.
    store->close();
    ASSERT_TRUE(game.waitUntil(&NewMapManager::mapShowing));
    game.wait(1);
    // The finished board is still the current one, and no game counts as running.
    EXPECT_EQ(game.root->CurrentBoard(), board) << "no new game began";
    EXPECT_FALSE(GameRoot::isGameInProgress());
}

TEST_F(BoardTest, ThePauseBarCountsTheTableausAndRestsBetweenThem) {
    start({layoutDocument({{5}}, {4}), layoutDocument({{6}}), layoutDocument({{7}})});
    const Ref<PauseHUD> bar = PauseHUD::instance();
    // The powerups' darkening covers it.
    EXPECT_EQ(board->CardStage->getChildIndex(bar) + 1, board->CardStage->getChildIndex(board->PowerupDarken));
    const auto grey = [&] { return bar->PauseButton->getChildAt(0)->hasTintMult(); };
    for (const int tableau : {1, 2, 3}) {
        EXPECT_EQ(bar->StrokeTxt->text(), fmt::format("{}/3", tableau));
        EXPECT_TRUE(bar->PauseButton->interactive && !grey());
        // The three tableaus hold 5, 6 and 7, so 4 plus the tableau's number is the card that
        // clears it.
        play(4 + tableau);
        // After the last tableau there is no pause between rounds to check.
        if (tableau < 3) {
            ASSERT_TRUE(game.waitUntil([this] { return board->BetweenRounds; }));
            EXPECT_TRUE(!bar->PauseButton->interactive && grey());
            awaitPlay();
        }
    }
}

TEST_F(BoardTest, TheRoundBannerHoldsTheBoardForItsTime) {
    start({layoutDocument({{5}}, {4}), layoutDocument({{6}, {9}})});
    play(5);
    ASSERT_TRUE(game.waitUntil([this] { return bool(game.find<LevelProgress_v2>()); }));
    double shown = 0;
    // While the banner is up, every card that can be reached is tapped each 0.1 s, and the same
    // steps measure how long it stays.
    for (; game.find<LevelProgress_v2>(); shown += 0.1) {
        for (const Ref<GameCard>& card : board->tableauCards())
            if (game.reach(card.get()))
                game.tap(card.get());
        game.wait(0.1);
    }
    EXPECT_NEAR(shown, 2.6, 0.15);
    // The 6 would fit the 5 on the discard, so a tap let through by the banner would have left one
    // card.
    EXPECT_EQ(board->CardsOnBoard, 2);
}

// Won, or done with the objective missed.
class LevelCompleteBanner : public BoardTest, public testing::WithParamInterface<bool> {};

TEST_P(LevelCompleteBanner, PraisesAndCelebratesOnlyAWin) {
    const bool won = GetParam();
    if (!won) {
        // A run of 12 cannot come from a layout of one card, so the level ends with its objective
        // missed.
        objective = "ascending";
        objectiveParam = 12;
    }
    start({layoutDocument({{5}}, {4})});
    play(5);
    Ref<LevelProgress_v2> banner;
    // The condition keeps the banner it finds, so that the code below looks at the same one.
    ASSERT_TRUE(game.waitUntil([&] { return bool(banner = game.find<LevelProgress_v2>()); }));
    std::vector<std::string> lines;
    // Each element on the stage is followed up through its parents; only texts and emitters that
    // end up inside the banner are counted. Objects that are no elements skip the walk.
    bool fireworks = false;
    for (const Ref<Object>& shown : game.everythingShown())
        for (const QuelElement* element = shown.as<QuelElement>().get(); element; element = element->parent().get())
            if (element->parent().get() == banner.get()) {
                if (const auto text = shown.as<QuelTextRendered>())
                    lines.push_back(text->text());
                fireworks = fireworks || bool(shown.as<QuelEmitter>());
                break;
            }
    // The praise is one of fourteen texts, so the test accepts any of them.
    std::set<std::string> praise;
    for (int i = 0; i < 14; ++i)
        praise.insert(L(fmt::format("CONGRAT_TEXT_{}", i)));
    if (won) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(praise.contains(lines[0])) << lines[0];
    } else {
        EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(AudioDevice::timesPlayed("level_complete"), won ? 1 : 0);
    EXPECT_EQ(fireworks, won);
}

INSTANTIATE_TEST_SUITE_P(Ends, LevelCompleteBanner, testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "ObjectiveMissed"; });

TEST_F(BoardTest, TimeAddedInTheLeewayCancelsTheEnd) {
    start({layoutDocument({{5}, {9}}, {4})}, 10, &GameMode::SWEEPER);
    EXPECT_EQ(AudioDevice::timesPlayed("count"), 2);
    // Ends the game by hand, which opens the leeway: the 5 fits, but it is not taken and both
    // cards stay.
    board->gameOver();
    play(5);
    EXPECT_EQ(board->CardsOnBoard, 2);
    // Time added before the leeway is over puts the board back in play, so the same card is taken
    // now and the draw area is in its place.
    board->addTime(10);
    game.wait(2);
    play(5);
    EXPECT_EQ(board->CardsOnBoard, 1);
    EXPECT_EQ(board->DrawArea->y(), 0);
}

TEST_F(BoardTest, CrabgrassInfectsAtMostFiveCardsNearby) {
    start({layoutDocument(Slots(30))});
    // Listed before the explosion, so that every card can be examined afterwards by its place in
    // the layout.
    const CardList cards = board->tableauCards();
    board->explodeCrabgrassCard(cards[14]);
    int infected = 0;
    for (const Ref<GameCard>& card : cards) {
        if (card->Special_CardType == GameCard::HAZARD_NONE)
            continue;
        ++infected;
        EXPECT_LT(Point::distance(card->position(), cards[14]->position()), 200);
    }
    // How many cards are infected may vary, so only the limits are checked, along with the
    // distance of less than 200 from the card that went off.
    EXPECT_THAT(infected, testing::AllOf(testing::Ge(1), testing::Le(5)));
}

TEST_F(BoardTest, TheDrawSoundWarnsOfALowPileAndComboNotesStartAfterTheFirstFill) {
    start({layoutDocument({{5}}, {9, 2})}, 6);
    // Drops the sounds of the deal and the first draw, so that only the two calls below count.
    AudioDevice::clearPlayed();
    SoundEffects::playCardDrawSound();
    // A negative count takes a card away; the two calls thus see the pile at two sizes, one card
    // apart, and must choose different sounds.
    board->addCardsToDrawPile(-1);
    SoundEffects::playCardDrawSound();
    EXPECT_EQ(AudioDevice::timesPlayed("powerup_click_reverse"), 1);
    EXPECT_EQ(AudioDevice::timesPlayed("card_turn_5_cards"), 1);

    AudioDevice::clearPlayed();
    // The first 13 cards of a combo have no note of their own. Notes begin with the first fill, at
    // 14.
    for (int combo = 1; combo <= 13; ++combo)
        SoundEffects::playCardHit(combo);
    EXPECT_TRUE(AudioDevice::played().empty());
    SoundEffects::playCardHit(15);
    SoundEffects::playCardHit(16);
    ASSERT_EQ(AudioDevice::played().size(), 2u);
    EXPECT_NE(AudioDevice::played()[0].name, AudioDevice::played()[1].name);

    // Each fill plays from its own group, in turn; the ladder climbs between them and stays on its top.
    using Names = std::vector<std::string>;
    const Names firstFill{"L_d", "M_a", "M_b"};
    // The fills come at multiples of 14 and take three groups in turn, so 56 is back at the first.
    // Combos 29 and 41 lie between fills and play the ladder.
    const std::pair<int, Names> sounds[] = {
        {14, firstFill},   {28, {"S_a", "S_b", "S_c", "S_d", "S_e"}}, {29, {"combo20"}},
        {41, {"combo21"}}, {42, {"L_a", "M_c", "M_d", "M_e", "M_f"}}, {56, firstFill}};
    for (const auto& [combo, names] : sounds) {
        AudioDevice::clearPlayed();
        SoundEffects::playCardHit(combo);
        ASSERT_EQ(AudioDevice::played().size(), 1u) << combo;
        const std::string played = AudioDevice::played()[0].name;
        // A fill may pick any sound of its group, under its plain or its prefixed name, so the
        // test looks for a member and not for one fixed sound.
        EXPECT_TRUE(std::ranges::any_of(
            names, [&](const std::string& name) { return played == name || played == "new_Supercombo_" + name; }))
            << combo << " played " << played;
    }
}

class WideBoardTest : public BoardTest {
protected:
    // Runs the fixture on a wide screen, where the layout is scaled and the discard and the pile
    // sit elsewhere.
    WideBoardTest() : BoardTest({.width = 1920, .height = 1080}) {}
};

// Three rows, each lying on the one behind it.
Value terraces() {
    Slots slots(30);
    // Slots 0 to 19 each lie under the slot ten higher, which leaves only 20 to 29 free at the
    // start.
    for (int id = 0; id < 20; ++id)
        slots[id].under = {id + 10};
    const Value document = layoutDocument(slots);
    // The division is whole, so the rows sit at 260, 330 and 400: slot 29 gives 260 + 2 * 70.
    for (int id = 0; id < 30; ++id)
        document["level"]["cards"][id].set("y", std::to_string(260 + id / 10 * 70));
    return document;
}

TEST_F(WideBoardTest, TheBotPlaysFromDealToSummaryAndLeavesNoCardBehind) {
    start({terraces(), terraces()}, 50);
    game.wait(0.5); // the first discard dips as it lands
    EXPECT_EQ(board->VisibleDiscard->y(), 710);
    EXPECT_DOUBLE_EQ(board->VisibleDiscard->scaleX(), 0.9);
    EXPECT_EQ(board->_cardFrame->y(), 728);
    // The layout grows about the middle of the screen.
    for (const auto& [layout, stage] : {std::pair<Point, Point>{{512, 384}, {512, 384}}, {{0, 0}, {-76.8, -57.6}}}) {
        EXPECT_NEAR(GameBoard::layoutToStage(layout).x, stage.x, 1e-9);
        EXPECT_NEAR(GameBoard::layoutToStage(layout).y, stage.y, 1e-9);
    }
    EXPECT_TRUE(board->hasMove());
    game.screenshot("board-wide");
    EXPECT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
    ASSERT_TRUE(game.waitUntil([this] { return !board->GameFinishing; }));
    game.wait(1);
    // The test's own reference has to go before the board is cleared, or it would keep the board
    // and its cards alive and the count could not reach 0.
    board.reset();
    game.root->clearBoard();
    game.wait(1);
    EXPECT_EQ(Object::liveCounts()["GameCard"], 0);
}

TEST_F(BoardTest, AnUnlimitedPileStartsEachTableauAfresh) {
    start({layoutDocument({{5}}, {4}), terraces()}, 1, &GameMode::TUTORIAL);
    play(5);
    // Unlike with a limited pile, the discard does not carry over to the next tableau.
    EXPECT_FALSE(board->VisibleDiscard);
    awaitPlay();
    EXPECT_EQ(board->Draw->length(), 51);
    // The new first discard is the only card on the played pile; nothing from the first tableau
    // remains on it.
    EXPECT_EQ(board->PlayedPile.size(), 1u);
    EXPECT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
}

TEST_F(BoardTest, Under52CardRulesAnEmptyPileMayEndATableau) {
    GameSettings::Setting52Card_Force52CardDeck = GameSettings::Setting52Card_ClearAllCardsNotRequired = true;
    start({layoutDocument({{9}, {10}}, {4}), layoutDocument(Slots(5))});
    // The pile is what remains of 52 cards after two for the tableau and one for the discard. The
    // second tableau has five cards, which leaves 46.
    EXPECT_EQ(board->Draw->length(), 49);
    // Takes away more than the 49 cards there are, which empties the pile. The draw then moves on
    // to the next tableau although the 9 and the 10 still lie there.
    board->addCardsToDrawPile(-100);
    draw();
    awaitPlay();
    EXPECT_EQ(board->CurrentRound, 1);
    EXPECT_EQ(board->tableauCards().size(), 5u);
    EXPECT_EQ(board->Draw->length(), 46);
}

TEST_F(BoardTest, TheBotTakesTheLongerRunAndStopsAtADeadEnd) {
    // Both the 3 and the 5 fit the 4, but only the 5 leads on to 6 and 7. Taking that run leaves
    // the 3 and the 11, hence two cards.
    start({layoutDocument({{3}, {5}, {6}, {7}, {11}}, {4})}, 1);
    EXPECT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::OutOfCards);
    EXPECT_EQ(board->CardsOnBoard, 2);
}

} // namespace
} // namespace game_lib
