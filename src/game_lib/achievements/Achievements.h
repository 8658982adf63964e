// The player's achievements as the server last sent them, and the hooks by which play advances them meanwhile.
#pragma once

#include "game_lib/achievements/AchievementObjective.h"

#include <map>

namespace game_lib {

class FriendData;
class PlayerAchievement;

class Achievements {
public:
    Achievements() = delete;

    // Unclaimed rewards first, claimed ones last.
    static inline std::vector<Ref<PlayerAchievement>> achievements;

    static void init() { getAchievements(); }
    // Completes also when the request fails.
    static void getAchievements(Completion<> onComplete = {});
    // A friend's five most recent completed achievements; the friend's list is empty without an answer.
    static void getFriendAchievements(const Ref<FriendData>& friendData, Completion<> onComplete = {});
    // Reports progress that only the server can count, and merges the achievement it answers with.
    static void updateAchievementOnServer(const AchievementObjective* objective, int progress);
    static void onBrag() { updateAchievementOnServer(AchievementObjective::fromValue(AchievementObjective::BRAG), 1); }
    static void onLike() { updateAchievementOnServer(AchievementObjective::fromValue(AchievementObjective::LIKE), 1); }
    static void addAchievement(const Ref<PlayerAchievement>& achievement);
    static void clear();
    static bool hasAchievements() { return !achievements.empty(); }
    static int getNumUnclaimedRewards();

    static void onUsePowerup(const Ref<msg::PremiumItem>& item);
    static void onEnterFlawless() { advance(AchievementObjective::FLAWLESS); }
    static void onEnterFire() { advance(AchievementObjective::FIRE); }
    static void onEnterFever() { advance(AchievementObjective::FEVER); }
    static void addAchievementProgress(const AchievementObjective* objective, int amount);
    static void showAchievementNotification(const Ref<PlayerAchievement>& achievement, int tier);

private:
    static void advance(int objective) { addAchievementProgress(AchievementObjective::fromValue(objective), 1); }
    static void rebuild(msg::GetAchievementsReply& reply);
    static void sort();

    static inline std::map<const AchievementObjective*, Ref<PlayerAchievement>> _incompleteAchievements;
};

} // namespace game_lib
