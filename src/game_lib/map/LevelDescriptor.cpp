/*
 * Describes one level of the map and answers questions about it from its settings row: star
 * scores, challenge, draw pile, bonus cards and powerup drops. The row is looked up by level id at
 * each call, and a level without one works with an empty row. Several answers also depend on the
 * current board, the player's progress and active perks, so they can change between calls. The
 * star scores are the exception: they are worked out once and kept. customizeBoard() applies the
 * level's rules to a board and returns its challenge.
 */
#include "game_lib/map/LevelDescriptor.h"

#include "game_lib/board/DynamicDifficulty.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/LevelLayout.h"
#include "game_lib/board/LevelLayouts.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "runtime/host/Random.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Store.h"

#include <cmath>
#include <numeric>

namespace game_lib {

namespace {

constexpr int NEVER = std::numeric_limits<int>::max();
constexpr int MISSING_LAYOUT_SCORE = 1000;
constexpr int DEFAULT_CHALLENGE_PARAM = 5;
constexpr double DEFAULT_CHALLENGE_REDUCTION = 0.5;
constexpr int SCORE_GOAL_STEP = 500;
constexpr int FIRE_BONUS_KIND = 6;
constexpr double TUTORIAL_STAR_MULTIPLIERS[] = {0.25, 0.5, 1};

// Lowers a challenge's number by the perk's share, or by half when the perk gives none, and rounds
// down to a whole step. A score goal of 3300 at half is 1650 and becomes 1500; a count of 5
// becomes 2. The result is at least 1.
int reducedByPerk(const std::string& type, int param) {
    const auto perk = PerkBuffManager::getPerkBuffValue(msg::PerkBuff::PerkBuffType::REDUCE_LEVEL_MISSION_NUMERIC);
    if (!perk.active)
        return param;
    const double rest = param * (1 - (perk.value > 0 ? perk.value : DEFAULT_CHALLENGE_REDUCTION));
    const double step = type == "getScore" ? SCORE_GOAL_STEP : 1;
    return std::max(toInt(step * std::floor(rest / step)), 1);
}

// Walks the running sum until it passes the roll. With weights 1 and 3, a roll below 1 out of 4
// gives index 0 and the rest index 1. The last index needs no comparison, which also absorbs
// rounding in the total. The list must not be empty, or the size minus one would wrap around.
size_t pickWeighted(const std::vector<double>& weights, double total) {
    const double roll = Random::next() * total;
    double runningSum = 0;
    for (size_t index = 0; index + 1 < weights.size(); ++index) {
        runningSum += weights[index];
        if (runningSum > roll)
            return index;
    }
    return weights.size() - 1;
}

bool isDisabledPowerup(int itemId) {
    const auto board = GameRoot::currentBoard();
    if (!board || !board->shouldUse52CardDeckRules())
        return false;
    const std::vector<int> disabled = GameSettings::Setting52Card_DisabledPowerupList.integers();
    return (GameSettings::Setting52Card_DisablePowerupsFromList ||
            GameSettings::Setting52Card_RemoveDisabledPowerups) &&
           std::count(disabled.begin(), disabled.end(), itemId) > 0;
}

std::vector<double> tunedPowerupChances(int levelId) {
    std::vector<double> chances = GameSettings::PowerupDropProbs.numbers();
    // The setting holds fractions while rollPowerups() takes percentages: 0.25 with an increase of
    // 5 gives 30.
    for (double& chance : chances)
        chance = 100 * chance + DynamicDifficulty::getDynamicDifficultyPowerupChanceIncrease(levelId);
    return chances;
}

} // namespace

// A mode passed in wins over the choice made here. isTutorial() runs while the object is still
// being built, so whatever it reads must be declared before gameMode.
LevelDescriptor::LevelDescriptor(int worldID, int levelID, int number, int x, int y, const GameMode* mode)
    : id(levelID), worldID(worldID), number(number), x(x), y(y), gameMode(mode           ? mode
                                                                          : isTutorial() ? &GameMode::TUTORIAL
                                                                                         : &GameMode::DEFAULT) {
    MapWorlds::addLevel(this);
}

Ref<LevelDescriptor> LevelDescriptor::buildFromJSON(int worldID, const Value& levelRecord) {
    auto level = make<LevelDescriptor>(worldID, levelRecord["id"].toInt(), levelRecord["number"].toInt(),
                                       levelRecord["x"].toInt(), levelRecord["y"].toInt());
    // The record fills in the settings only if the level has no challenge yet, so a row that
    // already names one is not parsed over.
    if (level->row().challenge.empty())
        GameSettings::parseLevelData(Value::list({levelRecord}));
    return level;
}

const LevelSettings& LevelDescriptor::row() const {
    // Static, so that the returned reference stays valid and callers need no null check.
    static const LevelSettings emptyRow;
    const LevelSettings* found = GameSettings::findLevel(id);
    return found ? *found : emptyRow;
}

Ref<WorldDescriptor> LevelDescriptor::world() const {
    return MapWorlds::getWorldByID(worldID);
}

bool LevelDescriptor::isTournament() const {
    return world() && world()->isTournament;
}

Ref<GameBackground> LevelDescriptor::background() const {
    return world() ? world()->getBackgroundForLevel(id) : nullptr;
}

int LevelDescriptor::displayNumber() const {
    if (!isTournament())
        return id;
    // A tournament level is numbered by its place in the event, counted from 1. Between events the
    // last one serves, and with neither the number is 0.
    const auto current = TournamentEvent::getCurrentEvent();
    const auto event = current ? current : TournamentEvent::getLastEvent();
    return event && event->world() ? event->world()->getLevelIndexByID(id) + 1 : 0;
}

std::string LevelDescriptor::toString() const {
    return "LevelDescriptor " + std::to_string(id);
}

std::vector<int> LevelDescriptor::layout() const {
    return row().layouts.integers();
}

int LevelDescriptor::par() const {
    return row().layouts.size();
}

Value LevelDescriptor::TournamentPrize() const {
    return row().tournamentPrize;
}

bool LevelDescriptor::hasStars() const {
    return !row().starCriteria.empty();
}

const LevelDescriptor::StarScores& LevelDescriptor::starCriteria() const {
    // Computed at the first request and kept, so settings loaded after that no longer change this
    // level's scores.
    if (!starThresholds)
        starThresholds = computeStarCriteria();
    return *starThresholds;
}

LevelDescriptor::StarScores LevelDescriptor::computeStarCriteria() const {
    const SettingList& given = row().starCriteria;
    // Only a list of exactly three scores is taken as it is. With any other length the scores come
    // from the layouts.
    if (given.size() == NUM_STARS_PER_LEVEL)
        return {given.integer(0), given.integer(1), given.integer(2)};

    double total = 0;
    for (const int layoutId : layout()) {
        const auto tableau = LevelLayouts::getLayout(layoutId);
        // A layout that cannot be found counts as 1000. In a tutorial, a layout of 3000 and a
        // missing one total 4000, which gives 1000, 2000 and 4000.
        total += tableau ? tableau->getBaseScore() : MISSING_LAYOUT_SCORE;
    }
    StarScores scores{};
    for (int star = 0; star < NUM_STARS_PER_LEVEL; ++star)
        scores[star] = toInt(
            total * (isTutorial() ? TUTORIAL_STAR_MULTIPLIERS[star] : GameSettings::StarScoreMultipliers.number(star)));
    return scores;
}

std::string LevelDescriptor::getChallengeType() const {
    return row().challenge;
}

std::vector<int> LevelDescriptor::getChallengeParams(bool applyPerk) const {
    const std::string type = getChallengeType();
    int param = row().challengeParam;
    // With 5000 points for two stars, a parameter of 80 asks for 4000. Without a parameter the
    // goal is the score for one star.
    if (type == "getScore") // a percentage of the score for two stars
        param = param <= 0 ? starCriteria()[0] : toInt(static_cast<double>(starCriteria()[1]) * param / 100);
    else if (param <= 0 && LevelChallenge::requiresParam(type))
        param = DEFAULT_CHALLENGE_PARAM;
    // Comes after the defaults, so that the perk lowers a default value as well.
    if (applyPerk && LevelChallenge::isNumericChallenge(type))
        param = reducedByPerk(type, param);
    return {param};
}

std::string LevelDescriptor::getChallengeDescription(bool applyPerk) const {
    const std::string description = LevelChallenge::getDescription(getChallengeType(), getChallengeParams(applyPerk));
    return description.empty() ? L("MISSION_CLEARTAB") : description;
}

Ref<LevelChallenge> LevelDescriptor::buildChallenge() const {
    const auto challenge = LevelChallenge::buildChallenge(getChallengeType(), getChallengeParams(true));
    // An unknown challenge becomes clearing the tableaus, in step with the text that
    // getChallengeDescription() falls back to.
    return challenge ? challenge : LevelChallenge::buildChallenge("clearTab", {0});
}

Ref<LevelChallenge> LevelDescriptor::customizeBoard(GameBoard* board) const {
    const std::string type = getChallengeType();
    const int playerLevel = PlayerItems::getCurrentLevelID();
    if (!isTimed())
        board->TimeKeeper->Untimed = true;
    // Players below the unlock level get a threshold they cannot reach, which keeps the feature
    // off. A level whose challenge is that very feature is exempt, as it could not be won
    // otherwise. The same holds for fire below.
    if (type != "enterFlawless" && playerLevel < GameSettings::UnlockFlawlessAtLevel)
        FlawlessMode::setFlawlessThresholds(NEVER, NEVER);
    if (type != "enterFire" && playerLevel < GameSettings::UnlockFireAtLevel)
        board->Longdrive->setFireTriggerThreshold(NEVER);
    return buildChallenge();
}

int LevelDescriptor::fullDrawPileCount() const {
    const auto board = GameRoot::currentBoard();
    // The perk's bonus belongs to the current board; without a board the row's count stands alone.
    return toInt(static_cast<double>(row().drawPileCount) + (board ? board->PerkBuffBonusDrawCards : 0));
}

int LevelDescriptor::drawPileCount() const {
    return gameMode->isLimitedDrawPile ? fullDrawPileCount() : 0;
}

int LevelDescriptor::getNumCardsToAddToDrawPile(int tableauIndex) const {
    const int count = fullDrawPileCount();
    // Each later tableau gets an equal share, rounded down, and the first also takes the
    // remainder. With 32 cards and 3 tableaus the share is 10, so the first gets 32 - 20 = 12. A
    // share of 0 gives the first one everything, and the test for no layouts avoids a division by
    // zero.
    const int share = GameSettings::DrawPileAllAtStart || par() == 0 ? 0 : count / par();
    return tableauIndex == 0 ? count - (par() - 1) * share : share;
}

std::optional<std::vector<int>> LevelDescriptor::getBonusCards(bool force) const {
    // No value differs from an empty list: tutorials give none at all unless forced, while a level
    // without bonus kinds gives an empty list.
    if (!force && (isTutorial() || isPowerupTutorial()))
        return std::nullopt;
    std::vector<int> kinds = row().bonusCards();
    const std::string type = getChallengeType();
    if (type == "enterFlawless" || type == "enterFire" || type == "enterFever")
        std::erase(kinds, FIRE_BONUS_KIND);
    return kinds;
}

std::vector<int> LevelDescriptor::getDrawPilePowerups(bool perTableau) const {
    const SettingList& given =
        GameSettings::PowerupDropOverride.isSet() ? GameSettings::PowerupDropOverride : row().powerupDrop;
    // Tested before the tuning below, so a level with no drops of its own gets none from the tuned
    // chances either.
    if (isTutorial() || given.empty())
        return {};

    std::vector<double> chances =
        DynamicDifficulty::shouldDynamicallyTuneLevel(id) ? tunedPowerupChances(id) : given.numbers();
    const auto perk = PerkBuffManager::getPerkBuffValueMax(msg::PerkBuff::PerkBuffType::INCREASED_CHANCE_POWERUP);
    for (double& chance : chances) {
        // Spreads the level's chance over its tableaus: 60 percent over 3 is 20 for each, and a
        // perk of 1.5 makes that 30.
        if (perTableau)
            chance /= std::max(par(), 1);
        if (perk.active)
            chance *= perk.value;
    }
    return rollPowerups(chances);
}

std::vector<int> LevelDescriptor::getPlusFivePowerups() const {
    return rollPowerups(GameSettings::Plus5PowerupDropProbs.numbers());
}

std::vector<int> LevelDescriptor::rollPowerups(const std::vector<double>& chances) const {
    const std::vector<double> weights = row().powerupProbs.numbers();
    // A total of zero ends the method below, which also keeps an empty list from reaching
    // pickWeighted().
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<int> itemIds;
    if (total <= 0)
        return itemIds;
    for (const double chance : chances) {
        // Each chance is a percentage rolled on its own and yields one item at most, so the result
        // can be empty or hold the same item twice.
        if (100 * Random::next() > chance)
            continue;
        // Rows carry one weight more than there are items; it stands for no powerup.
        const size_t index = pickWeighted(weights, total);
        // A disabled powerup is dropped without a second roll, so the others do not become more
        // likely.
        if (index < PowerupLookup.size() && !isDisabledPowerup(PowerupLookup[index]))
            itemIds.push_back(PowerupLookup[index]);
    }
    return itemIds;
}

bool LevelDescriptor::isPowerupTutorial() const {
    // Holds only until the player earns a first star here; after that the level plays as a normal
    // one.
    return PremiumItems::getPowerupUnlockAtLevel(id) && PlayerItems::getLevelStars(id) == 0;
}

bool LevelDescriptor::shouldDisableTableauScripting() const {
    // True once the player's current level lies beyond this one, so a replay differs from the
    // first visit.
    return PremiumItems::getPowerupUnlockAtLevel(id) && PlayerItems::getCurrentLevelID() > id;
}

} // namespace game_lib
