/*
 * Keeps all worlds and levels in two maps by id and answers the lookups on them. The first call of
 * init picks the downloaded document or the built-in one and passes it to WorldPack; addWorld and
 * addLevel enter the results and raise the two maxima. getSortedWorlds is more than a query, since
 * it lowers those maxima when it finds a gap.
 */
#include "game_lib/map/MapWorlds.h"

#include "game_lib/assets/GameAssets.h"
#include "game_lib/map/WorldPack.h"
#include "runtime/storage/Files.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr const char* DOWNLOADED_WORLDS = "worlds.json";

std::string readBuiltIn(const char* name) {
    const auto text = files::readText(files::dataPath(name));
    // A missing document is reported and replaced by an empty JSON object, so callers always get
    // text to parse.
    if (!text)
        reportMissing("document", name);
    return text.value_or("{}");
}

void buildDownloadedWorlds(const std::optional<std::string>& text) {
    if (text && !text->empty())
        WorldPack::buildAllWorlds(*text);
    // Looking for level 1 covers a missing text, an empty one and a document without that level in
    // a single test.
    if (MapWorlds::getLevelByID(MapWorlds::MinLevelID))
        return;
    Console::warning("the downloaded worlds have no first level; using the built-in worlds");
    WorldPack::buildAllWorlds(MapWorlds::Worlds());
}

template <class T>
Ref<T> find(const std::map<int, Ref<T>>& table, int id) {
    // Unlike operator[], this adds no empty entry for an unknown id.
    const auto found = table.find(id);
    return found == table.end() ? nullptr : found->second;
}

} // namespace

std::string MapWorlds::Worlds() {
    return readBuiltIn("worlds.builtin.json");
}

std::string MapWorlds::MapPositions() {
    return readBuiltIn("map_positions.json");
}

void MapWorlds::init(Completion<> onBuilt) {
    // The flag is set before anything is read, so only the first call loads; later ones just get
    // their onBuilt.
    if (std::exchange(initStarted, true))
        return onBuilt();
    try {
        if (GameAssets::fileExists(DOWNLOADED_WORLDS)) {
            GameAssets::getTextAsset(DOWNLOADED_WORLDS, closure([onBuilt](const std::optional<std::string>& text) {
                                         buildDownloadedWorlds(text);
                                         onBuilt();
                                     }));
            // The callback above calls onBuilt itself; going on would build the built-in worlds
            // too and call it a second time.
            return;
        }
        WorldPack::buildAllWorlds(Worlds());
    } catch (const std::exception& error) {
        // Start-up goes on with what was built; the map then offers what it has.
        trace("error reading world data " + describe(error));
    }
    onBuilt();
}

Ref<WorldDescriptor> MapWorlds::getWorldByID(int worldId) {
    return find(worlds, worldId);
}

Ref<LevelDescriptor> MapWorlds::getLevelByID(int levelId) {
    return find(levels, levelId);
}

Ref<WorldDescriptor> MapWorlds::getWorldForLevelID(int levelId) {
    const auto level = getLevelByID(levelId);
    // Null for an unknown level as well as for one without a world.
    return level ? level->world() : nullptr;
}

Ref<LevelDescriptor> MapWorlds::getHighestReleasedLevelBefore(int levelId) {
    // The entry before the first greater id is the level itself or the nearest below. With levels
    // 1 to 15 and 20, id 17 gives 15 and id 20 gives 20.
    const auto above = levels.upper_bound(levelId);
    if (above == levels.begin() || std::prev(above)->first < MinLevelID)
        return nullptr;
    return std::prev(above)->second;
}

std::vector<Ref<WorldDescriptor>> MapWorlds::progressionWorlds() {
    std::vector<Ref<WorldDescriptor>> result;
    for (const auto& [worldId, world] : worlds)
        if (world->hasMap() && !world->isTournament)
            result.push_back(world);
    return result;
}

int MapWorlds::getProgressionWorldCount() {
    return static_cast<int>(progressionWorlds().size());
}

int MapWorlds::getTotalStars() {
    int total = 0;
    for (const auto& [worldId, world] : worlds)
        total += world->getNumStars();
    return total;
}

std::vector<Ref<WorldDescriptor>> MapWorlds::getSortedWorlds() {
    std::vector<Ref<WorldDescriptor>> sorted = progressionWorlds();
    // Stable, so worlds with equal sortVal stay in the order of their ids.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->sortVal < b->sortVal; });

    int lastLevelId = 0;
    for (size_t index = 0; index < sorted.size(); ++index) {
        const auto& worldLevels = sorted[index]->levels;
        // An empty world stays in the list and leaves lastLevelId alone, so the next world must
        // still follow on from the one before.
        if (worldLevels.empty())
            continue;
        // With no world before it there is nothing to cut back to, so the first world may begin anywhere.
        if (index > 0 && worldLevels.front()->id != std::int64_t{lastLevelId} + 1) {
            // If one world ends at level 15 and the next begins at 31, the list is cut before the
            // latter and MaxLevelID becomes 15. The comparison is made in 64 bits, so adding 1
            // cannot overflow.
            MaxLevelID = lastLevelId;
            MaxWorldID = sorted[index - 1]->id;
            sorted.resize(index);
            break;
        }
        lastLevelId = worldLevels.back()->id;
    }
    return sorted;
}

void MapWorlds::addWorld(const Ref<WorldDescriptor>& world) {
    // A world with the same id is replaced.
    worlds[world->id] = world;
    if (!world->isTournament)
        MaxWorldID = std::max(MaxWorldID, world->id);
}

void MapWorlds::addLevel(const Ref<LevelDescriptor>& level) {
    levels[level->id] = level;
    // A level without a world can be found by id but counts neither for a world nor for
    // MaxLevelID.
    const auto world = level->world();
    if (!world)
        return;
    world->addLevel(level);
    // Ids from 100000 up, where the end markers lie, must not raise the maximum.
    if (level->id <= MAX_PROGRESSION_LEVEL_ID)
        MaxLevelID = std::max(MaxLevelID, level->id);
}

} // namespace game_lib
