/*
 * Keeps one table of buff definitions for the whole program and answers lookups from it.
 */
#include "game_lib/perksbuffs/BuffDefHandler.h"

#include "game_lib/perksbuffs/BuffsEmbedded.h"
#include "vux/messages/Perks.h"

namespace game_lib {

namespace {

// Built on the first call, so the embedded rows are in place before setBuffs() can replace them.
std::map<int, Ref<msg::PerkBuff>>& table() {
    static BuffsEmbedded BuffList;
    return BuffList.BuffDefs;
}

} // namespace

// Replaces or adds by id, skips nulls and leaves other entries alone.
void BuffDefHandler::setBuffs(const std::vector<Ref<msg::PerkBuff>>& defs) {
    for (const Ref<msg::PerkBuff>& def : defs)
        if (def)
            table()[def->id()] = def;
}

Ref<msg::PerkBuff> BuffDefHandler::getBuff(int id) {
    // Unlike the index operator, find() adds no null entry, which getBuffsByType() would
    // dereference.
    const auto found = table().find(id);
    return found == table().end() ? nullptr : found->second;
}

std::vector<Ref<msg::PerkBuff>> BuffDefHandler::getBuffs() {
    std::vector<Ref<msg::PerkBuff>> defs;
    for (const auto& [id, def] : table())
        defs.push_back(def);
    return defs;
}

std::vector<Ref<msg::PerkBuff>> BuffDefHandler::getBuffsByType(int type) {
    auto defs = getBuffs();
    std::erase_if(defs, [type](const Ref<msg::PerkBuff>& def) { return def->type() != type; });
    return defs;
}

} // namespace game_lib
