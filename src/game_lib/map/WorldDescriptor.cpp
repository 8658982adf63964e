/*
 * Builds a world from its JSON record and keeps its levels in order of id. buildFromJSON settles
 * the map type first, because the map's size and banner placement are looked up by it, and
 * registers the world with MapWorlds. Picture and sound are optional, and the sound is handed over
 * by a callback. Level lookups by id or index answer null when there is no match.
 */
#include "game_lib/map/WorldDescriptor.h"

#include "game_lib/assets/GameAssets.h"
#include "game_lib/assets/GameBackground.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/map/MapDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "quelmar/QuelTexture.h"
#include "runtime/storage/Files.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int BACKGROUND_WIDTH = 1334;
constexpr int BACKGROUND_HEIGHT = 750;

// The record may come from the server, so a name that would leave its folder counts as absent.
std::optional<std::string> fileName(const Value& record, const char* member) {
    if (!record[member].toBool())
        return std::nullopt;
    std::string name = record[member].toString();
    // A missing name passes quietly, while an unsafe one is reported. Either way the world is
    // built without that picture or sound.
    if (files::isSafeName(name))
        return name;
    Console::warning(std::string("ignoring unsafe ") + member + " " + name);
    return std::nullopt;
}

std::string readMapType(const Value& record) {
    if (record.has("mapType"))
        return record["mapType"].toString();
    trace("MAP TYPE NOT FOUND IN WORLD JSON - defaulting to stage1");
    return "stage1";
}

void addStrings(const Value& stringsByLocale) {
    // The strings are nested: locale first, then key, then text.
    for (const auto& [locale, strings] : stringsByLocale.entries())
        for (const auto& [key, text] : strings.entries())
            LocalizedStrings::addString(locale, key, text.toString());
}

std::string localizedName(const Value& name) {
    if (!name.isString())
        throw Error("a world needs a \"name\"");
    // The name doubles as a key: "Snowy Peak" is looked up as "SNOWY_PEAK".
    std::string text = L(replaceAll(asciiUpper(name.toString()), " ", "_"));
    // An empty text or one starting with "XXX" counts as untranslated, and the name from the
    // record is used as it stands.
    if (!text.empty() && !text.starts_with("XXX"))
        return text;
    trace("LOC: Could not find localization for (" + text + ").");
    return name.toString();
}

} // namespace

Ref<WorldDescriptor> WorldDescriptor::buildFromJSON(const Value& record) {
    const auto world = make<WorldDescriptor>();
    world->id = record["id"].toInt();
    world->mapType = readMapType(record);
    const Point mapSize = MapDescriptor::getWorldMenuBackgroundSizeForType(world->mapType);
    world->mapWidth = toInt(mapSize.x);
    world->mapHeight = toInt(mapSize.y);
    world->isTournament = record["tournament"].toBool();
    world->refreshable = record["refreshable"].toBool();
    world->loadMedia(record);
    // Must come before localizedName, since the record may bring the translation of its own name.
    addStrings(record["strings"]);
    const Value sortValue = record["map"]["sortval"].toNumber();
    // A sort value of zero counts as not given, so world 12 then sorts by 12.
    world->sortVal = sortValue.toBool() ? sortValue.toNumber() : world->id;
    world->mapBannerLocation = MapDescriptor::getWorldMenuBannerLocationForType(world->mapType);
    world->mapBannerScale = MapDescriptor::getWorldMenuBannerScaleForType(world->mapType);
    MapWorlds::addWorld(world);
    world->name = localizedName(record["name"]);
    return world;
}

void WorldDescriptor::loadMedia(const Value& record) {
    if (const auto file = fileName(record, "backgroundFile"))
        background = make<GameBackground>(
            Textures::addBackgroundTexture("textures/levels/" + *file, BACKGROUND_WIDTH, BACKGROUND_HEIGHT));
    // music stays unset until the callback delivers the sound.
    if (const auto file = fileName(record, "soundFile"))
        GameAssets::getSoundAsset("sounds/" + *file, closure(this, [this](const Ref<Sound>& sound) { music = sound; }));
}

int WorldDescriptor::getNumStars() const {
    // Counts the levels added so far, so the result grows while a world is being filled.
    return LevelDescriptor::NUM_STARS_PER_LEVEL * static_cast<int>(levels.size());
}

Ref<QuelTextureAtlas> WorldDescriptor::getWorldMenuBackgroundAtlas() const {
    const auto url = MapDescriptor::getMenuBackgroundURLForType(mapType);
    // Callers must expect null: for a type without a picture, a world without a map, or a texture
    // that could not be had.
    if (!url || !hasMap())
        return nullptr;
    const auto texture = Textures::addMapBackgroundTexture(*url, mapWidth, mapHeight);
    return texture ? texture->Atlas : nullptr;
}

void WorldDescriptor::addLevel(const Ref<LevelDescriptor>& level) {
    // Finds the first level whose id is not below the new one, which relies on the list being
    // sorted. With ids 1, 2 and 5, level 4 goes in before 5, while another level 5 replaces the
    // old one instead of standing beside it.
    const auto place = std::partition_point(levels.begin(), levels.end(),
                                            [&](const Ref<LevelDescriptor>& other) { return other->id < level->id; });
    if (place != levels.end() && (*place)->id == level->id)
        *place = level;
    else
        levels.insert(place, level);
}

Ref<LevelDescriptor> WorldDescriptor::getLevel(int levelId) const {
    // An unknown id becomes index -1, which getLevelByIndex turns into null.
    return getLevelByIndex(getLevelIndexByID(levelId));
}

// The index counts within this world: if its levels start at id 16 without gaps, id 18 has index
// 2.
int WorldDescriptor::getLevelIndexByID(int levelId) const {
    for (int index = 0; index < std::ssize(levels); ++index)
        if (levels[index]->id == levelId)
            return index;
    return -1;
}

Ref<LevelDescriptor> WorldDescriptor::getLevelByIndex(int index) const {
    return index >= 0 && index < std::ssize(levels) ? levels[index] : nullptr;
}

} // namespace game_lib
