// The game's reminders. Their times are worked out and logged, but none is scheduled: the platform is only ever told
// to cancel.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class TournamentEvent;
class WorldDescriptor;

class LocalNotification {
public:
    static void cancelAllNotifications();
    static bool canSendLocalNotification();
    static void setLivesFillNotification();
    static void setNotificationDaily() {}
    static void setNotificationsDelay();
    // Gives the time at which the reminder would be due.
    static std::optional<Date> setNotificationTournamentEnding();
    static void setTournamentEnding(const Ref<WorldDescriptor>& world, const Ref<TournamentEvent>& event);

private:
    struct TournamentReminder {
        std::string name;
        std::string objective;
        Date end;
    };

    static inline std::optional<TournamentReminder> tournament;
};

} // namespace game_lib
