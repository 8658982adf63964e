/*
 * Passes sign-in and score calls to the kit's provider on two Android platforms, and to a service
 * that does nothing elsewhere. The choice is made from Platform::current on the first call, or
 * earlier by init, and then stays, so the platform has to be known by that time.
 */
#include "game_lib/gameServices/GameServices.h"

#include "game_lib/root/Platform.h"
#include "runtime/services/GameServicesKit.h"

namespace game_lib {

namespace {

// Each store's build brings its own provider of the kit, which knows the leaderboards by name.
class KitGameService : public GameServiceBase {
public:
    bool isSupported() const override { return bool(GameServicesKit::provider); }
    // The order matters: the provider is only touched once it is known to exist.
    bool isAuthenticated() const override { return isSupported() && GameServicesKit::provider->isSignedIn(); }

    void authenticate() override {
        if (isSupported() && !isAuthenticated())
            GameServicesKit::provider->signIn(false);
    }

    void submitLeaderboardScore(int score, const std::string& leaderboard) override {
        if (isAuthenticated())
            GameServicesKit::provider->submitScore(leaderboard, score);
    }
};

} // namespace

void GameServices::init() {
    if (Platform::current == &Platform::AndroidGoog || Platform::current == &Platform::AndroidAmzn)
        GameService = make<KitGameService>();
    else
        GameService = make<GameServiceBase>();
}

GameServiceBase& GameServices::service() {
    if (!GameService)
        init();
    return *GameService;
}

} // namespace game_lib
