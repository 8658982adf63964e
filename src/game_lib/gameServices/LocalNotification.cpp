/*
 * Works out when the lives will be full and when a tournament reminder is due, and clears what the
 * platform shows. setTournamentEnding has to run first, as it keeps the tournament from which
 * setNotificationTournamentEnding later takes its time. Each reminder needs its game setting, the
 * registration flag in local storage and a switch in Settings.
 */
#include "game_lib/gameServices/LocalNotification.h"

#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "runtime/services/Notifications.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

namespace game_lib {

void LocalNotification::cancelAllNotifications() {
    if (const auto& kit = NotificationKit::provider) {
        kit->cancelAll();
        kit->setBadge(0);
    }
}

bool LocalNotification::canSendLocalNotification() {
    return LocalStorage::GameData["pushNotificationsRegistered"].toBool();
}

void LocalNotification::setLivesFillNotification() {
    if (!GameSettings::LocalNotificationLivesFillEnabled || !canSendLocalNotification() ||
        !Settings::LocalNotificationEnabled)
        return;
    const int missing = PlayerItems::getNumLivesCanEarn() - PlayerItems::getLives();
    const auto next = PlayerItems::getTimeNextLife();
    // Full lives, an unknown next life or one already overdue leave nothing to announce.
    if (missing <= 0 || !next || next->time < GameRoot::ServerTime->currentTime())
        return;
    // The next life has its own time, so only the others take a full interval. With 3 missing, the
    // next in 10 minutes and 30 per life, all are back in 10 + 2 * 30 = 70 minutes.
    const Date full{next->time + (missing - 1.0) * PlayerItems::getTimeToRegenerateLife()};
    Console::info("LocalNotification: Lives " + full.toString());
}

void LocalNotification::setNotificationsDelay() {
    if (GameSettings::LocalNotificationEnabledDelay && canSendLocalNotification() && Settings::LocalNotificationEnabled)
        Console::info("LocalNotification: Delay " + Date::now().toString());
}

std::optional<Date> LocalNotification::setNotificationTournamentEnding() {
    constexpr double MINUTE = 60000;
    if (!GameSettings::LocalNotificationEnabledTournament || !canSendLocalNotification() ||
        !Settings::TournamentLocalNotificationEnabled || !tournament || tournament->name.empty())
        return std::nullopt;
    // Dates count in milliseconds: a threshold of 60 minutes puts the reminder 3600000 before the
    // end.
    return Date{tournament->end.time - GameSettings::TournamentEndingThresholdMinutes * MINUTE};
}

void LocalNotification::setTournamentEnding(const Ref<WorldDescriptor>& world, const Ref<TournamentEvent>& event) {
    // Cleared first, so that an event which can no longer be played leaves no old reminder behind.
    tournament.reset();
    const auto current = event && event->canPlay() ? event->getCurrentTournament() : nullptr;
    if (!current)
        return;
    const auto level = world ? world->getLevelByIndex(0) : nullptr;
    tournament = {event->name(), level ? level->getChallengeDescription() : "", current->timeEnd};
}

} // namespace game_lib
