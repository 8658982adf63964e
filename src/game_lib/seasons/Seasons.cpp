/*
 * Fetches the current season, and the player's standing in it, by messages whose replies arrive
 * later. A new season object replaces the old one as a whole, so the standing starts out unknown
 * again.
 */
#include "game_lib/seasons/Seasons.h"

#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/RefreshingData.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

std::string describe(const ErrorEvent& error) {
    return "NetError when fetching season data: " + error.text;
}

} // namespace

void Seasons::syncWithServer() {
    GameRoot::sendMessage(make<msg::GetCurrentSeasonData>(), [](const ErrorEvent* error, const MessageRef& reply) {
        if (error)
            return trace(describe(*error));
        onSyncServer(reply.as<msg::GetCurrentSeasonDataReply>());
    });
}

void Seasons::onSyncServer(const Ref<msg::GetCurrentSeasonDataReply>& reply) {
    if (reply && reply->hasSeason())
        _currentSeason = make<Season>(reply->season());
}

void Seasons::fetchSeasonPlayerData(Completion<> onComplete, bool showSpinner) {
    // With no season, or a standing already asked for, the caller is called back at once and
    // nothing is sent.
    if (!_currentSeason || _currentSeason->GetLastCheckedScore())
        return onComplete();
    if (showSpinner)
        RefreshingData::show();
    // Set before sending, so a second call made while the reply is pending does not send another
    // request.
    _currentSeason->SetLastCheckedScore(true);

    const auto onReply = [onComplete, showSpinner](const ErrorEvent* error, const MessageRef& message) {
        if (showSpinner)
            RefreshingData::clear();
        const auto reply = message.as<msg::GetSeasonPlayerDataReply>();
        // The season may have been replaced while the request was under way; comparing ids keeps
        // one season's standing out of another.
        if (error)
            Console::error(describe(*error));
        else if (reply && reply->seasonID() == _currentSeason->GetID())
            _currentSeason->SetPlayerData(reply);
        onComplete();
    };
    GameRoot::sendMessage(make<msg::GetSeasonPlayerData>(), closure(onReply));
}

} // namespace game_lib
