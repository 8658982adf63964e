// The platform's leaderboards and achievements. A provider delivers every notice between frames. A desktop has none.
#pragma once

#include "runtime/core/Core.h"

namespace runtime {

class GameServicesKit : public Object {
public:
    enum class Service { Primary, AlternativeSandbox };

    static constexpr const char* SIGN_IN_SUCCESS = "signInSuccess";
    static constexpr const char* SIGN_IN_FAILED = "signInFailed";
    static constexpr const char* SIGN_OUT_SUCCESS = "signOutSuccess";
    static constexpr const char* PLAYER_LOADED = "playerLoaded";

    static inline Ref<GameServicesKit> provider;

    // The type, which may also be one that is not named above, and a message.
    Callback<const std::string&, const std::string&> onNotice;

    virtual bool supports(Service service) const = 0;
    virtual void initialise(Service service) = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn(bool silently) = 0;
    virtual void loadPlayer() = 0;
    virtual void loadPlayerIcon() = 0;
    virtual void registerPlayer() = 0;
    virtual void submitScore(const std::string& leaderboardId, int score) = 0;
    virtual void unlockAchievement(const std::string& id) = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
};

} // namespace runtime
