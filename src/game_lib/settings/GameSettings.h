// The configuration: every tuning key with its built-in value, the level table, and the documents that change them.
// The keys are listed in GameSettingsKeys.def.
#pragma once

#include "game_lib/settings/LevelSettings.h"
#include "zqf/ClientVersion.h"

#include <map>

namespace game_lib {

class GameSettings {
public:
    using Int = std::int32_t;
    using Uint = std::uint32_t;
    using Real = double;
    using Bool = bool;
    using Text = std::string; // empty for none
    using List = SettingList;
    using Record = Value;

#define SETTING(type, name, value) static type name;
#define CONSTANT(type, name, value) static const type name;
#include "game_lib/settings/GameSettingsKeys.def"
#undef SETTING
#undef CONSTANT

    // By level id; the ids are sparse and reach into the millions.
    static inline std::map<int, LevelSettings> Levels;
    static LevelSettings* findLevel(int levelId);

    // Reads the built-in levels, and then whatever earlier runs have cached from the server.
    static void init();
    static void readFromJSON(const Value& document);
    // Each member names a key, or a dotted path into one. A member that cannot be applied is logged and skipped.
    static void applyVars(const Value& vars);
    // Files each row anew. Throws at the first row of the wrong shape.
    static void parseLevelData(const Value& rows);
    static void readLevelData(const std::optional<Bytes>& bytes);
    // Merges row objects, keyed by level id, into the table.
    static void modifyLevels(const Value& changes);
    // Completes a level's row so that it can be played.
    static void verifyLevelData(int levelId);

    static std::string GreatShotBonusType();
    static std::string ZQIDLoginURL();
    static std::string OnlineCheckURL();
    static std::string getUpdateURL() {
        return UpdateGoogleURL;
    }
    static int getPowerupDropModifierForLevel(int levelId);
    static std::optional<std::string> getFbOgId(std::string_view type, std::string_view name);
    static std::optional<std::string> getFbOgIdObject(std::string_view name) {
        return getFbOgId("objects", name);
    }
    // Both leave an empty address empty.
    static std::string getUrlWithVersion(const std::string& url);
    static std::string appendVersionToURL(const std::string& url, const std::string& version);
};

} // namespace game_lib
