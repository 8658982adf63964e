/*
 * Drives the footer strip through a running map: each test loads a MapFixture at a given level,
 * taps icons found by name or type, and lets game time pass before looking at the result. The
 * icons are looked up afresh after each change, because a refresh can put another icon in a place.
 */
#include "game_lib/hud/SettingsButton.h"
#include "game_lib/hud/StripIcon.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "map/MapFixture.h"
#include "quelmar/QuelMovie.h"
#include "rig/Perks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace game_lib;

TEST(Footer, OpensTheSettingsAndTheWorldPicker) {
    MapFixture game(8);
    game.screenshot("footer");
    EXPECT_EQ(game.findAll<StripIcon>().size(), 7u);
    game.tap(game.find<SettingsButton>());
    ASSERT_TRUE(game.waitUntil([] { return bool(SettingsDialog::instance()); }));
    game.wait(1.5);
    game.back();
    game.wait(1);
    game.tap("worldMap");
    EXPECT_TRUE(NewWorldPickerDialog::instance());
}

// The avatar starts in view, so no icon named "map" is there at first; pulling the map by 900
// brings it up, and tapping it scrolls back and removes it again.
TEST(Footer, OffersToLocateTheAvatarOnlyWhileItIsOutOfView) {
    MapFixture game(1, {.width = 1920, .height = 1080, .language = "ko-KR"});
    EXPECT_FALSE(game.find("map").as<StripIcon>());
    game.pull(900);
    game.letGo();
    game.wait(2);
    game.screenshot("footer-locate");
    game.tap("map");
    game.wait(2);
    EXPECT_TRUE(game.map->isPlayerVisible());
    EXPECT_FALSE(game.find("map").as<StripIcon>());
}

// While a timed boost runs, its icon with the lit fuse stands where the plain boosts icon stood; it gives the place
// back at the first refresh after the boost has run out.
TEST(Footer, ATimedBoostTakesThePlainBoostsIconsPlaceWhileItLasts) {
    MapFixture game(8, {.width = 1920, .height = 1080});
    const auto plain = game.find("boost").as<StripIcon>();
    ASSERT_TRUE(plain);
    // Measured before the boost starts, since the plain icon is gone from the strip afterwards.
    const double place = plain->localToGlobal({0, 0}).x;
    // Setting the perk is followed by an explicit strip refresh, here and again after the boost
    // has run out.
    PerkBuffManager::setActivePerks({rig::activePerk(1, 10005, 3)});
    TitleScreen::updateNotificationStrip();
    game.wait(1);
    EXPECT_FALSE(game.find("boost").as<StripIcon>());
    const auto timed = game.find("boost_active").as<StripIcon>();
    ASSERT_TRUE(timed);
    EXPECT_DOUBLE_EQ(timed->localToGlobal({0, 0}).x, place);
    EXPECT_TRUE(std::ranges::any_of(timed->children(), [](const Ref<QuelElement>& part) {
        return bool(part.as<QuelMovie>());
    })) << "the fuse burns";
    game.screenshot("footer-timed_boost");

    game.wait(3);
    TitleScreen::updateNotificationStrip();
    game.wait(1);
    EXPECT_FALSE(game.find("boost_active").as<StripIcon>());
    ASSERT_TRUE(game.find("boost").as<StripIcon>());
    EXPECT_DOUBLE_EQ(game.find("boost").as<StripIcon>()->localToGlobal({0, 0}).x, place);
}

} // namespace
