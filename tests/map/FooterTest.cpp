#include "game_lib/hud/SettingsButton.h"
#include "game_lib/hud/StripIcon.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "map/MapFixture.h"

#include <gtest/gtest.h>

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

} // namespace
