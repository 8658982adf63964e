// Nearly every change saves the whole player, so the largest save must hold a frame for 3 ms or less.
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/OfflineGames.h"
#include "rig/TemporaryFolder.h"
#include "runtime/storage/Files.h"
#include "runtime/storage/LocalStore.h"
#include "zqf/TimeSync.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game_lib;

constexpr int LEVEL_COUNT = 1065;

void saveTheLargestPlayer(benchmark::State& state) {
    const rig::TemporaryFolder folder;
    // The user folder is set before the init calls below, so that storage starts out in the
    // temporary one.
    files::setUserFolder(folder.path);
    GameRoot::ServerTime = make<TimeSync>();
    LocalStorage::init();
    PlayerItems::init();
    for (int levelId = 1; levelId <= LEVEL_COUNT; ++levelId)
        PlayerItems::updateLevel(levelId, 25000, 3, -1);
    LocalStorage::fixMissingOfflineGames(1, GameSettings::MaxOfflineGamesStored);
    // With a shorter queue the save would be smaller and the figure too good. After SkipWithError
    // the timed loop is not entered, but the database is still closed.
    if (OfflineGames::count() != GameSettings::MaxOfflineGamesStored)
        state.SkipWithError("the offline queue is not full");

    for (auto _ : state)
        PlayerItems::set_money(1);
    // Not timed, and ahead of the folder's destructor, which runs when the function ends.
    LocalStore::closeDatabase();
}
BENCHMARK(saveTheLargestPlayer)->Unit(benchmark::kMillisecond);

} // namespace
