/*
 * Plays the same round of a level, three dialogs and the minigames in one running game, and checks
 * that it leaves no more objects behind than there were before. Levels and dialogs are followed by
 * a return to the bare map, so that successive counts are taken in like conditions. Both tests
 * play some rounds before the first count, because things built once on first use would otherwise
 * look like leaks. The longer test also compares the memory in use.
 */
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/ui/new_dialogs/KeptPictures.h"
#include "rig/Bot.h"
#include "rig/Census.h"
#include "rig/Game.h"
#include "runtime/host/System.h"

#include <gtest/gtest.h>

using namespace game_lib;
using LevelDialog = NewLevelInNOutDialog;

namespace {

constexpr int LEVELS_WON = 12;
constexpr int EASY_LEVEL = 2;
constexpr double SETTLING_SECONDS = 3;
constexpr double MEMORY_GROWTH_ALLOWED = 1.05;

class Leaks : public testing::Test {
protected:
    void SetUp() override {
        game.savePlayer(LEVELS_WON, 5000, 3);
        game.bootIntoGame();
        game.waitFor<LevelDialog>();
        returnToMap();
    }

    void returnToMap() {
        game.wait(SETTLING_SECONDS);
        // After five presses of Back with a dialog still open, the assertion fails and prints what
        // is on screen.
        for (int presses = 0; DialogBase::isActive(); ++presses) {
            ASSERT_LT(presses, 5) << game.outline(2);
            game.back();
            game.wait(SETTLING_SECONDS);
        }
        ASSERT_TRUE(NewMapManager::mapShowing());
    }

    void playLevel() {
        NewMapManager::showLevelSummary(MapWorlds::getLevelByID(EASY_LEVEL));
        game.wait(SETTLING_SECONDS);
        game.tap("inst_btn_1");
        ASSERT_TRUE(game.waitUntil(&GameRoot::isGameInProgress));
        ASSERT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
        game.waitFor<LevelDialog>(60);
        returnToMap();
    }

    template <class Dialog>
    void visit() {
        make<Dialog>()->show();
        returnToMap();
    }

    void visitMinigames() {
        game.root->maxlev = LEVELS_WON;
        game.root->add_game();
        for (const char* button : {"game2", "game3", "game4", "game1", "close2"}) {
            game.tap(button);
            game.wait(0.5);
        }
    }

    void playRounds(int rounds) {
        // A failed assertion in a helper returns from that helper alone, so the loop itself has to
        // look for failures.
        for (int round = 0; round < rounds && !HasFailure(); ++round) {
            playLevel();
            visit<SettingsDialog>();
            visit<NewWorldPickerDialog>();
            visit<GetMoreLives>();
            visitMinigames();
        }
    }

    std::map<std::string, int> census() {
        game.root->clearBoard(); // what it keeps of the last level depends on the deal
        KeptPictures::forget();  // a bounded store of dialog pictures, which memory warnings empty too
        return rig::census(game, 10);
    }

    void expectNoGrowthOver(int rounds) {
        auto before = census();
        playRounds(rounds);
        // A name missing from the first census is inserted as 0, so a kind of object that is new
        // afterwards fails too. Smaller counts pass.
        for (const auto& [name, count] : census())
            EXPECT_LE(count, before[name]) << name;
    }

    rig::Game game;
};

} // namespace

TEST_F(Leaks, LevelsDialogsAndMinigamesLeaveNothingBehind) {
    playRounds(1);
    expectNoGrowthOver(1);
}

// The address sanitiser holds freed memory back: run this with ASAN_OPTIONS=quarantine_size_mb=0.
TEST_F(Leaks, DISABLED_MemoryStaysLevelOverALongRun) {
    playRounds(10);
    const auto memory = static_cast<double>(System::memoryInUse());
    expectNoGrowthOver(30);
    // With 200 MB in use after the first ten rounds, the thirty that follow must end below 210 MB.
    EXPECT_LT(static_cast<double>(System::memoryInUse()), memory * MEMORY_GROWTH_ALLOWED);
}
