// Keeping progress that was made on the device when the server knows less.
#include "game_lib/settings/LocalStorage.h"

#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/OfflineGames.h"
#include "vux/messages/Play.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>
#include <set>

namespace game_lib {

namespace {

// The player's state before the server's data is applied: the user record, and the level results
// as they were in memory.
struct Snapshot {
    Value record;
    PlayerItems::LevelRecords levels;
};

// Holds one backup at a time; a new one replaces it, and updateProgress() does nothing until the
// first exists.
std::optional<Snapshot> snapshot;

// Gaps do not matter here: with stars on levels 1, 2 and 4 the answer is 4. Levels beyond the last
// map level are ignored.
int highestLevelWon(const PlayerItems::LevelRecords& levels) {
    int highest = 0;
    for (const auto& [levelId, stats] : levels)
        if (levelId <= MapWorlds::MaxLevelID && stats->stars() > 0)
            highest = std::max(highest, levelId);
    return highest;
}

// Stops at the first level without stars, so wins on 1, 2 and 4 give 2. The limit ends the search
// at the device's own progress.
int levelsWonInARow(int limit) {
    int count = 0;
    while (count < limit && PlayerItems::getLevelStars(count + 1) > 0)
        ++count;
    return count;
}

void restorePlayer(const Value& record) {
    LocalStorage::Data.set("Games", record["Games"]);
    // Must be read before load() replaces the items. If the server says 3 lives and the backup
    // holds 5, two are removed, unless the client has authority over lives.
    const int serverLives = PlayerItems::getLives();
    PlayerItems::load(record["playerInfo"].bytes());
    if (!GameSettings::ClientLifeAuthority && serverLives < PlayerItems::getLives())
        PlayerItems::removeLives(PlayerItems::getLives() - serverLives);
    PlayerItems::save();
}

// A game counts only if its start and end name the same level and it earned stars.
std::set<int> levelsWonInQueue() {
    std::set<int> levelIds;
    for (const auto& game : OfflineGames::all())
        if (game->start() && game->end() && game->start()->levelId() == game->end()->levelId() &&
            game->end()->stars() > 0)
            levelIds.insert(game->end()->levelId());
    return levelIds;
}

// Builds a finished game from the saved result alone. The timestamp is the present server time,
// not the time of play, and both goals are marked as met.
Ref<msg::GameSession> makeWonGame(const msg::LevelStats& stats) {
    const auto start = make<msg::GameStart>();
    start->setLevelId(stats.levelId());

    const auto end = make<msg::GameEnd>();
    end->setLevelId(stats.levelId());
    end->setStars(stats.stars());
    end->setScore(stats.score());
    end->setDrive(0);
    // The checksums are derived from the score, so they must use the same value as setScore().
    const auto checksum = ScoreDisplay::getChecksum(stats.score());
    end->setChecksum1(checksum[0]);
    end->setChecksum2(checksum[1]);
    end->setChecksum3(checksum[2]);
    end->setChecksum4(checksum[3]);
    end->setMetObjective(true);
    end->setMetChallenge(true);

    auto game = make<msg::GameSession>();
    game->setStart(start);
    game->setEnd(end);
    game->setTimestamp(GameRoot::ServerTime->currentTime());
    return game;
}

} // namespace

void LocalStorage::backupUserData() {
    Console::info("===== backupUserData " + Data["RaveID"].toString() + " " +
                  RaveInterface::getRaveID().value_or("null"));
    // Saving first brings the live items into the record before it is copied.
    PlayerItems::save();
    snapshot = Snapshot{Data.deepCopy(), PlayerItems::LevelsPlayed};
}

// Compares the backup with the items now in memory. If the device had won level 12 and the
// unbroken run is now 9, the backup returns and levels 10 to 12 are queued.
void LocalStorage::updateProgress() {
    if (!snapshot)
        return;
    finishGuestMove();

    const int oldProgress = highestLevelWon(snapshot->levels);
    const int newProgress = levelsWonInARow(oldProgress);
    Console::info(fmt::format("updateProgress new={} old={}", newProgress, oldProgress));
    if (oldProgress <= newProgress)
        return;
    // The restore comes first because the next step reads both the queue and the level results
    // that it puts back.
    restorePlayer(snapshot->record);
    fixMissingOfflineGames(newProgress + 1, oldProgress);
    update();
}

// Both ends are included. Levels without a score or stars are skipped, as are those with a win
// already queued.
void LocalStorage::fixMissingOfflineGames(int fromLevel, int toLevel) {
    if (!Data["Games"].isList())
        Data.set("Games", Value::list());
    const std::set<int> queued = levelsWonInQueue();
    for (int levelId = fromLevel; levelId <= toLevel; ++levelId) {
        const auto found = PlayerItems::LevelsPlayed.find(levelId);
        if (found == PlayerItems::LevelsPlayed.end())
            trace(">> no stats for level " + std::to_string(levelId));
        else if (found->second->score() != 0 && found->second->stars() != 0 && !queued.contains(levelId))
            OfflineGames::append(*makeWonGame(*found->second));
    }
}

void LocalStorage::fixGameData() {
    OfflineGames::dropUnreadable();
}

} // namespace game_lib
