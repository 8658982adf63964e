// The reminders that the device shows while the game is away.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class TournamentEvent;
class WorldDescriptor;

class LocalNotification {
public:
    static void cancelAllNotifications() {}                                                      // PENDING
    static void setLivesFillNotification() {}                                                    // PENDING
    static void setNotificationDaily() {}                                                        // PENDING
    static void setNotificationsDelay() {}                                                       // PENDING
    static void setNotificationTournamentEnding() {}                                             // PENDING
    static void setTournamentEnding(const Ref<WorldDescriptor>&, const Ref<TournamentEvent>&) {} // PENDING
};

} // namespace game_lib
