/*
 * Plays real levels through the rig and checks their lessons: when one appears, what it lifts
 * above the darkened board, which tap ends it and whether it comes back. A test usually enters by
 * playFromTheMap, which saves a player, boots the game and goes through the level dialog, while
 * level 1 starts straight after boot. Either way awaitLevel stores the current board, and the
 * helpers that look at layers or play cards need it, so they may run only after that. Tests then
 * wait for the lesson, inspect the stage, tap in design coordinates and often let a bot play on.
 * Screenshots are taken along the way, once the panels have settled.
 */
#include "game_lib/assets/CardImages.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/ChallengeUI.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/storefront/FreePowerupContainer.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogFullscreen_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogTutorial_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialog_v2.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/tutorial/NewTutorialDropDown.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/tutorial/TutorialIntro.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelText.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "runtime/host/Clock.h"
#include "zqf/TimeMan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace game_lib;

namespace {

// How long a player must be idle before the pointer shows. The tests look half a second to either
// side of it.
constexpr double IDLE_SECONDS = 5;
// The level that introduces the zovavezi.
constexpr int ZOVAVEZI_LEVEL = 8;

// The board stays null until awaitLevel has run. Derived fixtures differ only in the screen and
// language they pass on, or in the parameter they take.
class Lessons : public testing::Test {
protected:
    explicit Lessons(const rig::Options& options = {}) : game(options) {}

    // As a player who has won every level before it, from the level dialog that the map opens.
    void playFromTheMap(int levelId, int coins = 0, std::optional<int> heldItem = {}) {
        // The save must exist before the boot. With levelId - 1 levels won, the map offers levelId
        // next, which the check on the dialog's level confirms.
        game.savePlayer(levelId - 1, coins);
        game.bootIntoGame();
        if (heldItem)
            PlayerItems::addItemToInventory(*heldItem);
        using LevelDialog = NewLevelInNOutDialog;
        ASSERT_TRUE(game.waitUntil(
            [&] { return LevelDialog::instance() && LevelDialog::instance()->dialogMode() == LevelDialog::MODE_BEGIN; },
            40))
            << game.outline(4);
        game.wait(2);
        ASSERT_EQ(LevelDialog::instance()->levelData()->id, levelId);
        game.tap("inst_btn_1");
        awaitLevel(levelId);
        // A level with an objective states it before the deal.
        ASSERT_TRUE(game.waitUntil(
            [&] { return !board->BetweenRounds || game.find<NewChallengeInfoPopUp>() || game.find<TutorialIntro>(); }));
        // Only the objective's popup is dismissed here. A TutorialIntro is left open for the test
        // that wants to examine it, and a level already dealt needs nothing.
        if (game.find<NewChallengeInfoPopUp>()) {
            game.wait(1);
            game.tap(game.find<StretchableButton>().get());
        }
    }

    // ASSERT macros return from the function they stand in, so helpers that use them have to
    // return void. That is why the board is handed over through the field.
    void awaitLevel(int levelId) {
        ASSERT_TRUE(game.waitUntil([&] {
            return GameRoot::isGameInProgress() && GameRoot::currentBoard()->Level->id == levelId;
        })) << game.outline(4);
        // Replaces whatever board was held before, so references to cards of an earlier level do
        // not belong to it.
        board = GameRoot::currentBoard();
    }

    // Waits until the panel has landed.
    Ref<NewTutorialDropDown> awaitLesson(double timeout = 20) {
        const Ref<NewTutorialDropDown> lesson = game.waitFor<NewTutorialDropDown>(timeout);
        game.wait(1);
        return lesson;
    }

    // The lesson's, laid over the board's own layers.
    Ref<QuelRect> darkening() const {
        // Searches from the topmost layer down and skips the board's own three rectangles, so the
        // first one left is the lesson's. Returns null when the lesson darkens nothing.
        const auto& layers = board->CardStage->children();
        for (auto child = layers.rbegin(); child != layers.rend(); ++child)
            if (const auto rect = child->as<QuelRect>();
                rect && rect != board->PowerupDarken && rect != board->DoubleDealDarken && rect != board->EndGameDarken)
                return rect;
        return nullptr;
    }

    // What lies above the darkening, in the order in which it was lifted.
    std::vector<Ref<QuelElement>> lifted() const {
        // Later children are drawn on top, so everything after the darkening lies above it.
        // Without a darkening nothing matches and the list is empty.
        const auto& layers = board->CardStage->children();
        const auto above = std::find(layers.begin(), layers.end(), darkening());
        return above == layers.end() ? std::vector<Ref<QuelElement>>{} : std::vector(above + 1, layers.end());
    }

    // Looked up anew on every call, so a null result means that no pointer is on the stage at that
    // moment.
    Ref<QuelElementContainer> pointer() const { return game.find("CardPointer").as<QuelElementContainer>(); }

    // Plays by taps, as a person would, until the condition holds.
    void playUntil(const std::function<bool()>& condition, double timeout = 60) {
        rig::Bot bot(game);
        // The condition is tested before each move, so nothing is played if it already holds. The
        // bot stops as soon as it turns true, which leaves the board in the state the test asked
        // for.
        for (const double start = seconds(); !condition(); bot.move()) {
            ASSERT_LT(seconds() - start, timeout) << game.outline(4);
            // Once the game is over the awaited state can no longer come, so this fails at once
            // instead of running into the timeout.
            ASSERT_FALSE(board->GameOver);
        }
    }

    static double seconds() { return Clock::milliseconds() / 1000.0; }

    // Returned as text, just as the player reads it, so tests compare it with strings such as "0".
    std::string cardsLeft() const { return game.find("cardsLeft").as<QuelText>()->text(); }

    rig::Game game;
    Ref<GameBoard> board;
};

class WideJapaneseLessons : public Lessons {
protected:
    WideJapaneseLessons() : Lessons({.width = 1920, .height = 1080, .language = "ja-JP"}) {}
};

class KoreanLessons : public Lessons {
protected:
    KoreanLessons() : Lessons({.width = 1366, .height = 768, .language = "ko-KR"}) {}
};

// The first level on a 4:3 screen in English, and on a wide one in Chinese.
class FirstLevel : public Lessons, public testing::WithParamInterface<rig::Options> {
protected:
    FirstLevel() : Lessons(GetParam()) {}

    // The language keeps the two instances from writing to the same name: "lesson_hilo" becomes
    // "lesson_hilo_zh-CN" on the wide screen.
    void screenshot(const std::string& name) { game.screenshot(name + "_" + GetParam().language); }
};

// The parameter is the number of coins the player holds on entering the level.
class StoreLesson : public KoreanLessons, public testing::WithParamInterface<int> {};

// The first lesson at each shape of screen, in letters both narrow and wide.
class LessonPanel : public Lessons, public testing::WithParamInterface<rig::Options> {
protected:
    LessonPanel() : Lessons(GetParam()) {}
};

// The parameter pairs a level with the settings bit that records its lesson as seen.
class HazardLessons : public Lessons, public testing::WithParamInterface<std::pair<int, int>> {};

} // namespace

TEST_P(FirstLevel, TeachesANewPlayerAndShowsAnIdleOneTheMove) {
    game.bootIntoGame();
    awaitLevel(1);
    ASSERT_TRUE(game.waitUntil([&] { return !board->BetweenRounds; }));
    // The board takes no input between the end of the deal and the lesson, so no card can be
    // played before it is explained.
    EXPECT_FALSE(board->CardStage->interactive);
    const double dealt = seconds();
    game.waitFor<NewTutorialDropDown>();
    EXPECT_NEAR(seconds() - dealt, 0.6, 0.2);
    game.wait(1);
    EXPECT_NEAR(darkening()->alpha, 0.4, 1e-9);
    // The order matters: the discard is lifted first and the card to play on it second, and the
    // test relies on these positions.
    const std::vector<Ref<QuelElement>> up = lifted();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0], board->VisibleDiscard);
    const Ref<GameCard> shown = up[1].as<GameCard>();
    ASSERT_TRUE(shown);
    // Every other tableau card must be out of reach of a tap, which leaves the shown card as the
    // only move.
    for (const Ref<GameCard>& card : board->tableauCards()) {
        if (card != shown) {
            EXPECT_FALSE(game.reach(card));
        }
    }
    screenshot("lesson_hilo");

    // Neither the discard nor the darkened board ends it.
    game.tap(board->VisibleDiscard.get());
    // The point is given in layout coordinates and converted, so the same numbers work on both
    // screens.
    game.tap(game.design(60, 700));
    game.wait(1);
    EXPECT_TRUE(game.find<NewTutorialDropDown>());
    EXPECT_FALSE(shown->IsPlayed);

    game.tap(shown.get());
    game.wait(1);
    EXPECT_TRUE(shown->IsPlayed);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
    // One second has passed since the tap, so this brings the idle time to 4.5 seconds, just
    // before the pointer is due. The next wait takes it to 5.5.
    game.wait(IDLE_SECONDS - 1.5);
    EXPECT_FALSE(pointer());
    game.wait(1);
    ASSERT_TRUE(pointer());
    EXPECT_EQ(pointer()->numChildren(), 3) << "border, glow and arrow";
    // Child 1 is the glow, between the border and the arrow. Two samples 0.2 seconds apart must
    // differ if it pulses.
    const double glow = pointer()->getChildAt(1)->alpha;
    game.wait(0.2);
    EXPECT_NE(pointer()->getChildAt(1)->alpha, glow) << "the glow pulses";
    game.wait(0.3);
    screenshot("lesson_pointer");

    // Rounds count from 0, so 1 is the second tableau and 2 the third and last.
    playUntil([&] { return board->CurrentRound == 1 && game.find<NewTutorialDropDown>(); });
    game.wait(1);
    // This remark only comments and darkens nothing, so a tap on an open spot is enough to end it.
    EXPECT_FALSE(darkening());
    screenshot("lesson_keep_going");
    game.tap(game.design(512, 600));
    game.wait(1);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());

    // The last tableau: its remark, and then a pointer only at the draw pile, with no arrow.
    playUntil([&] { return board->CurrentRound == 2 && game.find<NewTutorialDropDown>(); });
    game.wait(1);
    screenshot("lesson_last_board");
    game.tap(game.design(512, 600));
    game.wait(1);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
    // A missing move alone would also match moments without a playable tableau. The board must be
    // running with clickable cards, so that drawing really is what the player should do.
    playUntil([&] { return !board->hasMove() && board->Running && board->ClickableCards.size() > 0; });
    game.wait(IDLE_SECONDS + 0.5);
    ASSERT_TRUE(pointer());
    EXPECT_EQ(pointer()->numChildren(), 2) << "border and glow";
    EXPECT_EQ(pointer()->position(), board->DrawButton->position());
    screenshot("lesson_pointer_draw");
    playUntil([&] { return board->hasMove(); });
    game.wait(IDLE_SECONDS + 0.5);
    EXPECT_FALSE(pointer()) << "a card to play gets no pointer from the third tableau";

    // The lessons must leave the level in a state that can still be played to a win.
    EXPECT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, FirstLevel,
                         testing::Values(rig::Options{},
                                         rig::Options{.width = 1920, .height = 1080, .language = "zh-CN"}));

TEST_P(LessonPanel, StandsBetweenTheObjectiveAndTheScoreSoThatBothReadWhole) {
    game.bootIntoGame();
    awaitLevel(1);
    const Ref<NewTutorialDropDown> lesson = awaitLesson();
    const Ref<QuelElement> stage = GameRoot::GameStage;
    // Child 0 is the panel's image. All three rectangles are measured against the game stage,
    // since otherwise their edges could not be compared.
    const Rectangle panel = shownImageBounds(*lesson->getChildAt(0), stage);
    const Rectangle objective = shownImageBounds(*board->Levelchallenge->ui, stage);
    const Rectangle score = shownImageBounds(*board->NewHUD->starMeter, stage);
    // An empty rectangle would make the comparisons below meaningless.
    ASSERT_FALSE(objective.isEmpty());
    ASSERT_FALSE(score.isEmpty());
    EXPECT_GE(panel.left(), objective.right());
    EXPECT_LE(panel.right(), score.left());
    // A panel either keeps its full size or, if scaled down, fills more than nine tenths of the
    // gap. With 400 between objective and score, a shrunken panel must be wider than 360.
    EXPECT_TRUE(lesson->scaleX() == 1 || panel.width > 0.9 * (score.left() - objective.right()))
        << "the panel is made no smaller than it needs to be";
    EXPECT_GE(panel.top(), 0);
    const rig::Options& screen = GetParam();
    game.screenshot(fmt::format("lesson_panel_{}_{}x{}", screen.language, screen.width, screen.height));
}

INSTANTIATE_TEST_SUITE_P(EachShape, LessonPanel,
                         testing::Values(rig::Options{}, rig::Options{.language = "ja-JP"},
                                         rig::Options{.width = 1280, .height = 800, .language = "ja-JP"},
                                         rig::Options{.width = 1920, .height = 1080},
                                         rig::Options{.width = 1920, .height = 1080, .language = "ja-JP"},
                                         rig::Options{.width = 2520, .height = 1080}));

TEST_F(WideJapaneseLessons, EachTableauOfLevelTwoSparklesOneBonusCardThatItsTapPlays) {
    playFromTheMap(2);
    // The kinds are listed in the order of the tableaus, so each pass has to end on the next one.
    for (const int kind : {GameCard::BONUS_WORM, GameCard::BONUS_SKYBALL, GameCard::BONUS_EXPLOSIVE}) {
        SCOPED_TRACE(kind);
        awaitLesson();
        const std::vector<Ref<QuelElement>> up = lifted();
        // Only the bonus card is lifted. Unlike in the first level, the discard stays below, as
        // the card is played by its tap alone.
        ASSERT_EQ(up.size(), 1u);
        const Ref<GameCard> card = up[0].as<GameCard>();
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->isBonusCard());
        EXPECT_EQ(card->Value, kind);
        EXPECT_TRUE(card->getChildAt(0).as<QuelEmitter>()) << "the card sparkles";
        game.screenshot(fmt::format("lesson_bonus_{}", kind));
        game.tap(card.get());
        game.wait(1);
        EXPECT_TRUE(card->IsPlayed);
        EXPECT_FALSE(game.find<NewTutorialDropDown>());
        // The last kind has no further tableau to move on to, so the bot finishes the level after
        // the loop.
        if (kind != GameCard::BONUS_EXPLOSIVE) {
            const int tableau = board->CurrentRound;
            // The round number alone is not enough: waiting for the deal to end as well makes the
            // next pass start on a board in play.
            playUntil([&] { return board->CurrentRound > tableau && !board->BetweenRounds; });
        }
    }
    EXPECT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
}

TEST_F(KoreanLessons, LevelThreeFillsItsPileOnOkAndDealsOnlyWhenTheLastCardHasLanded) {
    playFromTheMap(3);
    const Ref<TutorialIntro> intro = game.waitFor<TutorialIntro>();
    game.wait(1);
    EXPECT_EQ(cardsLeft(), "0");
    EXPECT_TRUE(board->ClickableCards.empty());
    game.screenshot("lesson_pile");
    // The dialog's first movement away from here tells when it starts to close.
    const double restingY = intro->y();
    // Copies of the six backs wait under the dialog, in the draw area.
    const auto backs = [&] {
        std::vector<Ref<QuelImage>> found;
        // The draw area may hold other children, so the backs are picked out by their shared
        // texture.
        for (const Ref<QuelElement>& child : board->DrawArea->children())
            if (const auto image = child.as<QuelImage>(); image && image->texture() == CardImages::CardBackTexture)
                found.push_back(image);
        return found;
    };
    // Holding these references keeps the images readable after they have left the draw area, which
    // the rotation check after the flights needs.
    const std::vector<Ref<QuelImage>> flying = backs();
    ASSERT_EQ(flying.size(), 6u);
    const double turnedFrom = flying[0]->rotation();
    // One list per back, starting with its resting angle. An angle is added only when it has
    // changed, so the frames before take-off and after landing leave no entries.
    std::vector<std::vector<double>> turns;
    for (const Ref<QuelImage>& card : flying)
        turns.push_back({card->rotation()});
    const auto recordTurns = [&] {
        for (size_t card = 0; card < flying.size(); ++card)
            if (flying[card]->rotation() != turns[card].back())
                turns[card].push_back(flying[card]->rotation());
    };
    game.tap("inst_button");
    // The button takes its press before it answers.
    ASSERT_TRUE(game.waitUntil([&] { return intro->y() != restingY; }, 0.5));
    // The wait returns after the frame in which the dialog first moved, so the closing began one
    // frame earlier.
    const double closing = seconds() - 1 / game.stage().frameRate;
    std::vector<std::string> counts{cardsLeft()};
    double lastLanding = 0;
    // The limit of four seconds ends the loop if the dialog never goes away, and the checks after
    // it then fail.
    while (game.find<TutorialIntro>() && seconds() - closing < 4) {
        recordTurns();
        game.step();
        EXPECT_TRUE(board->ClickableCards.empty()) << "dealt before the pile had filled";
        // Only changes are recorded, so the list holds each count once, in the order shown.
        if (cardsLeft() != counts.back()) {
            counts.push_back(cardsLeft());
            lastLanding = seconds() - closing;
        }
    }
    // The sixth and longest flight takes 0.3 + 0.1 * 5 = 0.8 seconds, which is when the pile is
    // full.
    EXPECT_NEAR(lastLanding, 0.8, 0.1);
    EXPECT_TRUE(backs().empty());
    EXPECT_NE(flying[0]->rotation(), turnedFrom) << "the backs spin on their way";

    // Each back turns by one equal step a frame, one turn backwards to the draw button's angle, in 95% of its flight.
    std::multiset<int> framesTurning, framesOfFlights;
    // Flights last 0.3 to 0.8 seconds. At 60 frames a second, for example, the shortest would turn
    // for 60 * 0.3 * 0.95 = 17.1, so 17 frames. A multiset compares the lengths without assuming
    // which back takes which flight.
    for (int flight = 0; flight < 6; ++flight)
        framesOfFlights.insert(toInt(TimeMan::IdealFPS * (0.3 + 0.1 * flight) * 0.95));
    // An element keeps its angle within one turn.
    const auto turned = [](double from, double to) { return std::remainder(to - from, 360.0); };
    for (const std::vector<double>& turn : turns) {
        // Three angles are the least that give a step between two recorded frames.
        ASSERT_GE(turn.size(), 3u);
        EXPECT_NEAR(turned(turn.back(), board->DrawButton->rotation()), 0, 1e-9);
        // Taken from the second change, because the first may span several frames: nothing was
        // recorded while the test waited for the dialog to move.
        const double step = turned(turn[1], turn[2]);
        // The differences wrap at a full turn, so going from 350 to 10 counts as 20 and not as
        // -340. Adding them up recovers a rotation of more than one turn.
        double total = turned(turn[0], turn[1]);
        for (size_t frame = 2; frame < turn.size(); ++frame) {
            EXPECT_NEAR(turned(turn[frame - 1], turn[frame]), step, 1e-9);
            total += turned(turn[frame - 1], turn[frame]);
        }
        // A back that starts at 20 and ends at a button angle of 0 must have turned by 0 - 20 -
        // 360 = -380 degrees.
        EXPECT_NEAR(total, board->DrawButton->rotation() - turn.front() - 360, 1e-9) << "one turn backwards";
        // Dividing the whole rotation by one step gives the number of frames even where the first
        // change covered more than one. The size of the list would not.
        const double frames = total / step;
        EXPECT_NEAR(frames, std::round(frames), 1e-6) << "the last step is a whole one";
        framesTurning.insert(toInt(std::round(frames)));
    }
    EXPECT_EQ(framesTurning, framesOfFlights);
    EXPECT_TRUE(game.waitUntil([&] { return !board->ClickableCards.empty(); }, 3));
    const int pile = board->Level->drawPileCount();
    // Rounds up, so that six flights always cover the pile. A pile of 20 gives (20 + 5) / 6 = 4
    // cards a flight.
    const int step = (pile + 5) / 6;
    std::vector<std::string> climbing{"0"};
    for (int flight = 1; flight <= 6; ++flight)
        climbing.push_back(std::to_string(std::min(flight * step, pile)));
    // The cap can repeat the last count: 20 cards give 4, 8, 12, 16, 20 and 20. The recorded list
    // has no repeats, so they are removed here too.
    climbing.erase(std::unique(climbing.begin(), climbing.end()), climbing.end());
    EXPECT_EQ(counts, climbing);
    EXPECT_FALSE(game.find<TutorialIntro>());
}

TEST_F(Lessons, TheLevelThreeIntroClosesByItselfAfterThreeSeconds) {
    playFromTheMap(3);
    game.waitFor<TutorialIntro>();
    game.wait(2.5);
    // Still empty after 2.5 seconds without a tap, so the dialog has not closed early.
    EXPECT_EQ(cardsLeft(), "0");
    ASSERT_TRUE(game.waitUntil([&] { return !board->ClickableCards.empty(); }, 3));
    EXPECT_EQ(cardsLeft(), std::to_string(board->Level->drawPileCount()));
}

TEST_F(KoreanLessons, TheSuperComboMeterIsTaughtOnceOnItsLevel) {
    playFromTheMap(4);
    const Ref<NewTutorialDropDown> lesson = awaitLesson();
    // The meter is the only thing lifted, which also shows that this lesson does darken the board.
    EXPECT_EQ(lifted(), std::vector<Ref<QuelElement>>{board->GreatShot});
    const auto panel = lesson->getChildAt(0).as<QuelImage>();
    ASSERT_TRUE(panel);
    EXPECT_GE(panel->getBounds(GameRoot::GameStage).top(), 0) << "the panel's top border shows";
    // The bit is set while the lesson is still open, so leaving the level now would not bring it
    // back.
    EXPECT_TRUE(Settings::hasSeen(Settings::TUTORIAL_GREATSHOT));
    game.screenshot("lesson_super_combo");
    game.tap(game.design(512, 600));
    game.wait(1);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
    // Lifting moves the meter into the card stage, so closing has to give it back to its former
    // parent.
    EXPECT_NE(board->GreatShot->parent(), board->CardStage) << "the meter is back in its place";
}

TEST_F(Lessons, APowerupsLevelIntroducesItThenFillsTheFreeSlotThenOpensItsPanel) {
    playFromTheMap(6);
    game.waitFor<StoreInLevelBottomDialogTutorial_v2>();
    game.wait(1);
    const Ref<FreePowerupContainer> slot = board->Store->getFreePowerupSlot();
    const double bottom = game.design(0, 768).y;
    // A card in the slot does not count until its origin is above the bottom edge of the screen,
    // since the slot can be filled while it is still out of sight.
    const auto slotShows = [&] { return slot->card() && slot->card()->localToGlobal({}).y < bottom; };
    EXPECT_FALSE(slotShows());
    game.screenshot("lesson_powerup");
    game.tap(game.find<StretchableButton>().get());
    bool slotFilledFirst = false;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            // Updated before the panel is looked for in the same poll. When the wait ends, the
            // flag tells whether the slot was showing by the time the panel was first found.
            slotFilledFirst = slotShows();
            return bool(game.find<StoreInLevelBottomDialog_v2>());
        },
        10));
    EXPECT_TRUE(slotFilledFirst);
    game.wait(1);
    EXPECT_FALSE(game.find<StoreInLevelBottomDialog_v2>()->showingCloseButton());
    game.screenshot("lesson_powerup_panel");
}

TEST_P(StoreLesson, LiftsTheBarOpensTheFirstOfferOnceAndLeavesTheBarScrolling) {
    const int coins = GetParam();
    playFromTheMap(GameSettings::StoreUnlockLevel, coins);
    const Ref<NewTutorialStoreDialog> bubble = game.waitFor<NewTutorialStoreDialog>();
    game.wait(1);
    // While the bubble is up, the whole bar is lifted into the card stage. The matching check
    // after the tap shows that it went back.
    EXPECT_EQ(board->Store->parent(), board->CardStage);
    // With coins the bit is set only later, and the check after the bubble has closed covers both
    // cases.
    EXPECT_EQ(Settings::hasSeen(Settings::TUTORIAL_STORE), coins == 0) << "without coins the bit is set at once";
    game.screenshot(fmt::format("lesson_store_{}", coins));
    // A tap on the bar to the right of the first tile closes the bubble like any other.
    game.tap(game.design(950, 720));
    game.wait(1);
    EXPECT_FALSE(game.find<NewTutorialStoreDialog>());
    EXPECT_NE(board->Store->parent(), board->CardStage);
    EXPECT_TRUE(Settings::hasSeen(Settings::TUTORIAL_STORE));
    const auto offers = game.findAll<StoreInLevelBottomDialogFullscreen_v2>();
    // Exactly one offer may open, so a second one stacked on top would fail here.
    ASSERT_EQ(offers.size(), 1u);
    game.screenshot(fmt::format("lesson_store_offer_{}", coins));
    game.back();
    game.wait(2);
    EXPECT_FALSE(game.find<StoreInLevelBottomDialogFullscreen_v2>());
    EXPECT_FALSE(game.find<NewTutorialStoreDialog>());

    const auto tile = board->Store->getStoreItemInPolePosition();
    const double before = tile->localToGlobal({}).x;
    // The bar turns under the finger, and then settles its first tile back in place.
    game.drag(game.design(900, 720), game.design(500, 720));
    // A single frame, because the bar moves its first tile back afterwards and a later reading
    // could match the old position.
    game.step();
    EXPECT_NE(tile->localToGlobal({}).x, before) << "the bar still scrolls";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCoins, StoreLesson, testing::Values(0, 20000));

TEST_F(WideJapaneseLessons, AHeldZovaveziIsPointedOutOnItsLevel) {
    // The item is handed over without any coins, so the lesson depends on holding it and not on
    // being able to buy it.
    playFromTheMap(ZOVAVEZI_LEVEL, 0, PremiumItems::ITEMID_ZOVAVEZI);
    game.waitFor<NewTutorialStoreDialog>();
    game.wait(1);
    game.screenshot("lesson_zovavezi");
    game.tap(game.design(512, 300));
    game.wait(1);
    EXPECT_FALSE(game.find<NewTutorialStoreDialog>());
    EXPECT_TRUE(Settings::hasSeen(Settings::TUTORIAL_ZOVAVEZI_STORE));
    EXPECT_FALSE(game.find<StoreInLevelBottomDialogFullscreen_v2>()) << "this bubble opens no offer";
}

TEST_F(WideJapaneseLessons, TheFlawlessLessonNamesTheCardsItTakes) {
    playFromTheMap(9);
    const Ref<NewTutorialDropDown> lesson = awaitLesson();
    EXPECT_FALSE(darkening());
    EXPECT_FALSE(lesson->hasHighlighted());
    // The number is filled into the translated text, so this fails if the Japanese string loses
    // its placeholder or the setting changes.
    EXPECT_NE(L("TUTORIAL_FLAWLESS", {{"cards", GameSettings::FlawlessTrigger}}).find("52"), std::string::npos);
    game.screenshot("lesson_flawless");
    game.tap(game.design(512, 600));
    game.wait(1);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
}

TEST_F(Lessons, TheLuckyBounceLevelConvertsACardToTeachAndItsTapPlaysIt) {
    playFromTheMap(55);
    awaitLesson();
    const std::vector<Ref<QuelElement>> up = lifted();
    ASSERT_EQ(up.size(), 1u);
    const Ref<GameCard> card = up[0].as<GameCard>();
    EXPECT_EQ(card->Value, GameCard::BONUS_LUCKYBOUNCE);
    // The converted card must lie in the lower part of the tableau, as y grows downwards.
    EXPECT_GE(card->y(), 350);
    game.screenshot("lesson_lucky_bounce");
    game.tap(card.get());
    game.wait(1);
    EXPECT_TRUE(card->IsPlayed);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
}

TEST_P(HazardLessons, ShowOnceAndPutTheirCardsBack) {
    const auto [level, seenBit] = GetParam();
    playFromTheMap(level);
    // The lesson has to be up before the lifted elements are read, since without its darkening the
    // list would be empty.
    const CardList hazards = [&] {
        awaitLesson();
        CardList cards;
        for (const Ref<QuelElement>& element : lifted())
            cards.push_back(element.as<GameCard>());
        return cards;
    }();
    // With no cards the loop over their parents would pass without checking anything.
    ASSERT_FALSE(hazards.empty());
    EXPECT_TRUE(Settings::hasSeen(seenBit));
    game.screenshot(fmt::format("lesson_hazard_{}", level));
    game.tap(game.design(60, 700));
    game.wait(1);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
    // The references were taken while the cards were lifted, so this follows the very same cards
    // back to their holder.
    for (const Ref<GameCard>& card : hazards)
        EXPECT_EQ(card->parent(), board->CardHolder);

    // A second play of the level has no lesson.
    board->exitGame();
    ASSERT_TRUE(game.waitUntil([] { return !GameRoot::isGameInProgress(); }));
    // The new board replaces the finished one, so the checks below look at the second play.
    board = game.startLevel(level);
    ASSERT_TRUE(game.waitUntil([&] { return board->Running; }));
    // Gives a lesson time to appear, as its absence right after the deal would prove nothing.
    game.wait(2);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
}

INSTANTIATE_TEST_SUITE_P(EachHazard, HazardLessons,
                         testing::Values(std::pair{40, Settings::TUTORIAL_WATER},
                                         std::pair{41, Settings::TUTORIAL_SAND},
                                         std::pair{42, Settings::TUTORIAL_ROUGH},
                                         std::pair{325, Settings::TUTORIAL_CRABGRASS}));
