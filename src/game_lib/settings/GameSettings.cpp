/*
 * Defines the storage of each listed key with its built-in value, and computes the few settings
 * that depend on others or on the running game. Lookups that find nothing return a null pointer, 0
 * or an empty optional rather than throwing.
 */
#include "game_lib/settings/GameSettings.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/root/GameRoot.h"
#include "runtime/core/Json.h"

namespace game_lib {

#define BUILT_IN_Int(value) value
#define BUILT_IN_Uint(value) value
#define BUILT_IN_Real(value) value
#define BUILT_IN_Bool(value) value
#define BUILT_IN_Text(value) value
#define BUILT_IN_List(json)                                                                                            \
    SettingList {                                                                                                      \
        parseJson(json)                                                                                                \
    }
#define BUILT_IN_Record(json) parseJson(json)
// The type's name picks the conversion: an Int key with the value 5 becomes a GameSettings::Int
// variable that starts at 5, while List and Record values are parsed from JSON text.
#define SETTING(type, name, value) GameSettings::type GameSettings::name = BUILT_IN_##type(value);
#define CONSTANT(type, name, value) const SETTING(type, name, value)
#include "game_lib/settings/GameSettingsKeys.def"

LevelSettings* GameSettings::findLevel(int levelId) {
    const auto found = Levels.find(levelId);
    return found == Levels.end() ? nullptr : &found->second;
}

std::string GameSettings::GreatShotBonusType() {
    // The board is reached only once a game is known to be in progress, so the order of these
    // tests matters.
    const bool pointsOnly = Setting52Card_ForceSuperComboPointsOnly && GameRoot::isGameInProgress() &&
                            GameRoot::currentBoard()->shouldUse52CardDeckRules();
    return pointsOnly ? GREAT_SHOT_POINTS : GreatShotBonus;
}

std::string GameSettings::ZQIDLoginURL() {
    return AssetsURL + "zqid/index.html";
}

std::string GameSettings::OnlineCheckURL() {
    // An address that has been set wins over the one built from AssetsURL.
    return _onlineCheckURL.empty() ? AssetsURL + "netcheck" : _onlineCheckURL;
}

int GameSettings::getPowerupDropModifierForLevel(int levelId) {
    const LevelSettings* row = findLevel(levelId);
    return row ? row->powerupDropModifier : 0;
}

std::optional<std::string> GameSettings::getFbOgId(std::string_view type, std::string_view name) {
    const Value objects = FbOpenGraph[type];
    // An object with the right name but no id is passed over, and a later one may still match.
    for (const Value& object : objects.items())
        if (object.has("id") && object["name"] == Value(name))
            return object["id"].toString();
    return std::nullopt;
}

std::string GameSettings::getUrlWithVersion(const std::string& url) {
    // An address that already carries a version is left alone, so a second pass adds nothing:
    // "a.json" with version "3" becomes "a.json?version=3" and stays so.
    return contains(url, "?version=") ? url : appendVersionToURL(url, Version);
}

std::string GameSettings::appendVersionToURL(const std::string& url, const std::string& version) {
    return url.empty() || version.empty() ? url : url + "?version=" + version;
}

} // namespace game_lib
