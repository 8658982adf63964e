// The timed rule changes that are running: perks, which the server grants, and buffs, which the player owns.
#pragma once

#include "game_lib/perksbuffs/ActivePerkBuff.h"
#include "game_lib/perksbuffs/PerkBuffValue.h"
#include "runtime/core/Timer.h"

#include <map>

namespace game_lib {

class PerkBuffManager {
public:
    using List = std::vector<Ref<ActivePerkBuff>>;
    using ByType = std::map<int, List>;

    PerkBuffManager() = delete;

    // A perk has arrived that the player has not been shown.
    static inline bool TriggerPerkSplash = false;

    static void init();
    static void pauseTimer(bool paused);
    // Perks that the list lacks end.
    static void setActivePerks(const std::vector<Ref<msg::ActivePerk>>& perks);
    static void updateActivePerks(Completion<> onUpdate = {});
    // Follows the player's table of running buffs.
    static void updateActiveBuffs();
    // For signing out.
    static void clear();
    // Stops those that ran out during a level.
    static void cleanup();

    static Ref<ActivePerkBuff> getActivePerkBuffByID(int id);
    static List getActiveBuffs(bool onlyApplying = false);
    static List getActivePerks(bool onlyApplying = false);
    static List getAllActivePerksAndBuffs(bool onlyApplying = false);
    // Those that are not locked, wherever they apply.
    static List getAllActivePerkBuffForType(int type);
    // The stackable ones that apply, and then the best of the others.
    static List getBestActivePerkBuffForType(int type);
    // Likewise, but one that does not stack gives way to a better one that does.
    static ByType getBestActivePerksAndBuffsMap();
    static Ref<ActivePerkBuff> getCurrentSimilarBuff(const Ref<msg::PerkBuff>& def);
    // Those that apply, best first; then those that do not; then the locked ones, by level.
    static List sortList(const List& list);

    // Every fold starts from 0.
    static PerkBuffValue getPerkBuffValueBase(const ByType& map, int type, double (*fold)(double, double));
    static PerkBuffValue getPerkBuffValue(int type);
    static PerkBuffValue getPerkBuffValueMax(int type);
    static PerkBuffValue getPerkBuffValueMin(int type);

    // Up to and including the definition's minimum level.
    static bool isDefLocked(const Ref<msg::PerkBuff>& def);
    static bool isTournamentRestricted(const Ref<msg::PerkBuff>& def);
    static bool isPerkBuffActive(int buffId) { return ActiveBuffs.contains(buffId); }
    static bool hasActivePerks() { return getRemainingTimeOnPerks() > 0; }
    static double getRemainingTimeOnPerks();

    // The splash and the award have no dialog, and definitions have no texts.
    static bool canShowPerkSplash();
    static void showPerkSplash(const Callback<>& onComplete = {});
    // The buffs lesson before the first award. It has no dialog, and goes on at once.
    static void showTutorial(const Callback<>& onComplete = {}) { onComplete(); }
    // Only reports the award: the server's reply grants the buff.
    static void awardBuff(int id, int quantity = 1, const Callback<>& onComplete = {});
    static std::string getDescriptionString(const Ref<msg::PerkBuff>&) { return {}; }
    static std::string getRestrictionString(const Ref<msg::PerkBuff>&) { return {}; }

private:
    static List perksThenBuffs(bool onlyApplying);
    static void onTickUpdate();
    static void onPerkBuffEnded(Event& event);

    static inline std::map<int, Ref<ActivePerkBuff>> ActivePerks;
    static inline std::map<int, Ref<ActivePerkBuff>> ActiveBuffs;
    static inline Ref<Timer> BuffTicker;
};

} // namespace game_lib
