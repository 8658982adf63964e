/*
 * Looks up ranks and tournament points in the server's season record and takes the player's
 * standing from replies.
 */
#include "game_lib/seasons/Season.h"

namespace game_lib {

Ref<msg::SeasonRank> Season::GetRank(int rank) const {
    for (const Ref<msg::SeasonRank>& entry : GetRanks())
        if (entry->rank() == rank)
            return entry;
    return nullptr;
}

int Season::GetPointsForRank(int place) const {
    const auto& points = _seasonData->pointsForTourneeWin();
    // Places count from 1: with three entries, place 3 reads points[2], while places 0 and 4 earn
    // 0.
    return place >= 1 && place <= std::ssize(points) ? points[place - 1] : 0;
}

void Season::SetPlayerData(const Ref<msg::GetSeasonPlayerDataReply>& reply) {
    if (!reply)
        return;
    if (reply->hasScore() && reply->score() != UNKNOWN)
        _playerScore = reply->score();
    if (reply->hasPrizeTier() && reply->prizeTier() != UNKNOWN)
        _playerPrizeTier = reply->prizeTier();
}

} // namespace game_lib
