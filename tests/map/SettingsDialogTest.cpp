#include "game_lib/login/SettingsDialog.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/LoginScreen_v2.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "rig/Game.h"

#include <gtest/gtest.h>

namespace {

using namespace game_lib;

TEST(WelcomePrompt, HoldsTheGameUntilItClosesAndIsNeverShownTwice) {
    rig::Game game;
    game.savePlayer(3);
    game.bootToPrompt();
    game.screenshot("welcome");
    bool answered = false;
    EXPECT_FALSE(LoginScreen_v2::showMailUpsell(closure([&answered] { answered = true; })));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(TitleScreen::OnTitleScreen);
    game.back();
    EXPECT_TRUE(game.waitUntil([] { return TitleScreen::OnTitleScreen && !LoginScreen_v2::dialog(); }));
}

struct SettingsScreen : testing::Test {
    SettingsScreen() : game({.width = 1920, .height = 1080, .language = "ja-JP"}) {
        game.savePlayer(3);
        game.bootIntoGame();
        game.wait(4);
        Settings::setCardBack(2);
        make<SettingsDialog>()->show();
    }

    rig::Game game;
};

TEST_F(SettingsScreen, AppliesEachChoiceAndTheCardBackOnClosing) {
    game.wait(2);
    game.screenshot("settings");
    EXPECT_FALSE(TitleScreen::getNotificationStrip()->isTopHUDShowing());
    for (const char* control : {"cardback3", "frontbtn", "lan1"}) {
        game.tap(control);
        game.wait(0.6);
    }
    const auto slider = game.find("fxSlider").as<QuelElement>();
    game.drag(slider->localToGlobal({280, 108}), slider->localToGlobal({150, 108}));
    EXPECT_NEAR(Settings::EffectsVolume, 0.5, 0.05);
    EXPECT_EQ(LocalStorage::Data["mhighcard"].toInt(), 13);
    EXPECT_EQ(L("SOUND"), "SOUND");
    EXPECT_EQ(Settings::CardBack(), 2);
    game.back();
    EXPECT_EQ(Settings::CardBack(), 3);
}

TEST_F(SettingsScreen, KeepsTheCardBackWhenClosedOnItsWayIn) {
    game.step(2);
    game.back();
    EXPECT_TRUE(game.waitUntil([] { return !SettingsDialog::instance(); }));
    EXPECT_EQ(Settings::CardBack(), 2);
}

} // namespace
