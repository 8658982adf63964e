// One row of the level table: the layouts, the objective and the tuning of a level.
#pragma once

#include "game_lib/settings/SettingList.h"

namespace game_lib {

class LevelSettings {
public:
    explicit LevelSettings(int levelId = 0) : levelid(levelId) {}

    // Serves new rows and merges alike: several members that the object leaves out go back to their defaults.
    // Throws for a member of the wrong shape.
    LevelSettings& updateFromJSONObject(const Value& object);
    LevelSettings& initFromJSONObject(const Value& object) { return updateFromJSONObject(object); }

    // The bonus-card kinds to deal: the row's own list, or else the default mix for its level.
    std::vector<int> bonusCards() const;

    int levelid;
    SettingList layouts{Value::list()};
    std::string challenge; // empty for none
    int challengeParam = 0;
    int unlockStars = 0;
    SettingList starCriteria{Value::list()};
    int drawPileCount = 0;
    SettingList powerupProbs;
    SettingList powerupDrop{Value::list()};
    int powerupDropModifier = 0;
    std::string tutorial; // empty for none
    Value tournamentPrize;

private:
    void setPowerupDrop(const Value& modifier);

    SettingList ownBonusCards;
};

} // namespace game_lib
