// Posts the player's stars to the game service of whichever store the game came from.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

// The service of a platform that has none.
class GameServiceBase : public Object {
public:
    virtual bool isSupported() const { return false; }
    virtual bool isAuthenticated() const { return false; }
    virtual void authenticate() {}
    virtual void submitAchievement(const std::string& /*name*/, double /*value*/) {}
    virtual void submitLeaderboardScore(int /*score*/, const std::string& /*leaderboard*/) {}
};

class GameServices {
public:
    // The name under which the player's total of stars is posted. Each service knows its own board by it.
    static constexpr const char* STARS_LEADERBOARD = "tamblo_stars";

    static void init();
    static bool isAuthenticated() { return service().isAuthenticated(); }
    static void authenticate() { service().authenticate(); }
    static void submitAchievement(const std::string& name, double value) { service().submitAchievement(name, value); }
    static void submitLeaderboardScore(int score, const std::string& leaderboard) {
        service().submitLeaderboardScore(score, leaderboard);
    }

private:
    static GameServiceBase& service();

    static inline Ref<GameServiceBase> GameService;
};

} // namespace game_lib
