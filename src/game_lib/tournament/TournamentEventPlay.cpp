// Playing the current event: tickets, the free level, prizes, what the player has seen of it, and scores.
#include "game_lib/tournament/TournamentEvent.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/friends/FriendData.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/seasons/Seasons.h"
#include "game_lib/settings/LocalStorage.h"
#include "vux/messages/Common.h"
#include "vux/messages/Tournaments.h"
#include "zqf/ClientVersion.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

// Each key holds a single tournament id, so storing a new one forgets the one before.
constexpr const char* LAST_SPLASH = "LastSeenTournamentSplash";
constexpr const char* LAST_VIEWED = "LastViewedTournament";

// For the log only: the star marks a call made without a level.
std::string idOrStar(const LevelDescriptor* level) {
    return level ? std::to_string(level->id) : "*";
}

// Without data on the player the entry still goes out, with an empty user id and the type RAVEID.
Ref<msg::TournamentScore> ownScore(int score, int medals) {
    const auto self = FriendsList::getSelfData();
    const auto user = self ? self->Userid : nullptr;
    const auto entry = make<msg::TournamentScore>();
    entry->setUserId(user ? user->userId() : "");
    entry->setUserIdType(user ? user->userIdType() : msg::UserID::UserIDType::RAVEID);
    entry->setRank(-1);
    entry->setScore(score);
    entry->setStars(medals);
    return entry;
}

} // namespace

// Also -1 without a current event or its world, so one test of the sign covers all three cases.
// The level must not be null, as its id is read once an event and world are there.
int TournamentEvent::indexOf(const Level& level) {
    const auto event = getCurrentEvent();
    return event && event->world() ? event->world()->getLevelIndexByID(level->id) : -1;
}

int TournamentEvent::getTicketLimit() {
    const auto event = getCurrentEvent();
    return event ? event->_ticketCap : 0;
}

double TournamentEvent::getTicketRegenTime() {
    const auto event = getCurrentEvent();
    return event ? event->_ticketRegenTime : 0;
}

int TournamentEvent::getTicketRefillCost() {
    const auto event = getCurrentEvent();
    return event ? event->_ticketRefillCost : 0;
}

int TournamentEvent::getTicketArtFrame() {
    const auto event = getCurrentEvent();
    return event ? event->ticketArtIndex : 1;
}

// Without a level this is the base cost. The free level costs 0, and another level costs what
// getTicketRetryCost says, which is again the base cost until the player has medals there.
int TournamentEvent::getTicketCost(const Level& level) {
    const auto event = getCurrentEvent();
    if (!event)
        return 0;
    int cost = event->_ticketBaseCost;
    if (level)
        cost = PlayerItems::getFreeLevelID() == level->id ? 0 : getTicketRetryCost(level);
    Console::info(fmt::format("[Tournament] Ticket Cost for Level {}: {}", idOrStar(level), cost));
    return cost;
}

int TournamentEvent::getTicketRetryCost(const Level& level) {
    const auto event = getCurrentEvent();
    if (!event)
        return 0;
    // The surcharge grows with the level's index, and applies only once the level has medals in
    // this event. With a base of 1 and a retry cost of 2, the third level (index 2) costs 1 + 2 *
    // 2 = 5 with medals and 1 without. The first level stays at the base cost, and so does a level
    // outside the world, whose -1 is raised to 0.
    const bool hasMedals = PlayerItems::getLevelTournamentStars(level->id, event->id) > 0;
    const double retries = hasMedals ? std::max(0, indexOf(level)) : 0;
    const int cost = toInt(event->_ticketBaseCost + event->_ticketRetryCost * retries);
    Console::info(fmt::format("[Tournament] Ticket (retry) Cost for Level {}: {}", level->id, cost));
    return cost;
}

void TournamentEvent::makeNextLevelFree(const Level& level) {
    const int index = indexOf(level);
    // An index from 0 up proves that there is a current event with a world, so both are used below
    // without another test.
    if (index < 0)
        return;
    const auto next = getCurrentEvent()->world()->getLevelByIndex(index + 1);
    // After the last level there is no next one, and the finished level itself becomes free.
    PlayerItems::setFreeLevelID((next ? next : level)->id);
    Console::info(next ? fmt::format("[Tournament] Free Level {}", next->id)
                       : fmt::format("[Progressive Tournament] Keeping Free Level {}", level->id));
}

void TournamentEvent::clearFreeLevel(const Level& level) {
    // A given level clears the mark only if it is the free one; a call without a level clears it
    // whichever level that is.
    if (level && level->id != PlayerItems::getFreeLevelID())
        return;
    PlayerItems::setFreeLevelID(0);
    Console::info("[Tournament] Clearing Free Level " + idOrStar(level));
}

Value TournamentEvent::getAvailablePrizeForLevel(const Level& level) {
    const int index = indexOf(level);
    // Progress is a level index, and levels up to and including it have nothing left to claim.
    // With progress 1, index 2 still has its prize, while indexes 0 and 1 do not.
    if (index < 0 || index <= PlayerItems::getTournamentPrizeProgress())
        return {};
    Console::info(fmt::format("Prize available for level {}", index));
    return level->TournamentPrize();
}

// Unlike getAvailablePrizeForLevel, this ignores what was claimed, and does not ask whether the
// level is in the event's world.
Value TournamentEvent::getPrizeForLevel(const Level& level) {
    return getCurrentEvent() ? level->TournamentPrize() : Value();
}

void TournamentEvent::markPrizeClaimedForLevel(const Level& level) {
    if (const int index = indexOf(level); index >= 0) {
        Console::info(fmt::format("Prize claimed for level {}", index));
        // The index is stored, not the level's id, because getAvailablePrizeForLevel compares
        // indexes.
        PlayerItems::updateTournamentPrizeProgress(index);
    }
}

int TournamentEvent::getMedalBonusForLevel(const Level& level) {
    const auto event = getCurrentEvent();
    return event ? event->getProgressiveBonusForLevelIndex(indexOf(level)) : 0;
}

// The splash is unseen only if neither the flag on the event nor the stored tournament id says
// otherwise. Granted tickets bring it up again even when it was seen.
bool TournamentEvent::shouldShowSplash() {
    if (!hasTournament())
        return false;
    const bool unseen =
        !getCurrentEvent()->hasSeenSplash && getCurrentTournamentID() != LocalStorage::Data[LAST_SPLASH].toInt();
    return unseen || PlayerItems::getGrantedTickets() > 0;
}

// The flag on the event is set even between tournaments, but the id is stored only while one is
// running.
void TournamentEvent::setTriggerSplashScreenFlag() {
    if (const auto event = getCurrentEvent())
        event->hasSeenSplash = true;
    if (hasTournament()) {
        LocalStorage::Data.set(LAST_SPLASH, getCurrentTournamentID());
        LocalStorage::update();
    }
}

// Only the flag on the event is reset. The stored id stays, and still counts the splash of that
// tournament as seen.
void TournamentEvent::resetTriggerSplashScreenFlag() {
    if (const auto event = getCurrentEvent())
        event->hasSeenSplash = false;
}

bool TournamentEvent::showCurrentEventSplash() {
    const auto event = getCurrentEvent();
    // showSummary has to come last: it uses up granted tickets or updates the ticket strip, which
    // must not happen when the earlier tests fail.
    return event && event->canPlay() && shouldShowSplash() && event->showSummary();
}

bool TournamentEvent::shouldSignalIcon() {
    return hasTournament() && !hasViewedTournament(getCurrentTournamentID());
}

bool TournamentEvent::hasViewedTournament(int tournamentId) {
    // Only the latest id is kept: once 8 has been marked, 7 counts as not viewed.
    return LocalStorage::Data[LAST_VIEWED] == Value(tournamentId);
}

void TournamentEvent::markTournamentViewed(int tournamentId) {
    LocalStorage::Data.set(LAST_VIEWED, tournamentId);
    LocalStorage::update();
}

void TournamentEvent::getTournamentScores(int tournamentId,
                                          Completion<const Ref<msg::GetTournamentScoresReply>&> callback) {
    const auto request = make<msg::GetTournamentScores>();
    request->setTournamentId(tournamentId);
    request->setVersion(CLIENT_BUILD);
    // The error is not passed on, so the callback can tell a failure only by the absent reply.
    GameRoot::sendMessage(request, closure([callback](const ErrorEvent*, const MessageRef& reply) {
                              callback(reply.as<msg::GetTournamentScoresReply>());
                          }));
}

void TournamentEvent::submitCumulativeScore(bool offline, Completion<const ErrorEvent*> onDone) {
    auto tournament = getCurrentTournamentCurrent();
    // With no tournament running now, the score goes to the last event: to its running tournament
    // if it has one, else to its final one. This lets a score be sent after the end.
    if (const auto last = getLastEvent(); last && !tournament)
        tournament = last->getCurrentTournament() ? last->getCurrentTournament() : last->getLastTournament();
    if (!tournament)
        return;
    // The totals come from the event that owns the tournament, which after the fallback above need
    // not be the current event.
    const TournamentStats totals = PlayerItems::getTournamentStats(getEventForTournament(tournament->id));
    Console::info(fmt::format("Submitting Tournament {} Cumulative score: {} medals: {}", tournament->id, totals.score,
                              totals.medals));
    sendSubmitScoreMessage(tournament->id, totals.score, totals.medals, offline, std::move(onDone));
}

void TournamentEvent::sendSubmitScoreMessage(int tournamentId, int score, int medals, bool offline,
                                             Completion<const ErrorEvent*> onDone) {
    // The checksum is taken from the same score that goes into the message, so the two must change
    // together. Its four parts fill the four fields in order.
    const auto checksum = ScoreDisplay::getChecksum(score);
    const auto request = make<msg::SubmitTournamentScore>();
    request->setScore(ownScore(score, medals));
    request->setOffline(offline);
    request->setChecksum1(checksum[0]);
    request->setChecksum2(checksum[1]);
    request->setChecksum3(checksum[2]);
    request->setChecksum4(checksum[3]);
    request->setVersion(CLIENT_BUILD);
    request->setTournamentId(tournamentId);

    // This is reset before sending, whatever becomes of the request.
    if (const auto season = Seasons::getCurrentSeason())
        season->SetLastCheckedScore(false);
    GameRoot::sendMessage(request, closure([onDone](const ErrorEvent* error) { onDone(error); }));
    // Logged on each call without regard to the reply, so it counts attempts rather than accepted
    // scores.
    EventUtils::customEvent("tournament_score", 1, "1", "tournament", "tournament_play", "n/a",
                            Value::record({{"tournament_score", std::to_string(score)},
                                           {"tournament_medals", std::to_string(medals)},
                                           {"tournament_id", tournamentId}}));
}

} // namespace game_lib
