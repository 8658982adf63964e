// One achievement of the player: the server's record, and the progress made since it was sent.
#pragma once

#include "game_lib/achievements/AchievementObjective.h"
#include "vux/messages/Achievements.h"

namespace game_lib {

// Tiers count from 0. A target is passed as soon as the progress reaches it.
class PlayerAchievement : public Object {
public:
    explicit PlayerAchievement(const Ref<msg::Achievement>& achievement);

    int id() const { return record->id(); }
    const AchievementObjective* objective() const { return AchievementObjective::fromValue(record->objective()); }
    int level() const { return record->level(); }
    const std::vector<int32_t>& tierTargets() const { return record->tierTargets(); }
    std::string name() const;
    std::string task() const;

    int progress() const { return progress_; }
    void setProgress(int value);
    bool completed() const { return completed_; }

    int rewardItemId() const { return record->rewardItemId(); }
    bool hasRewardQuantity() const { return record->hasRewardQuantity(); }
    int rewardQuantity() const { return record->rewardQuantity(); }
    bool hasClaimedReward() const { return record->hasClaimedReward(); }
    bool hasUnclaimedReward() const { return completed_ && !hasClaimedReward(); }
    void setRewardClaimed() { record->setHasClaimedReward(true); }

    // The last tier whose banner was shown, plus 1.
    int lastSeenNotification() const { return _lastSeenNotification; }
    void setSeenNotification(int tier);

    int getTierForProgress(int value) const;
    int getCurrentTier() const { return getTierForProgress(progress_); }
    // -1 when there is none.
    int getTierCompleted() const { return completed_ ? lastTier() : getCurrentTier() - 1; }
    int getCurrentTierTarget() const { return completed_ ? progress_ : targetOf(getCurrentTier()); }
    int getTarget() const { return completed_ ? progress_ : targetOf(lastTier()); }
    double getTierProgress() const;
    uint32_t getRibbonColor() const;

private:
    int lastTier() const;
    int targetOf(int tier) const;

    Ref<msg::Achievement> record;
    int progress_;
    bool completed_;
    int _lastSeenNotification = 0;
};

} // namespace game_lib
