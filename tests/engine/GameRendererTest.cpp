// The renderer under the real game: what a lost context and many dialogs leave behind.
#include "game_lib/levelFlow/NewRatingDialog.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/DialogBase.h"
#include "quelmar/QuelImage.h"
#include "rig/Census.h"
#include "rig/Game.h"
#include "runtime/display/Bitmap.h"
#include "runtime/gpu/GpuSlot.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace game_lib;

constexpr double SETTLING_SECONDS = 1.5;

// Each test starts with a saved player's map showing and any dialogs closed. The constructor
// throws when the map does not come up, because a fatal assertion cannot be used in a constructor;
// the test then fails without running its body.
struct OnTheMap : testing::Test {
    OnTheMap() : game({.width = 1920, .height = 1080}) {
        game.savePlayer(4);
        game.bootIntoGame();
        if (!game.waitUntil([] { return NewMapManager::mapShowing() && GameRoot::TailoredEntryComplete; }))
            throw Error("the map did not show");
        game.wait(SETTLING_SECONDS);
        closeDialogs();
    }

    void closeDialogs() {
        DialogBase::closeAll();
        NewMapManager::closeLevelSummary();
        game.wait(SETTLING_SECONDS);
    }

    // How many of the sampled pixels of the dialog's middle differ by more than a little.
    static int differences(const Bitmap& one, const Bitmap& other) {
        // The grid has 80 columns and 50 rows, 4000 samples in all, so the limit of 40 in the test
        // below lets just under one in a hundred differ. The shifts leave out the top byte, alpha.
        int count = 0;
        for (int y = 300; y < 800; y += 10)
            for (int x = 560; x < 1360; x += 10) {
                const uint32_t a = one.getPixel32(x, y);
                const uint32_t b = other.getPixel32(x, y);
                for (const int shift : {0, 8, 16})
                    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 24) {
                        ++count;
                        // One channel out of range is enough; going on would count the same pixel
                        // up to three times.
                        break;
                    }
            }
        return count;
    }

    rig::Game game;
};

TEST_F(OnTheMap, ALostContextBringsThePictureBackAndTheBackdropIsTakenAgain) {
    make<SettingsDialog>()->show();
    game.wait(2);
    const Ref<Bitmap> before = game.screenshot("context-before");
    const auto backdrop = game.find("BlurOverlay").as<QuelImage>();
    ASSERT_TRUE(backdrop);

    GpuSlot::primary().loseContext();
    game.wait(0.5);
    const Ref<Bitmap> after = game.screenshot("context-after");
    EXPECT_LT(differences(*before, *after), 40);
    // Half a second after the loss the old backdrop object must still be in place; 0.6 s later a
    // different one must have taken over.
    EXPECT_EQ(game.find("BlurOverlay"), backdrop);
    game.wait(0.6);
    const auto retaken = game.find("BlurOverlay").as<QuelImage>();
    ASSERT_TRUE(retaken);
    EXPECT_NE(retaken, backdrop);
    EXPECT_LT(differences(*before, *game.screenshot("context-retaken")), 40);
}

TEST_F(OnTheMap, AHundredDialogsLeaveTheCountsAsTheyWere) {
    const auto census = [&] { return rig::census(game, 8); };
    const auto visit = [&](int round) {
        switch (round % 3) {
        case 0: make<SettingsDialog>()->show(); break;
        case 1: make<NewRatingDialog>()->show(); break;
        default: make<NewWorldPickerDialog>()->show();
        }
        game.wait(SETTLING_SECONDS);
        closeDialogs();
    };
    // What the first visits make once (an easer of the map among it) stays, so the count starts after them.
    for (int round = 0; round < 9; ++round)
        visit(round);
    // Nine rounds have shown each of the three dialogs three times. The result is not const
    // because before[name] below adds a missing name with a count of zero, so a kind that first
    // turns up later counts as growth.
    auto before = census();
    for (int round = 0; round < 100; ++round)
        visit(round);
    for (const auto& [name, count] : census())
        EXPECT_LE(count, before[name]) << name;
}

} // namespace
