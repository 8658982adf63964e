/*
 * Drives a running board through simulated time and checks what the head-up display shows: score,
 * stars, fire, combo meter, coins, draw pile, timers and screen edges. A typical test starts a
 * level, plays or draws cards through the fixture, advances the clock with wait, step or
 * waitUntil, and then reads the board's public parts. Order matters, since effects such as a paid
 * bonus card or a counted-up score land some time after the play that caused them. The Hud tests
 * share one ladder of cards, while HudOnScreen repeats a single test over several window shapes
 * and languages.
 */
#include "BoardFixture.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/LevelProgress_v2.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/display/Bitmap.h"
#include "zqf/AppBase.h"

#include <fmt/format.h>
#include <map>

namespace game_lib {

namespace {

// A point of the disc behind the pile's counter, clear of its text, on the design screen.
constexpr double COUNTER_DISC_X = 330;
constexpr double COUNTER_DISC_Y = 700;

// A 4 lies on the discard; 5s and 6s play in turn, and the 10 keeps the tableau open.
class Hud : public BoardTest {
protected:
    // Even indexes give a 5 and odd ones a 6, so the fourteenth card played is a 6. The tests here
    // play at most 14 of the 18 ladder cards, so a run of quick plays doesn't use them up.
    void startLadder(const GameMode* mode = nullptr) {
        Slots slots;
        for (int i = 0; i < 18; ++i)
            slots.push_back({5 + i % 2});
        slots.push_back({10});
        start({layoutDocument(slots, {4, 2, 2})}, 10, mode);
        game.wait(1.5);
    }
};

// The last tier repeats once the list is used up. With {6, 10} the fills fall at 6, 16 and 26, so
// a combo of 15 has one fill and 26 has three and stands on a boundary. An empty list acts like
// {14} here, and a tier of 0 gives no fill at all.
TEST(ComboArithmetic, CountsFillsByTheListOfTiers) {
    struct Case {
        Value tiers;
        int combo, fills;
        bool onBoundary;
        int points;
    };
    // Points don't follow from the number of fills alone: three fills are worth 1500 with {6, 10}
    // but 500 with {3}.
    const Case cases[] = {
        {Value::list({14}), 0, 0, false, 0},       {Value::list({14}), 27, 1, false, 500},
        {Value::list({14}), 28, 2, true, 1000},    {Value::list(), 14, 1, true, 500},
        {Value::list({6, 10}), 15, 1, false, 500}, {Value::list({6, 10}), 26, 3, true, 1500},
        {Value::list({3}), 9, 3, true, 500},       {Value::list({0}), 4, 0, false, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.combo);
        // The functions below take only the combo, so the tiers have to be put into the settings
        // before they are called.
        GameSettings::GreatShotCount = {each.tiers};
        EXPECT_EQ(GreatShotMeter::comboFills(each.combo), each.fills);
        EXPECT_EQ(GreatShotMeter::isComboAFill(each.combo), each.onBoundary);
        EXPECT_EQ(GreatShotMeter::comboToPoints(each.combo), each.points);
    }
}

TEST_F(Hud, StarsComeAtTheirThresholdsAndFlyOneAtATime) {
    startLadder();
    HudStarMeter& meter = *board->NewHUD->starMeter;
    board->Score->addPoints(3);
    game.wait(0.5);
    EXPECT_EQ(board->Score->getDisplayScore(), 3);
    // The meter is read straight after setScore, with no wait, because stars count as earned at
    // once and only their flight takes time.
    board->Score->setScore(99);
    EXPECT_EQ(meter.getEarned(), 0);

    board->Score->setScore(5000);
    EXPECT_EQ(meter.getEarned(), 2);
    // (214 - 28) / 272 is about 0.684, so the fill is judged by a position along the bar and not
    // by the share of points.
    EXPECT_NEAR(meter.getFill(), (214.0 - 28) / 272, 0.01); // the second star's place on the bar
    const Ref<QuelElement> gold = meter.getChildByName("inst_goldOverlay");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->alpha, 0);
    board->Score->setScore(900000);
    EXPECT_EQ(meter.getEarned(), 3);
    EXPECT_EQ(gold->alpha, 1); // before the third star has flown
    // Hiding is asked for while earned stars are still waiting to fly. One second later the HUD
    // must still be in place, and it leaves its parent only when the meter has finished animating.
    board->NewHUD->hide();
    game.wait(1);
    EXPECT_EQ(AudioDevice::timesPlayed("star2"), 0);
    EXPECT_EQ(board->NewHUD->y(), 0);
    ASSERT_TRUE(game.waitUntil([&] { return !board->NewHUD->parent(); }));
    EXPECT_FALSE(meter.getAnimating());
}

TEST_F(Hud, TheShownScoreCountsUpInFourTenthsOfASecondAndHoldsInAPause) {
    startLadder();
    ScoreDisplay& score = *board->Score;
    const int from = score.getScore();
    score.addPoints(100);
    game.wait(0.2);
    score.addPoints(200); // a new run of 0.4 s towards the new total
    game.wait(0.2);
    // Halfway through the first run the display has gained 50. The second run then covers the
    // remaining 250 in 0.4 s, so its half adds 125 and the display stands near from + 175.
    EXPECT_NEAR(score.getDisplayScore(), from + 50 + 125, 25);
    GameRoot::Singleton->onGamePause();
    const int held = score.getDisplayScore();
    game.wait(1);
    EXPECT_EQ(score.getDisplayScore(), held);
    GameRoot::Singleton->onGameResume();
    ASSERT_TRUE(game.waitUntil([&] { return score.getDisplayScore() == from + 300; }, 1));
    // The extra half second would show a count that ran past its target.
    game.wait(0.5);
    EXPECT_EQ(score.getDisplayScore(), from + 300);
    score.addPoints(-300);
    // A falling score isn't counted down: one frame is enough for the display to show the lower
    // total.
    game.step();
    EXPECT_EQ(score.getDisplayScore(), from);
}

TEST_F(Hud, TheEighthQuickCardStartsFireWhichHoldsAndThenDrains) {
    startLadder();
    playQuickly(7);
    EXPECT_FALSE(board->fireMode());
    playQuickly(1);
    EXPECT_TRUE(board->fireMode());
    // The two waits bracket the end of fire mode: it still burns 6 s after the check above and is
    // out by 7 s, with the nearness back at 0.
    game.wait(6);
    EXPECT_TRUE(board->fireMode());
    game.wait(1);
    EXPECT_FALSE(board->fireMode());
    EXPECT_EQ(board->Longdrive->getFireNearness(), 0);
}

TEST_F(Hud, TheNinthCardOfAComboEarnsACoin) {
    startLadder();
    const int coins = PlayerItems::getTokens();
    playQuickly(8);
    // Two seconds without a coin show that the eighth card earns nothing, so the coin that follows
    // belongs to the ninth.
    game.wait(2);
    EXPECT_EQ(PlayerItems::getTokens(), coins);
    playQuickly(1);
    EXPECT_TRUE(game.waitUntil([&] { return PlayerItems::getTokens() == coins + 1; }, 5));
    // Waits again so that a second coin for the same card would be noticed.
    game.wait(2);
    EXPECT_EQ(PlayerItems::getTokens(), coins + 1);

    // As in the first two levels, where the meter never shows, the coins still come.
    board->GreatShot->stop(false);
    // These five bring the combo's plays to 14, by which the second coin must have been earned.
    playQuickly(5);
    EXPECT_TRUE(game.waitUntil([&] { return PlayerItems::getTokens() == coins + 2; }, 5));
}

TEST_F(Hud, AFullComboPaysItsCardOntoThePileBeforeTheNextDraw) {
    startLadder();
    playQuickly(14);
    const int pile = board->Draw->length();
    // The bonus card must have been counted before the tap, as the draw is what pays it out.
    ASSERT_TRUE(game.waitUntil([&] { return board->GreatShot->numBonusCards() == 1; }));
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    game.wait(0.4);
    // At 0.4 s the discard still shows the 6 played as the fourteenth card, because the bonus
    // card's flourish comes before the drawn card.
    EXPECT_EQ(board->CurrentDiscard->Value, 6);
    EXPECT_EQ(AudioDevice::timesPlayed("SuperCombo_Flourish_1to2Cards_A"), 1);
    game.wait(2);
    EXPECT_NE(board->CurrentDiscard->Value, 6);
    // One card was paid in and one drawn, so the length is unchanged. The draw also ends the
    // combo.
    EXPECT_EQ(board->Draw->length(), pile);
    EXPECT_EQ(board->GreatShot->totalCombo(), 0);
}

TEST_F(Hud, ThePileThinsAsItsCardsRunOut) {
    startLadder();
    const struct {
        int left, backs;
    } rows[] = {{20, 6}, {19, 5}, {15, 5}, {14, 4}, {10, 4}, {9, 3}, {7, 3}, {6, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}};
    for (const auto& row : rows) {
        board->_cardFrame->setCardsLeft(row.left);
        const QuelElementContainer& stack = *board->DrawButtonContainer;
        int shown = 0;
        for (int i = 0; i < stack.numChildren(); ++i)
            shown += stack.visible && stack.getChildAt(i)->visible;
        EXPECT_EQ(shown, row.backs) << row.left << " left";
        EXPECT_TRUE(board->DrawButton->visible);
    }
    board->_cardFrame->setCardsLeft(0);
    EXPECT_FALSE(board->DrawButton->visible);
}

// How much redder than green the counter's disc looks.
double redness(const Bitmap& picture, Point at) {
    double sum = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            const uint32_t argb = picture.getPixel32(at.x + dx, at.y + dy);
            // The channels are cast before subtracting because they are unsigned: a green larger
            // than the red would otherwise wrap round to a huge number.
            sum += static_cast<double>((argb >> 16) & 255) - static_cast<double>((argb >> 8) & 255);
        }
    // The square is 7 by 7 pixels, so the result is a mean between -255 and 255. Averaging keeps a
    // single odd pixel from deciding it.
    return sum / 49;
}

TEST_F(BoardTest, DrawnDownByTapsThePileCountsTurnsRedAtFiveAndThins) {
    start({layoutDocument({{7, {1}}, {7}})}, 21);
    const Point disc = game.design(COUNTER_DISC_X, COUNTER_DISC_Y);
    std::map<int, double> rednessAt;
    while (board->Draw->length() > 0) {
        draw();
        const int left = board->Draw->length();
        EXPECT_EQ(pileCounter(game, *board), std::to_string(left));
        const QuelElementContainer& stack = *board->DrawButtonContainer;
        int shown = 0;
        for (int i = 0; i < stack.numChildren(); ++i)
            shown += stack.visible && stack.getChildAt(i)->visible;
        // The expected number is how many thresholds the count still reaches: with 9 left these
        // are 7, 4 and 2, so three backs show.
        EXPECT_EQ(shown, std::ranges::count_if(std::array{20, 15, 10, 7, 4, 2},
                                               [left](int threshold) { return left >= threshold; }))
            << left << " left";
        // Only the counts on either side of the colour change are photographed, and the two
        // pictures are compared after the loop.
        if (left == 6 || left == 5)
            rednessAt[left] = redness(*game.screenshot(fmt::format("hud-pile-{}", left)), disc);
    }
    EXPECT_GT(rednessAt[5], rednessAt[6] + 40);
}

TEST_F(Hud, TheXRayPreviewComesBackEverySevenSecondsAtHalfStrength) {
    startLadder();
    board->_cardFrame->activateXRayVision(true);
    Ref<GameCard> preview;
    for (const Ref<QuelElement>& child : board->_cardFrame->front->children())
        if (const auto card = child.as<GameCard>())
            preview = card;
    ASSERT_TRUE(preview && preview->visible);
    double strongest = 0;
    std::vector<double> risings;
    double before = preview->alpha;
    // Fifteen seconds at 60 frames a second leave room for two risings 7 s apart.
    for (int frame = 0; frame < 15 * 60; ++frame) {
        game.step();
        strongest = std::max(strongest, preview->alpha);
        // A rising is the frame where alpha leaves exactly 0, so a preview already showing when
        // the loop starts isn't counted until it has faded out and come back.
        if (before == 0 && preview->alpha > 0)
            risings.push_back(frame / 60.0);
        before = preview->alpha;
    }
    EXPECT_NEAR(strongest, 0.5, 0.01);
    ASSERT_GE(risings.size(), 2u);
    EXPECT_NEAR(risings[1] - risings[0], 7, 0.05);
}

TEST_F(Hud, AnEarnedBonusCardShowsBehindTheMetersCard) {
    startLadder();
    // Fire would otherwise start at the eighth quick card. The high threshold keeps it out of a
    // test about the meter alone.
    board->Longdrive->setFireTriggerThreshold(1000);
    playQuickly(14);
    ASSERT_TRUE(game.waitUntil([&] { return board->GreatShot->numBonusCards() == 1; }));
    game.wait(1);
    const Ref<QuelTexture> chance = Textures::Cards->getTexture("card_chance");
    std::vector<Point> corners; // topmost first: the meter's lit and dim cards, then the earned one
    for (const Ref<QuelImage>& image : game.findAll<QuelImage>())
        if (image->texture() == chance)
            corners.push_back(image->localToGlobal(image->getBounds().topLeft()));
    ASSERT_EQ(corners.size(), 3u);
    // The earned card's corner lies about 5 to the left of and 5 above the dim card's, so its edge
    // peeks out from behind.
    EXPECT_NEAR(corners[1].x - corners[2].x, 5, 1);
    EXPECT_NEAR(corners[1].y - corners[2].y, 5, 1);
}

TEST_F(Hud, UndoingTheFillingCardTakesPointsAndBonusCardBack) {
    startLadder();
    board->Longdrive->setFireTriggerThreshold(1000);
    playQuickly(13);
    const int before = board->Score->getScore();
    // The undo is tried right after the play, with the reward still under way, and again 2 s later
    // when it has settled. Both must end in the same state.
    for (const double pause : {0.0, 2.0}) {
        // The undo has put the fourteenth card back, so the count is reset for the second round to
        // play that same card again.
        played = 13;
        playQuickly(1);
        // The 500 is what a single fill of a 14-card tier pays, so the undo has to take back the
        // fill's points as well as the card's.
        EXPECT_EQ(board->Score->getScore() - before, 425 + 200 + 500);
        game.wait(pause);
        board->zovaveziLastCard();
        game.wait(2);
        EXPECT_EQ(board->Score->getScore(), before);
        EXPECT_EQ(board->GreatShot->numBonusCards(), 0);
        EXPECT_EQ(board->GreatShot->totalCombo(), 13);
    }
}

TEST_F(Hud, AnUndoneDrawGivesTheComboBackWithoutTouchingItsCounts) {
    startLadder();
    board->Longdrive->setFireTriggerThreshold(1000);
    playQuickly(13);
    game.wait(1);
    const MiniLog& log = *board->Minilog;
    // The counts are copied here, before the draw, while log stays a reference and so gives the
    // current numbers in the last check.
    const std::array counts{log.NumComboCards, log.NumCombos, log.NumSuperCombos};
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    game.wait(1);
    EXPECT_EQ(board->GreatShot->totalCombo(), 0);
    board->zovaveziLastCard();
    game.wait(1);
    EXPECT_EQ(board->GreatShot->totalCombo(), 13);
    EXPECT_EQ((std::array{log.NumComboCards, log.NumCombos, log.NumSuperCombos}), counts);
}

TEST_F(Hud, ATimedLevelCountsDownAloudAndEndsButNotWhilePaused) {
    startLadder(&GameMode::SWEEPER);
    game.wait(5);
    const int left = board->TimeKeeper->getSecondsRemaining();
    board->onPause();
    game.wait(5);
    board->onResume();
    game.step();
    // Five seconds passed during the pause, so a clock that kept running would miss this tolerance
    // of 1 s.
    EXPECT_NEAR(board->TimeKeeper->getSecondsRemaining(), left, 1);
    ASSERT_TRUE(game.waitUntil([&] { return board->InLeewayPeriod; }, 60));
    EXPECT_EQ(AudioDevice::timesPlayed("timed_countdown"), 5);
}

TEST_F(Hud, ATimeOutThatAMegaHeldBackEndsTheLevelAfterIt) {
    startLadder(&GameMode::SWEEPER);
    ASSERT_TRUE(game.waitUntil([&] { return board->TimeKeeper->getSecondsRemaining() < 1; }, 70));
    MegaPowerup::preview(MegaPowerup::TYPE_WILD_RUN, 1);
    // Less than a second was left, so the time runs out during this wait while the mega still
    // holds the ending back.
    game.wait(3);
    EXPECT_FALSE(board->GameOver || board->InLeewayPeriod);
    MegaPowerup::stopCurrent();
    EXPECT_TRUE(game.waitUntil([&] { return board->GameOver || board->InLeewayPeriod; }, 3));
}

struct Screen {
    int width, height;
    const char* language;
};

class HudOnScreen : public BoardTest, public testing::WithParamInterface<Screen> {
protected:
    // The base fixture needs the window's size and language when it is built, and GoogleTest makes
    // GetParam available before the constructor runs.
    HudOnScreen()
        : BoardTest({.width = GetParam().width, .height = GetParam().height, .language = GetParam().language}) {}
};

TEST_P(HudOnScreen, ThePiecesOfTheLevelStandAtTheEdgesOfTheVisibleScreen) {
    start({layoutDocument({{5}}, {4}), layoutDocument({{6}, {9}})});
    game.wait(1);
    const std::string name = fmt::format("{}-{}x{}", GetParam().language, GetParam().width, GetParam().height);
    game.screenshot("hud-" + name);

    // The cast avoids an integer division, which would turn 1920 / 1080 into 1. As it is, 1024x768
    // gives 1.33 and counts as narrow, while 1.78 and 2.33 count as wide.
    const bool wide = static_cast<double>(GetParam().width) / GetParam().height >= 1.7;
    const HUDContainer& hud = *board->NewHUD;
    EXPECT_EQ(hud.y(), 0);
    EXPECT_EQ(hud.starMeter->scaleX(), wide ? 1 : 0.9);
    if (wide) {
        EXPECT_NEAR(hud.x() + hud.starMeter->x() + hud.starMeter->getWidth(),
                    AppBase::VisibleOffset + AppBase::VisibleWidth, 0.5);
    }
    const PauseHUD& bar = *PauseHUD::instance();
    EXPECT_NEAR(bar.x(), AppBase::VisibleOffset, 0.01);
    EXPECT_NEAR(bar.y() + bar.getChildAt(0).as<QuelImage>()->texture()->Height(), AppBase::ScreenHeight, 0.01);
    const Ref<QuelElementContainer> counter = game.find("cardsLeft").as<QuelElement>()->parent();
    for (int child = 0; child < counter->numChildren(); ++child) {
        if (const auto picture = counter->getChildAt(child).as<QuelImage>(); picture && picture->visible) {
            // The bounds are taken in stage coordinates and then turned into window pixels, since
            // they are compared with the window's height.
            const Point foot =
                GameRoot::GameStage->localToGlobal(picture->getBounds(GameRoot::GameStage).bottomRight());
            EXPECT_LE(foot.y, GetParam().height) << "the bottom edge cuts the pile's counter";
        }
    }

    // The first layout holds a single 5, so this play clears it and brings up the progress display
    // between rounds.
    play(5);
    ASSERT_TRUE(game.waitUntil([&] { return bool(game.find<LevelProgress_v2>()); }));
    game.wait(0.8);
    game.screenshot("round-" + name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudOnScreen,
                         testing::Values(Screen{1024, 768, "en-US"}, Screen{1920, 1080, "en-US"},
                                         Screen{1024, 768, "ja-JP"}, Screen{1920, 1080, "ja-JP"},
                                         Screen{2520, 1080, "zh-CN"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the hyphen is removed from a copy: en-US at 1024x768
                             // becomes enUS_1024x768.
                             std::string language = info.param.language;
                             std::erase(language, '-');
                             return fmt::format("{}_{}x{}", language, info.param.width, info.param.height);
                         });

} // namespace

} // namespace game_lib
