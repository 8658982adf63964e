// What a player has gained outlives a kill of the game. Each run of the game is a child process on one data folder.
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/Settings.h"
#include "rig/Child.h"
#include "rig/TemporaryFolder.h"

#include <csignal>
#include <gtest/gtest.h>

namespace game_lib {
namespace {

constexpr int ITEM = 1009;

// True when the run ended as it should: by a kill when it asks for one, else by passing.
bool runs(const std::string& folder, const std::function<void(rig::Game&)>& run, bool killed = false) {
    rig::Child child = rig::launch({.userFolder = folder}, [&](rig::Game& game) {
        run(game);
        if (killed && !testing::Test::HasFailure())
            raise(SIGKILL);
    });
    return killed ? child.killed() : child.passed();
}

TEST(AKill, LeavesCoinsItemsStarsVolumesCardBackAndDeck) {
    rig::TemporaryFolder folder;
    ASSERT_TRUE(runs(
        folder.path,
        [](rig::Game& game) {
            game.savePlayer(3);
            game.bootIntoGame();
            game.wait(4);
            PlayerItems::addBucks(120);
            PlayerItems::addItemToInventory(ITEM, 2);
            PlayerItems::addBonusStars(3);
            Settings::setMusicVolume(0.25);
            Settings::setEffectsVolume(0.5);
            make<SettingsDialog>()->show();
            game.wait(2);
            for (const char* control : {"cardback3", "frontbtn"}) {
                game.tap(control);
                game.wait(0.6);
            }
            game.back();
            game.wait(1);
        },
        true));
    EXPECT_TRUE(runs(folder.path, [](rig::Game& game) {
        game.load();
        EXPECT_EQ(PlayerItems::getTokens(), 120);
        EXPECT_EQ(PlayerItems::getInventoryItemCount(ITEM), 2);
        EXPECT_EQ(PlayerItems::getBonusStars(), 3);
        EXPECT_EQ(PlayerItems::getTotalStars(), 6);
        EXPECT_EQ(Settings::MusicVolume, 0.25);
        EXPECT_EQ(Settings::EffectsVolume, 0.5);
        EXPECT_EQ(Settings::CardBack(), 3);
        EXPECT_EQ(shell::Main_Root::highcard, 13);
    }));
}

} // namespace
} // namespace game_lib
