/*
 * Keeps a record per level of the best stars and of the games since they improved, and derives
 * easier settings from it. updateDynamicDifficultyLevelData writes the record after a game; the
 * other methods read the failure count and turn it into powerup chances and critter cards.
 */
#include "game_lib/board/DynamicDifficulty.h"

#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "zqf/Util.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

constexpr const char* RECORDS = "DynamicDifficultyDictionary";
constexpr double BASE_CRITTER_PERCENT = 20;

Value entryFor(int levelId) {
    return LocalStorage::Data[RECORDS][std::to_string(levelId)];
}

} // namespace

int DynamicDifficulty::getLevelFailureCount(int levelId) {
    return entryFor(levelId)["failureCount"].toInt();
}

bool DynamicDifficulty::shouldDynamicallyTuneLevel(int levelId) {
    return getLevelFailureCount(levelId) >= GameSettings::ConditionalTuningFailThreshold;
}

// With a threshold of 3 and an increase of 5, five failures add 10 percent. At the threshold
// itself the increase is still 0, and below it the result is held at 0.
double DynamicDifficulty::getDynamicDifficultyPowerupChanceIncrease(int levelId) {
    const double failures = getLevelFailureCount(levelId);
    const double beyondThreshold = failures - GameSettings::ConditionalTuningFailThreshold;
    return std::max(0.0, GameSettings::ConditionalTuningPowerupChanceIncrease * beyondThreshold);
}

double DynamicDifficulty::getDynamicDifficultyPowerupChance(int levelId) {
    double chance = GameSettings::getPowerupDropModifierForLevel(levelId);
    // The cap of 100 applies only to a tuned level; the lower bound of 0 applies to both.
    if (shouldDynamicallyTuneLevel(levelId))
        chance = std::min(100.0, chance + getDynamicDifficultyPowerupChanceIncrease(levelId));
    return std::max(0.0, chance);
}

// The share starts at the base percentage and grows by a random amount whose range widens with the
// failures. Between 2 and 12 cards, a random 30 gives a share of 0.5 and 2 + 5 = 7 cards. The
// upper limit holds however large the share becomes.
int DynamicDifficulty::computeDynamicDifficultyCritterCardCount(int levelId) {
    const double least = GameSettings::ConditionalTuningMinCritterCardNumber;
    const double most = GameSettings::ConditionalTuningMaxCritterCardNumber;
    const double spread = std::trunc(GameSettings::ConditionalTuningCritterCardChanceIncrease);
    const double share = (BASE_CRITTER_PERCENT + Util::randNumber(spread * getLevelFailureCount(levelId))) / 100;
    return toInt(std::min(most, least + std::floor((most - least) * share)));
}

void DynamicDifficulty::updateDynamicDifficultyLevelData(int levelId, int stars) {
    if (levelId > LevelDescriptor::MAX_PROGRESSION_LEVEL_ID)
        return;
    if (!LocalStorage::Data[RECORDS].isRecord())
        LocalStorage::Data.set(RECORDS, Value::record());
    const Value records = LocalStorage::Data[RECORDS];
    // Full stars, now or in an earlier game, leave nothing to ease, so the level's record is
    // dropped.
    if (std::max(stars, PlayerItems::getLevelStars(levelId)) >= LevelDescriptor::NUM_STARS_PER_LEVEL) {
        records.remove(std::to_string(levelId));
        return;
    }
    const int best = entryFor(levelId)["maxStars"].toInt();
    // Only beating the best resets the count. With a best of 1, a game with 2 stars sets it to 0,
    // while another with 1 star adds a failure even though it was won.
    const double failures = stars > best ? 0 : getLevelFailureCount(levelId) + 1.0;
    records.set(std::to_string(levelId),
                Value::record({{"maxStars", std::max(stars, best)}, {"failureCount", failures}}));
    LocalStorage::update();
}

} // namespace game_lib
