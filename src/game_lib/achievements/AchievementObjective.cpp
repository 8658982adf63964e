/*
 * Keeps the register of objectives by id: the built-in ones, made from a table of names on first
 * use, and those added from server messages. Lookups by id or name return pointers into the map,
 * and Achievements uses such pointers as keys. Entries are therefore added but not replaced or
 * removed, and a std::map does not move them as it grows.
 */
#include "game_lib/achievements/AchievementObjective.h"

#include "vux/messages/Achievements.h"

#include <map>

namespace game_lib {

namespace {

// In the order of AchievementObjective::BuiltIn.
constexpr const char* BUILT_IN_NAMES[] = {"star",          "point",        "card",
                                          "powerup",       "joker",        "defuser",
                                          "shuffle",       "bullseye",     "antispecial_card",
                                          "flipside",      "megas",        "zovavezi",
                                          "spade",         "club",         "heart",
                                          "diamond",       "special_card", "rough",
                                          "sand",          "water",        "crabgrass",
                                          "combo",         "flawless",     "fire",
                                          "fever",         "tournament",   "daily",
                                          "level",         "world",        "friend",
                                          "sendlife",      "getlife",      "brag",
                                          "like",          "auth",         "trophies",
                                          "flawlesscards", "firecards",    "fevercards",
                                          "cardbacks",     "stickers",     "stickersets",
                                          "credits"};
// STAR is 1, so the last enumerator equals the number of names, 43. This catches a missing or
// extra name, but not two in the wrong order.
static_assert(std::size(BUILT_IN_NAMES) == AchievementObjective::CREDITS);

std::map<int, AchievementObjective>& objectives() {
    static auto _objectives = [] {
        std::map<int, AchievementObjective> builtIn;
        int value = AchievementObjective::STAR;
        for (const char* name : BUILT_IN_NAMES) {
            // The id comes from the place in the table, not from the enumerator's spelling:
            // "megas" is eleventh and gets id 11, which is TAMBLOALIZER.
            builtIn[value] = {value, name};
            ++value;
        }
        return builtIn;
    }();
    return _objectives;
}

} // namespace

void AchievementObjective::updateObjectives(const std::vector<Ref<msg::AchievementObjectiveMsg>>& list) {
    // try_emplace leaves a known id as it is, so a message that gives id 1 another name does not
    // change "star", and pointers handed out earlier keep their meaning.
    for (const auto& entry : list)
        objectives().try_emplace(entry->id(), AchievementObjective{entry->id(), entry->name()});
}

const AchievementObjective* AchievementObjective::fromValue(int value) {
    const auto found = objectives().find(value);
    return found == objectives().end() ? nullptr : &found->second;
}

// Walks the map in rising order of id, so if two objectives share a name the lower id is found.
// The match is exact, including case.
const AchievementObjective* AchievementObjective::fromName(std::string_view name) {
    for (const auto& [value, objective] : objectives())
        if (objective.name == name)
            return &objective;
    return nullptr;
}

} // namespace game_lib
