// One season as the server describes it, and the player's standing in it.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Seasons.h"

namespace game_lib {

class Season : public Object {
public:
    static constexpr int UNKNOWN = -1;

    explicit Season(Ref<msg::SeasonData> data) : _seasonData(std::move(data)) {}

    int GetID() const { return _seasonData->seasonID(); }
    std::string GetName() const { return _seasonData->name(); }
    Date GetStartDate() const { return {_seasonData->startTime()}; }
    Date GetEndDate() const { return {_seasonData->endTime()}; }
    const std::vector<Ref<msg::SeasonRank>>& GetRanks() const { return _seasonData->ranks(); }
    Ref<msg::SeasonRank> GetRank(int rank) const;
    int GetPointsForLevel() const { return _seasonData->pointsPerLevelWon(); }
    // For a place in a tournament, from 1.
    int GetPointsForRank(int place) const;
    int GetMedalFrame() const { return _seasonData->iconIndex(); }

    // Whether the standing has been asked for since the last tournament score was submitted.
    bool GetLastCheckedScore() const { return _recentlyCheckedScore; }
    void SetLastCheckedScore(bool checked) { _recentlyCheckedScore = checked; }
    bool HasPlayerData() const { return _playerScore != UNKNOWN && _playerPrizeTier != UNKNOWN; }
    int GetPlayerScore() const { return _playerScore; }
    int GetPlayerTier() const { return _playerPrizeTier; }
    // What the reply does not know stays as it is.
    void SetPlayerData(const Ref<msg::GetSeasonPlayerDataReply>& reply);

private:
    Ref<msg::SeasonData> _seasonData;
    bool _recentlyCheckedScore = false;
    int _playerScore = UNKNOWN;
    int _playerPrizeTier = UNKNOWN;
};

} // namespace game_lib
