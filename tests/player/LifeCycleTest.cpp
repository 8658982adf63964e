// The game going to the background and back, the Back key, and a lost GPU context, on the real game.
#include "game_lib/audio/Music.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/perksbuffs/PerkBuffEvent.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "rig/Game.h"
#include "rig/Perks.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/display/Bitmap.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/System.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

// A channel that plays at volume 0 counts as silent, and so does a device without channels. A test
// that expects silence should therefore first see this return false.
bool everyChannelIsSilent() {
    for (const auto& channel : AudioDevice::channels())
        if (channel->playing() && channel->volume() > 0)
            return false;
    return true;
}

// A perk that runs out this many seconds from now, and changes nothing in a level.
Ref<msg::ActivePerk> shortPerk(double seconds) {
    return rig::activePerk(3, 10016, seconds);
}

// Looks only at the direct children of the UI layer and keeps their order, so the first entry is
// the lowest backdrop.
std::vector<Ref<QuelImage>> backdrops() {
    std::vector<Ref<QuelImage>> found;
    for (const auto& child : GameRoot::GameStage->getDefaultUILayer()->children())
        if (child->name == "BlurOverlay")
            found.push_back(child.as<QuelImage>());
    return found;
}

// A returning player on the map, with every dialog of the way in put away.
void reachQuietMap(rig::Game& game) {
    // The level dialog opens by itself on the way in, so it has to appear before closeAll can put
    // it away. The last wait covers the closing, since a backdrop left over would spoil the tests
    // that count them. A failed ASSERT here leaves only this function, not the test that called
    // it.
    game.savePlayer(3);
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }));
    game.wait(1);
    DialogBase::closeAll();
    ASSERT_TRUE(game.waitUntil([] { return !DialogBase::isActive() && backdrops().empty(); }));
}

// A returning player in level 4, started from its dialog on the map, past the mission popup.
Ref<GameBoard> playLevelFromTheMap(rig::Game& game) {
    // It returns a value, which rules out the ASSERT macros, so a failure is thrown instead. The
    // fixed waits give each dialog time to settle before the tap.
    game.savePlayer(3);
    game.bootIntoGame();
    if (!game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }))
        throw Error("no level dialog on the way in");
    game.wait(3);
    game.tap("inst_btn_1");
    game.waitFor<NewChallengeInfoPopUp>();
    game.wait(1.5);
    game.tap("inst_btn");
    game.wait(2);
    if (!GameRoot::isGameInProgress())
        throw Error("level 4 did not start\n" + game.outline(4));
    return GameRoot::currentBoard();
}

TEST(Background, SilencesALevelOpensItsPauseDialogAndStopsThePerkClock) {
    rig::Game game;
    const Ref<GameBoard> board = playLevelFromTheMap(game);
    ASSERT_FALSE(everyChannelIsSilent()) << "the level's music plays";

    int expired = 0;
    GameRoot::Singleton->addEventListener(PerkBuffEvent::PerkBuffExpiredEvent, closure([&] { ++expired; }));
    // The perk lasts one second and the game is away for five, so a clock that ran on would have
    // expired it well before the return.
    PerkBuffManager::setActivePerks({shortPerk(1)});
    game.minimise();
    game.wait(5);
    EXPECT_TRUE(everyChannelIsSilent());
    ASSERT_TRUE(NewLevelInNOutDialog::instance());
    EXPECT_EQ(NewLevelInNOutDialog::instance()->dialogMode(), NewLevelInNOutDialog::MODE_PAUSE);
    EXPECT_TRUE(TimeMan::isPaused());
    EXPECT_EQ(expired, 0) << "the perk clock ran in the background";

    game.restore();
    game.wait(1.5);
    // The clock goes on after the return, and the perk expires once, not once for each second
    // away.
    EXPECT_EQ(expired, 1);
    game.screenshot("background-pause");
    game.tap("inst_btn_2b");
    // Closing the pause dialog has to release the paused time as well. The same board object
    // afterwards shows that the level was resumed and not started anew.
    ASSERT_TRUE(game.waitUntil([] { return !NewLevelInNOutDialog::instance() && !TimeMan::isPaused(); }));
    EXPECT_TRUE(GameRoot::isGameInProgress());
    EXPECT_EQ(GameRoot::currentBoard(), board);
    game.wait(1.5);
    EXPECT_FALSE(everyChannelIsSilent()) << "the music comes back with the level";
}

TEST(Background, LeavesALevelAloneAtItsEndAndDuringAPurchase) {
    rig::Game game;
    game.savePlayer(3);
    const Ref<GameBoard> board = game.startLevel(4);
    game.wait(3);
    // Each flag is raised alone, so either one must be enough to keep the pause dialog away. The
    // pointers write to the real fields of the board and the root.
    for (bool* const reason : {&board->InLeewayPeriod, &game.root->googlePurchaseInProgress}) {
        *reason = true;
        game.minimise();
        game.wait(1);
        game.restore();
        game.wait(1);
        EXPECT_FALSE(NewLevelInNOutDialog::instance());
        *reason = false;
    }
    // With both flags down the same steps do open the dialog, which proves that the flags made the
    // difference.
    game.minimise();
    game.wait(1);
    EXPECT_TRUE(NewLevelInNOutDialog::instance()) << "nothing else held it back";
}

TEST(BackKey, AsksToQuitOnTheMapClosesWhatItCanAndWaitsOutATransition) {
    rig::Game game;
    reachQuietMap(game);

    // A stage that takes no input stands for a transition. The key press is dropped and not kept
    // for later, since no question is open a second afterwards.
    GameRoot::GameStage->interactive = false;
    game.back();
    game.wait(1);
    EXPECT_FALSE(SimpleTextDialogBase::isOpen());
    GameRoot::GameStage->interactive = true;

    game.back();
    ASSERT_TRUE(game.waitUntil(&SimpleTextDialogBase::isOpen));
    game.wait(1);
    game.screenshot("quit-question");
    EXPECT_EQ(game.find<SimpleTextDialogBase>()->body(), "Are you sure you want to Quit?");
    game.back();
    game.wait(1);
    EXPECT_TRUE(SimpleTextDialogBase::isOpen()) << "it has no close button";
    // The second button declines: the question goes away and no quit is requested.
    game.tap("inst_button2");
    ASSERT_TRUE(game.waitUntil([] { return !SimpleTextDialogBase::isOpen() && !DialogBase::isActive(); }));
    EXPECT_FALSE(System::quitRequested);

    // With an ordinary dialog open, Back closes that dialog and does not go on to the quit
    // question. It takes another press on the empty map to ask.
    make<SettingsDialog>()->show();
    game.wait(1.5);
    game.back();
    ASSERT_TRUE(game.waitUntil([&] { return !game.find<SettingsDialog>(); }));
    EXPECT_FALSE(SimpleTextDialogBase::isOpen());

    game.back();
    ASSERT_TRUE(game.waitUntil(&SimpleTextDialogBase::isOpen));
    game.wait(1);
    game.tap("inst_button1");
    game.wait(0.5);
    EXPECT_TRUE(System::quitRequested);
}

// The mean green of the picture, over the map below the top bar.
double meanGreen(const Bitmap& picture) {
    double sum = 0;
    int count = 0;
    // Takes every eighth pixel both ways, from one fifth to four fifths of the height. A picture
    // 800 high gives rows 160 to 632. The shift by 8 picks the green byte.
    for (int y = picture.height() / 5; y < picture.height() * 4 / 5; y += 8)
        for (int x = 0; x < picture.width(); x += 8, ++count)
            sum += (picture.getPixel32(x, y) >> 8) & 0xFF;
    return sum / count;
}

TEST(Backdrops, FadeInDarkAndALostContextRebuildsTheSharedOneInItsPlace) {
    rig::Game game;
    reachQuietMap(game);
    const auto layer = GameRoot::GameStage->getDefaultUILayer();
    // Brightness is compared as a ratio to the map without a backdrop, so the tests do not depend
    // on what the map shows.
    const double bare = meanGreen(*game.picture());
    GameRoot::addBlurOverlay();
    game.wait(0.1);
    // At a tenth of a second the backdrop is about half opaque, so the fade is caught on its way.
    EXPECT_NEAR(backdrops().at(0)->alpha, 0.5, 0.1);
    // A plain image between two requests for a backdrop stands for a dialog, and its index later
    // tells whether the backdrop lies below it.
    const auto dialog = layer->addChild(make<QuelImage>());
    GameRoot::addBlurOverlay();
    game.wait(0.5);
    // One backdrop leaves 0.6 of the light. Two on top of each other would leave about 0.36, so
    // this also shows that the second request shares the first one's.
    EXPECT_NEAR(meanGreen(*game.picture()) / bare, 0.6, 0.02);
    const Ref<QuelImage> before = backdrops().at(0);
    const int place = layer->getChildIndex(before);

    // Half a second later the old image is still there, and after one and a half it has been
    // replaced. The new one must take the same index, or it would cover the wrong things.
    GpuSlot::primary().loseContext();
    game.wait(0.5);
    EXPECT_EQ(backdrops().at(0), before) << "the rebuild waits a second";
    game.wait(1);
    ASSERT_EQ(backdrops().size(), 1u);
    const Ref<QuelImage> after = backdrops()[0];
    EXPECT_NE(after, before);
    EXPECT_EQ(layer->getChildIndex(after), place);
    EXPECT_NEAR(meanGreen(*game.screenshot("lost-context-backdrop")) / bare, 0.6, 0.02);

    // Two requests need two removals. After the first, the backdrop stays and lies under the
    // remaining dialog.
    GameRoot::removeBlurOverlay();
    game.wait(0.5);
    EXPECT_EQ(backdrops().size(), 1u) << "two dialogs still shared it";
    EXPECT_LT(layer->getChildIndex(after), layer->getChildIndex(dialog));
    GameRoot::removeBlurOverlay();
    game.wait(0.5);
    EXPECT_TRUE(backdrops().empty());
}

} // namespace
} // namespace game_lib
