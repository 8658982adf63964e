#include "MapFixture.h"

#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapDialogManager.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewWorldLockedScreen.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/map/PlayerAvatar.h"
#include "game_lib/map/WorldPickerEntry.h"
#include "game_lib/map/WorldSign.h"
#include "game_lib/map/animations/MapAnimation.h"
#include "game_lib/map/animations/MapAnimationSpawner.h"
#include "game_lib/player/PlayerItems.h"
#include "quelmar/QuelTextRendered.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/gpu/GpuSlot.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace game_lib {
namespace {

bool showsText(const rig::Device& device, std::string_view text) {
    for (const auto& shown : device.findAll<QuelTextRendered>())
        if (shown->text() == text)
            return true;
    return false;
}

TEST(MapScreen, AnOpenPinMovesTheAvatarWhileALockedPinAndADragDoNot) {
    MapFixture game(4);
    game.screenshot("map");
    EXPECT_EQ(game.map->levelidPlayer(), 5);
    EXPECT_TRUE(game.map->isPlayerVisible());

    game.tap(game.flagOf(6));
    game.step(2);
    EXPECT_EQ(AudioDevice::timesPlayed("invalid"), 1);
    game.drag(game.flagOf(4), game.flagOf(4) + Point{0, 20});
    game.wait(1);
    EXPECT_FALSE(NewMapManager::summaryShowing());

    game.tap(game.flagOf(4));
    game.wait(2);
    EXPECT_EQ(game.map->levelidPlayer(), 4);
    EXPECT_TRUE(game.pin(4)->isPlayersPin());
    EXPECT_FALSE(game.pin(5)->isPlayersPin());
    EXPECT_TRUE(NewMapManager::summaryShowing());
    EXPECT_NEAR(game.find<PlayerAvatar>()->scaleX(), 0.82579, 1e-6);
}

TEST(MapScreen, HoldingPastTheTopChangesWorldAndLettingGoDoesNot) {
    MapFixture game(4, {.width = 1920, .height = 1080, .language = "ja-JP"});
    game.screenshot("map_wide");
    game.map->setMapScrollY(0);
    game.pull(200);
    game.wait(0.9);
    game.screenshot("map_pull");
    game.letGo();
    game.wait(2);
    EXPECT_EQ(game.map->currentWorldId(), 1);
    EXPECT_EQ(game.map->mapScrollY(), 0);

    game.pull(200);
    game.wait(1.3);
    game.letGo();
    game.wait(1.5);
    game.screenshot("map_locked");
    EXPECT_EQ(game.map->currentWorldId(), 2);
    EXPECT_EQ(game.map->mapScrollY(), -1172);
    EXPECT_EQ(game.map->currentMap()->getWorldLockStatus(), Map::WORLD_LOCKED);
    EXPECT_FALSE(game.map->isPlayerVisible());

    game.map->centerMapToPlayer();
    game.wait(1.3);
    EXPECT_TRUE(game.map->isPlayerVisible());
    EXPECT_FALSE(game.map->goToNextWorld(-1)) << "there is no world 0";
    EXPECT_TRUE(game.map->goToNextWorld(1)) << "locating the avatar must leave world changes possible";
}

TEST(MapScreen, AChangeToAWorldThatIsNotThereLeavesNoOverlayOrSound) {
    MapFixture game(4);
    const auto playing = [] {
        return std::ranges::count_if(AudioDevice::channels(), [](const auto& channel) { return channel->playing(); });
    };
    const auto before = playing();
    game.map->createBlurOverlay(-1);
    game.wait(0.2);
    ASSERT_GT(playing(), before);
    EXPECT_FALSE(game.map->goToNextWorld(-1));
    game.wait(0.2);
    EXPECT_EQ(playing(), before);
    EXPECT_EQ(game.map->currentWorldId(), 1);
    EXPECT_TRUE(game.reach(game.pin(5))) << "the overlay is gone";
}

TEST(MapScreen, AWinFliesOnlyTheNewStarsAndUnfurlsTheNextFlag) {
    MapFixture game(4);
    PlayerItems::updateLevel(5, 9000, 3, 0);
    bool done = false;
    game.map->playEarnedStarAnimations(2, 2, closure([&] { done = true; }));
    ASSERT_TRUE(game.waitUntil([&] { return done; }));
    EXPECT_EQ(AudioDevice::timesPlayed("starOne"), 0);
    EXPECT_EQ(AudioDevice::timesPlayed("starThree"), 1);

    PlayerItems::updateCurrentLevelID();
    game.map->movePlayerToNextLevel([] { NewMapManager::instance()->playLevelUnlockAnimation(); });
    ASSERT_TRUE(game.waitUntil([&] { return game.pin(6)->isPlayersPin(); }));
    game.wait(0.6);
    game.screenshot("map_won");
    EXPECT_FALSE(NewMapManager::summaryShowing());
    EXPECT_TRUE(game.waitUntil(&NewMapManager::summaryShowing, 1));
}

TEST(MapScreen, WinningTheLastLevelOfAWorldCarriesTheAvatarIntoTheNext) {
    MapFixture game(14);
    PlayerItems::updateLevel(15, 9000, 1, 0);
    PlayerItems::updateCurrentLevelID();
    game.map->movePlayerToNextLevel();
    ASSERT_TRUE(game.waitUntil(&NewMapManager::summaryShowing));
    EXPECT_EQ(game.map->currentWorldId(), 2);
    EXPECT_EQ(game.map->levelidPlayer(), 16);
    EXPECT_TRUE(game.pin(16)->isPlayersPin());
    EXPECT_TRUE(game.map->isPlayerVisible());
}

TEST(MapScreen, OnlyTheShownWorldHoldsTextures) {
    MapFixture game(4);
    game.picture();
    const int inTheFirstWorld = GpuSlot::liveTextures();
    for (const int delta : {1, 1, 1, 1, -1, -1, -1, -1}) {
        ASSERT_TRUE(game.map->goToNextWorld(delta));
        game.wait(1.5);
        game.picture();
    }
    ASSERT_EQ(game.map->currentWorldId(), 1);
    EXPECT_EQ(GpuSlot::liveTextures(), inTheFirstWorld);
}

TEST(MapScreen, ZoomsInToCloseAndComesBackAsItWas) {
    MapFixture game(4);
    bool closed = false;
    NewMapManager::close(true, closure([&] { closed = true; }));
    game.wait(1.4);
    EXPECT_FALSE(closed);
    EXPECT_EQ(game.map->scrollContainer()->scaleX(), 2);
    ASSERT_TRUE(game.waitUntil([&] { return closed; }, 0.3));
    EXPECT_FALSE(game.map->isOnStage());

    NewMapManager::show();
    game.wait(1.1);
    EXPECT_EQ(game.map->scrollContainer()->position(), Point{});
    EXPECT_EQ(game.map->scrollContainer()->scaleX(), 1);
    EXPECT_TRUE(game.reach(game.pin(5)));
}

TEST(MapEntry, ANewRunEndsTheOldOneAndOpensTheNextLevel) {
    MapFixture game(4);
    int finished = 0;
    EXPECT_EQ(MapDialogManager::showMapDialogs(closure([&] { finished += 1; })), 4);
    PlayerItems::deltaTokens = 1;
    EXPECT_EQ(MapDialogManager::showMapDialogs(closure([&] { finished += 10; })), 5);
    EXPECT_EQ(finished, 1);
    game.wait(1);
    EXPECT_EQ(finished, 11);
    EXPECT_TRUE(NewMapManager::summaryShowing());
}

TEST(WorldSign, NamesTheWorldSinksByItselfAndOpensThePicker) {
    MapFixture game(30, {.width = 1920, .height = 1080}, 3);
    game.map->hideWorldSign();
    game.map->showWorldSign();
    game.wait(0.6);
    EXPECT_TRUE(showsText(game, "WORLD 3"));
    game.screenshot("world_sign");
    const auto sign = game.waitFor<WorldSign>();
    game.tap(sign);
    game.waitFor<NewWorldPickerDialog>();
    game.wait(5);
    EXPECT_FALSE(sign->isUp());
}

TEST(WorldPicker, FindsTheCurrentWorldAgainAndGoesToOneOutOfReach) {
    MapFixture game(34, {}, 3);
    NewWorldPickerDialog::showCurrent();
    game.wait(2.5);
    game.screenshot("picker");
    const auto tile = [&](const char* name) { return game.find(name).as<WorldPickerEntry>(); };
    EXPECT_EQ(tile("world2")->kind(), WorldPickerEntry::WORLD_COMPLETED);
    EXPECT_EQ(tile("world3")->kind(), WorldPickerEntry::WORLD_CURRENT);
    EXPECT_EQ(tile("world4")->kind(), WorldPickerEntry::WORLD_LOCKED);

    game.drag(game.design(400, 600), game.design(400, 150));
    game.wait(2);
    game.screenshot("picker_scrolled");
    EXPECT_EQ(game.map->currentWorldId(), 3);
    game.tap("inst_playerLoc");
    game.wait(1);
    game.tap("world4");
    game.wait(1.5);
    EXPECT_EQ(game.map->currentWorldId(), 4);
    EXPECT_FALSE(NewWorldPickerDialog::instance());
}

TEST(StarGate, StandsBeforeALockedWorldAndSendsThePlayerBackForStars) {
    MapFixture game(15);
    MapWorlds::getLevelByID(16)->setUnlockStars(42);
    NewMapManager::update();
    EXPECT_TRUE(showsText(game, "12 NEEDED"));
    game.tap(game.flagOf(16));
    game.waitFor<NewWorldLockedScreen>();
    game.wait(1);
    game.screenshot("star_gate");
    EXPECT_FALSE(NewMapManager::summaryShowing());

    game.tap("inst_playButton");
    ASSERT_TRUE(game.waitUntil(&NewMapManager::summaryShowing));
    EXPECT_EQ(game.map->levelidPlayer(), 1);
    EXPECT_EQ(game.map->currentWorldId(), 1);
}

TEST(MapAnimations, ASpawnerReusesANumberOnlyAfterItsAnimationHasCompleted) {
    MapFixture game(4);
    const auto group = MapAnimationGroup::GetAnimationGroupForMapType("stage6");
    EXPECT_TRUE(group->getMatrixForIndex("inst_sheen21"));
    const auto layer = make<QuelElementContainer>();
    group->setLayer(MapAnimationGroup::LAYER_MID, layer);
    const auto spawner = make<MapAnimationSpawner>(
        group, [](int, MapAnimationGroup&) { return make<MapAnimation>(); }, 1);
    spawner->minWait = spawner->maxWait = 1;
    spawner->spawnChance = 20;
    group->addSpawner(spawner);
    group->start();
    game.wait(3.5);
    ASSERT_EQ(layer->numChildren(), 1);

    layer->getChildAt(0).as<MapAnimation>()->complete();
    EXPECT_EQ(layer->numChildren(), 0);
    game.wait(1);
    EXPECT_EQ(layer->numChildren(), 1);
    group->stop();
    game.wait(2);
    EXPECT_EQ(layer->numChildren(), 0);
}

} // namespace
} // namespace game_lib
