// The game's entry to rewarded videos. The shell shows the advert and pays its reward.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/services/Adverts.h"
#include "vux/messages/Forward.h"

namespace game_lib {

struct Reward;

class RewardedVideoInterface {
public:
    static RewardedVideoInterface& instance();
    static bool isSupported() { return true; }

    RewardedVideoInterface(const RewardedVideoInterface&) = delete;

    void initializeForUser(const std::optional<std::string>& userId);
    bool playerCanGetVideo(const std::string& placement = "default");
    Reward getPlacementPrize(const std::string& placement) const;
    // `onClosed` runs before the advert shows.
    bool showVideo(const std::string& placement, Completion<> onClosed = {});
    // Answers with no prize on any failure.
    void getVideoReward(const std::string& placement, Completion<const Ref<msg::Prize>&> onComplete);
    static void sendGetVideosAvailable();
    void applyGetRewardVideosReply(const Ref<msg::GetRewardVideosReply>& reply);

    // The server's count of videos the player may still watch; nothing is held back by it.
    int videosAvailable() const { return videos; }
    bool completedLastVideo() const { return videoCompleted; }
    const std::optional<std::string>& lastError() const { return lastError_; }
    const std::optional<std::string>& userID() const { return userID_; }
    bool isInitialized() const { return initialized; }

private:
    RewardedVideoInterface();

    void sendVideoRewardMessage(const std::string& placement, Completion<const Ref<msg::Prize>&> onComplete);
    void onNotice(RewardedVideoKit::Notice notice, const std::string& text);

    std::optional<std::string> applicationKey;
    std::optional<std::string> userID_;
    std::optional<std::string> lastError_;
    bool initialized = false;
    bool videoCompleted = false;
    int videos = 0;
};

} // namespace game_lib
