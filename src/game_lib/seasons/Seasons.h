// Keeps the current season, a long competition run by the server, in step with it.
#pragma once

#include "game_lib/seasons/Season.h"

namespace game_lib {

class Seasons {
public:
    Seasons() = delete;

    static bool hasUnlockedSeasons() { return true; }
    static bool hasCurrentSeason() { return bool(_currentSeason); }
    static Ref<Season> getCurrentSeason() { return _currentSeason; }

    static void syncWithServer();
    // A reply without a season leaves the current one.
    static void onSyncServer(const Ref<msg::GetCurrentSeasonDataReply>& reply);
    // Asks at most once between two tournament scores. It calls back whatever comes of it.
    static void fetchSeasonPlayerData(Completion<> onComplete = {}, bool showSpinner = true);

private:
    static inline Ref<Season> _currentSeason;
};

} // namespace game_lib
