/*
 * Holds the player's achievements, fetches them from the server and counts progress made in play
 * between answers. The achievements list has the complete set for display, while
 * _incompleteAchievements maps an objective to the unfinished achievement that progress goes to;
 * both refer to the same objects. Server answers enter through rebuild or addAchievement, which
 * update the two together and sort the list. Play enters through addAchievementProgress, which
 * raises a banner when a tier is reached.
 */
#include "game_lib/achievements/Achievements.h"

#include "game_lib/achievements/AchievementEvent.h"
#include "game_lib/achievements/AchievementNotification.h"
#include "game_lib/achievements/PlayerAchievement.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/friends/FriendData.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "vux/messages/Store.h"
#include "zqf/ClientVersion.h"

#include <algorithm>

namespace game_lib {

namespace {

// The group outweighs level and tier progress as long as those add up to less than 1000. At level
// 3 with a tier progress of 0.5, an unfinished achievement gets 30.5, one with a reward to claim
// 1030.5 and a claimed one -969.5.
double sortKey(const PlayerAchievement& achievement) {
    const double group = !achievement.completed() ? 0 : achievement.hasClaimedReward() ? -1000 : 1000;
    return group + achievement.level() * 10.0 + achievement.getTierProgress();
}

} // namespace

void Achievements::getAchievements(Completion<> onComplete) {
    const auto request = make<msg::GetAchievements>();
    request->setVersion(CLIENT_BUILD);
    // An answer of another type, or none, leaves the present list untouched; the strip, the
    // player's own friend entry and onComplete are served all the same.
    const auto onAnswer = [onComplete](const ErrorEvent*, const MessageRef& answer, const MessageRef&) {
        if (const auto reply = answer.as<msg::GetAchievementsReply>())
            rebuild(*reply);
        TitleScreen::updateNotificationStrip();
        if (const auto self = FriendsList::getSelfData())
            self->Achievements.emplace(achievements.begin(), achievements.end());
        onComplete();
    };
    GameRoot::sendMessage(request, closure(onAnswer));
}

void Achievements::getFriendAchievements(const Ref<FriendData>& friendData, Completion<> onComplete) {
    const auto request = make<msg::GetAchievements>();
    request->setUserId(friendData->Userid);
    request->setCompleted(true);
    request->setMax(5);
    request->setVersion(CLIENT_BUILD);
    // Captures the reference to the friend, so the object is still there when the answer comes.
    const auto onAnswer = [friendData, onComplete](const ErrorEvent*, const MessageRef& answer, const MessageRef&) {
        std::vector<Ref<Object>> list;
        if (const auto reply = answer.as<msg::GetAchievementsReply>())
            for (const auto& record : reply->achievements())
                list.push_back(make<PlayerAchievement>(record));
        friendData->Achievements = std::move(list);
        onComplete();
    };
    GameRoot::sendMessage(request, closure(onAnswer));
}

void Achievements::updateAchievementOnServer(const AchievementObjective* objective, int progress) {
    if (!objective)
        return;
    const auto request = make<msg::UpdateAchievement>();
    request->setObjective(objective->name);
    request->setProgressAdd(progress);
    // The first achievement in the answer is merged into the list. Without one, nothing changes
    // locally.
    const auto onAnswer = [](const ErrorEvent*, const MessageRef& answer, const MessageRef&) {
        const auto reply = answer.as<msg::GetAchievementsReply>();
        if (reply && !reply->achievements().empty())
            addAchievement(make<PlayerAchievement>(reply->achievements().front()));
    };
    GameRoot::sendMessage(request, closure(onAnswer));
}

void Achievements::rebuild(msg::GetAchievementsReply& reply) {
    clear();
    for (const auto& record : reply.achievements()) {
        const auto achievement = achievements.emplace_back(make<PlayerAchievement>(record));
        // If several unfinished achievements share an objective, the last one in the reply
        // receives the progress; the others are still listed.
        if (!achievement->completed())
            _incompleteAchievements[achievement->objective()] = achievement;
    }
    sort();
}

// Replaces the listed achievement with the same id, or appends a new one. An unfinished
// achievement takes over its objective in the map. A completed one gives the objective up only if
// the entry has its id, so a different achievement already counting there stays.
void Achievements::addAchievement(const Ref<PlayerAchievement>& achievement) {
    const auto entry = _incompleteAchievements.find(achievement->objective());
    if (!achievement->completed())
        _incompleteAchievements[achievement->objective()] = achievement;
    else if (entry != _incompleteAchievements.end() && entry->second->id() == achievement->id())
        _incompleteAchievements.erase(entry);

    const auto listed = std::find_if(achievements.begin(), achievements.end(),
                                     [&](const auto& each) { return each->id() == achievement->id(); });
    if (listed != achievements.end())
        *listed = achievement;
    else
        achievements.push_back(achievement);
    sort();
}

void Achievements::clear() {
    achievements.clear();
    _incompleteAchievements.clear();
}

int Achievements::getNumUnclaimedRewards() {
    return static_cast<int>(std::count_if(achievements.begin(), achievements.end(),
                                          [](const auto& each) { return each->hasUnclaimedReward(); }));
}

// An item whose name is not an objective gives null, which addAchievementProgress ignores.
void Achievements::onUsePowerup(const Ref<msg::PremiumItem>& item) {
    addAchievementProgress(AchievementObjective::fromName(item->name()), 1);
}

void Achievements::addAchievementProgress(const AchievementObjective* objective, int amount) {
    if (!objective || amount <= 0 || !_incompleteAchievements.contains(objective))
        return;
    const auto achievement = _incompleteAchievements[objective];
    // Added in 64 bits and capped, since an int sum could overflow: 2147483600 + 100 is stored as
    // 2147483647.
    const int progress = static_cast<int>(std::min<int64_t>(int64_t{achievement->progress()} + amount, INT32_MAX));
    // Runs before setProgress, so the tier, its target and the banner's picture come from the
    // state before the new count is stored. One call shows at most one banner, however large the
    // amount.
    if (progress >= achievement->getCurrentTierTarget())
        showAchievementNotification(achievement, achievement->getCurrentTier());
    achievement->setProgress(progress);
    // Takes a completed achievement out of the map, so further progress for the objective stops at
    // the check above.
    if (achievement->completed())
        _incompleteAchievements.erase(objective);
}

void Achievements::showAchievementNotification(const Ref<PlayerAchievement>& achievement, int tier) {
    make<AchievementNotification>(*achievement)->show();
    GameRoot::Singleton->dispatchEvent(AchievementEvent(AchievementEvent::AchievementUpdateEvent));
    achievement->setSeenNotification(tier);
}

void Achievements::sort() {
    // Higher keys come first, and equal keys are ordered by name.
    std::stable_sort(achievements.begin(), achievements.end(), [](const auto& a, const auto& b) {
        return sortKey(*a) != sortKey(*b) ? sortKey(*a) > sortKey(*b) : a->name() < b->name();
    });
}

} // namespace game_lib
