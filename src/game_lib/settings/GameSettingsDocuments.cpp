// Reading the settings document and the level documents.
#include "game_lib/settings/GameSettings.h"

#include "game_lib/achievements/AchievementObjective.h"
#include "game_lib/assets/GameAssets.h"
#include "game_lib/board/LevelLayoutsMobile.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/StoredMessages.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Files.h"
#include "vux/messages/Achievements.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Store.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr const char* BUILT_IN_LEVELS = "levels.json";
// Outside the live environments a padded level stands out by this layout.
constexpr int FILLER_LAYOUT_ID = 999;
// Bounds the padding whatever MinTableausPerLevel says: a minimum of 500 still pads only up to
// 100.
constexpr int MAX_PADDED_TABLEAUS = 100;

// In the order of ShowSpecial_CardTutorialAtLevels.
constexpr std::string_view HAZARD_TUTORIALS[] = {"waterSpecial_Cards", "sandSpecial_Cards", "roughSpecial_Cards",
                                                 "crabSpecial_Cards"};

// A level row that names a tutorial moves that tutorial to its own level. When several rows name
// the same one, the last row read wins.
void moveTutorial(const std::string& tutorial, int levelId) {
    if (tutorial == "fireMode")
        GameSettings::FireTutorialLevel = levelId;
    else if (tutorial == "flawless")
        GameSettings::FlawlessTutorialLevel = levelId;
    else if (tutorial == "luckyBounce")
        GameSettings::LuckyBounceUnlocksAtLevel = levelId;
    // The position in the array is also the position in the setting's list: "sandSpecial_Cards"
    // changes element 1.
    for (size_t i = 0; i < std::size(HAZARD_TUTORIALS); ++i)
        if (tutorial == HAZARD_TUTORIALS[i])
            GameSettings::ShowSpecial_CardTutorialAtLevels.value.setAt(i, levelId);
}

void applyCachedServerLists() {
    const Value& cache = LocalStorage::GameData;
    // Each cached list is applied only if it holds something, so an empty cache does not wipe out
    // what is already in place.
    if (const auto items = loadMessages<msg::PremiumItem>(cache["PremiumItems"]); !items.empty())
        PremiumItems::setPremiumItems(items);
    if (const auto buffs = loadMessages<msg::PerkBuff>(cache["Buffs"]); !buffs.empty())
        BuffDefHandler::setBuffs(buffs);
    if (const auto objectives = loadMessages<msg::AchievementObjectiveMsg>(cache["AchievementObjectives"]);
        !objectives.empty())
        AchievementObjective::updateObjectives(objectives);
}

// The entries of an asset list whose file name stays inside the cache folder.
Value withSafeNames(const Value& list, Value (*nameOf)(const Value& entry)) {
    if (!list.isList())
        throw Error("an asset list must be a list");
    Value safe = Value::list();
    for (const Value& entry : list.items()) {
        const Value name = nameOf(entry);
        // The type is tested first, so an entry whose name is missing or is no text is skipped as
        // well.
        if (name.isString() && files::isSafeName(name.toString()))
            safe.push(entry);
        else
            Console::warning("skipping asset with unsafe name " + name.toString());
    }
    return safe;
}

void applyAssetLists(const Value& document) {
    // Deletion runs before addition, so a name found in both lists is deleted first and then
    // added.
    if (const Value names = document["delete_assets"]; !names.isNil())
        GameAssets::deleteAssets(withSafeNames(names, [](const Value& name) { return name; }));
    if (const Value assets = document["assets"]; !assets.isNil())
        GameAssets::addAssets(withSafeNames(assets, [](const Value& asset) -> Value { return asset["filename"]; }));
}

Value playableLayouts(const LevelSettings& row, int levelId) {
    Value layouts = Value::list();
    for (const int layoutId : row.layouts.integers()) {
        // An id without a tableau is logged and left out, so the padding below also makes up for
        // dropped layouts.
        if (LevelLayoutsMobile::getTableau(layoutId))
            layouts.push(layoutId);
        else
            Console::error("********* invalid layout " + std::to_string(layoutId) + " for level " +
                           std::to_string(levelId));
    }
    const bool live = GameRoot::Environment == "st" || GameRoot::Environment == "prod";
    // With a minimum of 3 and one valid layout left, two more are added. A row that already has
    // enough is not shortened.
    while (std::ssize(layouts) < std::min(GameSettings::MinTableausPerLevel, MAX_PADDED_TABLEAUS))
        layouts.push(live ? LevelLayoutsMobile::getRandomLayoutId() : FILLER_LAYOUT_ID);
    return layouts;
}

} // namespace

// Later sources override earlier ones: the built-in levels, the cached settings, the cached server
// lists, and then the level data file. LevelDataFile is itself a key, so it is read after the
// settings document has been applied.
void GameSettings::init() {
    const auto builtIn = files::read(files::dataPath(BUILT_IN_LEVELS));
    if (!builtIn)
        reportMissing("document", BUILT_IN_LEVELS);
    readLevelData(builtIn);
    readFromJSON(LocalStorage::gameSettings());
    applyCachedServerLists();
    GameAssets::getData(LevelDataFile, &readLevelData);
}

void GameSettings::readFromJSON(const Value& document) {
    try {
        // Levels come first so that dotted paths among the vars find their rows, and so that a
        // tutorial level named as a key wins over one taken from a row. An exception here skips
        // the remaining steps but keeps what was already applied.
        parseLevelData(document["levels"]);
        applyVars(document);
        applyAssetLists(document);
    } catch (const std::exception& error) {
        trace("error reading settings " + describe(error));
    }
}

void GameSettings::parseLevelData(const Value& rows) {
    // A document without levels is accepted and leaves the table as it is.
    if (!rows.isNil() && !rows.isList())
        throw Error("\"levels\" must be a list");
    int runningId = 0;
    for (const Value& object : rows.items()) {
        // The row starts out with the id that follows the row before: after a row with id 40 the
        // next is built with 41. The id it has after reading is the one that counts.
        LevelSettings row(runningId);
        row.initFromJSONObject(object);
        moveTutorial(row.tutorial, row.levelid);
        // Adding 1.0 does the sum in floating point, so the largest int does not overflow before
        // toInt converts it.
        runningId = toInt(row.levelid + 1.0);
        // This replaces the whole earlier row of the same id, unlike modifyLevels, which updates
        // it in place.
        Levels[row.levelid] = row;
    }
}

void GameSettings::readLevelData(const std::optional<Bytes>& bytes) {
    // Missing or empty data leaves the table untouched. This also serves as the callback for the
    // level data file.
    if (!bytes || bytes->empty())
        return;
    try {
        // Rows filed before an exception stay in the table.
        parseLevelData(parseJson(asText(*bytes))["levels"]);
    } catch (const std::exception& error) {
        Console::error("error parsing level data " + describe(error));
    }
}

void GameSettings::modifyLevels(const Value& changes) {
    for (const auto& [key, object] : changes.entries()) {
        // Each level has its own try, so one bad change does not stop those after it.
        try {
            const int levelId = toInt(toNumber(key));
            if (LevelSettings* row = findLevel(levelId)) {
                row->updateFromJSONObject(object);
            } else {
                Console::warning("WARNING: Level " + key + " not found, attempting creation");
                const LevelSettings created = LevelSettings(levelId).initFromJSONObject(object);
                // The new row is filed under the id it holds after reading the object, not
                // directly under the key.
                Levels[created.levelid] = created;
            }
        } catch (const std::exception& error) {
            Console::error("error modifying level " + key + " " + describe(error));
        }
    }
}

void GameSettings::verifyLevelData(int levelId) {
    // An existing row is left as it is; for an unknown level a default row is put in the table,
    // which the steps below then fill.
    const auto [entry, created] = Levels.try_emplace(levelId, levelId);
    if (created)
        Console::error("level settings not found for level " + std::to_string(levelId));
    LevelSettings& row = entry->second;
    row.layouts.value = playableLayouts(row, levelId);
    // Zero and negative counts both fall back to the general DrawPileCount.
    if (row.drawPileCount <= 0)
        row.drawPileCount = DrawPileCount;
    if (row.challenge.empty())
        row.challenge = "clearTab";
}

} // namespace game_lib
