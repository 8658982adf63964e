/*
 * Forwards sign-in, scores, achievements and leaderboards to the platform's game services kit. The
 * constructor starts the first of two services that the kit supports; the kit then answers through
 * onNotice(), which loads the player after a sign-in and passes the outcome of signing in or out
 * on as an event of the same type.
 */
#include "shell/GoogleGames5.h"

#include "game_lib/settings/ServiceSettings.h"
#include "runtime/services/GameServicesKit.h"

namespace shell {

GoogleGames5::GoogleGames5() : kit(GameServicesKit::provider) {
    using Service = GameServicesKit::Service;
    try {
        // Set before the service is started, so that a notice raised during initialise() is heard
        // too.
        kit->onNotice = method(this, &GoogleGames5::onNotice);
        if (kit->supports(Service::Primary))
            kit->initialise(Service::Primary);
        else if (kit->supports(Service::AlternativeSandbox))
            kit->initialise(Service::AlternativeSandbox);
        else
            trace("No service supported");
    } catch (const std::exception& error) {
        trace(std::string("ERROR::") + error.what());
    }
}

void GoogleGames5::onNotice(const std::string& type, const std::string& message) {
    using Kit = GameServicesKit;
    trace("game services: " + type + " " + message);
    if (type == Kit::SIGN_IN_SUCCESS) {
        // The player's icon waits for the PLAYER_LOADED notice, so loading runs in two steps; that
        // notice is not passed on as an event.
        kit->loadPlayer();
        kit->registerPlayer();
    } else if (type == Kit::PLAYER_LOADED) {
        kit->loadPlayerIcon();
    }
    if (type == Kit::SIGN_IN_SUCCESS || type == Kit::SIGN_IN_FAILED || type == Kit::SIGN_OUT_SUCCESS)
        dispatchEvent(type);
}

void GoogleGames5::signIn(bool silently) {
    kit->isSignedIn() ? trace("Already signed in") : kit->signIn(silently);
}

void GoogleGames5::submitScore(int score) {
    if (kit->isSignedIn())
        kit->submitScore(ServiceSettings::GameServicesLeaderboardId, score);
}

void GoogleGames5::submitScore_minimerge(int score) {
    if (kit->isSignedIn())
        kit->submitScore(ServiceSettings::GameServicesMergeLeaderboardId, score);
}

void GoogleGames5::unlockAchievement(const std::string& id) {
    if (kit->isSignedIn())
        kit->unlockAchievement(id);
}

void GoogleGames5::displayLeaderboard() {
    kit->isSignedIn() ? kit->showLeaderboard(ServiceSettings::GameServicesLeaderboardId) : signIn();
}

void GoogleGames5::displayAchievementsUI() {
    kit->isSignedIn() ? kit->showAchievements() : signIn();
}

} // namespace shell
