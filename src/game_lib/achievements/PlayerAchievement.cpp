/*
 * Holds one achievement's local state over the server's record. Progress and completion are copied
 * out at construction and then move through setProgress, while level, tier targets and reward are
 * still read from the record. The current tier is not stored but worked out from the progress on
 * each call. The last announced tier is kept in LocalStorage under the achievement's id, so it
 * outlives this object.
 */
#include "game_lib/achievements/PlayerAchievement.h"

#include "game_lib/locale/L.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/settings/LocalStorage.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr uint32_t LEVEL_COLORS[] = {0x0000CC, 0x00CCFF, 0xAA33CC, 0xCC0000, 0xFF33FF};
constexpr uint32_t COMPLETED_COLOR = 0xFFCC33;
// Keyed by id, since the server's ids may be far apart.
constexpr const char* SEEN_STORE = "AchievementSeen";

// The server names an objective of one world like "worldstars_3".
Ref<WorldDescriptor> worldOf(const AchievementObjective* objective) {
    const auto pieces = objective ? split(objective->name, "_") : std::vector<std::string>{};
    // "worldstars_3" gives world 3. A name without an underscore gives 0, and task() then uses the
    // general wording.
    const int worldId = pieces.size() > 1 ? toInt(parseInt(pieces[1], 10)) : 0;
    return worldId > 0 ? MapWorlds::getWorldByID(worldId) : nullptr;
}

} // namespace

PlayerAchievement::PlayerAchievement(const Ref<msg::Achievement>& achievement)
    : record(achievement), progress_(achievement->progress()), completed_(achievement->timeCompleted() > 0) {
    if (const Value seen = LocalStorage::Data[SEEN_STORE]; seen.isRecord())
        _lastSeenNotification = seen[std::to_string(id())].toInt();
}

std::string PlayerAchievement::name() const {
    const std::string key = "ACHIEVEMENT_NAME_" + (objective() ? asciiUpper(objective()->name) : "");
    return L.has(key) ? L(key) : L("ACHIEVEMENT_NAME");
}

std::string PlayerAchievement::task() const {
    const std::string number = Util::numberFormat(getCurrentTierTarget());
    if (const auto world = worldOf(objective()))
        return L("ACHIEVEMENT_TASK_WORLD", {{"world", world->name}, {"num", number}});
    return L("ACHIEVEMENT_TASK", {{"num", number}});
}

void PlayerAchievement::setProgress(int value) {
    progress_ = value;
    // getTarget() has to be read before completed_ is set, since afterwards it returns progress_
    // itself. With targets 10, 20 and 30, a value of 45 is stored as 30.
    if (!completed_ && value >= getTarget()) {
        progress_ = getTarget();
        completed_ = true;
    }
}

void PlayerAchievement::setSeenNotification(int tier) {
    // Tier 0 is stored as 1, which leaves 0 free to mean that no banner was shown.
    _lastSeenNotification = tier + 1;
    if (!LocalStorage::Data[SEEN_STORE].isRecord())
        LocalStorage::Data.set(SEEN_STORE, Value::record());
    LocalStorage::Data[SEEN_STORE].set(std::to_string(id()), _lastSeenNotification);
    LocalStorage::update();
}

int PlayerAchievement::lastTier() const {
    return std::max(static_cast<int>(tierTargets().size()), 1) - 1;
}

// A record without a positive target has one tier of 1.
int PlayerAchievement::targetOf(int tier) const {
    // The floor of 1 keeps getTierProgress from dividing by zero. The tier is not checked here and
    // must lie between 0 and lastTier().
    return tierTargets().empty() ? 1 : std::max(tierTargets()[tier], 1);
}

int PlayerAchievement::getTierForProgress(int value) const {
    int tier = 0;
    // With targets 10, 20 and 30, a progress of 10 is tier 1 and 25 is tier 2; 30 stays in tier 2,
    // the last.
    while (tier < lastTier() && value >= targetOf(tier))
        ++tier;
    return tier;
}

double PlayerAchievement::getTierProgress() const {
    // Measured from zero, not from the previous target: 15 towards a target of 20 gives 0.75.
    return completed_ ? 1 : std::clamp(static_cast<double>(progress_) / getCurrentTierTarget(), 0.0, 1.0);
}

uint32_t PlayerAchievement::getRibbonColor() const {
    return completed_ ? COMPLETED_COLOR : LEVEL_COLORS[std::clamp<int>(level(), 1, std::size(LEVEL_COLORS)) - 1];
}

} // namespace game_lib
