/*
 * Turns one row of the level table into typed fields and derives what the row leaves out. Each
 * update reads the id first, because a later default depends on it; other gaps keep the earlier
 * value, take a global setting or become empty. The bonus-card mix is worked out on request
 * instead, so it follows the settings in force at that moment.
 */
#include "game_lib/settings/LevelSettings.h"

#include "game_lib/board/DynamicDifficulty.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/settings/GameSettings.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

// Far above any sensible tuning; it keeps a wild document from filling the memory.
constexpr int MAX_BONUS_CARD_WEIGHT = 1000;

// Holds the address of the setting, so a threshold that changes at run time is seen by the next
// deal.
struct DefaultBonusCard {
    int kind;
    const int* unlockLevel;
};

// The position in this table is also the index into the tuning weights, so reordering the entries
// gives the weights to other kinds.
constexpr DefaultBonusCard DEFAULT_MIX[] = {
    {1, &GameSettings::SkyballUnlocksAtLevel},   {2, &GameSettings::WormUnlocksAtLevel},
    {3, &GameSettings::BombUnlocksAtLevel},      {5, &GameSettings::LuckyBounceUnlocksAtLevel},
    {6, &GameSettings::FireBonusUnlocksAtLevel},
};

// A member that is 0, false, null or an empty text counts as absent.
SettingList listMember(const Value& object, const char* name, const SettingList& whenAbsent = {}) {
    const Value member = object[name];
    if (!member.toBool())
        return whenAbsent;
    if (!member.isList())
        throw Error(std::string("the level member \"") + name + "\" must be a list");
    return {member};
}

int intMember(const Value& object, const char* name, int whenAbsent) {
    return object[name].toBool() ? object[name].toInt() : whenAbsent;
}

std::string textMember(const Value& object, const char* name, const std::string& whenAbsent = {}) {
    return object[name].toBool() ? object[name].toString() : whenAbsent;
}

// Asks two stars for each earlier level, rounded up to a ten, and only at the first level of a
// later world. If level 14 opens a world, 2 * 13 = 26 becomes 30.
int defaultUnlockStars(int levelId) {
    const bool opensWorld = levelId > 1 && levelId % MapWorlds::MAP_LEVELS_PER_WORLD == 1;
    return opensWorld ? toInt(std::ceil(2.0 * (levelId - 1) / 10) * 10) : 0;
}

} // namespace

LevelSettings& LevelSettings::updateFromJSONObject(const Value& object) {
    if (!object.isRecord())
        throw Error("a level row must be an object");
    levelid = intMember(object, "id", levelid);
    layouts = listMember(object, "layouts", layouts);
    challenge = textMember(object, "challenge", challenge);
    challengeParam = intMember(object, "challenge_param", challengeParam);
    unlockStars = intMember(object, "unlock_stars", defaultUnlockStars(levelid));
    starCriteria = listMember(object, "star_criteria", starCriteria);
    drawPileCount = intMember(object, "draw_pile_count", GameSettings::DrawPileCount);
    ownBonusCards = listMember(object, "bonus_cards");
    powerupProbs = listMember(object, "powerup_probs");
    setPowerupDrop(object["powerup_drop"]);
    tutorial = textMember(object, "tutorial");
    if (object["prize"].toBool())
        tournamentPrize = object["prize"];
    return *this;
}

void LevelSettings::setPowerupDrop(const Value& modifier) {
    powerupDropModifier = modifier.toInt();
    powerupDrop = {};
    if (!modifier.toBool())
        return;
    // With a modifier of 2, a global chance of 0.1 is stored as 0.2.
    powerupDrop.value = Value::list();
    for (const double chance : GameSettings::PowerupDropProbs.numbers())
        powerupDrop.value.push(chance * powerupDropModifier);
}

std::vector<int> LevelSettings::bonusCards() const {
    if (ownBonusCards.isSet())
        return ownBonusCards.integers();

    const bool tuned = DynamicDifficulty::shouldDynamicallyTuneLevel(levelid);
    std::vector<int> kinds;
    for (int i = 0; i < std::ssize(DEFAULT_MIX); ++i) {
        const int weight = tuned ? GameSettings::ConditionalTuningCritterCardWeighting.integer(i) : 1;
        // A weight of 3 adds the kind three times. The clamp also stops a negative weight from
        // turning into a huge unsigned count.
        if (levelid >= *DEFAULT_MIX[i].unlockLevel)
            kinds.insert(kinds.end(), std::clamp(weight, 0, MAX_BONUS_CARD_WEIGHT), DEFAULT_MIX[i].kind);
    }
    return kinds;
}

} // namespace game_lib
