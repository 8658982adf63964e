// Each run of the game here is a child process, and all of a test's runs share one data folder.
#include "game_lib/player/PlayerItems.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "rig/Child.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <random>
#include <sys/resource.h>
#include <sys/syscall.h>

using namespace game_lib;

namespace {

constexpr int LEVELS_WON = 20;
constexpr int COINS = 100;
constexpr int LONGEST_SAVING_MICROSECONDS = 60000;

class Saves : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(launch([](rig::Game& game) {
                        game.savePlayer(LEVELS_WON, COINS);
                        game.load();
                    }).passed());
    }

    rig::Child launch(
        const std::function<void(rig::Game&)>& run, const std::function<void()>& prepare = [] {}) {
        return rig::launch({.userFolder = folder.path}, run, prepare);
    }

    static void expectPlayer(rig::Game& game, int fewestCoins, int mostCoins) {
        game.load();
        EXPECT_EQ(PlayerItems::getHighestLevelCompleted(), LEVELS_WON);
        EXPECT_THAT(PlayerItems::getTokens(), testing::AllOf(testing::Ge(fewestCoins), testing::Le(mostCoins)));
    }

    void killWhileSaving(int kills) {
        auto& saved = rig::sharedWithChildren<std::atomic<int>>();
        // Set before the first child starts, since that child already checks its loaded coins
        // against it.
        saved = COINS;
        const auto earnForEver = [&](rig::Game& game) {
            // A kill can fall after save() has written but before the new count is stored below.
            // If saved is 107 and the file already holds 108, the next run must accept either.
            expectPlayer(game, saved, saved + 1);
            while (!HasFailure()) {
                PlayerItems::addBucks(1);
                PlayerItems::save();
                saved = PlayerItems::getTokens();
            }
        };
        // Seeded by default, so the delays are the same in each run of the test.
        std::mt19937 random;
        for (int round = 0; round < kills; ++round) {
            const int before = saved;
            rig::Child child = launch(earnForEver);
            // Waiting for a first finished save puts the kill among the saves and not in the
            // start-up. A child whose check failed skips its loop and never changes the count, so
            // running() has to end the wait.
            while (saved == before) {
                ASSERT_TRUE(child.running()) << "after " << round << " kills";
                usleep(1000);
            }
            usleep(random() % LONGEST_SAVING_MICROSECONDS);
            child.kill();
        }
        // No later round loads what the last kill left, so one more run checks it.
        EXPECT_TRUE(launch([&](rig::Game& game) { expectPlayer(game, saved, saved + 1); }).passed());
    }

    void expectSaveErrorAndNoLoss(const std::function<void()>& spoilDisk) {
        const auto earnACoin = [](rig::Game& game) {
            game.allowError("local storage");
            expectPlayer(game, COINS, COINS);
            PlayerItems::addBucks(1);
            PlayerItems::save();
            EXPECT_THAT(game.waitFor<SimpleTextDialogBase>()->body(), testing::HasSubstr("Unable to save"));
        };
        EXPECT_TRUE(launch(earnACoin, spoilDisk).passed());
        setWritable(true);
        // The coin that could not be saved is lost with its process, but the failed write must
        // leave the earlier 100 readable.
        EXPECT_TRUE(launch([](rig::Game& game) { expectPlayer(game, COINS, COINS); }).passed());
    }

    void setWritable(bool writable) {
        namespace fs = std::filesystem;
        // The iterator yields what lies below the folder and not the folder itself. Of the
        // permissions, only the owner's write bit changes.
        for (const auto& entry : fs::recursive_directory_iterator(folder.path))
            fs::permissions(entry, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove);
    }

    rig::TemporaryFolder folder;
};

} // namespace

TEST_F(Saves, SurviveKills) {
    killWhileSaving(4);
}

TEST_F(Saves, DISABLED_SurviveManyKills) {
    killWhileSaving(100);
}

TEST_F(Saves, SurviveAFullDisk) {
    expectSaveErrorAndNoLoss([] {
        // By default this signal ends a process that writes past its file size limit; ignored, it
        // lets the write fail with an error that the game can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit noRoom{0, 0};
        setrlimit(RLIMIT_FSIZE, &noRoom);
    });
}

TEST_F(Saves, SurviveAReadOnlyFolder) {
    expectSaveErrorAndNoLoss([this] {
        setWritable(false);
        // Permissions bind root only once it has given up its capabilities.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
        syscall(SYS_capset, &header, none);
    });
}
