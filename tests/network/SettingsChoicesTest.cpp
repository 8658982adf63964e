// What the player chooses in the settings and sees of friends, on the running game.
#include "map/MapFixture.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/AvatarHolder.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/Settings.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTexture.h"
#include "rig/TemporaryFolder.h"
#include "runtime/display/Bitmap.h"
#include "runtime/text/TextField.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>

namespace game_lib {
namespace {

// Runs the body in a process of its own, as a fresh start of the game would.
bool inOwnRun(const std::function<void()>& body) {
    // Output still in the buffer would be copied into the child and printed by both processes, so
    // it is written out before the split.
    std::fflush(stdout);
    // The parent gets the child's id and goes in here; the child gets 0 and skips to the body.
    if (const pid_t child = fork(); child != 0) {
        // The start value is not 0, so a wait that fails and leaves it untouched counts as a
        // failed run.
        int status = -1;
        waitpid(child, &status, 0);
        return status == 0;
    }
    // An exception must end here as a recorded failure. If it left the function, the child would
    // unwind into the test runner and carry on with the parent's tests.
    EXPECT_NO_THROW(body());
    std::fflush(stdout);
    // Ends the child at once with 1 on a failure and 0 otherwise, which the parent reads as
    // status. Exit handlers and static destructors are skipped, so they run only in the parent;
    // buffered output is not written by _exit either, hence the flush before it.
    _exit(testing::Test::HasFailure());
}

// The same to within a few levels a channel: the map behind a dialog's translucent backdrop goes on moving, while a
// text drawn anew changes pixels far more.
bool samePixels(const Bitmap& a, const Bitmap& b) {
    // The largest difference allowed in one channel: 100 against 103 passes, 100 against 104 does
    // not.
    constexpr int LEVELS = 3;
    // Equal sizes are needed before the loop, which reads both pictures at the same coordinates.
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    // Every third pixel of every third row is enough to notice a changed text. The shifts 0, 8 and
    // 16 cover the three low bytes, so the alpha byte is left out.
    for (int y = 0; y < a.height(); y += 3)
        for (int x = 0; x < a.width(); x += 3)
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int(a.getPixel32(x, y) >> shift & 255) - int(b.getPixel32(x, y) >> shift & 255)) > LEVELS)
                    return false;
    return true;
}

// The mean colour of the upper middle of a card as it is drawn, which the cards lying on it leave in view.
std::array<double, 3> meanColour(rig::Game& game, const QuelImage& element) {
    const Ref<Bitmap> picture = game.picture();
    const Rectangle bounds = element.getBounds(GameRoot::GameStage);
    // The area is the middle half of the width, from 8% to 40% of the height: for a 100 by 150
    // image at the origin, x from 25 to 75 and y from 12 to 60, before conversion to picture
    // coordinates.
    const Point from = game.design(bounds.x + bounds.width / 4, bounds.y + bounds.height * 0.08);
    const Point to = game.design(bounds.right() - bounds.width / 4, bounds.y + bounds.height * 0.4);
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = toInt(from.y); y < toInt(to.y); ++y)
        for (int x = toInt(from.x); x < toInt(to.x); ++x, ++count)
            for (int channel = 0; channel < 3; ++channel)
                sum[channel] += (picture->getPixel32(x, y) >> (8 * channel)) & 0xFF;
    // An area without a pixel gives black instead of a division by zero.
    for (double& part : sum)
        part /= std::max(count, 1);
    return sum;
}

// Sums the differences of the three channels, from 0 to 765: (10, 20, 30) and (20, 20, 10) are 30
// apart.
double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Every face-down card of the deal shows this back, and looks like it drawn on its own.
void expectTheDealShowsBack(rig::Game& game, int back) {
    const auto board = game.startLevel(3);
    // Waits up to ten times for the board to run, closing all open dialogs after each wait that
    // ends without it.
    for (int tries = 0; tries < 10 && !game.waitUntil([&] { return board->Running; }, 4); ++tries)
        DialogBase::closeAll();
    ASSERT_TRUE(board->Running);
    game.wait(1);
    Ref<GameCard> faceDown;
    for (const Ref<GameCard>& card : game.findAll<GameCard>())
        if (card->Facedown && card->isOnStage() && card->cardImage()) {
            EXPECT_EQ(card->cardImage()->texture(), CardImages::CardBackTexture);
            // Keeps the card with the smallest y, the highest on the screen, as the one to
            // measure.
            if (!faceDown || card->localToGlobal({0, 0}).y < faceDown->localToGlobal({0, 0}).y)
                faceDown = card;
        }
    ASSERT_TRUE(faceDown);
    const auto dealt = meanColour(game, *faceDown->cardImage());
    // Draws one back by itself on the top layer, measures it the same way as the dealt card and
    // takes it off again, so that the next sample is not drawn over it.
    const auto sample = [&](int which) {
        const auto alone =
            GameRoot::GameStage->getLayerTop()->addChild(make<QuelImage>(CardImages::getCardbackTextures().at(which)));
        alone->setPosition(game.design(150, 150) - game.design(0, 0));
        const auto colour = meanColour(game, *alone);
        alone->removeFromParent();
        return colour;
    };
    const auto chosen = sample(back);
    EXPECT_LT(distance(dealt, chosen), 30) << back;
    // Only backs that are more than 60 from the chosen one in colour can be told apart by a mean,
    // so lookalikes and the chosen back itself are skipped. A dealt card within 30 of the chosen
    // back is already more than 30 from these; the check asks for more than 40.
    for (int other = 0; other < 6; ++other)
        if (distance(sample(other), chosen) > 60) {
            EXPECT_GT(distance(dealt, sample(other)), 40) << "looks like back " << other;
        }
}

// The two runs share nothing but the user folder. The second never opens the settings, so back 4
// can reach its deal only through what the first run stored there.
TEST(CardBackChoice, ShowsOnTheNextDealAndAfterARestart) {
    rig::TemporaryFolder folder;
    ASSERT_TRUE(inOwnRun([&] {
        rig::Game game({.width = 1366, .height = 768, .language = "ja-JP", .userFolder = folder.path});
        game.savePlayer(3);
        game.bootOntoQuietMap();
        make<SettingsDialog>()->show();
        game.wait(2);
        game.tap("cardback4");
        game.wait(1);
        game.back();
        game.wait(1);
        EXPECT_EQ(Settings::CardBack(), 4);
        expectTheDealShowsBack(game, 4);
        game.screenshot("deal_with_back_4_ja");
    }));
    ASSERT_TRUE(inOwnRun([&] {
        rig::Game game({.width = 1366, .height = 768, .language = "ja-JP", .userFolder = folder.path});
        game.load();
        expectTheDealShowsBack(game, 4);
    }));
}

TEST(LanguageChoice, ChangesWhatIsDrawnAfterwardsButNotTheOpenDialog) {
    MapFixture game(4);
    std::set<std::string> drawn;
    // The observer is static and refers to a local set, so it has to be taken off before the test
    // ends.
    TextField::DrawnFieldObserver = [&drawn](const TextField& field) { drawn.insert(field.text()); };
    make<SettingsDialog>()->show();
    game.wait(2);
    // L looks the text up in the language of the moment, so the English word is kept now, before
    // the choice changes it.
    const std::string soundInEnglish = L("SOUND");
    ASSERT_TRUE(drawn.contains(soundInEnglish));
    // The dialog's background is its widest picture.
    Rectangle box;
    for (const auto& child : SettingsDialog::instance()->children())
        if (const auto image = child.as<QuelImage>(); image && image->getBounds(GameRoot::GameStage).width > box.width)
            box = image->getBounds(GameRoot::GameStage);
    ASSERT_GT(box.width, 100);
    // Copies the upper third of the dialog from a new picture. The box is measured once, so both
    // bands show the same part of the screen.
    const auto titleBand = [&] {
        const Ref<Bitmap> picture = game.picture();
        const auto band = make<Bitmap>(toInt(box.width), toInt(box.height / 3));
        for (int y = 0; y < band->height(); ++y)
            for (int x = 0; x < band->width(); ++x)
                band->setPixel32(x, y, picture->getPixel32(toInt(box.x) + x, toInt(box.y) + y));
        return band;
    };
    const Ref<Bitmap> before = titleBand();

    // From here on the set holds just what is drawn after the choice. It is not cleared again, so
    // the last check also covers the time before the dialog is reopened.
    drawn.clear();
    game.tap("lan4");
    game.wait(1.5);
    game.screenshot("settings_after_japanese_chosen");
    EXPECT_EQ(LocalizedStrings::Locale, "ja-JP");
    EXPECT_TRUE(SettingsDialog::instance() && SettingsDialog::instance()->isOnStage());
    EXPECT_TRUE(samePixels(*titleBand(), *before)) << "the open dialog keeps its texts";
    EXPECT_FALSE(drawn.contains(L("SOUND"))) << "nothing of the open dialog is drawn again";

    game.back();
    game.wait(1.5);
    make<SettingsDialog>()->show();
    game.wait(2);
    game.screenshot("settings_reopened_in_japanese");
    TextField::DrawnFieldObserver = nullptr;
    EXPECT_NE(L("SOUND"), soundInEnglish);
    EXPECT_TRUE(drawn.contains(L("SOUND")));
    EXPECT_FALSE(drawn.contains(soundInEnglish));
}

TEST(FriendsOnTheMap, StandOnTheirPinsAndTilesAndLeaveTheStarsAlone) {
    MapFixture game(20, {.width = 1920, .height = 1080, .language = "ko-KR"});
    // Read before the picker is opened and compared again at the end, so stars of friends that
    // leaked into the player's total would show.
    const int stars = PlayerItems::getTotalStars();
    ASSERT_EQ(FriendsList::getFriendsByLevel(16).size(), 1u);
    ASSERT_EQ(FriendsList::getFriendsByLevel(101).size(), 1u);
    ASSERT_EQ(FriendsList::getFriendsByLevel(104).size(), 1u);
    const double pinY = game.pin(16)->localToGlobal({0, 0}).y;
    // The length of one design unit in global coordinates, needed because the scroll position is
    // counted in design units.
    const double scale = game.design(0, 1).y - game.design(0, 0).y;
    // Scrolls pin 16 to design height 384. With a scale of 1.5 and that height at 576, a pin at
    // 276 adds (576 - 276) / 1.5 = 200 to the scroll position.
    game.map->setMapScrollY(game.map->mapScrollY() + (game.design(0, 384).y - pinY) / scale);
    game.wait(1.5);
    game.screenshot("friend_on_pin_16_ko");
    const auto holders = game.findAll<AvatarHolder>();
    EXPECT_TRUE(std::ranges::any_of(holders, [&](const Ref<AvatarHolder>& holder) {
        return (holder->localToGlobal({0, 0}) - game.pin(16)->localToGlobal({0, 0})).length() < 150;
    })) << "no avatar beside pin 16";

    make<NewWorldPickerDialog>()->show();
    game.wait(2);
    game.screenshot("world_picker_friends_ko");
    game.drag(game.design(512, 560), game.design(512, 300), 1.5);
    game.wait(2);
    game.screenshot("world_picker_friends_lower_ko");
    EXPECT_EQ(PlayerItems::getTotalStars(), stars);
    EXPECT_EQ(stars, 20 * 2) << "the friends' stars are not the player's";
}

} // namespace
} // namespace game_lib
