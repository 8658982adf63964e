/*
 * Turns world documents into descriptors: each record goes to `WorldDescriptor`, and its levels
 * are then built one by one with pins taken from the world's map type. Building all worlds loads
 * the map positions first, because the levels ask for them; building a single world doesn't load
 * them. Errors are caught and logged at two depths, for the document and for the single level, so
 * a level that throws costs only itself.
 */
#include "game_lib/map/WorldPack.h"

#include "game_lib/assets/GameAssets.h"
#include "game_lib/map/MapDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/settings/GameSettings.h"
#include "runtime/core/Json.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

// Far above any real world; it keeps a wild document from filling the memory.
constexpr int MAX_LEVELS_PER_WORLD = 1000;
constexpr int MAX_LOGGED_LENGTH = 500;

// Only the first 500 UTF-16 units of the document are quoted, which keeps a large one from
// swamping the log.
void logInvalid(const char* what, const std::string& document, const std::exception& error) {
    Console::error(what + utf16Substring(document, 0, MAX_LOGGED_LENGTH) + "\n" + describe(error));
}

void buildLevel(const WorldDescriptor& world, int levelId, int number) {
    try {
        const Point pin = MapDescriptor::getLevelPositionForTypeAndLevelNumber(world.mapType, number);
        LevelDescriptor::buildFromJSON(
            world.id, Value::record({{"id", levelId}, {"number", number}, {"x", pin.x}, {"y", pin.y}}));
    } catch (const std::exception& error) {
        Console::error("Error loading world data. " + describe(error));
    }
}

// Also serves as the callback for asset files, so it catches errors itself, and no text is treated
// as an empty document.
void buildWorldFromText(const std::optional<std::string>& text) {
    try {
        WorldPack::buildWorldFromJSON(parseJson(text.value_or("")));
    } catch (const std::exception& error) {
        logInvalid("invalid world JSON ", text.value_or(""), error);
    }
}

} // namespace

void WorldPack::buildAllWorlds(const std::string& documentText) {
    try {
        buildAllWorldsFromJSON(parseJson(documentText));
    } catch (const std::exception& error) {
        logInvalid("invalid world JSON ", documentText, error);
    }
}

void WorldPack::buildAllWorldsFromJSON(const Value& document) {
    buildMapPositionData(MapWorlds::MapPositions());
    trace("Building Worlds....Max Available World: " + std::to_string(GameSettings::MaxAvailableWorld));
    try {
        // Worlds may be held under keys or in a list, and the keys themselves aren't used. A
        // record that throws ends the run, so the worlds after it aren't built.
        for (const auto& [key, record] : document.entries())
            buildWorldFromJSON(record);
        for (const Value& record : document.items())
            buildWorldFromJSON(record);
    } catch (const std::exception& error) {
        logInvalid("invalid world JSON ", toJson(document), error);
    }
}

Ref<WorldDescriptor> WorldPack::buildWorldFromJSON(const Value& record) {
    const int levelCount = std::min(record["numLevels"].toInt(), MAX_LEVELS_PER_WORLD);
    const int worldId = record["id"].toInt();
    // The upper limit holds only for ids up to `MAX_PROGRESSION_LEVEL_ID`; worlds with higher ids
    // are built whatever the limit is.
    if (levelCount == 0 ||
        (worldId > GameSettings::MaxAvailableWorld && worldId <= MapWorlds::MAX_PROGRESSION_LEVEL_ID))
        return nullptr;

    const auto world = WorldDescriptor::buildFromJSON(record);
    // Ids run on from the first one while numbers start at 1: with `firstLevelID` 21 and three
    // levels, level 23 has number 3.
    for (int index = 0; index < levelCount; ++index)
        buildLevel(*world, toInt(record["firstLevelID"].toNumber() + index), index + 1);
    return world;
}

void WorldPack::buildMapPositionData(const std::string& documentText) {
    try {
        const Value maps = parseJson(documentText)["maps"];
        // The first record for a map type wins, so a repeated call leaves the known types as they
        // are.
        for (const Value& record : maps.items())
            if (!MapDescriptor::getMapDescriptorForType(record["world"].toString()))
                MapDescriptor::buildFromJSON(record);
    } catch (const std::exception& error) {
        logInvalid("invalid map positions JSON ", documentText, error);
    }
}

// A string is the name of an asset, not JSON. A record is written out and parsed again so that it
// shares the error handling of the other two.
void WorldPack::buildWorld(const Value& source) {
    if (source.isString())
        GameAssets::getTextAsset(source.toString(), &buildWorldFromText);
    else if (source.isBytes())
        buildWorldFromText(std::string(asText(source.bytes())));
    else if (source.isRecord())
        buildWorldFromText(toJson(source));
    else
        Console::error("invalid type passed to buildWorld " + source.toString());
}

} // namespace game_lib
