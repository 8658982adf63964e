// The running perks and buffs, and their values by type.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/perksbuffs/PerkBuffValue.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class ActivePerkBuff;

class PerkBuffManager {
public:
    static void awardBuff(int /*buffId*/, int /*amount*/) {}                                              // PENDING
    static std::vector<Ref<ActivePerkBuff>> getActivePerks() { return {}; }                               // PENDING
    static void init() {}                                                                                 // PENDING
    static void pauseTimer(bool /*stop*/) {}                                                              // PENDING
    static void setActivePerks(const std::vector<Ref<msg::ActivePerk>>&) {}                               // PENDING
    static void updateActiveBuffs() {}                                                                    // PENDING
    static std::vector<Ref<ActivePerkBuff>> getBestActivePerkBuffForType(int /*type*/) { return {}; }     // PENDING
    static PerkBuffValue getPerkBuffValue(int /*type*/) { return {}; }                                    // PENDING
    static PerkBuffValue getPerkBuffValueMax(int /*type*/) { return {}; }                                 // PENDING
    static std::map<int, std::vector<Ref<ActivePerkBuff>>> getBestActivePerksAndBuffsMap() { return {}; } // PENDING
    static Ref<ActivePerkBuff> getActivePerkBuffByID(int) { return nullptr; }                             // PENDING
    static std::string getDescriptionString(const Ref<msg::PerkBuff>&) { return {}; }                     // PENDING
    static void cleanup() {}                                                                              // PENDING
};

} // namespace game_lib
