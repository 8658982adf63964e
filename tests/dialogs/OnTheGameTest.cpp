// Dialogs and widgets as a player meets them in the running game.
#include "dialogs/RunningLevel.h"
#include "map/MapFixture.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/levelAnimations/LevelInOutAnimation.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/storefront/Plus5CardsDialog_v2.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/ui/new_dialogs/GenericRewardScreen.h"
#include "game_lib/ui/new_dialogs/NewSettingsSlider.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Bot.h"
#include "runtime/core/Json.h"
#include "runtime/display/Bitmap.h"

#include <gmock/gmock.h>
#include <map>

namespace game_lib {
namespace {

// The mean of one colour channel over a block of the picture.
double meanRed(const Bitmap& picture, int left, int top, int width, int height) {
    // Red sits in bits 16 to 23 of a pixel. The block must lie within the picture and must not be
    // empty, since the sum is divided by its area.
    double sum = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            sum += (picture.getPixel32(x, y) >> 16) & 0xFF;
    return sum / (width * height);
}

// How much the picture changes from one pixel to the next across a block: blurring lowers it.
double detail(const Bitmap& picture, int left, int top, int width, int height) {
    // Stops one column early so that the right-hand neighbour stays inside the block. A row of 40
    // pixels thus gives 39 differences but is divided by 40, which cancels out when two blocks of
    // equal size are compared.
    double sum = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x + 1 < left + width; ++x)
            sum += std::abs(int((picture.getPixel32(x, y) >> 16) & 0xFF) -
                            int((picture.getPixel32(x + 1, y) >> 16) & 0xFF));
    return sum / (width * height);
}

TEST(DialogOnTheMap, DropsOverABlurredCopyOfTheScreenAtSixtyPercentOnAWideScreen) {
    MapFixture game(4, {.width = 1366, .height = 768});
    // Taken before the dialog opens, as the reference for both brightness and detail.
    const Ref<Bitmap> before = game.picture();
    make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_BEGIN, MapWorlds::getLevelByID(5))->show();
    game.wait(1.5);
    const Ref<Bitmap> under = game.screenshot("level_dialog_over_blur_wide");
    ASSERT_TRUE(game.find("BlurOverlay"));
    // Beside the dialog: blurring keeps the mean, and the tint leaves 60 % of it.
    EXPECT_NEAR(meanRed(*under, 0, 200, 40, 400) / meanRed(*before, 0, 200, 40, 400), 0.6, 0.04);
    // The tint alone would bring the detail down to about 0.6 of its former value, so a limit of
    // 0.3 can be met only if the copy is blurred as well.
    EXPECT_LT(detail(*under, 0, 200, 40, 400), 0.3 * detail(*before, 0, 200, 40, 400)) << "it is not blurred";

    const auto dialog = DialogBase::currentDialog();
    // The flag of level 4 lies under the overlay. If the tap went through, the player would move
    // from 5 to 4; if it counted as a tap outside, the dialog might close.
    game.tap(game.flagOf(4));
    game.wait(1);
    EXPECT_EQ(game.map->levelidPlayer(), 5) << "the pin beneath took the tap";
    EXPECT_EQ(DialogBase::currentDialog(), dialog);
}

TEST(LevelDialog, ItsMascotsComeOutAFifthOfASecondAfterItHasLanded) {
    MapFixture game(4);
    make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_BEGIN, MapWorlds::getLevelByID(5))->show();
    // Counts the steps made before the first mascot is found. The cap of 120 frames ends the loop
    // if none comes, and the exact count below then fails.
    int frames = 0;
    for (; game.findAll<LevelInOutAnimation>().empty() && frames < 120; ++frames)
        game.step();
    // Half a second of drop and a fifth of a second more, at 60 frames a second.
    EXPECT_EQ(frames, 42);
    EXPECT_EQ(game.findAll<LevelInOutAnimation>().size(), 2u);
}

// The bounds of every picture within an element, in the space of another.
Rectangle picturesOf(const QuelElement& element, const Ref<QuelElement>& space) {
    // A hidden image yields an empty rectangle, which the width test below leaves out. Only the
    // image's own flag is read, so images in a hidden container still count.
    if (const auto* image = dynamic_cast<const QuelImage*>(&element))
        return element.visible ? image->getBounds(space) : Rectangle{};
    // Starts empty, and the first picture replaces it instead of being united with it, so that the
    // origin does not stretch the result.
    Rectangle bounds;
    if (const auto* container = dynamic_cast<const QuelElementContainer*>(&element))
        for (int i = 0; i < container->numChildren(); ++i)
            if (const Rectangle part = picturesOf(*container->getChildAt(i), space); part.width > 0)
                bounds = bounds.width > 0 ? bounds.unionWith(part) : part;
    return bounds;
}

// One run of the parameterised test: the size of the screen and the language of the texts.
struct Screen {
    int width;
    int height;
    const char* language;
};

class LevelDialogModes : public testing::TestWithParam<Screen> {};

// Covers 4:3 and 16:9 in English, and a second wide screen in Japanese.
INSTANTIATE_TEST_SUITE_P(Screens, LevelDialogModes,
                         testing::Values(Screen{1024, 768, "en-US"}, Screen{1920, 1080, "en-US"},
                                         Screen{1366, 768, "ja-JP"}));

// While the top bar shows its counters the level dialog stands in the middle, where its title ribbon is clear of
// them on every screen; lifted, the ribbon of a 4:3 screen runs under the coin counter. The pause of a tournament
// level shows no counters and stands higher.
TEST_P(LevelDialogModes, KeepTheTitleClearOfTheTopBarsCounters) {
    const Screen& screen = GetParam();
    MapFixture game(4, {.width = screen.width, .height = screen.height, .language = screen.language});
    // Started before the loop because the last mode opens a level of the tournament.
    game.runTournament(R"({"id": 7, "world_id": 1000005, "strings": {"en": {}}, "mode_thresholds": [1]})", 3600);

    struct Mode {
        const char* name;
        int mode;
        int levelId;
    };
    // The upper edge of each mode's art, kept by name so that the modes can be compared after the
    // loop.
    std::map<std::string, double> tops;
    for (const Mode& mode : {Mode{"begin", NewLevelInNOutDialog::MODE_BEGIN, 5},
                             {"succeeded", NewLevelInNOutDialog::MODE_SUCCEED, 4},
                             {"failed", NewLevelInNOutDialog::MODE_FAIL, 5},
                             {"pause", NewLevelInNOutDialog::MODE_PAUSE, 5},
                             {"tournament_pause", NewLevelInNOutDialog::MODE_PAUSE, TournamentEvent::FIRST_LEVEL_ID}}) {
        const auto dialog = make<NewLevelInNOutDialog>(mode.mode, MapWorlds::getLevelByID(mode.levelId));
        dialog->show();
        game.wait(2.5);
        game.screenshot(
            fmt::format("level_dialog_{}_{}_{}x{}", mode.name, screen.language, screen.width, screen.height));
        const Rectangle art = picturesOf(*dialog, dialog);
        // The art is measured in the dialog's own space, so adding the dialog's y gives a height
        // that can be compared between dialogs.
        tops[mode.name] = dialog->y() + art.top();
        if (mode.mode != NewLevelInNOutDialog::MODE_PAUSE) {
            const auto counter = game.find("coinBox").as<QuelElement>();
            ASSERT_TRUE(counter);
            // Both rectangles are in the dialog's space with y growing downwards. The counter may
            // reach at most 16 units below the top of the art.
            EXPECT_LE(picturesOf(*counter, dialog).bottom(), art.top() + 16) << mode.name;
        }
        // Standing higher must not push the top of the art off the screen.
        EXPECT_GE(dialog->parent()->localToGlobal(dialog->position() + art.topLeft()).y, 0) << mode.name;
        // The closing dialog needs time to leave, or the next mode would be measured and pictured
        // with it still there.
        DialogBase::closeAll();
        game.wait(1.5);
    }
    EXPECT_EQ(tops["begin"], tops["pause"]);
    EXPECT_EQ(tops["succeeded"], tops["begin"]);
    EXPECT_EQ(tops["failed"], tops["begin"]);
    // A smaller y is higher, so the pause of a tournament level stands 55 units above the others.
    EXPECT_EQ(tops["begin"] - tops["tournament_pause"], 55);
}

// The coin store stands a little lower than the middle: there a 4:3 screen's coin counter would cover its title.
TEST(CoinStore, KeepsItsTitleClearOfTheCoinCounterOnA43Screen) {
    MapFixture game(4);
    GetTokensDialog_v2::showCurrent();
    const auto dialog = game.waitFor<GetTokensDialog_v2>();
    game.wait(2);
    const auto counter = game.find("coinBox").as<QuelElement>();
    ASSERT_TRUE(counter && counter->visible);
    // Allows the same overlap of 16 units as the level dialog's test.
    EXPECT_LE(picturesOf(*counter, dialog).bottom(), picturesOf(*dialog, dialog).top() + 16);
}

// The lives box of the top bar, and the number that it shows.
int shownLives(const rig::Game& game) {
    // Takes the first rendered text among the box's direct children. The result is -1 if there is
    // no box or it holds no text, which no real number of lives can be mistaken for.
    const auto box = game.find("livesBox").as<QuelElementContainer>();
    for (int i = 0; box && i < box->numChildren(); ++i)
        if (const auto number = box->getChildAt(i).as<QuelTextRendered>())
            return std::stoi(number->text());
    return -1;
}

// Knows a heart by its build: a container on the top layer whose single child is an image.
// Anything else built that way would count too, while a bare image does not.
int flyingHearts() {
    int hearts = 0;
    const auto layer = GameRoot::GameStage->getLayerTop();
    for (int i = 0; i < layer->numChildren(); ++i)
        if (const auto holder = layer->getChildAt(i).as<QuelElementContainer>();
            holder && holder->numChildren() == 1 && holder->getChildAt(0).as<QuelImage>())
            ++hearts;
    return hearts;
}

// Records three seconds frame by frame first and judges the order of events afterwards, since the
// box, the heart and the closing dialog overlap in time.
TEST(LifeClaim, TheLivesBoxSlidesInOneLowerTheHeartFliesAndTheTrueNumberEnds) {
    MapFixture game(4, {.width = 1920, .height = 1080, .language = "ja-JP"});
    // Three is the number with the reward already in it, so the box has to start at 2 and end at
    // 3.
    PlayerItems::setLives(3);
    const auto strip = TitleScreen::getNotificationStrip();
    // The reward is the player's before the screen opens.
    make<RewardVideoRewardPopup>(Reward{PremiumItems::ITEMID_LIFE, 1})->show();
    game.wait(1.5);
    EXPECT_FALSE(strip->isLivesHUDShowing());
    EXPECT_TRUE(game.find("info_button")) << "the default style of a template without a record";
    EXPECT_FALSE(game.find("close_button"));
    game.screenshot("life_claim_ja_wide");

    game.tap("inst_button");
    // What one frame shows. boxY is NaN and shown is -1 while the lives box is not on the stage.
    struct Moment {
        double boxY;
        int shown, hearts;
        bool open;
    };
    std::vector<Moment> moments;
    for (int frame = 0; frame < 180; ++frame) {
        game.step();
        const auto box = game.find("livesBox").as<QuelElement>();
        moments.push_back({box ? box->localToGlobal({0, 0}).y : NAN, shownLives(game), flyingHearts(),
                           bool(game.find<GenericRewardScreen>())});
        if (frame == 30)
            game.screenshot("life_claim_flight_ja_wide");
    }
    ASSERT_TRUE(strip->isLivesHUDShowing());
    const auto firstHeart = std::ranges::find_if(moments, [](const Moment& m) { return m.hearts > 0; });
    ASSERT_NE(firstHeart, moments.end()) << "no heart flew";
    // Searches from the back, so the first hit is the last change of the box's height. NaN differs
    // even from itself, so two frames without a box must be ruled out explicitly; a box that
    // appears or vanishes does count as a change.
    const auto lastMove = std::adjacent_find(moments.rbegin(), moments.rend(), [](const Moment& a, const Moment& b) {
        return !(std::isnan(a.boxY) && std::isnan(b.boxY)) && a.boxY != b.boxY;
    });
    ASSERT_NE(lastMove, moments.rend()) << "the lives box never slid in";
    // For a reverse iterator at frame i the left side is i + 1, so this asks that the last move be
    // no later than the first heart. If the box last moves in frame 20, a heart first seen in
    // frame 20 passes (21 <= 21) and one in frame 19 fails (21 <= 20).
    EXPECT_LE(moments.rend() - lastMove, firstHeart - moments.begin() + 1) << "the heart waits for the box";
    // Frames before the box appears have no number to check and are skipped.
    for (auto moment = moments.begin(); moment != firstHeart; ++moment)
        if (!std::isnan(moment->boxY)) {
            EXPECT_EQ(moment->shown, 3 - 1) << "one lower while the box slides in";
        }
    const auto closed = std::ranges::find_if(moments, [](const Moment& m) { return !m.open; });
    ASSERT_NE(closed, moments.end()) << "the dialog stayed";
    // The dialog must outlast the heart's start, and by the time it is gone the box must show the
    // full number.
    EXPECT_GT(closed, firstHeart);
    EXPECT_EQ(closed->shown, 3);
    EXPECT_EQ(moments.back().hearts, 0);
    EXPECT_EQ(shownLives(game), PlayerItems::getLives());
}

// Watches the top layer and the draw pile frame by frame, and works out launches, landings and the
// draw from changes of position.
TEST(PlusFive, FiveBacksLandAFewFramesApartEachDipsThePailAndThenACardIsDrawn) {
    rig::Game game;
    game.savePlayer(29, 300);
    const auto board = startRunningLevel(game, 30);
    ASSERT_TRUE(board->Running);
    PlayerItems::addItemToInventory(PremiumItems::ITEMID_PLUS5, 1);
    Plus5CardsDialog_v2::showCurrent();
    game.wait(1.5);
    const int before = board->Draw->length();
    // Kept to notice the draw: the first frame with another current discard is the moment when the
    // card was drawn.
    const Ref<GameCard> discard = board->CurrentDiscard;
    game.tap("inst_button");

    // The backs wait on the top layer until each takes off; a landing dips the draw pile with the pail.
    std::map<QuelElement*, Point> waiting;
    std::vector<double> launches, landings;
    double drawnAt = NAN;
    double lastY = board->DrawButton->y();
    const auto layer = GameRoot::GameStage->getLayerTop();
    // Runs for four seconds at most, but goes on for only 0.3 s after the draw, enough to catch a
    // landing that comes too late.
    for (int frame = 0; frame < 240 && (std::isnan(drawnAt) || frame / 60.0 < drawnAt + 0.3); ++frame) {
        game.step();
        const double now = frame / 60.0;
        for (int i = 0; i < layer->numChildren(); ++i) {
            const Ref<QuelElement> child = layer->getChildAt(i);
            QuelElement* piece = child.get();
            // The first sight of a piece only records its place; a launch is the first later frame
            // in which it stands elsewhere.
            if (const auto found = waiting.find(piece); found == waiting.end())
                waiting.emplace(piece, piece->position());
            else if (found->second != piece->position() && found->second.x != INFINITY) {
                launches.push_back(now);
                found->second = {INFINITY, INFINITY};
            }
        }
        // A dip is a drop of more than one unit within a single frame. Rising back makes y smaller
        // and is not counted.
        if (board->DrawButton->y() > lastY + 1)
            landings.push_back(now);
        lastY = board->DrawButton->y();
        if (std::isnan(drawnAt) && board->CurrentDiscard != discard)
            drawnAt = now;
        if (landings.size() == 2)
            game.screenshot("plus_five_flight");
    }
    ASSERT_EQ(launches.size(), 5u) << testing::PrintToString(launches);
    // 0.15 s is nine frames, and the tolerance of 0.02 s allows for one frame either way.
    for (size_t i = 1; i < launches.size(); ++i)
        EXPECT_NEAR(launches[i] - launches[i - 1], 0.15, 0.02) << testing::PrintToString(launches);
    ASSERT_EQ(landings.size(), 5u) << "each landing dips the pail " << testing::PrintToString(landings);
    // If no card was drawn, drawnAt is still NaN and this comparison fails, as it should.
    EXPECT_GE(drawnAt, landings.back());
    EXPECT_LE(drawnAt - landings.back(), 0.05) << "the card is drawn as the last back lands";
    game.wait(1);
    // The wait lets the pile settle before it is counted: five added less the one drawn makes
    // four.
    EXPECT_EQ(board->Draw->length(), before + 4) << "five more, and one drawn";
}

// The volume tracks stand still whatever the volume: only the knobs move, over a dark groove that reads as empty.
TEST(SettingsSliders, ShowTheSameTrackAtNoVolumeAndAtFull) {
    MapFixture game(4);
    std::vector<Ref<Bitmap>> pictures;
    std::vector<Rectangle> strips;
    // Both volumes are set before the dialog is made, and the dialog is closed again between the
    // rounds, so each picture shows a freshly built slider.
    for (const double volume : {0.0, 1.0}) {
        Settings::setMusicVolume(volume);
        Settings::setEffectsVolume(volume);
        make<SettingsDialog>()->show();
        game.wait(2);
        pictures.push_back(game.screenshot(volume > 0 ? "settings_sliders_full" : "settings_sliders_none"));
        const auto sliders = game.findAll<NewSettingsSlider>();
        ASSERT_EQ(sliders.size(), 2u);
        EXPECT_EQ(sliders[0]->value(), volume);
        // The middle third of the music track, which neither knob's place covers.
        const auto& slider = sliders[0];
        // The slider's second child is taken as its track, and its bounds are read in the slider's
        // own space.
        const Rectangle bar = slider->getChildAt(1).as<QuelImage>()->getBounds(slider);
        // The strip is six units high around the track's middle line. It is converted to stage
        // coordinates because it is used to address pixels of the screenshot.
        const Point from = slider->localToGlobal({bar.x + bar.width / 3, bar.y + bar.height / 2 - 3});
        const Point to = slider->localToGlobal({bar.x + bar.width * 2 / 3, bar.y + bar.height / 2 + 3});
        strips.push_back({from.x, from.y, to.x - from.x, to.y - from.y});
        DialogBase::closeAll();
        game.wait(1.5);
    }
    // The pixels can be compared one by one only if the track stood in the same place both times.
    ASSERT_EQ(strips[0], strips[1]);
    const Rectangle& strip = strips[0];
    int differing = 0;
    for (int y = int(strip.top()); y < int(strip.bottom()); ++y)
        for (int x = int(strip.left()); x < int(strip.right()); ++x)
            differing += pictures[0]->getPixel32(x, y) != pictures[1]->getPixel32(x, y);
    // Not one pixel may differ in any channel; a track that filled with the volume would change
    // this strip.
    EXPECT_EQ(differing, 0);
    EXPECT_LT(meanRed(*pictures[0], int(strip.left()), int(strip.top()), int(strip.width), int(strip.height)), 110)
        << "an empty groove, not a full bar";
}

TEST(SettingsPicker, ADraggedListOfBacksComesToRestWithACardWhereTheChosenOneStood) {
    MapFixture game(4, {.language = "ko-KR"});
    make<SettingsDialog>()->show();
    game.wait(2);
    const auto card = game.find("cardback0").as<QuelElement>();
    const auto next = game.find("cardback1").as<QuelElement>();
    ASSERT_TRUE(card && next);
    // The place of the first back before the drag, from which the later offsets are measured.
    const Point rest = card->localToGlobal({0, 0});
    // The distance from one back to the next, so the drag does not depend on the layout's scale.
    const double pitch = next->localToGlobal({0, 0}).x - rest.x;
    ASSERT_GT(pitch, 10);
    const Point from = *game.reach(card.get());
    // Ends on purpose between two places. With a pitch of 100 the list is pulled 140 to the left,
    // and without snapping the nearest backs would stand at -40 and 60 rather than at 0.
    game.drag(from, {from.x - 1.4 * pitch, from.y}, 0.4);
    game.wait(2);
    game.screenshot("settings_picker_ko");
    // Gathers only the backs found at this moment; those that are not there are passed over.
    std::vector<double> offsets;
    for (int back = 0; back < 6; ++back)
        if (const auto shown = game.find("cardback" + std::to_string(back)).as<QuelElement>())
            offsets.push_back(shown->localToGlobal({0, 0}).x - rest.x);
    EXPECT_TRUE(std::ranges::any_of(offsets, [](double offset) { return std::abs(offset) < 1; }))
        << "a back stands where the first stood, not between two places";
    // Rules out a list that merely sprang back to its start, which would also leave a back in the
    // first place.
    EXPECT_LT(card->localToGlobal({0, 0}).x - rest.x, -0.5 * pitch) << "the list moved on";
}

TEST(StoreLesson, TheFirstOfferDropsOverTheBoardAndNotOverTheLessonsBubble) {
    rig::Game game;
    game.savePlayer(6, 1000);
    game.bootIntoGame();
    GameSettings::PowerupDropProbs = {Value::list()};
    const auto board = game.startLevel(7);
    const rig::Bot bot(game);
    // Each try first waits up to a second for the lesson and only then lets the bot act, so the
    // bot makes no move once the lesson is up. After 20 tries the assertion below reports the
    // failure.
    for (int tries = 0; tries < 20 && !game.waitUntil([] { return bool(NewTutorialStoreDialog::instance()); }, 1);
         ++tries)
        bot.whenBlocked(game);
    ASSERT_TRUE(NewTutorialStoreDialog::instance());
    game.wait(1.5);
    // Beside the offer to come, where the bubble stands now.
    const auto brightness = [](const Bitmap& picture) { return meanRed(picture, 815, 510, 60, 100); };
    // Measured while the bubble is up, as the reference for the same block once the offer covers
    // the board.
    const double underTheBubble = brightness(*game.screenshot("store_lesson_bubble"));
    game.tap(board->Store->getPolePosition());
    game.wait(1.5);
    // A backdrop that had copied the bubble would keep about 0.6 of its brightness under the usual
    // tint, so the limit of 0.5 tells a ghost from the darker board.
    EXPECT_LT(brightness(*game.screenshot("store_lesson_offer")), 0.5 * underTheBubble)
        << "the backdrop holds a ghost of the bubble";
}

} // namespace
} // namespace game_lib
