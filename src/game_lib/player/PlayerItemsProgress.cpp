// Level results, the current level, unlocks, tournament progress and the player's tag.
#include "game_lib/player/PlayerItems.h"

#include "game_lib/login/LoginHelper.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/tournament/Tournament.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "vux/messages/Common.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <fmt/format.h>

namespace game_lib {

namespace {

// A number packed into the unlock bits.
struct BitField {
    int shift;
    int max;

    // max doubles as the mask, so it must be a run of one bits starting at the lowest.
    int read(std::uint32_t bits) const { return static_cast<int>(bits >> shift) & max; }
    // Clears the field before setting it and leaves the other bits alone. Clamping keeps a large
    // value from spilling into the next field: LAST_WORLD.write(0, 5) gives 0x50000, while 5000 is
    // stored as 4095.
    std::uint32_t write(std::uint32_t bits, int value) const {
        return (bits & ~(std::uint32_t(max) << shift)) | (std::uint32_t(std::clamp(value, 0, max)) << shift);
    }
};

// The two numbers fill bits 16 to 27 and 28 to 31. They share the word with the single flags of
// unlock, so bits 0 to 15 are the ones free for flags.
constexpr BitField LAST_WORLD{16, 0xFFF};
constexpr BitField PERMANENT_ZOVAVEZIS{28, 0xF};

// Uses find because operator[] would insert a null record, which the loops over LevelsPlayed would
// then dereference.
const msg::LevelStats* findLevel(int levelId) {
    const auto found = PlayerItems::LevelsPlayed.find(levelId);
    return found == PlayerItems::LevelsPlayed.end() ? nullptr : found->second.get();
}

bool isProgressionLevel(int levelId) {
    return levelId <= MapWorlds::MAX_PROGRESSION_LEVEL_ID;
}

// True when the result is worth a save: a failed attempt only keeps its score until the level is won.
bool recordResult(msg::LevelStats& stats, int score, int stars) {
    // A failure can raise the score while the level has no stars, but once it is won a failure
    // changes nothing.
    if (stars <= 0) {
        if (stats.stars() == 0)
            stats.setScore(std::max(stats.score(), score));
        return false;
    }
    // The first win replaces the score of failed attempts even when it is lower. After a failure
    // with 900, a win with 700 and one star stores 700; a later 650 with two stars keeps 700 and
    // raises the stars to 2.
    const bool betterScore = score > stats.score() || stats.stars() == 0;
    const bool moreStars = stars > stats.stars();
    if (betterScore)
        stats.setScore(score);
    if (moreStars)
        stats.setStars(stars);
    return betterScore || moreStars;
}

} // namespace

int PlayerItems::getLevelScore(int levelId) {
    const msg::LevelStats* stats = findLevel(levelId);
    return stats ? stats->score() : 0;
}

int PlayerItems::getLevelStars(int levelId) {
    const msg::LevelStats* stats = findLevel(levelId);
    return stats ? stats->stars() : 0;
}

int PlayerItems::getLevelTournamentEventID(int levelId) {
    const msg::LevelStats* stats = findLevel(levelId);
    return stats && stats->hasTournamentId() ? stats->tournamentId() : -1;
}

// A stored score counts for a tournament only if it was made in that same tournament; otherwise
// the level adds 0.
int PlayerItems::getLevelTournamentScore(int levelId, int tournamentId) {
    if (getLevelTournamentEventID(levelId) != tournamentId)
        return 0;
    Console::info(fmt::format("Including score {} for Level {}", getLevelScore(levelId), levelId));
    return getLevelScore(levelId);
}

int PlayerItems::getLevelTournamentStars(int levelId, int tournamentId) {
    return getLevelTournamentEventID(levelId) == tournamentId ? getLevelStars(levelId) : 0;
}

TournamentStats PlayerItems::getTournamentStats(const Ref<TournamentEvent>& event) {
    // Between tournaments the last one is reported. With neither, or without a world, the stats
    // stay as constructed.
    const auto current = event->getCurrentTournament();
    const auto tournament = current ? current : event->getLastTournament();
    const auto world = event->world();
    TournamentStats stats;
    if (!tournament || !world)
        return stats;
    Console::info(
        fmt::format("collectiong scores for {} levels for Tournament {}", world->levels.size(), tournament->id));
    for (const auto& level : world->levels) {
        stats.medals = sum(stats.medals, getLevelTournamentStars(level->id, tournament->id));
        stats.score = sum(stats.score, getLevelTournamentScore(level->id, tournament->id));
    }
    return stats;
}

std::uint32_t PlayerItems::getTotalScores() {
    std::uint32_t total = 0;
    for (const auto& [levelId, stats] : LevelsPlayed)
        if (isProgressionLevel(levelId))
            total += stats->score();
    return total;
}

// Bonus stars are added to those earned on progression levels; tournament levels above the
// progression limit are left out.
int PlayerItems::getTotalStars() {
    int total = BonusStars;
    for (const auto& [levelId, stats] : LevelsPlayed)
        if (isProgressionLevel(levelId))
            total = sum(total, stats->stars());
    return total;
}

void PlayerItems::updateLevel(int levelId, int score, int stars, int tournamentId) {
    // operator[] creates an empty entry for a level played for the first time, so it must be
    // filled at once.
    Ref<msg::LevelStats>& stats = LevelsPlayed[levelId];
    if (!stats)
        stats = make<msg::LevelStats>();
    stats->setLevelId(levelId);

    const auto level = MapWorlds::getLevelByID(levelId);
    // A tournament level keeps one result, belonging to the tournament it was last played in. A
    // result from another tournament starts from zero, so three stars from tournament 3 do not
    // hide one star earned in tournament 4.
    const bool newTournament =
        level && level->isTournament() && (!stats->hasTournamentId() || stats->tournamentId() != tournamentId);
    if (newTournament) {
        stats->setScore(0);
        stats->setStars(0);
        stats->setTournamentId(tournamentId);
    }
    const bool improved = recordResult(*stats, score, stars);
    updateCurrentLevelID();
    // A new tournament is saved even after a failure, because the old result has just been wiped.
    // Otherwise a failed score stays in memory until some later save.
    if (newTournament || improved)
        save();
}

void PlayerItems::clearLevel(int levelId) {
    LevelsPlayed.erase(levelId);
    save();
}

// Replaces all results; if two records share a level id, the later one wins. The current level is
// recomputed before saving and announcing, so both work with the new value.
void PlayerItems::setLevelsPlayed(const std::vector<Ref<msg::LevelStats>>& records) {
    LevelsPlayed.clear();
    for (const auto& stats : records)
        LevelsPlayed[stats->levelId()] = stats;
    updateCurrentLevelID();
    save();
    announce(LevelsPlayedUpdatedEvent);
}

void PlayerItems::updateCurrentLevelID() {
    // Suppose a world had 20 levels. With world 3 unlocked this gives 41, so a player who has
    // completed level 12 moves to 41 instead of 13. With no world unlocked it is -19, and the
    // progress from completed levels decides.
    const int firstOfUnlockedWorld = MapWorlds::MAP_LEVELS_PER_WORLD * (getLastWorldUnlocked() - 1) + 1;
    const int reached = std::max(getHighestLevelCompleted() + 1, firstOfUnlockedWorld);
    CurrentLevelID = std::max(std::min(reached, MapWorlds::MaxLevelID), MapWorlds::MinLevelID);
}

int PlayerItems::getCurrentWorldID() {
    const auto level = MapWorlds::getLevelByID(CurrentLevelID);
    return level ? level->worldID : MapWorlds::MaxWorldID;
}

// Walks the ids from the top down and stops at the first won progression level, so gaps below it
// do not matter. Ids of 0 or less end the search, and 0 means nothing is completed.
int PlayerItems::getHighestLevelCompleted() {
    for (auto entry = LevelsPlayed.rbegin(); entry != LevelsPlayed.rend() && entry->first > 0; ++entry)
        if (isProgressionLevel(entry->first) && entry->second->stars() > 0)
            return entry->first;
    return 0;
}

// A level without a record has 0 stars and so ends the search. When all are won, the result is one
// past the last progression level.
int PlayerItems::getLowestIncompleteLevel() {
    int levelId = 1;
    while (isProgressionLevel(levelId) && getLevelStars(levelId) > 0)
        ++levelId;
    return levelId;
}

// Looks at levels that have a record, so a failed level counts but an unplayed one is passed over.
int PlayerItems::getLowestLevelWithLessThan3Stars() {
    for (const auto& [levelId, stats] : LevelsPlayed)
        if (levelId >= 1 && isProgressionLevel(levelId) && stats->stars() < LevelDescriptor::NUM_STARS_PER_LEVEL)
            return levelId;
    return MapWorlds::END_LEVEL;
}

// A level opens in any of three ways: its world is unlocked, the player's current level is past
// it, or the star total reaches its requirement.
bool PlayerItems::isLevelLocked(const LevelDescriptor* level) {
    if (!level)
        return true;
    if (getLastWorldUnlocked() >= level->worldID)
        return false;
    return CurrentLevelID <= level->id && getTotalStars() < level->unlockStars();
}

// The bits include the last unlocked world, which feeds the current level, so that level is
// recomputed with them.
void PlayerItems::setUnlockBits(std::uint32_t bits) {
    UnlockBits = bits;
    updateCurrentLevelID();
}

void PlayerItems::unlock(int bit) {
    // The mask keeps the shift within 0 to 31, as a shift by 32 or more is undefined; bit 33
    // therefore means bit 1.
    UnlockBits |= 1u << (bit & 31);
}

bool PlayerItems::isUnlocked(int bit) {
    return (UnlockBits >> (bit & 31) & 1) != 0;
}

int PlayerItems::getLastWorldUnlocked() {
    return LAST_WORLD.read(UnlockBits);
}

// Overwrites the stored world, so a smaller id takes back the worlds above it.
void PlayerItems::unlockWorld(int worldId) {
    setUnlockBits(LAST_WORLD.write(UnlockBits, worldId));
}

int PlayerItems::getNumPermanentZovavezis() {
    return PERMANENT_ZOVAVEZIS.read(UnlockBits);
}

// The count stops at 15, the most its four bits can hold.
void PlayerItems::addPermanentZovavezi() {
    UnlockBits = PERMANENT_ZOVAVEZIS.write(UnlockBits, getNumPermanentZovavezis() + 1);
}

void PlayerItems::updateTournamentPrizeProgress(int value) {
    // -1 asks for one step forward, so progress 4 becomes 5; other values replace the progress.
    TournamentPrizeProgress = value == -1 ? sum(TournamentPrizeProgress, 1) : value;
    save();
}

void PlayerItems::setFreeLevelID(int levelId) {
    FreeLevelID = levelId;
    save();
}

bool PlayerItems::hasTambloTag() {
    return CurrentLevelID >= GameSettings::TambloTagTutorialLevel && TambloTag && !TambloTag->empty();
}

// The tag is withheld when the player is signed in by either login, and also before the tutorial
// level that hasTambloTag requires.
std::optional<std::string> PlayerItems::getTambloTagIfUnauthenticated() {
    const bool signedIn = LoginHelper::isLoggedInWithRave() || LoginHelper::isLoggedInWithZQID();
    return !signedIn && hasTambloTag() ? TambloTag : std::nullopt;
}

std::string PlayerItems::playerModeDisplayable() {
    if (CurrentPlayerMode == MODE_PROGRESSION)
        return "progression";
    return CurrentPlayerMode == MODE_TOURNAMENT ? "tournament" : "unknown";
}

} // namespace game_lib
