// The keys, ids and addresses that outside services issue. A build that brings a provider fills in those it needs.
// They are apart from GameSettings, so that no document from a server can change them.
#pragma once

#include <map>
#include <string>

namespace game_lib {

struct ServiceSettings {
    static inline std::string KtAppKeyProd;
    static inline std::string KtAppKeySt;
    static inline std::string KtAppKeyQA;
    // By server environment; rewarded video is not supported in any other.
    static inline std::map<std::string, std::string> VideoAppKeys{{"prod", ""}, {"st", ""}, {"qa2", ""}, {"dev", ""}};
    static inline std::string AdvertInterstitialUnitId;
    static inline std::string AdvertRewardedUnitId;
    static inline std::string ShareStoreLink;
    static inline std::string SocialPageAddress;
    static inline std::string GameServicesLeaderboardId;
    static inline std::string GameServicesMergeLeaderboardId;
    // By achievement name.
    static inline std::map<std::string, std::string> GameServicesAchievementIds;
};

} // namespace game_lib
