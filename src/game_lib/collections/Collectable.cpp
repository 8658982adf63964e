/*
 * Works out where a collection item can be earned. The constructor boils the fields of the message
 * down to one rule, and the other methods branch on that rule or use it as an index, going back to
 * the item for the numbers. The rule stays fixed, but the player's progress is read afresh on each
 * call, so answers about the current world or level move on with the player.
 */
#include "game_lib/collections/Collectable.h"

#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"

#include <algorithm>

namespace game_lib {

namespace {

using Rule = Collectable::Rule;

// As a world or a level: the one that the player has reached.
constexpr int CURRENT = -1;
// Bounds the list that a range from the server can ask for.
constexpr int MAX_WORLDS_LISTED = 10000;

// In the order of Rule.
constexpr struct {
    const char* name;
    const char* descriptionKey;
} RULE_TEXTS[] = {
    {"Daily", "FINDABLES_DESC_DAILY"},
    {"Tournament", "FINDABLES_DESC_TOURNAMENT"},
    {"Current World", "FINDABLES_DESC_WORLD_CURRENT"},
    {"World Range", "FINDABLES_DESC_WORLDS"},
    {"World", "FINDABLES_DESC_WORLD"},
    {"Current Level", "FINDABLES_DESC_HOLE_MAX"},
    {"Single Level", "FINDABLES_DESC_HOLE"},
    {"Level Range", "FINDABLES_DESC_HOLES"},
    {"None", "FINDABLES_NO_QUEST"},
};

// The first field that is set decides, so the order of the tests is the order of precedence. World
// 3 with a maximum of 5 is a range, world 3 with a maximum of 0 a single world, and world -1 the
// current world whatever the maximum says.
Rule ruleOf(const msg::CollectionItem& item) {
    if (item.daily() != 0)
        return Rule::Daily;
    if (item.tournament() != 0)
        return Rule::Tournament;
    if (item.world() != 0)
        return item.world() == CURRENT ? Rule::CurrentWorld : item.maxWorld() != 0 ? Rule::WorldRange : Rule::World;
    if (item.minLevel() == CURRENT)
        return Rule::CurrentLevel;
    // A range needs an upper end above the lower one: 12 and 0, or 12 and 12, mean level 12 alone,
    // while 12 and 15 mean four levels.
    if (item.minLevel() != 0)
        return item.minLevel() >= item.maxLevel() ? Rule::SingleLevel : Rule::LevelRange;
    return Rule::None;
}

// 0 for a level of no world.
int worldOf(int levelId) {
    const auto world = MapWorlds::getWorldForLevelID(levelId);
    return world ? world->id : 0;
}

// A level of no world gives 0, which is raised to 1, so a player without progress counts as being
// in world 1.
int currentWorld() {
    return std::max(worldOf(PlayerItems::getHighestLevelCompleted()), 1);
}

// An end of 0 contributes nothing.
std::vector<int> worldsBetween(int first, int last) {
    // With one end at 0 the sum equals the other end: 3 and 0 become 3 to 3. Two zeros stay 0 to
    // 0, and the loop then starts at 1 and lists nothing.
    if (first == 0 || last == 0)
        first = last = first + last;
    std::vector<int> worlds;
    for (int world = std::max(first, 1); world <= std::min(last, MAX_WORLDS_LISTED); ++world)
        worlds.push_back(world);
    return worlds;
}

} // namespace

Collectable::Collectable(const Ref<msg::CollectionItem>& item) : item(item), rule(ruleOf(*item)) {}

std::string_view Collectable::findableType() const {
    // The rule's ordinal is the index, so a new rule needs its row at the same place in the table.
    return RULE_TEXTS[static_cast<int>(rule)].name;
}

std::string Collectable::description() const {
    return L(RULE_TEXTS[static_cast<int>(rule)].descriptionKey, {{"world", item->world()},
                                                                 {"world2", item->maxWorld()},
                                                                 {"hole", item->minLevel()},
                                                                 {"hole1", item->minLevel()},
                                                                 {"hole2", item->maxLevel()}});
}

bool Collectable::isFindableForLevel(const Ref<LevelDescriptor>& level) const {
    if (!level)
        return false;
    switch (rule) {
    case Rule::Tournament: return level->isTournament();
    // A level of no world never matches here, because the current world is at least 1.
    case Rule::CurrentWorld: return worldOf(level->id) == currentWorld();
    case Rule::WorldRange: return item->world() <= worldOf(level->id) && worldOf(level->id) <= item->maxWorld();
    case Rule::World: return worldOf(level->id) == item->world();
    case Rule::CurrentLevel: {
        const int highest = PlayerItems::getHighestLevelCompleted();
        // With level 41 as the highest completed, levels 41 and 42 both qualify.
        return level->id == highest || level->id == highest + 1;
    }
    case Rule::SingleLevel: return level->id == item->minLevel();
    case Rule::LevelRange: return item->minLevel() <= level->id && level->id <= item->maxLevel();
    default: // No level belongs to the daily mode.
        return false;
    }
}

std::vector<int> Collectable::getFindableWorlds() const {
    switch (rule) {
    case Rule::CurrentWorld:
    case Rule::CurrentLevel: return {currentWorld()};
    case Rule::World:
    // A single world has a maximum of 0, which the helper reads as no second end.
    case Rule::WorldRange: return worldsBetween(item->world(), item->maxWorld());
    case Rule::SingleLevel: return worldsBetween(worldOf(item->minLevel()), 0);
    case Rule::LevelRange: return worldsBetween(worldOf(item->minLevel()), worldOf(item->maxLevel()));
    default: return {};
    }
}

NewGlowStyle Collectable::getGlowStyle() const {
    if (GameSettings::ShowAllCollectables || !isFindable())
        return NewGlowStyle::NoGlow();
    // A stroke that converts to 0 counts as no colour and gets the yellow one.
    const uint32_t color = toUint(toNumber(item->stroke()));
    return color != 0 ? NewGlowStyle::NewGlowStyleWithColor(color) : NewGlowStyle::YellowStroke();
}

} // namespace game_lib
