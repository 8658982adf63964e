/*
 * Builds a competition from the server's record and answers questions about its time, entry and
 * tournaments. The constructor reads the record in steps and throws when a needed part is
 * unusable; the schedule is sorted there, and the lookups rely on that order. The time queries
 * compare against the server's clock on each call. initializeEvent is a separate step that hands
 * the stored world, level and settings data to the game.
 */
#include "game_lib/tournament/TournamentEvent.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/map/WorldPack.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "zqf/TimeSync.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

double now() {
    return GameRoot::ServerTime->currentTime();
}

std::string textOr(const Value& value, const char* fallback) {
    return value.isNil() ? fallback : value.toString();
}

template <class Test>
Ref<Tournament> firstThat(const TournamentEvent::Tournaments& tournaments, Test test) {
    const auto found = std::find_if(tournaments.begin(), tournaments.end(), test);
    return found != tournaments.end() ? *found : nullptr;
}

} // namespace

// Both text files have defaults for a record that leaves them out. The ticket time comes in
// seconds and is kept in milliseconds, so 1800 becomes 1800000.
TournamentEvent::TournamentEvent(const Value& record)
    : id(record["id"].toInt()), worldID(record["world_id"].toInt()), minLevelID(record["min_levelid"].toInt()),
      sanctioned(record["sanctioned"].toBool()), ticketArtIndex(record["ticket_art"].toInt()),
      _namekey(textOr(record["name"], "")), _prizes(record["prizes"]), _ticketCap(record["ticket_cap"].toInt()),
      _ticketRegenTime(record["ticket_time"].toInt() * 1000.0), _ticketBaseCost(record["ticket_cost"].toInt()),
      _ticketRetryCost(record["ticket_retry"].toInt()), _ticketRefillCost(record["ticket_refill"].toInt()),
      _backgroundFile(textOr(record["backgroundFile"], "background_stage1.jpg")),
      _soundFile(textOr(record["soundFile"], "Stage4.mp3")), _customMedalIcon(record["medalIcon"]),
      _levelChanges(record["level_data"]), _gameSettings(record["game_settings"]) {
    // An empty code counts as none, which leaves the event open to everyone: see locked().
    if (record["code"].toBool())
        entryCode = record["code"].toString();
    if (!_prizes.isNil() && !_prizes.isList())
        throw Error("an event's prizes must be a list");
    readBonuses(record);
    readSchedule(record);
    readThresholds(record["mode_thresholds"]);
    readStrings(record["strings"]);
}

void TournamentEvent::readBonuses(const Value& record) {
    const Value listed = record["progressive_bonus"];
    const Value step = record["progressive"];
    if (listed.isNil() && step.isNil())
        return;
    // A listed bonus wins over a step. A step of 5 gives 0, 5, 10 and so on up to 40 for the ninth
    // level, so the first level earns nothing.
    for (int index = 0; index < NUM_LEVELS; ++index)
        progressiveBonus.push_back(listed.isNil() ? toInt(step.toInt() * static_cast<double>(index))
                                                  : listed[index].toInt());
}

// An event without any times is never active.
void TournamentEvent::readSchedule(const Value& record) {
    const Value tournaments = record["tournaments"];
    // The position is taken in the record's order, before the sort, so a default name need not
    // match the ordinal that getTournamentOrdinal gives.
    for (const Value& tournament : tournaments.items())
        tournamentList.push_back(make<Tournament>(tournament, static_cast<int>(tournamentList.size()) + 1));
    // The first and next lookups, and the default times below, need this order. Tournaments with
    // the same start keep the order of the record.
    std::stable_sort(tournamentList.begin(), tournamentList.end(),
                     [](const auto& a, const auto& b) { return a->timeStart.time < b->timeStart.time; });

    const bool any = !tournamentList.empty();
    // The event's own times are in seconds, while the fallbacks are already in milliseconds. A
    // missing or zero time takes the fallback.
    const auto timeOr = [](const Value& seconds, double fallback) {
        return Date{seconds.toBool() ? seconds.toNumber() * 1000 : fallback};
    };
    // Without tournaments the fallback is NaN, which fails every comparison: such an event is
    // neither active, past nor future.
    startTime = timeOr(record["start"], any ? tournamentList.front()->timeStart.time : NOT_A_NUMBER);
    endTime = timeOr(record["end"], any ? tournamentList.back()->timeEnd.time : NOT_A_NUMBER);
}

void TournamentEvent::readThresholds(const Value& thresholds) {
    for (const Value& threshold : thresholds.items())
        _tournamentThresholds.push_back(threshold.toInt());
    // An absent or empty list is tolerated, and getTournamentThresholds never returns an empty
    // vector.
    if (_tournamentThresholds.empty()) {
        Console::error("Unable to parse thresholds from tournament. Creating dummy thresholds.");
        _tournamentThresholds = {1, 2, 3, 4, 5};
    }
}

void TournamentEvent::readStrings(const Value& tables) {
    if (!tables.isRecord())
        throw Error("an event needs its strings");
    // The fallback to English is for the whole table, not for single keys: a key missing from the
    // player's language stays missing.
    const Value own = tables[LocalizedStrings::Language];
    const Value table = own.isNil() ? tables["en"] : own;
    for (const auto& [key, text] : table.entries())
        _localizedStrings.set(key, Util::unescapeMessageString(text.toString()));
}

Ref<WorldDescriptor> TournamentEvent::world() const {
    return MapWorlds::getWorldByID(worldID);
}

// The code the player entered is read from local storage on each call and compared without regard
// to case, so entering it unlocks the event at once.
bool TournamentEvent::locked() const {
    if (!entryCode)
        return false;
    const Value entered = LocalStorage::Data["entryCode"];
    return !entered.toBool() ||
           LocalizedStrings::toUpperCase(entered.toString()) != LocalizedStrings::toUpperCase(*entryCode);
}

bool TournamentEvent::isActive() const {
    return !locked() && startTime.time <= now() && now() < endTime.time;
}

bool TournamentEvent::isPast() const {
    return now() > endTime.time;
}

bool TournamentEvent::isFuture() const {
    return now() < startTime.time;
}

bool TournamentEvent::canQualify() const {
    // The event's time is not tested here, so a player can qualify before the start; canPlay adds
    // that test.
    return GameSettings::AllowTournaments && !locked() && PlayerItems::getCurrentLevelID() >= minLevelID && world();
}

int TournamentEvent::getSecondsRemaining() const {
    // This goes negative after the end, whereas getSecondsUntilStart stops at 0.
    return toInt((endTime.time - now()) / 1000);
}

int TournamentEvent::getSecondsUntilStart() const {
    // 0.0 has to be the first argument: std::max returns its first argument when the other is NaN,
    // so an event without a start gives 0.
    return toInt(std::max(0.0, (startTime.time - now()) / 1000));
}

Ref<Tournament> TournamentEvent::getCurrentTournament() const {
    // When tournaments overlap, the one that started earliest is chosen.
    return firstThat(tournamentList, [](const auto& tournament) { return tournament->isActive(); });
}

Ref<Tournament> TournamentEvent::getFirstTournament() const {
    return tournamentList.empty() ? nullptr : tournamentList.front();
}

Ref<Tournament> TournamentEvent::getLastTournament() const {
    return tournamentList.empty() ? nullptr : tournamentList.back();
}

Ref<Tournament> TournamentEvent::getNextTournament() const {
    // Because the list is sorted, the first later start is also the nearest one.
    return firstThat(tournamentList, [](const auto& tournament) { return tournament->timeStart.time > now(); });
}

Ref<Tournament> TournamentEvent::getTournament(int tournamentId) const {
    return firstThat(tournamentList, [=](const auto& tournament) { return tournament->id == tournamentId; });
}

int TournamentEvent::getTournamentOrdinal(int tournamentId) const {
    for (int index = 0; index < std::ssize(tournamentList); ++index)
        if (tournamentList[index]->id == tournamentId)
            return index + 1;
    return 0;
}

int TournamentEvent::getProgressiveBonusForLevelIndex(int index) const {
    // Callers may pass the -1 that indexOf gives for a foreign level. That, and any index on an
    // event without bonuses, ends in the trace and 0.
    if (index >= 0 && index < std::ssize(progressiveBonus))
        return progressiveBonus[index];
    trace(fmt::format("Call to getProgressiveBonusForLevelIndex with out of range index {}", index));
    return 0;
}

void TournamentEvent::initializeEvent() {
    Console::info(fmt::format("Initializing TournamentEvent {} with changes: {}", id, _levelChanges.toString()));
    // The world is built under the fixed WORLD_ID, while world() looks up the record's own
    // world_id. The two must agree for world() to find this one.
    WorldPack::buildWorldFromJSON(Value::record({
        {"numLevels", NUM_LEVELS},
        {"firstLevelID", FIRST_LEVEL_ID},
        {"id", WORLD_ID},
        {"tournament", true},
        {"mapType", "other"},
        {"name", "Tournament"},
        {"backgroundFile", _backgroundFile},
        {"soundFile", _soundFile},
        {"medalIcon", _customMedalIcon},
    }));
    if (!_levelChanges.isNil())
        GameSettings::modifyLevels(_levelChanges);
    if (!_gameSettings.isNil()) {
        GameSettings::applyVars(_gameSettings);
        Console::info(fmt::format("Using Tournee GameSettings: {}", GameSettings::UsingTourneeSettings));
    }
}

// Tells whether there is something to show. Offline there is not. Granted tickets are used up by
// the call, so they give true once; otherwise the result is true only when the ticket strip was
// told to update.
bool TournamentEvent::showSummary(bool skipTicketsRefresh) {
    if (!GameRoot::netAvailable())
        return false;
    // Clearing the grant also removes the reason for which shouldShowSplash shows a splash that
    // was already seen.
    if (PlayerItems::getGrantedTickets() > 0) {
        PlayerItems::clearGrantedTickets();
        return true;
    }
    if (!skipTicketsRefresh)
        TitleScreen::getNotificationStrip()->updateTickets();
    return !skipTicketsRefresh;
}

std::string TournamentEvent::toString() const {
    return fmt::format("TournamentEvent {} {} {} {} {}", id, _namekey, startTime.toString(), endTime.toString(),
                       isActive());
}

} // namespace game_lib
