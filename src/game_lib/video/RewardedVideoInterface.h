// Rewarded videos.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class RewardedVideoInterface {
public:
    static RewardedVideoInterface& instance() {
        static RewardedVideoInterface videos;
        return videos;
    } // PENDING

    bool playerCanGetVideo(const std::string&) { return false; }             // PENDING
    void initializeForUser(const std::optional<std::string>&) {}             // PENDING
    void applyGetRewardVideosReply(const Ref<msg::GetRewardVideosReply>&) {} // PENDING
};

} // namespace game_lib
